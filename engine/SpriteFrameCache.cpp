#include "engine/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/store/FileOps.h"

namespace engine {

namespace {

// The numbers of a text such as "{{2,4},{30,40}}" in order.
std::vector<float> numbersIn(const char* text) {
    std::vector<float> out;
    const char* p = text;
    while (p != nullptr && *p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// The value node following <key>name</key> in a <dict>.
pugi::xml_node valueFor(const pugi::xml_node& dict, const char* name) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.child_value()) == name) return k.next_sibling();
    return pugi::xml_node();
}

bool readBool(const pugi::xml_node& v) {
    if (!v) return false;
    std::string n = v.name();
    if (n == "true") return true;
    if (n == "false") return false;
    std::string text = v.child_value();
    return text == "true" || text == "1" || text == "YES";
}

float readNumber(const pugi::xml_node& v) {
    std::vector<float> n = numbersIn(v.child_value());
    return n.empty() ? 0 : n[0];
}

struct FrameData {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

bool parseFrame(const pugi::xml_node& d, int format, FrameData& out) {
    if (format == 0) {
        out.rect = Rect(readNumber(valueFor(d, "x")), readNumber(valueFor(d, "y")),
                        readNumber(valueFor(d, "width")), readNumber(valueFor(d, "height")));
        out.offset = Vec2(readNumber(valueFor(d, "offsetX")), readNumber(valueFor(d, "offsetY")));
        out.sourceSize = Size(readNumber(valueFor(d, "originalWidth")),
                              readNumber(valueFor(d, "originalHeight")));
        if (out.sourceSize.width <= 0 || out.sourceSize.height <= 0) out.sourceSize = out.rect.size;
        return out.rect.size.width > 0 && out.rect.size.height > 0;
    }
    std::vector<float> rect, offset, source;
    if (format == 3) {
        rect = numbersIn(valueFor(d, "textureRect").child_value());
        offset = numbersIn(valueFor(d, "spriteOffset").child_value());
        source = numbersIn(valueFor(d, "spriteSourceSize").child_value());
        out.rotated = readBool(valueFor(d, "textureRotated"));
    } else {
        rect = numbersIn(valueFor(d, "frame").child_value());
        offset = numbersIn(valueFor(d, "offset").child_value());
        source = numbersIn(valueFor(d, "sourceSize").child_value());
        out.rotated = format == 2 && readBool(valueFor(d, "rotated"));
    }
    if (rect.size() != 4 || rect[2] <= 0 || rect[3] <= 0) return false;
    out.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    if (offset.size() == 2) out.offset = Vec2(offset[0], offset[1]);
    out.sourceSize = source.size() == 2 ? Size(source[0], source[1]) : out.rect.size;
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    std::string text;
    const std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
    if (path.empty()) {
        Log::warn("resources", "missing atlas " + plistFile);
        return false;
    }
    if (fileops::readSmallFile(path, kMaxAtlasSize, text) != fileops::ReadResult::Read) {
        Log::warn("resources", "atlas " + plistFile + " cannot be read or is too large");
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) {
        Log::warn("resources", "atlas " + plistFile + " is not a property list");
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node meta = valueFor(root, "metadata");
    std::string textureName = valueFor(meta, "textureFileName").child_value();
    if (textureName.empty()) textureName = valueFor(meta, "realTextureFileName").child_value();
    if (textureName.empty()) {
        size_t dot = plistFile.rfind('.');
        textureName = (dot == std::string::npos ? plistFile : plistFile.substr(0, dot)) + ".png";
    } else {
        textureName = folderOf(plistFile) + textureName;
    }
    // The atlas states its texture's size: the pixels wait for the first draw.
    int sizeW = 0, sizeH = 0;
    if (std::sscanf(valueFor(meta, "size").child_value(), "{%d,%d}", &sizeW, &sizeH) != 2)
        sizeW = sizeH = 0;
    std::shared_ptr<Texture> texture =
        TextureCache::getInstance().addImageLater(textureName, sizeW, sizeH);
    if (!texture) {
        Log::warn("resources", "atlas " + plistFile + " has no texture " + textureName);
        return false;
    }
    return addSpriteFramesWithData(text, texture, plistFile);
}

bool SpriteFrameCache::addSpriteFramesWithData(const std::string& plistText,
                                               std::shared_ptr<Texture> texture,
                                               const std::string& sourceName) {
    pugi::xml_document doc;
    if (!doc.load_buffer(plistText.data(), plistText.size())) {
        Log::warn("resources", "atlas " + sourceName + " is not a property list");
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node list = valueFor(root, "frames");
    if (!root || !list || std::string(list.name()) != "dict") {
        Log::warn("resources", "atlas " + sourceName + " has no frames");
        return false;
    }
    int format = static_cast<int>(readNumber(valueFor(valueFor(root, "metadata"), "format")));
    std::map<std::string, std::shared_ptr<SpriteFrame>> loaded;
    for (pugi::xml_node k = list.child("key"); k; k = k.next_sibling("key")) {
        std::string name = k.child_value();
        pugi::xml_node d = k.next_sibling();
        FrameData data;
        if (std::string(d.name()) != "dict" || !parseFrame(d, format, data)) {
            Log::warn("resources",
                      "atlas " + sourceName + ": frame " + name + " is malformed, skipped");
            continue;
        }
        // A frame that reaches outside its texture would draw garbage: refuse it.
        float w = data.rotated ? data.rect.size.height : data.rect.size.width;
        float h = data.rotated ? data.rect.size.width : data.rect.size.height;
        if (data.rect.origin.x < 0 || data.rect.origin.y < 0 ||
            data.rect.origin.x + w > texture->getPixelsWide() + 0.5f ||
            data.rect.origin.y + h > texture->getPixelsHigh() + 0.5f) {
            Log::warn("resources", "atlas " + sourceName + ": frame " + name +
                                       " lies outside its texture, skipped");
            continue;
        }
        loaded[name] = std::make_shared<SpriteFrame>(texture, data.rect, data.rotated, data.offset,
                                                     data.sourceSize);
    }
    for (auto& [name, frame] : loaded) frames[name] = frame;
    return true;
}

void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name) {
    if (frame) frames[name] = std::move(frame);
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames.find(name);
    if (it != frames.end()) return it->second;
    Log::warn("resources", "missing sprite frame " + name);
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return frames.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames.clear();
}

}  // namespace engine
