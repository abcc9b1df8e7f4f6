// What the game says it is doing, for scripts that drive the real program: with
// QUORVEL_STATE_FILE set, the file holds one "key value" line per fact the
// screens report (the screen on top, whose turn, the human's cards, the last
// hint, the last refusal), rewritten whole whenever a fact changes, so an
// end-to-end run waits for what the game reports instead of for time. Without
// the variable it does nothing. Players never need it.
#pragma once

#include <functional>
#include <map>
#include <string>

class StateReport {
public:
    using Facts = std::map<std::string, std::string>;

    // Sets a fact; the file is rewritten (through a temporary file and a rename,
    // so a reader never sees half of it) only when the value changed.
    static void set(const std::string& key, const std::string& value);
    static void set(const std::string& key, long long value);

    // Facts set while one lives are written in one rewrite when the last one
    // ends: a script that waits for one of them and then reads the others
    // never finds an older one beside a newer.
    class Together {
    public:
        Together();
        ~Together();
        Together(const Together&) = delete;
        Together& operator=(const Together&) = delete;
    };

    // Tests: called with all the facts at each rewrite, with or without the
    // file; an empty function stops it.
    static void watch(std::function<void(const Facts&)> watcher);
};
