#pragma once
// Builds a skeletal animation from drawn parts and writes it as NAME.json, NAME.atlas and NAME.png
// (docs/formats/skeleton.md). Parts are described in art space: the pixels of the creature's
// puzzle picture, x right, y up from the picture's bottom-left corner. The writer converts art
// space into skeleton units around a chosen origin, packs every part image onto one page and can
// draw the rest pose back into any cairo context, so a picture and its skeleton always agree.

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "creatures_draw.h"

namespace wl::assetgen {

// Draws one part in art space. The context is clipped to the part's bounds.
using DrawFn = std::function<void(cairo_t*)>;

struct ArtBox {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // art pixels, y up
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};

struct SkeletonDesc {
    Pt origin;                // art point that becomes the skeleton's origin (its feet)
    double artPerUnit = 1.0;  // art pixels per skeleton unit
    double atlasScale = 1.0;  // page pixels per art pixel
    ArtBox frame;             // the art's frame, written as the skeleton's "size"
};

// One animation. Times in seconds; moves in art pixels (converted to units when written);
// turns in degrees, counter-clockwise; scales as factors.
class Motion {
  public:
    Motion& turn(const std::string& bone, std::vector<std::vector<double>> keys);
    Motion& move(const std::string& bone, std::vector<std::vector<double>> keys);
    Motion& scale(const std::string& bone, std::vector<std::vector<double>> keys);
    // Each key is (time, image name); an empty name shows nothing.
    Motion& show(const std::string& layer, std::vector<std::pair<double, std::string>> keys);
    Motion& tint(const std::string& layer, std::vector<std::vector<double>> keys);

  private:
    friend class SkeletonWriter;
    struct Timeline {
        std::string target;
        bool isBone = true;
        std::string what;
        std::vector<std::vector<double>> keys;
        std::vector<std::pair<double, std::string>> showKeys;
    };
    double length_ = 0.0;
    std::vector<Timeline> timelines_;
};

class SkeletonWriter {
  public:
    explicit SkeletonWriter(SkeletonDesc desc);

    // Bones are added parents first; the first call should be the root. `pivot` is in art space.
    void bone(const std::string& name, const std::string& parent, Pt pivot);
    // A layer shows one image at rest, named like the layer; more images can be added for `show` keys.
    void layer(const std::string& name, const std::string& bone, ArtBox bounds, DrawFn draw);
    // The same with bounds measured from what `draw` paints. A layer hidden at rest shows nothing
    // until a motion's `show` key names its image (spouts, sparkles).
    void layer(const std::string& name, const std::string& bone, DrawFn draw, bool shownAtRest = true);
    void layerImage(const std::string& layer, const std::string& image, ArtBox bounds, DrawFn draw);
    void layerImage(const std::string& layer, const std::string& image, DrawFn draw);
    Motion& motion(const std::string& name, double length);

    // Motion names in the order they were added.
    const std::vector<std::string>& motionOrder() const { return motionOrder_; }
    const SkeletonDesc& desc() const { return desc_; }
    bool hasBone(const std::string& name) const;

    // Draws the rest pose in art space (the caller sets up the matrix, y up).
    void drawRestPose(cairo_t* cr) const;

    // Writes DIR/NAME.json, DIR/NAME.atlas and DIR/NAME.png. Returns false when a file fails.
    bool write(const std::string& dir, const std::string& name) const;

    // Converts an art point into skeleton units.
    Pt toUnits(Pt art) const;

  private:
    struct Image {
        std::string name;
        ArtBox bounds;
        DrawFn draw;
    };
    struct Layer {
        std::string name;
        std::string bone;
        std::vector<Image> images;
        bool shownAtRest = true;
    };
    struct Bone {
        std::string name;
        std::string parent;
        Pt pivot;
    };
    struct Placed {
        std::string region;
        int x = 0, y = 0, w = 0, h = 0;
        const Image* image = nullptr;
    };

    std::vector<Placed> pack(int* pageW, int* pageH) const;
    nlohmann::json toJson() const;
    const Bone* findBone(const std::string& name) const;
    ArtBox searchBox() const;

    SkeletonDesc desc_;
    std::vector<Bone> bones_;
    std::vector<Layer> layers_;
    std::map<std::string, Motion> motions_;
    std::vector<std::string> motionOrder_;
};

// Rounds a value for the written files so they stay short and stable: 1/1000 of a unit.
double tidy(double v);

// The box of pixels that `draw` paints inside `search`, grown by two pixels; empty when none.
ArtBox measureArt(const ArtBox& search, const DrawFn& draw);

// Draws a DrawFn into a new ARGB surface covering `bounds` at `scale` pixels per art pixel.
cairo_surface_t* renderArt(const ArtBox& bounds, double scale, const DrawFn& draw);

}  // namespace wl::assetgen
