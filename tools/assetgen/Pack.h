// The asset generator's picture table and the writers of one tier folder:
// loose PNG files, sprite atlases (PNG plus property list), contact sheet.
// Build-time tool only; the game never links it.
#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

using Recipe = std::function<void(Canvas&)>;

// One picture: its name in the pack, its size in design pixels (the small
// tier), the atlas that holds it (empty for a loose file) and how to draw it.
struct Picture {
    std::string name;
    double w, h;
    std::string atlas;
    Recipe draw;
};

class Catalogue {
public:
    void file(const std::string& name, double w, double h, Recipe draw) {
        items.push_back({name, w, h, "", std::move(draw)});
    }
    void frame(const std::string& atlas, const std::string& name, double w, double h, Recipe draw) {
        items.push_back({name, w, h, atlas, std::move(draw)});
    }
    std::vector<Picture> items;
};

// The recipe families, each in its own source file.
void addCards(Catalogue& c);
void addCharacters(Catalogue& c);
void addTable(Catalogue& c);
void addScreens(Catalogue& c);

// Pixel size of a design length at a tier scale (never below one pixel).
int pixels(double design, double scale);

// Draws one picture at a tier scale into a new ARGB surface (the caller destroys it).
cairo_surface_t* render(const Picture& p, double scale);

// Draws the application icon (a square of the given pixel size).
cairo_surface_t* renderIcon(int size);

// Writes every picture of the catalogue for one tier into dir: loose files under
// their folders and the atlases as <atlas>.png with <atlas>.plist. Optionally
// writes a contact sheet of every picture with its name. Returns false on a write error.
bool writeTier(const Catalogue& c, double scale, const std::string& dir,
               const std::string& sheetPath, int threads);

// Creates the folders of a path's parent; returns false on failure.
bool makeParentDirs(const std::string& path);
bool writeFile(const std::string& path, const std::string& data);
bool copyFile(const std::string& from, const std::string& to);

}  // namespace assetgen
