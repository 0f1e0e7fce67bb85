// Sprite-sheet plists cut against a 64 x 32 picture: every frame the cache keeps must lie inside the
// picture with a real, positive size, so that a sprite never samples outside it nor draws with
// coordinates that are not numbers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/graphics/image.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture.h"
#include "engine/system/plist.h"
#include "fuzz/check.h"

using wl::fuzz::finite;
using wl::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once and shared by all inputs. Its 64 by 32 size is repeated as plain numbers in the
    // bounds test below, so the two must change together.
    static const auto texture = wl::Texture::create(wl::Image::filled(64, 32, 255, 255, 255, 255));
    const std::string text(reinterpret_cast<const char*>(data), size);
    const wl::PlistValue sheet = wl::parsePlist(text);
    (void)wl::SpriteFrameCache::texturePathFor("res/game/sheet.plist", sheet);

    // A new cache per input, so that a frame found below can only come from this sheet.
    wl::SpriteFrameCache cache;
    const size_t added = cache.addSheet(sheet, texture);
    require(added <= sheet["frames"].size(), "no more frames than the sheet lists");
    for (const auto& [name, entry] : sheet["frames"].dict()) {
        const auto frame = cache.find(name);
        // A listed entry may be absent from the cache; that is a valid outcome, and only kept
        // frames are held to the rules.
        if (!frame) continue;
        const wl::Rect& r = frame->rect();
        require(finite(r.origin.x) && finite(r.origin.y) && finite(r.size.width) && finite(r.size.height),
                "frame rectangle is made of numbers");
        require(r.size.width > 0 && r.size.height > 0, "frame has a positive size");
        // A rotated frame keeps its upright size in the rectangle but lies sideways in the
        // picture, so the extents swap: a 10 x 20 frame at (40, 20) covers 20 x 10 and ends at
        // (60, 30), inside; unrotated it would end at y 40, outside.
        const float w = frame->rotated() ? r.size.height : r.size.width;
        const float h = frame->rotated() ? r.size.width : r.size.height;
        require(r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + w <= 64 && r.origin.y + h <= 32,
                "frame lies inside the picture");
        require(finite(frame->offset().x) && finite(frame->offset().y), "offset is made of numbers");
        require(finite(frame->sourceSize().width) && finite(frame->sourceSize().height),
                "source size is made of numbers");
        float u[4], v[4];
        // The limits 0 and 1 themselves pass, as a frame may touch the picture's border.
        frame->cornerUVs(u, v);
        for (int i = 0; i < 4; ++i)
            require(u[i] >= 0 && u[i] <= 1 && v[i] >= 0 && v[i] <= 1, "texture coordinates within 0..1");
        const wl::Rect trimmed = frame->trimmedRect();
        require(finite(trimmed.origin.x) && finite(trimmed.origin.y), "trimmed picture is placed");
    }

    // The brace notation on its own, as other readers use it.
    wl::Vec2 p;
    wl::Rect rect;
    // The results are looked at only when the parser answers true; refused text makes no promise
    // about them.
    if (wl::parsePoint(text, p)) require(finite(p.x) && finite(p.y), "a point is made of numbers");
    if (wl::parseRect(text, rect))
        require(finite(rect.origin.x) && finite(rect.origin.y) && finite(rect.size.width) &&
                    finite(rect.size.height),
                "a rectangle is made of numbers");
    return 0;
}
