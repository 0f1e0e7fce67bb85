#pragma once
// Sprite frames by name, fed from sprite sheets (docs/formats/sprite-sheet.md). Names are unique
// across all sheets; a later sheet with the same frame name replaces the frame.
//
// Every operation takes the cache's lock, and adding a sheet touches no GPU state, so a loader's
// worker thread may add sheets while the main thread goes on with its frames. The sheet's texture is
// taken from the texture cache (loaded there if it is not cached yet).

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/graphics/sprite_frame.h"
#include "engine/system/plist.h"

namespace wl {

class SpriteFrameCache {
  public:
    // Reads the plist through the file search and adds its frames. False (and a `missing` trace line
    // from the file search or the texture cache) when the plist or its image is missing or unreadable;
    // a malformed frame is skipped.
    bool addSheet(const std::string& plistPath);
    // Adds the frames described by a parsed sheet, cut from the given texture.
    size_t addSheet(const PlistValue& sheet, const std::shared_ptr<Texture>& texture);
    void add(const std::string& name, std::shared_ptr<SpriteFrame> frame);

    // The frame, or null with a `missing` trace line of kind "frame".
    std::shared_ptr<SpriteFrame> frame(const std::string& name) const;
    // The frame, or null; writes nothing.
    std::shared_ptr<SpriteFrame> find(const std::string& name) const;
    bool has(const std::string& name) const;

    void remove(const std::string& name);
    void clear();
    size_t size() const;

    // The image file a sheet names, as a path next to the plist ("res/game/fish.png" for
    // "res/game/fish.plist" naming "fish.png"). Falls back to the plist's name with ".png".
    static std::string texturePathFor(const std::string& plistPath, const PlistValue& sheet);

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<SpriteFrame>> frames_;
};

// "{x,y}" and "{{x,y},{w,h}}" as sprite-packing tools write them; false when malformed.
[[nodiscard]] bool parsePoint(const std::string& text, Vec2& out);
[[nodiscard]] bool parseRect(const std::string& text, Rect& out);

}  // namespace wl
