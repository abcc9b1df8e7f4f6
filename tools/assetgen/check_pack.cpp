// quorvel-assetcheck MANIFEST ASSETS_DIR
//
// Checks the built pack: every manifest name in every tier, files that decode
// (PNG, WAV, TrueType), atlases that parse with frames inside their texture,
// tier sizes that scale by 1.6 and 2.25, no empty or flat picture, and the
// size relations that the screens' layouts rely on. Prints each failure and
// exits non-zero if there is one.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The layout lambdas and loadTier count up here through fail, and main turns the total into the
// exit status at its end. A check that fails therefore doesn't stop the run, and one run can list
// many faults of the pack.
int gFailures = 0;

// Returns nothing and doesn't throw, so control stays with the caller. After a call, the caller
// must itself skip whatever depended on the failed value, as the continue lines in loadTier do.
void fail(const std::string& what) {
    std::fprintf(stderr, "FAIL %s\n", what.c_str());
    ++gFailures;
}

// Binary mode keeps the bytes as they are on disk, which the chunk offsets in checkWav rely on.
// False means that the file could not be opened; an empty file gives true and an empty string, so
// callers test the size or content themselves.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// A property-list value: a dict, an array or a scalar kept as text.
struct Node {
    enum Kind { Dict, Array, Scalar } kind = Scalar;
    std::string tag, text;
    // Kept in file order, and a repeated key is stored twice; get then returns the first. The
    // unique_ptrs make the root the owner of the whole tree, so a pointer from get is good as long
    // as the root lives.
    std::vector<std::pair<std::string, std::unique_ptr<Node>>> entries;  // dict
    std::vector<std::unique_ptr<Node>> items;                            // array
    // Null means either that the key is absent or that this node is no dict, since entries is then
    // empty. Callers test the result before they go one level deeper.
    const Node* get(const std::string& key) const {
        for (const auto& e : entries)
            if (e.first == key) return e.second.get();
        return nullptr;
    }
};

// A recursive descent over the text with one shared cursor, pos_. nextTag and textUntil move the
// cursor forward, and parseValue calls itself for nested values. A null from any depth is passed
// up unchanged, so the caller gets a complete tree or nothing.
class PlistParser {
public:
    explicit PlistParser(const std::string& s) : s_(s) {}

    std::unique_ptr<Node> parseDocument() {
        // Searching for the opening plist tag skips the XML prolog and a DOCTYPE line. The search
        // for '>' then steps over attributes such as the version.
        size_t at = s_.find("<plist");
        if (at == std::string::npos) return nullptr;
        pos_ = s_.find('>', at);
        if (pos_ == std::string::npos) return nullptr;
        ++pos_;
        return parseValue();
    }

private:
    // Gives the text between the next pair of angle brackets and leaves the cursor behind it. A
    // closing tag keeps its leading slash ("/dict") and a self-closing one its trailing slash
    // ("true/"). Text before the tag is skipped, and an empty result means that no further tag was
    // found.
    std::string nextTag() {
        size_t lt = s_.find('<', pos_);
        if (lt == std::string::npos) return "";
        size_t gt = s_.find('>', lt);
        if (gt == std::string::npos) return "";
        pos_ = gt + 1;
        return s_.substr(lt + 1, gt - lt - 1);
    }

    // Expects the cursor right behind the opening tag and leaves it behind the closing one. Empty
    // text is a valid value, so a missing closing tag is signalled through ok_ and not by the
    // returned string.
    std::string textUntil(const std::string& close) {
        size_t end = s_.find(close, pos_);
        if (end == std::string::npos) {
            ok_ = false;
            return "";
        }
        std::string t = s_.substr(pos_, end - pos_);
        pos_ = end + close.size();
        return t;
    }

    std::unique_ptr<Node> parseValue() {
        std::string tag = nextTag();
        if (tag.empty() || !ok_) return nullptr;
        auto n = std::make_unique<Node>();
        n->tag = tag;
        if (tag == "dict") {
            n->kind = Node::Dict;
            for (;;) {
                std::string t = nextTag();
                if (t == "/dict") return n;
                // Running out of text gives an empty tag, which ends up here too, so a truncated
                // dict ends the loop with null.
                if (t != "key") return nullptr;
                std::string key = textUntil("</key>");
                // If the key had no closing tag, ok_ is already false and this call returns null
                // at once.
                auto v = parseValue();
                if (!v) return nullptr;
                n->entries.emplace_back(key, std::move(v));
            }
        }
        if (tag == "array") {
            n->kind = Node::Array;
            for (;;) {
                // nextTag consumes what it reads. When the tag is not the end of the array it
                // opens the next item, so the cursor goes back for parseValue to read it again.
                size_t save = pos_;
                if (nextTag() == "/array") return n;
                pos_ = save;
                auto v = parseValue();
                if (!v) return nullptr;
                n->items.push_back(std::move(v));
            }
        }
        // These have no closing tag to read up to, so the value comes from the tag itself.
        // loadTier compares the text of "rotated" with "true".
        if (tag == "true/" || tag == "false/") {
            n->text = tag == "true/" ? "true" : "false";
            return n;
        }
        if (tag == "string" || tag == "integer" || tag == "real") {
            n->text = textUntil("</" + tag + ">");
            return ok_ ? std::move(n) : nullptr;
        }
        return nullptr;
    }

    // A reference, so the string must outlive the parser. The nodes hold copies of their text, so
    // the tree may outlive both.
    const std::string& s_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Reads the numbers of "{{x,y},{w,h}}" or "{w,h}".
std::vector<double> numbers(const std::string& s) {
    // A character that can't belong to a number ends the current one, so braces, commas and spaces
    // all separate. "{{64,0},{60,30}}" gives 64, 0, 60, 30. The nesting is not checked; callers
    // test how many numbers came out.
    std::vector<double> out;
    std::string cur;
    for (char c : s) {
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            cur += c;
        } else if (!cur.empty()) {
            out.push_back(std::stod(cur));
            cur.clear();
        }
    }
    // Needed for text that ends in a digit; with a closing brace the last number has already been
    // stored.
    if (!cur.empty()) out.push_back(std::stod(cur));
    return out;
}

struct Image {
    // For a file this is the size of the PNG, for an atlas frame its sourceSize and not the
    // rectangle that it fills in the texture.
    int w = 0, h = 0;
    bool flat = true;
};

// Decodes a PNG and finds whether a region holds more than one colour.
bool regionFlat(cairo_surface_t* s, int x, int y, int w, int h) {
    // Works on an already loaded surface and stops at the first pixel that differs from the top
    // left one. The region must be non-empty and lie inside the surface, because nothing here
    // checks the bounds. A fully transparent region is of one value and counts as flat as well.
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Rows are found by stride, which may be larger than four bytes times the width.
    const uint32_t first = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            if (*reinterpret_cast<const uint32_t*>(data + yy * stride + xx * 4) != first)
                return false;
    return true;
}

struct Tier {
    // Also the name of the tier's folder below the assets root.
    std::string name;
    double scale;
    std::map<std::string, Image> pictures;  // files and frames by name, in pixels
    // Held apart from pictures so that a plain file of the same name can't satisfy a "frame" line
    // of the manifest.
    std::set<std::string> frames;
};

bool checkWav(const std::string& path) {
    std::string d;
    // 44 bytes is the size of the plain header: 12 for RIFF and WAVE, 24 for the format chunk and
    // 8 for the head of the data chunk.
    if (!readFile(path, d) || d.size() < 44) return false;
    if (d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return false;
    // Walk the chunks to a non-empty data chunk.
    size_t at = 12;
    // The id and the length of a chunk take eight bytes, so both must fit before they are read.
    while (at + 8 <= d.size()) {
        uint32_t len;
        std::memcpy(&len, d.data() + at + 4, 4);
        // Tests the declared length and also that 1000 bytes really follow, so a header that
        // promises more than a cut file holds is refused. At 16 bits mono that is 500 samples.
        if (d.compare(at, 4, "data") == 0) return len > 1000 && at + 8 + 1000 <= d.size();
        // RIFF pads chunks to an even length without counting the pad byte: a chunk of 25 bytes
        // moves on by 8 + 25 + 1 = 34.
        at += 8 + len + (len & 1);
    }
    return false;
}

bool checkTtf(const std::string& path) {
    std::string d;
    if (!readFile(path, d) || d.size() < 10000) return false;
    // The explicit length 4 is needed because the literal begins with a zero byte; without it the
    // string would be empty and the comparison would fail.
    return d.compare(0, 4, std::string("\x00\x01\x00\x00", 4)) == 0 ||
           d.compare(0, 4, "true") == 0 || d.compare(0, 4, "OTTO") == 0;
}

void loadTier(Tier& t, const std::string& root,
              const std::vector<std::pair<std::string, std::string>>& manifest) {
    // Fills t.pictures with the sizes that main compares afterwards. A name that fails is reported
    // and left out of the map, and the loop goes on with the next one.
    const std::string dir = root + "/" + t.name;
    for (const auto& [kind, name] : manifest) {
        std::string path = dir + "/" + name;
        // For a name without a dot, rfind gives npos and adding 1 wraps to 0, so the whole name is
        // taken as the extension.
        std::string ext = name.substr(name.rfind('.') + 1);
        if (kind == "file" && ext == "png") {
            cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
            // Cairo reports a failed load through the status of the surface it returns, not
            // through a null pointer, and that surface may be destroyed like a good one.
            if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
                fail(t.name + ": " + name + " is missing or not a PNG");
            } else {
                Image im;
                im.w = cairo_image_surface_get_width(s);
                im.h = cairo_image_surface_get_height(s);
                im.flat = regionFlat(s, 0, 0, im.w, im.h);
                t.pictures[name] = im;
            }
            cairo_surface_destroy(s);
        } else if (kind == "file" && ext == "wav") {
            if (!checkWav(path)) fail(t.name + ": " + name + " is missing or not a WAV with sound");
        } else if (kind == "file" && ext == "ttf") {
            if (!checkTtf(path)) fail(t.name + ": " + name + " is missing or not a font");
        } else if (kind == "atlas") {
            std::string text;
            if (!readFile(path, text)) {
                fail(t.name + ": atlas " + name + " is missing");
                continue;
            }
            auto doc = PlistParser(text).parseDocument();
            // These pointers lead into doc, so doc must stay alive while the frames are read. Each
            // step tests the one before it, so a missing level ends as null in the test below.
            const Node* frames = doc ? doc->get("frames") : nullptr;
            const Node* meta = doc ? doc->get("metadata") : nullptr;
            const Node* tex = meta ? meta->get("textureFileName") : nullptr;
            if (!frames || frames->kind != Node::Dict || !tex) {
                fail(t.name + ": atlas " + name + " does not parse");
                continue;
            }
            // The texture name is resolved against the tier folder, not against the folder of the
            // atlas.
            std::string texPath = dir + "/" + tex->text;
            cairo_surface_t* s = cairo_image_surface_create_from_png(texPath.c_str());
            if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
                fail(t.name + ": texture " + tex->text + " of " + name + " does not load");
                // This way out skips the destroy at the end of the branch, so the surface is
                // released here.
                cairo_surface_destroy(s);
                continue;
            }
            int tw = cairo_image_surface_get_width(s), th = cairo_image_surface_get_height(s);
            for (const auto& [fname, f] : frames->entries) {
                const Node* rect = f->get("frame");
                const Node* rotated = f->get("rotated");
                const Node* source = f->get("sourceSize");
                const Node* offset = f->get("offset");
                std::vector<double> r = rect ? numbers(rect->text) : std::vector<double>();
                std::vector<double> src = source ? numbers(source->text) : std::vector<double>();
                if (r.size() != 4 || src.size() != 2 || !rotated || !offset) {
                    fail(t.name + ": frame " + fname + " of " + name + " lacks a field");
                    continue;
                }
                int x = int(r[0]), y = int(r[1]), w = int(r[2]), h = int(r[3]);
                // The frame gives the upright size, while a rotated picture is stored on its side.
                // {{64,0},{60,30}} with rotated true covers 30 by 60 pixels from (64, 0), and the
                // bounds test and regionFlat both need that stored shape.
                if (rotated->text == "true") std::swap(w, h);
                // Has to come before regionFlat, which would read outside the pixel data for such
                // a rectangle.
                if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > tw || y + h > th) {
                    fail(t.name + ": frame " + fname + " lies outside " + tex->text);
                    continue;
                }
                Image im;
                // The untrimmed size is what grows with the tier factor and what the layout rules
                // use; the flatness test looks at the stored pixels.
                im.w = int(src[0]);
                im.h = int(src[1]);
                im.flat = regionFlat(s, x, y, w, h);
                t.pictures[fname] = im;
                t.frames.insert(fname);
            }
            cairo_surface_destroy(s);
        }
    }
    // Runs after all atlas lines have been read, so a frame line may stand before its atlas in the
    // manifest.
    for (const auto& [kind, name] : manifest)
        if (kind == "frame" && !t.frames.count(name))
            fail(t.name + ": no atlas holds the frame " + name);
    for (const auto& [name, im] : t.pictures)
        if (im.flat) fail(t.name + ": " + name + " is empty or a flat colour");
}

struct Size {
    // Doubles, so that halves and fractions in the layout rules are not cut to whole numbers.
    double w = 0, h = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 stands for wrong usage, 1 for a failed check and 0 for a consistent pack.
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorvel-assetcheck MANIFEST ASSETS_DIR\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<std::pair<std::string, std::string>> manifest;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first space, so a name may itself contain spaces.
        auto sp = line.find(' ');
        if (sp == std::string::npos) continue;
        manifest.emplace_back(line.substr(0, sp), line.substr(sp + 1));
    }
    // A lower bound, so that an empty or cut manifest can't pass for lack of names to check. A
    // manifest that can't be opened yields no lines and stops here too.
    if (manifest.size() < 300) {
        fail("the manifest lists only " + std::to_string(manifest.size()) + " names");
        return 1;
    }
    // The small tier must stay first: it is the base for the scaling test and for the layout
    // rules.
    std::vector<Tier> tiers = {
        {"small", 1.0, {}, {}}, {"medium", 1.6, {}, {}}, {"large", 2.25, {}, {}}};
    for (Tier& t : tiers) loadTier(t, argv[2], manifest);

    // Every picture of the larger tiers is the small size times the tier factor.
    const Tier& small = tiers[0];
    for (size_t i = 1; i < tiers.size(); ++i)
        for (const auto& [name, im] : small.pictures) {
            auto it = tiers[i].pictures.find(name);
            // A manifest name that is missing in this tier has already been reported by loadTier.
            if (it == tiers[i].pictures.end()) continue;
            double ew = im.w * tiers[i].scale, eh = im.h * tiers[i].scale;
            // One pixel of slack allows for rounding. A width of 70 should become 157.5 in the
            // large tier, so both 157 and 158 pass.
            if (std::fabs(it->second.w - ew) > 1.0 || std::fabs(it->second.h - eh) > 1.0)
                fail(tiers[i].name + ": " + name + " is " + std::to_string(it->second.w) + "x" +
                     std::to_string(it->second.h) + ", expected about " + std::to_string(ew) + "x" +
                     std::to_string(eh));
        }

    // Layout relations, in design pixels of the small tier (800 x 480).
    auto size = [&](const std::string& name) {
        // A missing picture counts as a failure and is given the size 1 by 1, so the rules that
        // follow can still be evaluated.
        auto it = small.pictures.find(name);
        if (it == small.pictures.end()) {
            fail("layout: " + name + " is missing");
            return Size{1, 1};
        }
        return Size{double(it->second.w), double(it->second.h)};
    };
    auto require = [&](bool cond, const std::string& what) {
        if (!cond) fail("layout: " + what);
    };
    auto sameSize = [&](const std::vector<std::string>& names, const std::string& what) {
        // The first name sets the size for the others, so the list must not be empty.
        Size first = size(names.front());
        for (const auto& n : names) {
            Size s = size(n);
            require(s.w == first.w && s.h == first.h, what + ": " + n + " differs in size");
        }
    };
    const double W = 800, H = 480;
    Size cs = size("card_size.png"), cb = size("card-back-size.png");
    Size pb = size("playscene/player-background-size.png");
    // The hand: 13 overlapping cards stay on screen, each index visible.
    double d = std::min(cs.w, 0.9 * W / 13);
    require(12 * d + cs.w <= W, "13 cards do not fit the width");
    Size rank = size("10_black.png");
    // The rank is centred at 0.15 of the card width, and its right half must end before the next
    // card begins, one step d further on.
    require(0.15 * cs.w + rank.w / 2 <= d, "the rank of an overlapped card is covered");
    require(size("card_background.png").w == cs.w && size("card_background.png").h == cs.h,
            "card_background.png is not one card");
    // Raised selected cards stay under the play and pass buttons.
    Size play = size("buttons/button_play_normal.png");
    // The two factors add up to one card height. The limit is 151.2 less half the button, so with
    // a button 50 high a card may be 126.2 high.
    require(0.35 * cs.h + 0.65 * cs.h <= 0.315 * H - play.h / 2,
            "raised cards reach the play button");
    // The top seat clears the darkened previous play above the table row.
    require(H - pb.h >= H / 2 + cs.h, "the top seat covers the table cards");
    // A side seat and its card-back icon stay left of the widest table row.
    Size back0 = size("card-back-0.png");
    // The icon adds two thirds of its width to the seat. 1.0 / 6 must stay a floating-point
    // division, as 1 / 6 would be 0. With cards 80 wide the limit is 160, so a back 48 wide leaves
    // 128 for the seat.
    require(pb.w + back0.w * (1.0 / 6 + 0.5) <= W / 4 - cs.w / 2,
            "a side seat covers the table row");
    require(back0.w == cb.w && back0.h == cb.h, "card-back-size.png is not one card back");
    std::vector<std::string> backs, icons;
    for (int i = 0; i < 7; ++i) {
        backs.push_back("card-back-" + std::to_string(i) + ".png");
        icons.push_back("card-back-selected-" + std::to_string(i) + ".png");
        icons.push_back("card-back-unselected-" + std::to_string(i) + ".png");
    }
    sameSize(backs, "card backs");
    sameSize(icons, "card-back icons");
    require(7 * size("card-back-selected-6.png").w <= W, "seven card-back icons do not fit");
    // The bottom bar holds four slots beside the chip balance.
    double slot = 1.25 * size("mainscene/button-ch.chip.png").w;
    require(4 * slot <= 0.7 * W, "the bottom bar cannot hold four slots and the balance");
    for (const char* b : {"mainscene/button-nh.vat.png", "assetsscene/btn-assets.png",
                          "mainscene/button-bxh.png", "mainscene/button-freechip.png"})
        require(size(b).w <= slot && size(b).h <= size("mainscene/buttonbar.png").h,
                std::string(b) + " does not fit its slot");
    require(size("mainscene/buttonbar.png").w >= W, "the bottom bar is narrower than the screen");
    // The name field sits inside its plate.
    Size box = size("options/textbox-size.png"), plate = size("options/text-background.png");
    require(box.w <= plate.w && box.h <= plate.h, "the name field is larger than its plate");
    // Sets that share one size.
    for (const char* prefix : {"sub", "plus"}) {
        std::vector<std::string> digits;
        for (int i = 0; i < 10; ++i)
            digits.push_back(std::string("result/") + prefix + "_" + std::to_string(i) + ".png");
        sameSize(digits, std::string(prefix) + " digits");
    }
    std::vector<std::string> avatars, names, apps;
    for (int i = 0; i < 32; ++i) {
        avatars.push_back("avatar-" + std::to_string(i) + ".png");
        names.push_back("characterscene/name-" + std::to_string(i) + ".png");
    }
    // These two are drawn in place of an avatar, so they are held to the size of avatar-0 with the
    // rest.
    avatars.push_back("characterscene/locked-avatar.png");
    avatars.push_back("statistic/human-avatar.png");
    names.push_back("statistic/human-name.png");
    for (int i = 0; i < 6; ++i) apps.push_back("appads/app-icon-" + std::to_string(i) + ".png");
    apps.push_back("appads/app-icon-size.png");
    sameSize(avatars, "avatars");
    sameSize(names, "names");
    sameSize(apps, "cross-promotion icons");
    require(size("characterscene/circle-background.png").w >= size("avatar-0.png").w,
            "the portrait is larger than its circle");
    // Seven card backs fit the table options panel's width and the panel stays below the seats.
    require(2.5 * size("card-back-selected-6.png").h <= H / 2,
            "the table options panel is too tall");

    if (gFailures == 0) {
        std::printf("asset pack: %zu names checked in %zu tiers, all present and consistent\n",
                    manifest.size(), tiers.size());
        return 0;
    }
    std::fprintf(stderr, "asset pack: %d failures\n", gFailures);
    return 1;
}
