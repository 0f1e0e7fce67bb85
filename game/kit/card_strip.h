#pragma once
// The horizontally dragged strip of cards shared by the three choosers. Cards stand half a screen
// width apart, tagged 100 + index; the card nearest the middle is drawn largest and the others shrink
// with their distance. A drag moves the strip, a release glides it (with a flick projected ten steps
// ahead) until one card sits in the middle, and a tap on a card plays the tap effect and sound,
// squeezes the card and, half a second later, hands the index to the chooser. A new touch in that
// half second cancels the choice.
//
// What differs between choosers is given in CardStripDesc; the strip is added to the chooser's layer
// (z-order 11) and takes the touches itself.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "engine/system/geometry.h"

namespace wl {

constexpr int kFirstCardTag = 100;
// The strip's z-order on its chooser's layer.
constexpr int kCardStripZ = 11;

struct CardStripDesc {
    int count = 0;                           // cards, indices 0 .. count - 1
    std::function<Ref<Node>(int)> makeCard;  // builds card i; its content size sets the base scale
    std::string storedKey;                   // integer key of the card centred on entry (default 0)
    std::function<void(int)> choose;         // runs 0.5 s after a tap on card i
    // Runs at the tap on card i, so the next screen's pictures can be decoded ahead meanwhile.
    std::function<void(int)> tapped;
    std::function<void()> everyFrame;  // more per-frame work after the scaling, until a tap
};

class CardStrip final : public Node {
  public:
    static Ref<CardStrip> create(Size visible, CardStripDesc desc);

    explicit CardStrip(Size visible, CardStripDesc desc);

    // Builds the cards, centres the stored one, takes the touches and starts the per-frame scaling.
    // Ready from then on.
    void build();
    bool ready() const { return ready_; }

    // The card's base scale, from its content size.
    float baseScale(const Node& card) const;
    // Scales every card by its distance from the middle.
    void scaleCards();

    void update(float dt) override;

  private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    bool tapCard(const Touch& touch);
    void glide(const Touch& touch);
    int nowMinuteSecond() const;

    Size visible_;
    CardStripDesc desc_;
    bool ready_ = false;
    float lastStep_ = 0.0f;  // points: X of the latest drag step
    int lastStepTime_ = 0;   // minute * 60 + second of the latest drag step
};

}  // namespace wl
