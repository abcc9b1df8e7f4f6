#include "host/NetworkMonitor.h"

#include <chrono>
#include <utility>

#include "engine/store/Store.h"
#include "host/NetworkState.h"

NetworkMonitor::NetworkMonitor(std::function<bool()> p) : probe(std::move(p)) {
    if (!probe) probe = [] { return NetworkState::isAvailable(); };
}

NetworkMonitor::~NetworkMonitor() {
    stop();
}

bool NetworkMonitor::refresh() {
    const bool online = probe();
    engine::Store& store = engine::Store::shared();
    if (!store.has(kKey) || store.getBool(kKey, !online) != online) {
        store.setBool(kKey, online);
        store.flush();
    }
    return online;
}

void NetworkMonitor::start() {
    if (worker.joinable()) return;
    refresh();
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = false;
    }
    worker = std::thread([this] {
        std::unique_lock<std::mutex> lock(mutex);
        while (!wake.wait_for(lock, std::chrono::seconds(kIntervalSeconds),
                              [this] { return stopping; })) {
            lock.unlock();
            refresh();
            lock.lock();
        }
    });
}

void NetworkMonitor::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}
