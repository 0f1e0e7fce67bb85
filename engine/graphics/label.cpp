/*
 * Renders a label's text into a texture and draws it as one quad. create(), setText() and
 * enableOutline() change the description and then call layout(), which takes a finished picture
 * from the font cache or renders the text, lays it over its outline and hands the result to the
 * cache. layout() also sets the content size, zero when there is nothing to show. draw() uses the
 * finished picture and does no text work.
 */
#include "engine/graphics/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/graphics/font_cache.h"
#include "engine/graphics/sprite.h"
#include "engine/system/services.h"

namespace wl {

namespace {

SDL_Surface* renderText(TTF_Font* font, const std::string& text, Color4B c, int wrapWidth) {
    SDL_Color colour{c.r, c.g, c.b, c.a};
    // Wrapped rendering with no width breaks at newlines only.
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour,
                                          static_cast<Uint32>(std::max(0, wrapWidth)));
}

// Straight-alpha "over": the text on top of its outline. SDL's own blit darkens colours over a
// transparent destination, which would show as a grey fringe once the label is blended again.
void compositeOver(const Image& top, Image& bottom, int dx, int dy) {
    // Both images must be valid; layout() checks that before calling. The result is written into
    // bottom, and pixels that fall outside it are skipped.
    SDL_Surface* src = top.surface();
    SDL_Surface* dst = bottom.surface();
    for (int y = 0; y < src->h; ++y) {
        const int ty = y + dy;
        if (ty < 0 || ty >= dst->h) continue;
        const uint8_t* s = static_cast<const uint8_t*>(src->pixels) + y * src->pitch;
        uint8_t* d = static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch;
        for (int x = 0; x < src->w; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= dst->w) continue;
            const uint8_t* sp = s + 4 * x;
            uint8_t* dp = d + 4 * tx;
            const float sa = sp[3] / 255.0f, da = dp[3] / 255.0f;
            const float oa = sa + da * (1.0f - sa);
            // Both pixels are clear here, and going on would divide by zero.
            if (oa <= 0.0f) continue;
            for (int k = 0; k < 3; ++k) {
                // Dividing by oa keeps the colour straight: white at alpha 128 over a clear pixel
                // stays 255, and over opaque black becomes 128. The 0.5 rounds to nearest.
                dp[k] = static_cast<uint8_t>((sp[k] * sa + dp[k] * da * (1.0f - sa)) / oa + 0.5f);
            }
            dp[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
        }
    }
}

int ttfAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

FontCache::TextKey textKey(const Font* font, const LabelDesc& d) {
    auto pack = [](Color4B c) {
        return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | uint32_t{c.a};
    };
    // Without an outline its colour is packed as 0, so labels that differ in that unused colour
    // alone share one picture.
    return {font,           d.text,
            pack(d.color),  d.outlineWidth > 0 ? pack(d.outlineColor) : 0u,
            d.outlineWidth, static_cast<int>(d.align),
            d.wrapWidth};
}

}  // namespace

Label::Label() {
    setAnchor({0.5f, 0.5f});
}

Ref<Label> Label::create(const LabelDesc& desc) {
    auto label = makeRef<Label>();
    label->desc_ = desc;
    // The later layouts reuse this font; when none is found, layout() leaves the label empty with
    // zero size.
    if (FontCache* fonts = services().fonts) label->font_ = fonts->font(desc.font, desc.size);
    label->layout();
    return label;
}

void Label::setText(const std::string& text) {
    // Setting the same text again, as a per-frame counter may do, costs no new layout.
    if (text == desc_.text) return;
    desc_.text = text;
    layout();
}

void Label::enableOutline(Color4B color, int width) {
    desc_.outlineColor = color;
    desc_.outlineWidth = std::max(0, width);
    layout();
}

void Label::layout() {
    // Dropped first, so that no early return below leaves the old text showing.
    picture_.reset();
    if (!font_ || desc_.text.empty()) {
        setContentSize({});
        return;
    }
    FontCache* fonts = services().fonts;
    const FontCache::TextKey key = textKey(font_.get(), desc_);
    // The assignment is intended: on a hit picture_ already holds the shared texture and nothing
    // is rendered.
    if (fonts && (picture_ = fonts->textPicture(key))) {
        setContentSize(picture_->size());
        return;
    }
    TTF_Font* ttf = font_->ttf();
    // Alignment is state of the face, which other labels share, so it is set before each
    // rendering.
    TTF_SetFontWrappedAlign(ttf, ttfAlign(desc_.align));
    Image text(renderText(ttf, desc_.text, desc_.color, desc_.wrapWidth));
    if (!text.valid()) {
        setContentSize({});
        return;
    }
    Image picture;
    if (desc_.outlineWidth > 0) {
        // The outlined glyphs are the text's glyphs grown by the width on every side.
        if (TTF_Font* stroke = font_->outlined(desc_.outlineWidth)) {
            TTF_SetFontWrappedAlign(stroke, ttfAlign(desc_.align));
            picture = Image(renderText(stroke, desc_.text, desc_.outlineColor, desc_.wrapWidth));
        }
        // With an outline of 2, the text's pixel (0, 0) lands on (2, 2) of the larger outline
        // picture.
        if (picture.valid()) compositeOver(text, picture, desc_.outlineWidth, desc_.outlineWidth);
    }
    // Covers both a label without an outline and an outline that could not be rendered: the plain
    // text is shown.
    if (!picture.valid()) picture = std::move(text);
    picture_ = Texture::create(std::move(picture));
    // A null texture may be passed: the cache ignores it.
    if (fonts) fonts->keepTextPicture(key, picture_);
    setContentSize(picture_ ? picture_->size() : Size{});
}

void Label::draw(DrawList& out, const Affine& nodeToWorld, float opacity) {
    if (!picture_ || opacity <= 0.0f) return;
    const Size s = picture_->size();
    // Picture rows run down while node y runs up, hence v goes from 1 to 0. The text colour is
    // already in the pixels.
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    appendPictureQuad(out, picture_.get(), BlendMode::Alpha, nodeToWorld, {0, 0, s.width, s.height}, u, v,
                      Color3B{}, opacity);
}

}  // namespace wl
