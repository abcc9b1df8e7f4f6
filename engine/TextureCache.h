// Textures by file name, found through the search paths and loaded once.
// No SDL in this header.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

struct SDL_Texture;

namespace engine {
namespace internal {
struct PictureTarget;
}

class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture of a picture file (PNG, JPEG ...), loaded on first use. A file that
    // is missing or cannot be decoded gives nullptr and one warning line; later calls
    // for the same name return nullptr quietly.
    std::shared_ptr<Texture> addImage(const std::string& fileName);
    // The same for a picture whose size is known (an atlas states it): the file must
    // exist, but it is decoded only when first drawn. A file that then fails to
    // decode draws nothing, with one warning line.
    std::shared_ptr<Texture> addImageLater(const std::string& fileName, int pixelsWide,
                                           int pixelsHigh);
    // A picture file whose header states its size (PNG) is given as by addImageLater:
    // a sprite made on a screen that does not show it yet (a panel still closed, a
    // pressed look) costs nothing until it is drawn. Anything else loads as by addImage.
    std::shared_ptr<Texture> addImageWhenDrawn(const std::string& fileName);
    // Starts decoding, on a thread of the lowest priority (a frame does not share its
    // core with it), a picture not decoded yet and not in hand already: one given by
    // addImageLater or addImageWhenDrawn, or a picture file no sprite has asked for yet.
    // Where there are no threads (a browser build without them) it is queued instead,
    // and decodeQueued decodes one at a time between frames; uploadReady then makes it
    // a texture. Returns how many decodes it started or queued (0 or 1).
    int prefetch(const std::string& fileName);
    // Decodes the oldest queued picture, if any; true when it did.
    bool decodeQueued();
    // Decodes the picture at path now if it waits in that queue; true when it did.
    bool decodeQueued(const std::string& path);
    // Makes one picture decoded ahead whose pixels are ready into its texture, if there
    // is one; true when it did. Between frames: the first draw finds it in hand. Such a
    // texture is not let go before it has been drawn.
    bool uploadReady();
    // Pictures decoded on the frame's own thread because nobody asked for them ahead
    // (up to the last 64 names), for checking that a screen asks ahead for what it shows.
    const std::vector<std::string>& decodedOnDemand() const { return onDemand; }
    void clearDecodedOnDemand() { onDemand.clear(); }
    // Lets go the pixels of pictures (those decoded from files) not drawn in the last
    // frames frames, or shown only through a kept picture (the backdrop) since it was
    // made; they are decoded again when next drawn, and the renderer's working pictures
    // not used in those frames. Returns how many pictures.
    int releaseUnused(uint64_t frames);
    // The screen pictures were asked for ahead for is up: from now on those it has not
    // drawn yet (a picture only a later moment shows, or none) go by releaseUnused's
    // rule like any other instead of waiting for their first draw. A picture asked for
    // ahead again waits again.
    void endWaitsAhead();
    // True while pictures asked for ahead are decoded on other threads: where the
    // build has threads, unless turned off (then they queue as without threads).
    static bool decodesAhead();
    static void setDecodesAhead(bool on);
    // True if the file exists through the search paths (nothing is loaded).
    bool hasImageFile(const std::string& fileName) const;
    void removeAllTextures();

    // The key of encrypted textures: four 32-bit words, set before atlases load. A file
    // that starts with the encrypted-texture signature is decrypted with it; plain
    // files load as they are.
    void setEncryptionKey(const std::array<uint32_t, 4>& key);
    const std::array<uint32_t, 4>& getEncryptionKey() const { return key; }

    struct Decoded;

private:
    TextureCache() = default;
    // The picture at path as a texture of the current renderer, or nullptr with why.
    SDL_Texture* decode(const std::string& path, const std::string& fileName, int& w, int& h,
                        std::string& why);
    // How the picture at path is decoded when drawn, and started ahead of that.
    Texture::Loader loaderOf(const std::string& path, const std::string& fileName);
    std::function<void()> starterOf(const std::string& path);
    void startDecode(const std::string& path, bool inBackground);
    // A locked texture for the picture at path to be decoded into, with where its
    // pixels are; nullptr where the renderer or the file does not allow it.
    SDL_Texture* makeTarget(const std::string& path, internal::PictureTarget& target);
    std::map<std::string, std::shared_ptr<Texture>> textures;
    // Decodes started ahead, by path, until their texture collects them.
    std::map<std::string, std::shared_future<std::shared_ptr<Decoded>>> ahead;
    // Textures made for decodes in ahead to write into, by path, until collected.
    std::map<std::string, SDL_Texture*> targets;
    std::vector<std::string> queued;
    // Set while prefetch starts a decode: that one runs at low priority.
    bool startingAhead = false;
    // Made into textures ahead, by path, with when they were last drawn then: kept
    // from being let go until drawn again.
    std::map<std::string, uint64_t> uploadedAhead;
    // Of pictures asked for ahead, the frame their wait for a first draw ended in.
    std::map<std::string, uint64_t> waitsEnded;
    std::vector<std::string> onDemand;
    // The names picture files were asked for ahead by, by path: their textures keep them.
    std::map<std::string, std::string> aheadNames;
    std::map<std::string, bool> failed;
    std::array<uint32_t, 4> key{};
};

}  // namespace engine
