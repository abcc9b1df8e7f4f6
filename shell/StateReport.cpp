#include "shell/StateReport.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct Report {
    std::string path;
    StateReport::Facts values;
    long long changes = 0;
    int held = 0;
    bool pending = false;
    std::function<void(const StateReport::Facts&)> watcher;
};

Report& report() {
    static Report r = [] {
        Report made;
        if (const char* path = std::getenv("QUORVEL_STATE_FILE")) made.path = path;
        return made;
    }();
    return r;
}

void write(Report& r) {
    if (r.watcher) r.watcher(r.values);
    if (r.path.empty()) return;
    const std::string temp = r.path + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "w");
    if (!out) return;
    // The number of changes first: a script that waits for any news compares it.
    std::fprintf(out, "changes %lld\n", r.changes);
    for (const auto& [k, v] : r.values) std::fprintf(out, "%s %s\n", k.c_str(), v.c_str());
    if (std::fclose(out) == 0) std::rename(temp.c_str(), r.path.c_str());
}

}  // namespace

void StateReport::set(const std::string& key, const std::string& value) {
    Report& r = report();
    if (r.path.empty() && !r.watcher) return;
    auto found = r.values.find(key);
    if (found != r.values.end() && found->second == value) return;
    r.values[key] = value;
    ++r.changes;
    if (r.held > 0) {
        r.pending = true;
        return;
    }
    write(r);
}

void StateReport::set(const std::string& key, long long value) {
    set(key, std::to_string(value));
}

StateReport::Together::Together() {
    ++report().held;
}

StateReport::Together::~Together() {
    Report& r = report();
    if (--r.held > 0 || !r.pending) return;
    r.pending = false;
    write(r);
}

void StateReport::watch(std::function<void(const Facts&)> watcher) {
    report().watcher = std::move(watcher);
}
