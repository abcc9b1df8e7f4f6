#include "host/NetworkMonitor.h"

#include <chrono>
#include <utility>

#include "engine/store/Store.h"
#include "host/NetworkState.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

#ifdef __EMSCRIPTEN__
// A page has no threads to spare: the browser says when it goes on or off line.
using OnlineChanged = void (*)(NetworkMonitor*);
EM_JS(void, quorvel_watch_online, (NetworkMonitor * monitor, OnlineChanged changed), {
    const call = () => dynCall("vi", changed, [monitor]);
    window.addEventListener("online", call);
    window.addEventListener("offline", call);
    Module["quorvelStopOnline"] = () => {
        window.removeEventListener("online", call);
        window.removeEventListener("offline", call);
    };
});

void NetworkMonitor::start() {
    if (watching) return;
    refresh();
    watching = true;
    stopping = false;
    quorvel_watch_online(this, [](NetworkMonitor* monitor) { monitor->refresh(); });
}

void NetworkMonitor::stop() {
    stopping = true;
    if (!watching) return;
    watching = false;
    EM_ASM(if (Module["quorvelStopOnline"]) Module["quorvelStopOnline"]());
}
#else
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
#endif
