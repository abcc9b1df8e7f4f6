// The state report's rewrites, each handed to a test's function while one of these
// lives; a test that ends early leaves no function behind to read its dead locals.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "shell/StateReport.h"

class WatchedReport {
public:
    explicit WatchedReport(std::function<void(const StateReport::Facts&)> watcher) {
        StateReport::watch(std::move(watcher));
    }
    ~WatchedReport() { StateReport::watch(nullptr); }
    WatchedReport(const WatchedReport&) = delete;
    WatchedReport& operator=(const WatchedReport&) = delete;

    // A fact of one rewrite, empty when it holds none of that name.
    static std::string fact(const StateReport::Facts& facts, const char* key) {
        auto found = facts.find(key);
        return found == facts.end() ? std::string() : found->second;
    }
};
