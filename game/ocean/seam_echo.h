#pragma once
// What lies across the world's side edges, drawn once more on the far side of the wrap. The fifth
// column of screens repeats the first and the fish is carried back four screen widths as it swims into
// it, so whatever the first column shows must show in the fifth as well, and the other way round. An
// echo draws those of its siblings with its own z-order that reach into the first or the last column
// again, one repeat along, as they are at that moment (in the middle of a reaction too). Echoes are only
// drawn: no touch or hit test finds them, and the fish is carried back before it could reach one.

#include <functional>

#include "engine/scene/node.h"

namespace wl {

struct SeamEchoDesc {
    float columnWidth = 0;  // points: one screen of the world
    float repeat = 0;       // points: how far along the world repeats itself
    // Siblings that have a twin of their own (or are carried across themselves) are left out.
    std::function<bool(const Node&)> echoes;
};

class SeamEcho final : public Node {
  public:
    static Ref<SeamEcho> create(SeamEchoDesc desc);
    explicit SeamEcho(SeamEchoDesc desc) : desc_(std::move(desc)) {}

    void draw(DrawList& out, const Affine& nodeToWorld, float opacity) override;

  private:
    SeamEchoDesc desc_;
};

}  // namespace wl
