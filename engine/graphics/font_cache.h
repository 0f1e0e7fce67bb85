#pragma once
// TrueType fonts by file and size, opened once through the file search with SDL2_ttf and shared by
// every label that uses them. Main thread only.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/system/sdl_owner.h"

namespace wl {

class Texture;

class Font {
  public:
    // Size in points (one point is one pixel: the game sets no content scale).
    Font(std::vector<uint8_t> bytes, int size);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const { return font_ != nullptr; }
    // The plain face: never outlined, so the glyphs it has rendered stay cached.
    TTF_Font* ttf() const { return font_.get(); }
    // The same face outlined by this many points, opened on first use and kept: SDL2_ttf forgets
    // every rendered glyph whenever a face's outline changes, so one face switched to and fro
    // rendered each label's glyphs anew. Null when the width is not above 0 or it cannot be opened.
    TTF_Font* outlined(int width);
    int size() const { return size_; }

  private:
    TTF_Font* open() const;

    std::vector<uint8_t> bytes_;  // SDL2_ttf reads glyphs from here for as long as the font is open
    SdlOwner<TTF_Font> font_;     // after the bytes it reads, so it closes first
    std::map<int, SdlOwner<TTF_Font>> outlined_;  // by width, points
    int size_ = 0;
};

class FontCache {
  public:
    // The font, or null with a `missing` trace line when the file is missing or not a font.
    std::shared_ptr<Font> font(const std::string& path, int size);
    void clear() {
        pictures_.clear();
        picturesBytes_ = 0;
        fonts_.clear();
    }
    size_t size() const { return fonts_.size(); }

    // Pictures of text laid out lately, shared by every label that shows the same text alike: a
    // screen often makes many labels of one placeholder or one title, and rendering each anew cost
    // the parents' area most of its first frame. A picture is never changed once made. The key: the
    // font (one of this cache's), the text, its colour and outline colour packed as RGBA, the outline
    // width, the alignment and the wrap width.
    using TextKey = std::tuple<const Font*, std::string, uint32_t, uint32_t, int, int, int>;
    std::shared_ptr<Texture> textPicture(const TextKey& key);
    void keepTextPicture(const TextKey& key, std::shared_ptr<Texture> picture);

  private:
    static constexpr size_t kPicturesBudget = size_t{4} << 20;  // bytes of pixels
    struct TextPicture {
        TextKey key;
        std::shared_ptr<Texture> picture;
        size_t bytes;
    };

    std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts_;
    std::list<TextPicture> pictures_;  // most recently used first; a few dozen at most
    size_t picturesBytes_ = 0;
};

}  // namespace wl
