/*
 * Gathers the pictures under a root folder into a list of tiles and paints them as one labelled
 * grid. Sheet plists are read first, because the pages they name are remembered and then left out
 * when loose PNGs are added; review pictures are put in front of both. The number of tiles fixes
 * the canvas size, so the list must be complete before anything is drawn. Painting then goes from
 * the optional world map in the header to the tiles, each fitted to its cell, and a page is
 * decoded once however many frames use it.
 */
#include "contact_sheet.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "kit/canvas.h"
#include "kit/draw.h"

namespace wl::gen {
namespace {

namespace fs = std::filesystem;

constexpr int kCell = 168;    // pixels per tile, square picture area
constexpr int kLabel = 30;    // pixels of name below it
constexpr int kColumns = 14;  // tiles per row

struct Tile {
    std::string label;
    std::string png;  // the image the tile shows (a page for sheet frames)
    bool isFrame = false;
    // w and h are the upright size. When `rotated` is set, the page holds the frame as h wide and
    // w tall.
    int x = 0, y = 0, w = 0, h = 0;
    bool rotated = false;
    int sourceW = 0, sourceH = 0;  // content size; larger than w x h when trimmed
    int offsetX = 0, offsetY = 0;  // trimmed centre minus source centre, y up
};

bool parseRect(const char* text, int* x, int* y, int* w, int* h) {
    return text && std::sscanf(text, "{{%d,%d},{%d,%d}}", x, y, w, h) == 4;
}

// The frames of a sheet plist; the page named by the plist.
std::vector<Tile> sheetFrames(const fs::path& plist, std::string* page) {
    std::vector<Tile> tiles;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(plist.string().c_str()) != tinyxml2::XML_SUCCESS) return tiles;
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* top = root ? root->FirstChildElement("dict") : nullptr;
    if (!top) return tiles;
    const tinyxml2::XMLElement* frames = nullptr;
    // A plist dict is a flat row of siblings, each key followed by its value, so the value is the
    // element after the key.
    for (const tinyxml2::XMLElement* k = top->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* value = k->NextSiblingElement();
        const std::string key = k->GetText() ? k->GetText() : "";
        if (key == "frames") frames = value;
        // The page is named relative to the plist, so it is joined to the plist's folder. `*page`
        // stays untouched when the entry is absent, and the caller then skips the list.
        if (key == "metadata" && value) {
            for (const tinyxml2::XMLElement* m = value->FirstChildElement("key"); m;
                 m = m->NextSiblingElement("key"))
                if (m->GetText() && std::string(m->GetText()) == "textureFileName" &&
                    m->NextSiblingElement() && m->NextSiblingElement()->GetText())
                    *page = (plist.parent_path() / m->NextSiblingElement()->GetText()).string();
        }
    }
    if (!frames) return tiles;
    for (const tinyxml2::XMLElement* k = frames->FirstChildElement("key"); k;
         k = k->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* dict = k->NextSiblingElement("dict");
        if (!dict || !k->GetText()) continue;
        Tile t;
        t.label = k->GetText();
        t.isFrame = true;
        for (const tinyxml2::XMLElement* f = dict->FirstChildElement("key"); f;
             f = f->NextSiblingElement("key")) {
            const std::string key = f->GetText() ? f->GetText() : "";
            const tinyxml2::XMLElement* v = f->NextSiblingElement();
            if (!v) continue;
            if (key == "frame") parseRect(v->GetText(), &t.x, &t.y, &t.w, &t.h);
            // Plist booleans are empty elements named true or false, so the element's name is the
            // value.
            if (key == "rotated") t.rotated = std::string(v->Name()) == "true";
            if (key == "sourceSize" && v->GetText()) std::sscanf(v->GetText(), "{%d,%d}", &t.sourceW, &t.sourceH);
            if (key == "offset" && v->GetText()) std::sscanf(v->GetText(), "{%d,%d}", &t.offsetX, &t.offsetY);
        }
        tiles.push_back(t);
    }
    return tiles;
}

void drawChecker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Squares are 12 pixels; the clip trims those that overrun, though a 168 pixel cell fits
    // exactly 14.
    for (int j = 0; j * 12 < h; ++j)
        for (int i = 0; i * 12 < w; ++i) {
            const bool dark = (i + j) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.42 : 0.50, dark ? 0.50 : 0.58, dark ? 0.60 : 0.68);
            cairo_rectangle(cr, x + i * 12, y + j * 12, 12, 12);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

}  // namespace

int writeContactSheet(const std::string& rootDir, const std::string& file) {
    const fs::path res = fs::path(rootDir) / "res";
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::exists(res, ec))
        for (auto& entry : fs::recursive_directory_iterator(res, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the sheet's layout the same from run to run.
    std::sort(files.begin(), files.end());

    // Sheet pages are shown frame by frame instead of as one page.
    std::vector<Tile> tiles;
    std::set<std::string> pages;
    for (const fs::path& p : files) {
        if (p.extension() != ".plist") continue;
        std::string page;
        std::vector<Tile> frames = sheetFrames(p, &page);
        if (frames.empty() || page.empty()) continue;  // particle files and other lists
        // Normalised because the plist may name its page through parts such as `..`, and the later
        // lookup compares plain strings.
        pages.insert(fs::path(page).lexically_normal().string());
        const std::string prefix = fs::relative(p, res, ec).string() + ": ";
        for (Tile& t : frames) {
            t.png = page;
            t.label = prefix + t.label;
            tiles.push_back(t);
        }
    }
    // Review pictures that generators leave beside res/ (assembled creatures) come first.
    const fs::path review = fs::path(rootDir) / "review";
    std::vector<fs::path> reviewFiles;
    if (fs::exists(review, ec))
        for (auto& entry : fs::directory_iterator(review, ec))
            if (entry.path().extension() == ".png") reviewFiles.push_back(entry.path());
    std::sort(reviewFiles.begin(), reviewFiles.end());
    std::vector<Tile> reviewTiles;
    for (const fs::path& p : reviewFiles) {
        Tile t;
        t.png = p.string();
        t.label = "review: " + p.filename().string();
        reviewTiles.push_back(t);
    }
    tiles.insert(tiles.begin(), reviewTiles.begin(), reviewTiles.end());
    for (const fs::path& p : files) {
        if (p.extension() != ".png" || pages.count(p.lexically_normal().string())) continue;
        Tile t;
        t.png = p.string();
        t.label = fs::relative(p, res, ec).string();
        tiles.push_back(t);
    }

    // The ocean world as the game lays it out: five columns of quarter-size tiles, the fifth repeating
    // the first, with the overlay rock in place; seams and wrap-around show at a glance.
    const int worldTile = 192;  // 1024 x 768 tiles shown at 192 x 144
    const bool hasWorld = fs::exists(res / "game/low/bg_11.png", ec);
    // Four rows of 144 pixels plus a 40 pixel margin, 616 in all.
    const int worldH = hasWorld ? 4 * worldTile * 3 / 4 + 40 : 0;

    // Rounds up: 15 tiles in 14 columns take 2 rows. With no tiles `rows` is 0, and max(1, rows)
    // below still leaves room for one.
    const int rows = static_cast<int>((tiles.size() + kColumns - 1) / kColumns);
    const int headerH = 60 + worldH;
    Canvas sheet(kColumns * (kCell + 8) + 8, headerH + std::max(1, rows) * (kCell + kLabel + 8) + 8);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.14, 0.20, 0.32);
    cairo_paint(cr);
    drawLabel(cr, "Wavelorn asset pack: " + std::to_string(tiles.size()) + " pictures and frames",
              sheet.width() / 2.0, 30, 28, palette::kWhite, palette::kOutline, 0);

    if (hasWorld) {
        const double k = worldTile / 1024.0;
        const double left = (sheet.width() - 5 * worldTile) / 2.0, top = 60;
        for (int row = 1; row <= 4; ++row)
            for (int col = 0; col < 5; ++col) {
                // Row 1 is the bottom of the world and lands on the lowest strip, 432 pixels down;
                // `col % 4 + 1` turns the fifth column back into picture 1.
                const std::string name =
                    "game/low/bg_" + std::to_string(row) + std::to_string(col % 4 + 1) + ".png";
                Canvas tile = Canvas::fromPng((res / name).string());
                cairo_save(cr);
                cairo_translate(cr, left + col * worldTile, top + (4 - row) * worldTile * 3 / 4);
                cairo_scale(cr, worldTile / double(tile.width()), worldTile * 0.75 / tile.height());
                cairo_set_source_surface(cr, tile.surface(), 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
        Canvas rock = Canvas::fromPng((res / "game/bg_23_1.png").string());
        if (rock.ok()) {
            cairo_save(cr);
            // Centred on the third column, with the rock's foot on the bottom edge of row 2. It is
            // scaled by the tiles' 192 / 1024, so it keeps its size against them.
            cairo_translate(cr, left + 2.5 * worldTile - rock.width() * k / 2,
                            top + 3 * worldTile * 3 / 4 - rock.height() * k);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, rock.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }

    std::map<std::string, Canvas> cache;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        auto it = cache.find(t.png);
        // A sheet page serves many tiles, so each file is decoded at most once; map entries stay
        // in place, which keeps the `img` reference valid.
        if (it == cache.end()) it = cache.emplace(t.png, Canvas::fromPng(t.png)).first;
        const Canvas& img = it->second;
        const double x = 8 + (i % kColumns) * (kCell + 8),
                     y = headerH + 8 + (i / kColumns) * (kCell + kLabel + 8);
        drawChecker(cr, x, y, kCell, kCell);

        int sx = 0, sy = 0, sw = img.width(), sh = img.height();
        if (t.isFrame) {
            sx = t.x, sy = t.y, sw = t.w, sh = t.h;
        }
        // A trimmed frame is shown on its whole canvas, its pixels where the game puts them.
        const bool trimmed = t.isFrame && t.sourceW > 0 && (t.sourceW != sw || t.sourceH != sh);
        const int cw = trimmed ? t.sourceW : sw, ch = trimmed ? t.sourceH : sh;
        const int pw = t.rotated ? sh : sw, ph = t.rotated ? sw : sh;  // pixels on the page
        // Pictures are shrunk to fit 160 pixels but never enlarged: 320 x 100 gets 0.5, 40 x 40
        // stays at 1. The inner max avoids division by zero when a size is 0.
        const double k =
            std::min(1.0, std::min((kCell - 8.0) / std::max(1, cw), (kCell - 8.0) / std::max(1, ch)));
        cairo_save(cr);
        cairo_translate(cr, x + kCell / 2.0, y + kCell / 2.0);
        cairo_scale(cr, k, k);
        if (trimmed) {
            cairo_rectangle(cr, -cw / 2.0, -ch / 2.0, cw, ch);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
            // Divided by k so the dashes keep their thickness on the sheet whatever the tile's
            // scale.
            cairo_set_line_width(cr, 2 / k);
            const double dash[2] = {6 / k, 6 / k};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            // Sheet offsets count y upward and cairo counts it downward, hence the sign. The move
            // must come before the rotation, as the offset belongs to the upright picture.
            cairo_translate(cr, t.offsetX, -t.offsetY);
        }
        if (t.rotated) cairo_rotate(cr, -3.14159265358979323846 / 2);  // stored turned clockwise
        cairo_rectangle(cr, -pw / 2.0, -ph / 2.0, pw, ph);
        cairo_clip(cr);
        // Shifts the whole page so that its point (sx, sy) meets the corner of the clip, which
        // hides neighbouring frames. With sx 2 and pw 40 the page starts at -22, and pixel 2 falls
        // on -20.
        cairo_set_source_surface(cr, img.surface(), -pw / 2.0 - sx, -ph / 2.0 - sy);
        cairo_paint(cr);
        cairo_restore(cr);
        if (!img.ok())
            drawLabel(cr, "unreadable", x + kCell / 2.0, y + kCell / 2.0, 16, palette::kRed, palette::kWhite,
                      2);

        std::string label = t.label;
        const std::string size = trimmed ? std::to_string(cw) + "x" + std::to_string(ch) + " (stored " +
                                               std::to_string(sw) + "x" + std::to_string(sh) + ")"
                                         : std::to_string(sw) + "x" + std::to_string(sh);
        // Long names shrink in half-point steps down to 6, after which they may run over the cell.
        double fs = 11;
        while (fs > 6 && labelWidth(cr, label, fs) > kCell)
            fs -= 0.5;
        drawLabel(cr, label, x + kCell / 2.0, y + kCell + 9, fs, palette::kWhite, palette::kOutline, 0);
        drawLabel(cr, size, x + kCell / 2.0, y + kCell + 22, 9, hex(0xb8c8e0), palette::kOutline, 0);
    }
    // Unreadable pictures still count as tiles; a failed write of the sheet is what gives -1.
    return sheet.writePng(file) ? static_cast<int>(tiles.size()) : -1;
}

}  // namespace wl::gen
