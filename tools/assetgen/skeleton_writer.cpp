/*
 * Collects the bones, layers and motions of a skeleton and writes them as three files that have to
 * agree: a PNG page of packed parts, an atlas naming the regions on it, and a JSON description.
 * Bones, layers and motions are added first; write() then packs, renders and saves without
 * changing the writer. Parts are kept as draw functions with bounds in y-up art space, so one
 * function serves for measuring, for the rest pose and for the page. Page pixels follow
 * atlasScale, while the JSON divides art lengths by artPerUnit. Region names join atlas and JSON.
 */
#include "skeleton_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace wl::assetgen {

namespace {

constexpr int kPadding = 2;  // transparent pixels around every region, against filtering bleed

// Rounds up so that no art is cut off. The tiny subtraction absorbs floating-point noise:
// 10.0000000001 stays 10 and doesn't become 11. The result is at least one pixel.
int regionSize(double artSize, double scale) {
    return std::max(1, static_cast<int>(std::ceil(artSize * scale - 1e-6)));
}

}  // namespace

// Rounds to three decimals, so 1.23456 becomes 1.235. Something like -0.0002 rounds to negative
// zero, which compares equal to 0.0 and is replaced by the plain one.
double tidy(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0" in the files
}

// Draws a part into a new surface of its region's size. The caller owns the surface and has to
// destroy it.
cairo_surface_t* renderArt(const ArtBox& b, double scale, const DrawFn& draw) {
    const int w = regionSize(b.width(), scale), h = regionSize(b.height(), scale);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    // Art space is y up; the surface is y down.
    cairo_scale(cr, w / b.width(), h / b.height());
    // Together with the flip this sends the box's top left corner (x0, y1) to pixel (0, 0).
    cairo_translate(cr, -b.x0, b.y1);
    cairo_scale(cr, 1, -1);
    cairo_rectangle(cr, b.x0, b.y0, b.width(), b.height());
    cairo_clip(cr);
    draw(cr);
    cairo_destroy(cr);
    // Pending drawing must reach memory before measureArt reads the pixels directly.
    cairo_surface_flush(s);
    return s;
}

// Finds the box that the drawing really covers by rendering it and scanning for pixels that aren't
// fully transparent. Art outside the search box is clipped away and so isn't counted.
ArtBox measureArt(const ArtBox& search, const DrawFn& draw) {
    cairo_surface_t* s = renderArt(search, 1.0, draw);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // A pixel is one 32-bit value with alpha in its top eight bits, so this test doesn't
            // depend on the machine's byte order.
            if ((row[x] >> 24) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    cairo_surface_destroy(s);
    // Nothing was drawn, so there is no box to compute and a default one is returned.
    if (maxX < 0) return {};
    const double sx = search.width() / w, sy = search.height() / h;
    // Leaves two pixels free on each side; the 3 is that margin plus the width of the last pixel
    // itself. Columns 10 to 19 give 8 to 22. Rows count downwards, so the lowest row, maxY, gives
    // the smaller y.
    return {search.x0 + (minX - 2) * sx, search.y1 - (maxY + 3) * sy, search.x0 + (maxX + 3) * sx,
            search.y1 - (minY - 2) * sy};
}

// Like the four methods below, adds one more timeline and returns the motion, so calls can be
// chained. The first number in a key is its time, and the flag after the target tells bones from
// layers.
Motion& Motion::turn(const std::string& bone, std::vector<std::vector<double>> keys) {
    timelines_.push_back({bone, true, "turn", std::move(keys), {}});
    return *this;
}
Motion& Motion::move(const std::string& bone, std::vector<std::vector<double>> keys) {
    timelines_.push_back({bone, true, "move", std::move(keys), {}});
    return *this;
}
Motion& Motion::scale(const std::string& bone, std::vector<std::vector<double>> keys) {
    timelines_.push_back({bone, true, "scale", std::move(keys), {}});
    return *this;
}
// Keys pair a time with an image name. An empty name hides the layer from then on and is written
// as null.
Motion& Motion::show(const std::string& layer, std::vector<std::pair<double, std::string>> keys) {
    timelines_.push_back({layer, false, "show", {}, std::move(keys)});
    return *this;
}
Motion& Motion::tint(const std::string& layer, std::vector<std::vector<double>> keys) {
    timelines_.push_back({layer, false, "tint", std::move(keys), {}});
    return *this;
}

SkeletonWriter::SkeletonWriter(SkeletonDesc desc) : desc_(desc) {}

// The pivot is given in art space, not relative to the parent; toJson works out the difference.
void SkeletonWriter::bone(const std::string& name, const std::string& parent, Pt pivot) {
    bones_.push_back({name, parent, pivot});
}

void SkeletonWriter::layer(const std::string& name, const std::string& bone, ArtBox bounds, DrawFn draw) {
    layers_.push_back({name, bone, {{name, bounds, std::move(draw)}}});
}

void SkeletonWriter::layer(const std::string& name, const std::string& bone, DrawFn draw, bool shownAtRest) {
    // The bounds have to be measured before draw is moved into the layer, which would leave it
    // without a usable function.
    ArtBox bounds = measureArt(searchBox(), draw);
    layers_.push_back({name, bone, {{name, bounds, std::move(draw)}}, shownAtRest});
}

void SkeletonWriter::layerImage(const std::string& layer, const std::string& image, DrawFn draw) {
    ArtBox bounds = measureArt(searchBox(), draw);
    layerImage(layer, image, bounds, std::move(draw));
}

// Reaches half the frame's size beyond it on every side: a frame from 0 to 100 is searched from
// -50 to 150. Whole-number edges make measureArt's pixels match art units exactly.
ArtBox SkeletonWriter::searchBox() const {
    const ArtBox& f = desc_.frame;
    const double mx = f.width() * 0.5, my = f.height() * 0.5;
    return {std::floor(f.x0 - mx), std::floor(f.y0 - my), std::ceil(f.x1 + mx), std::ceil(f.y1 + my)};
}

void SkeletonWriter::layerImage(const std::string& layer, const std::string& image, ArtBox bounds,
                                DrawFn draw) {
    // The layer must have been added before; with an unknown name the image isn't stored.
    for (Layer& l : layers_) {
        if (l.name == layer) l.images.push_back({image, bounds, std::move(draw)});
    }
}

Motion& SkeletonWriter::motion(const std::string& name, double length) {
    // Asking for an existing name reopens that motion: its timelines stay, its length is replaced
    // and it keeps its place in the file.
    if (!motions_.count(name)) motionOrder_.push_back(name);
    Motion& m = motions_[name];
    m.length_ = length;
    return m;
}

bool SkeletonWriter::hasBone(const std::string& name) const {
    return findBone(name) != nullptr;
}

const SkeletonWriter::Bone* SkeletonWriter::findBone(const std::string& name) const {
    for (const Bone& b : bones_) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

Pt SkeletonWriter::toUnits(Pt art) const {
    return {(art.x - desc_.origin.x) / desc_.artPerUnit, (art.y - desc_.origin.y) / desc_.artPerUnit};
}

void SkeletonWriter::drawRestPose(cairo_t* cr) const {
    // At rest every bone keeps its art-space pivot, so each part draws where it was designed.
    for (const Layer& l : layers_) {
        if (!l.shownAtRest) continue;
        const Image& img = l.images.front();
        cairo_save(cr);
        // Clips to the same bounds as renderArt, so this picture shows what the page will hold.
        // Layers added later are painted over earlier ones.
        cairo_rectangle(cr, img.bounds.x0, img.bounds.y0, img.bounds.width(), img.bounds.height());
        cairo_clip(cr);
        img.draw(cr);
        cairo_restore(cr);
    }
}

std::vector<SkeletonWriter::Placed> SkeletonWriter::pack(int* pageW, int* pageH) const {
    std::vector<Placed> items;
    for (const Layer& l : layers_) {
        for (const Image& img : l.images) {
            Placed p;
            // toJson builds the region name by the same rule. Both must change together, or the
            // JSON would name regions that the atlas lacks.
            p.region = l.name == img.name ? img.name : l.name + "_" + img.name;
            p.w = regionSize(img.bounds.width(), desc_.atlasScale);
            p.h = regionSize(img.bounds.height(), desc_.atlasScale);
            p.image = &img;
            items.push_back(p);
        }
    }
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Tallest parts go first so that those sharing a shelf have similar heights. Sorting indices
    // leaves the items in layer order, and the stable sort keeps equal heights in that order too,
    // so the same input packs the same way.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].h > items[b].h; });

    int widest = 0;
    for (const Placed& p : items)
        widest = std::max(widest, p.w + 2 * kPadding);
    // Shelf packing; try page widths and keep the smallest page.
    long bestArea = -1;
    std::vector<Placed> best;
    for (int width = 64; width <= 4096; width *= 2) {
        if (width < widest) continue;
        std::vector<Placed> trial = items;
        int x = kPadding, y = kPadding, shelf = 0;
        for (size_t i : order) {
            Placed& p = trial[i];
            // A part that would cross the right edge starts a new shelf below the tallest part of
            // the current one.
            if (x + p.w + kPadding > width) {
                x = kPadding;
                y += shelf + kPadding;
                shelf = 0;
            }
            p.x = x;
            p.y = y;
            x += p.w + kPadding;
            shelf = std::max(shelf, p.h);
        }
        int height = y + shelf + kPadding;
        // Rounds up to a multiple of 4, so 61 becomes 64.
        height = (height + 3) / 4 * 4;
        const int usedW = std::min(width, [&] {
            int m = 0;
            for (const Placed& p : trial)
                m = std::max(m, p.x + p.w + kPadding);
            return (m + 3) / 4 * 4;
        }());
        const long area = static_cast<long>(usedW) * height;
        // The strict comparison keeps the narrower width when two pages have the same area.
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            best = trial;
            *pageW = usedW;
            *pageH = height;
        }
    }
    return best;
}

nlohmann::json SkeletonWriter::toJson() const {
    using nlohmann::json;
    const double k = desc_.artPerUnit;
    json j;
    j["format"] = "wavelorn-skeleton";
    j["version"] = 1;
    j["size"] = {tidy(desc_.frame.width() / k), tidy(desc_.frame.height() / k)};
    json bones = json::array();
    for (const Bone& b : bones_) {
        json jb;
        jb["id"] = b.name;
        if (!b.parent.empty()) {
            const Bone* p = findBone(b.parent);
            // A parent name that matches no bone counts as standing at the origin.
            Pt parentPivot = p ? p->pivot : desc_.origin;
            jb["parent"] = b.parent;
            jb["at"] = {tidy((b.pivot.x - parentPivot.x) / k), tidy((b.pivot.y - parentPivot.y) / k)};
        } else {
            jb["at"] = {tidy((b.pivot.x - desc_.origin.x) / k), tidy((b.pivot.y - desc_.origin.y) / k)};
        }
        bones.push_back(jb);
    }
    j["bones"] = bones;
    json layers = json::array();
    for (const Layer& l : layers_) {
        const Bone* b = findBone(l.bone);
        Pt pivot = b ? b->pivot : desc_.origin;
        json jl;
        jl["id"] = l.name;
        jl["bone"] = l.bone;
        if (l.shownAtRest) {
            jl["show"] = l.images.front().name;
        } else {
            jl["show"] = nullptr;
        }
        json images = json::object();
        for (const Image& img : l.images) {
            // Images are placed by their centre, measured from the pivot of the layer's bone.
            const double cx = (img.bounds.x0 + img.bounds.x1) / 2, cy = (img.bounds.y0 + img.bounds.y1) / 2;
            images[img.name] = {{"region", l.name == img.name ? img.name : l.name + "_" + img.name},
                                {"at", {tidy((cx - pivot.x) / k), tidy((cy - pivot.y) / k)}},
                                {"size", {tidy(img.bounds.width() / k), tidy(img.bounds.height() / k)}}};
        }
        jl["images"] = images;
        layers.push_back(jl);
    }
    j["layers"] = layers;
    json motions = json::object();
    for (const std::string& mname : motionOrder_) {
        const Motion& m = motions_.at(mname);
        json jm;
        jm["length"] = tidy(m.length_);
        json tls = json::array();
        for (const Motion::Timeline& t : m.timelines_) {
            json jt;
            jt[t.isBone ? "bone" : "layer"] = t.target;
            jt["what"] = t.what;
            json keys = json::array();
            if (t.what == "show") {
                for (const auto& [time, img] : t.showKeys) {
                    keys.push_back(img.empty() ? json::array({tidy(time), nullptr})
                                               : json::array({tidy(time), img}));
                }
            } else {
                for (const std::vector<double>& key : t.keys) {
                    json jk = json::array();
                    for (size_t i = 0; i < key.size(); ++i) {
                        // Moves are designed in art pixels; the file speaks skeleton units.
                        const double v = (t.what == "move" && i > 0) ? key[i] / k : key[i];
                        jk.push_back(tidy(v));
                    }
                    keys.push_back(jk);
                }
            }
            jt["keys"] = keys;
            tls.push_back(jt);
        }
        jm["keys"] = tls;
        motions[mname] = jm;
    }
    j["motions"] = motions;
    return j;
}

bool SkeletonWriter::write(const std::string& dir, const std::string& name) const {
    int pageW = 0, pageH = 0;
    const std::vector<Placed> placed = pack(&pageW, &pageH);

    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH);
    cairo_t* cr = cairo_create(page);
    std::ostringstream atlas;
    atlas << "# " << name << ": parts of the skeleton " << name << ".json\n";
    atlas << "page " << name << ".png " << pageW << " " << pageH << "\n";
    for (const Placed& p : placed) {
        // Rendering uses the bounds and scale that pack used, so the part has exactly the size
        // reserved for it. Whole-number positions copy it without resampling.
        cairo_surface_t* part = renderArt(p.image->bounds, desc_.atlasScale, p.image->draw);
        cairo_set_source_surface(cr, part, p.x, p.y);
        cairo_paint(cr);
        cairo_surface_destroy(part);
        atlas << "region " << p.region << " " << p.x << " " << p.y << " " << p.w << " " << p.h << "\n";
    }
    cairo_destroy(cr);
    const bool pngOk =
        cairo_surface_write_to_png(page, (dir + "/" + name + ".png").c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);

    // Binary mode keeps line ends the same on each platform. The directory has to exist already,
    // as opening a stream doesn't create it.
    std::ofstream a(dir + "/" + name + ".atlas", std::ios::binary);
    a << atlas.str();
    std::ofstream j(dir + "/" + name + ".json", std::ios::binary);
    j << toJson().dump(1) << "\n";
    return pngOk && a.good() && j.good();
}

}  // namespace wl::assetgen
