// The bridge to the host's static operations: named, argument-less calls whose
// arguments and results travel through the settings store ("gaLogScreen",
// "network-available"). No engine types.
#pragma once

#include <functional>
#include <map>
#include <string>

class HostBridge {
public:
    using Method = std::function<void()>;

    // Calls the host operation of that name. An operation the host does not
    // provide does nothing: nothing is reported and nothing is retried.
    static void call(const std::string& method);

    // The host side provides an operation under a name; a later provide of the
    // same name replaces it.
    static void provide(const std::string& method, Method body);

    // Forgets every operation (a host that shuts down, or a test's clean slate).
    static void clear();

    static bool provides(const std::string& method);

private:
    static std::map<std::string, Method>& methods();
};
