#include "platform/HostBridge.h"

#include <utility>

std::map<std::string, HostBridge::Method>& HostBridge::methods() {
    static std::map<std::string, Method> table;
    return table;
}

void HostBridge::call(const std::string& method) {
    auto found = methods().find(method);
    if (found == methods().end() || !found->second) return;
    // Copied first: an operation may provide or clear entries while it runs.
    Method body = found->second;
    body();
}

void HostBridge::provide(const std::string& method, Method body) {
    methods()[method] = std::move(body);
}

void HostBridge::clear() {
    methods().clear();
}

bool HostBridge::provides(const std::string& method) {
    return methods().count(method) > 0;
}
