// One-line diagnostics of the engine, prefixed with the module ("audio: ...").
// No SDL in this header.
#pragma once

#include <string>

namespace engine {

class Log {
public:
    // Writes "module: message" as one line to standard error.
    static void warn(const char* module, const std::string& message);
    // Tests silence the warnings they provoke on purpose.
    static void setQuiet(bool quiet);
    // How many warnings were written (or would have been while quiet) since start.
    static int warningCount();
};

}  // namespace engine
