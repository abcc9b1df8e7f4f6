// Whether the machine is online, as the operating system sees it: some
// network interface other than loopback is up and running. No engine.
#pragma once

class NetworkState {
public:
    static bool isAvailable();
};
