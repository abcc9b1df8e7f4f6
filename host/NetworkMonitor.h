// Keeps the store's "network-available" current: written at start and then
// every few seconds from a thread of its own (in a browser: whenever it goes
// on or off line), flushed only when it changes.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class NetworkMonitor {
public:
    static constexpr const char* kKey = "network-available";
    static constexpr int kIntervalSeconds = 5;

    // probe: whether the machine is online (NetworkState by default).
    explicit NetworkMonitor(std::function<bool()> probe = nullptr);
    ~NetworkMonitor();
    NetworkMonitor(const NetworkMonitor&) = delete;
    NetworkMonitor& operator=(const NetworkMonitor&) = delete;

    // Writes the state now, then starts the thread.
    void start();
    void stop();
    // One probe and store write; returns the state written.
    bool refresh();

private:
    std::function<bool()> probe;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool watching = false;  // the browser's online events (web only)
};
