#include "host/ShareLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

namespace {

void text(rapidjson::Writer<rapidjson::StringBuffer>& w, const char* key, const std::string& v) {
    w.Key(key);
    w.String(v.c_str(), static_cast<rapidjson::SizeType>(v.size()));
}

}  // namespace

bool ShareLog::append(const std::string& folder, const SocialPlugin::ShareInfo& post,
                      long long time) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("time");
    w.Int64(time);
    w.Key("kind");
    w.Int(post.kind);
    text(w, "title", post.title);
    text(w, "text", post.text);
    text(w, "link", post.link);
    text(w, "picture", post.picture);
    w.EndObject();

    const std::string path = folder + "/" + kFileName;
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        std::fprintf(stderr, "social: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(buffer.GetString(), 1, buffer.GetSize(), file) == buffer.GetSize();
    ok = std::fputc('\n', file) != EOF && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::fprintf(stderr, "social: cannot write %s\n", path.c_str());
    return ok;
}

std::string ShareLog::meAnswer(const std::string& name) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    text(w, "name", name);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
