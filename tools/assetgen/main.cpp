// quorvel-assetgen: draws one resolution tier of the game's asset pack.
//
//   quorvel-assetgen --out DIR --scale S --manifest FILE
//       --font-sans F --font-sans-bold F --font-display F --font-heavy F
//       --licence-sans F --licence-display F [--espeak PROGRAM] [--sheet PNG]
//       [--icons DIR] [--threads N]
//
// Every picture is drawn from vectors at the tier's scale; the manifest lists
// the names the game loads, and a run that misses one of them fails.
#include "Art.h"
#include "Sounds.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>

using namespace assetgen;

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Checks the written tier against the manifest; prints every missing name.
bool checkManifest(const std::string& manifest, const std::string& dir, const Catalogue& c) {
    std::ifstream in(manifest);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read manifest %s\n", manifest.c_str());
        return false;
    }
    std::set<std::string> frames;
    for (const auto& p : c.items)
        if (!p.atlas.empty()) frames.insert(p.name);
    bool ok = true;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto sp = line.find(' ');
        std::string kind = line.substr(0, sp), name = line.substr(sp + 1);
        bool found = kind == "frame" ? frames.count(name) > 0 : exists(dir + "/" + name);
        if (!found) {
            std::fprintf(stderr, "assetgen: %s %s was not produced\n", kind.c_str(), name.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0) {
            std::fprintf(stderr, "assetgen: unexpected argument %s\n", argv[i]);
            return 2;
        }
        opt[key.substr(2)] = argv[i + 1];
    }
    for (const char* need : {"out", "scale", "manifest", "font-sans", "font-sans-bold",
                             "font-display", "font-heavy", "licence-sans", "licence-display"}) {
        if (!opt.count(need)) {
            std::fprintf(stderr, "assetgen: missing --%s\n", need);
            return 2;
        }
    }
    auto started = std::chrono::steady_clock::now();
    const std::string dir = opt["out"];
    const double scale = std::stod(opt["scale"]);
    int threads = opt.count("threads") ? std::stoi(opt["threads"])
                                       : static_cast<int>(std::thread::hardware_concurrency());
    if (threads < 1) threads = 1;

    if (!loadFonts(opt["font-sans"], opt["font-sans-bold"], opt["font-display"], opt["font-heavy"]))
        return 1;
    Catalogue c;
    addCards(c);
    addCharacters(c);
    addTable(c);
    addScreens(c);

    bool ok = writeTier(c, scale, dir, opt.count("sheet") ? opt["sheet"] : "", threads);
    ok = copyFile(opt["font-sans"], dir + "/fonts/arial.ttf") && ok;
    ok = copyFile(opt["font-display"], dir + "/fonts/BirchStd.ttf") && ok;
    ok = copyFile(opt["licence-sans"], dir + "/fonts/arial.ttf.LICENSE.txt") && ok;
    ok = copyFile(opt["licence-display"], dir + "/fonts/BirchStd.ttf.LICENSE.txt") && ok;
    bool voice = false;
    ok = writeSounds(dir, opt.count("espeak") ? opt["espeak"] : "", voice) && ok;
    if (opt.count("icons")) {
        // 192 and 512 are the sizes a browser asks of a page to install.
        for (int size : {64, 192, 256, 512}) {
            cairo_surface_t* s = renderIcon(size);
            std::string path = opt["icons"] + "/quorvel-" + std::to_string(size) + ".png";
            ok = makeParentDirs(path) && ok;
            ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS && ok;
            cairo_surface_destroy(s);
        }
    }
    releaseFonts();
    ok = checkManifest(opt["manifest"], dir, c) && ok;
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: %s: %zu pictures at scale %.2f in %.2f s; spoken lines by %s\n",
                dir.c_str(), c.items.size(), scale, secs,
                voice ? "espeak-ng" : "the built-in synthesiser");
    return ok ? 0 : 1;
}
