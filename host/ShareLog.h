// The desktop's record of what the player shared: one JSON object per line in
// "shares.jsonl" of the data folder, and the answer to the "me" request.
// Pure C++ and RapidJSON; no engine.
#pragma once

#include <string>

#include "platform/SocialPlugin.h"

class ShareLog {
public:
    static constexpr const char* kFileName = "shares.jsonl";

    // Appends the post with its calendar time; false when the file cannot be
    // written (the share then counts as failed).
    static bool append(const std::string& folder, const SocialPlugin::ShareInfo& post,
                       long long time);
    // {"name": name}, with the name escaped by the JSON writer.
    static std::string meAnswer(const std::string& name);
};
