#pragma once
// Text on screen: TrueType text laid out by SDL2_ttf into one picture, drawn as one quad. The content
// size is the laid-out size; changing the text keeps the label's scale. The anchor is the centre. A
// missing font gives an empty label (it draws nothing, its size is zero) and a `missing` trace line.

#include <memory>
#include <string>

#include "engine/graphics/texture.h"
#include "engine/scene/node.h"
#include "engine/system/geometry.h"

namespace wl {

class Font;

enum class TextAlign : uint8_t { Left, Center, Right };  // of the lines against each other

struct LabelDesc {
    std::string text;
    std::string font;  // TrueType file, through the file search
    int size = 24;     // points
    Color4B color{255, 255, 255, 255};
    Color4B outlineColor{0, 0, 0, 255};
    int outlineWidth = 0;  // points around every glyph; 0 is none
    TextAlign align = TextAlign::Left;
    int wrapWidth = 0;  // points; 0 breaks lines only at '\n'
};

class Label : public Node {
  public:
    static Ref<Label> create(const LabelDesc& desc);
    Label();

    const std::string& text() const { return desc_.text; }
    void setText(const std::string& text);
    void enableOutline(Color4B color, int width);
    void disableOutline() { enableOutline(desc_.outlineColor, 0); }
    const LabelDesc& desc() const { return desc_; }
    bool hasFont() const { return font_ != nullptr; }

    void draw(DrawList& out, const Affine& nodeToWorld, float opacity) override;

  private:
    void layout();

    LabelDesc desc_;
    std::shared_ptr<Font> font_;
    std::shared_ptr<Texture> picture_;
};

}  // namespace wl
