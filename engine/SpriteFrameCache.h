// Sprite frames by name, loaded from property-list atlases of the kind common texture
// packers write (frame → rectangle, offset, rotated flag, source size). No SDL.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Atlas files larger than this are not read (the pack's largest is some 50 KB).
    static constexpr size_t kMaxAtlasSize = 4 * 1024 * 1024;

    // Loads every frame of a .plist atlas found through the search paths; its texture
    // is the file named in the atlas's metadata (or the .plist name with .png), in the
    // same folder. A later frame of the same name replaces the earlier one. Returns false
    // (one warning line, nothing added) for a missing, oversized or malformed atlas or
    // texture.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    // The same from the text of a .plist, with its texture given.
    bool addSpriteFramesWithData(const std::string& plistText, std::shared_ptr<Texture> texture,
                                 const std::string& sourceName);
    void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name);

    // nullptr (and one warning line) if no loaded atlas holds the frame.
    std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;
    size_t getFrameCount() const { return frames.size(); }
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    std::map<std::string, std::shared_ptr<SpriteFrame>> frames;
};

}  // namespace engine
