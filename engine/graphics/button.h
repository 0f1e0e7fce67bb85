#pragma once
// A button: a normal picture (a file or a sprite frame) that reports its touches to one call-back.
// A touch that begins on the button is claimed and swallowed (nothing behind it hears of it); its
// end is Ended when the finger is lifted on the button and Cancelled when it is lifted elsewhere (it
// slid off) or the platform cancels it. Hidden or disabled buttons take no touches.

#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/sprite_frame.h"
#include "engine/scene/input.h"
#include "engine/scene/node.h"

namespace wl {

enum class ButtonEvent : uint8_t { Began, Moved, Ended, Cancelled };

class Button : public Node {
  public:
    using Callback = std::function<void(Button& button, ButtonEvent event)>;

    // A missing picture gives an empty button (zero size: it can never be hit) and a `missing` line.
    static Ref<Button> createFromFile(const std::string& path);
    static Ref<Button> createFromFrame(const std::string& frameName);
    static Ref<Button> createWithFrame(std::shared_ptr<const SpriteFrame> frame);
    Button();

    void onTouch(Callback callback) { callback_ = std::move(callback); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    const std::shared_ptr<const SpriteFrame>& frame() const { return frame_; }
    // Shows another picture (a switch's other look); the content size follows the picture.
    void setFrame(std::shared_ptr<const SpriteFrame> frame);
    // The touch in progress (valid during the call-back).
    const Touch& touch() const { return touch_; }

    // Whether a world point lies on the button's content box.
    bool hits(Vec2 worldPoint) const;

    void draw(DrawList& out, const Affine& nodeToWorld, float opacity) override;

  private:
    void report(ButtonEvent event, const Touch& touch);

    std::shared_ptr<const SpriteFrame> frame_;
    Callback callback_;
    Touch touch_;
    bool enabled_ = true;
};

}  // namespace wl
