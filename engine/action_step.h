#pragma once
// The frame step's way of advancing an action: the common ones (moves, turns and repeats of them) are
// stepped here with their arithmetic inlined, the rest through their virtual advance(). A scene full of
// bobbing, turning sprites spends its frame in these few lines, so they avoid calls the compiler
// cannot see through. Each fast path does exactly what the action's own advance() does.
//
// For the engine's own sources; screens run actions through Node::run as usual.

#include "engine/action.h"
#include "engine/interval_actions.h"
#include "engine/node.h"

namespace wl {

struct ActionStep {
    // Marks a plain MoveBy (not a subclass that could change its update) for the fast path.
    static void markMove(MoveBy& move) { move.kind_ = Action::Kind::Move; }
    static void markRotate(RotateBy& turn) { turn.kind_ = Action::Kind::Rotate; }
    static void markRepeat(Repeat& repeat) { repeat.kind_ = Action::Kind::Repeat; }

    static void updateMove(MoveBy& m, float t) {
        // Whatever else moved the node since our last frame shifts our path too.
        Node* node = m.target_;
        Vec2 now = node->position();
        m.start_ += now - m.previous_;
        Vec2 next = m.start_ + m.delta_ * t;
        node->setPosition(next);
        m.previous_ = next;
    }

    static void updateRotate(RotateBy& r, float t) { r.target_->setRotation(r.start_ + r.delta_ * t); }

    // A repeat's rounds, its inner action stepped by stepInner(inner, dt).
    template <class StepInner>
    static float advanceRepeatWith(Repeat& r, float dt, StepInner&& stepInner) {
        if (r.done_) return dt;
        Action* inner = r.inner_.get();  // owned by the repeat, which outlives this call
        for (;;) {
            float left = stepInner(inner, dt);
            if (r.done_) return left;  // stopped from inside a call-back
            if (!inner->done()) return 0.0f;
            ++r.completed_;
            if (r.times_ >= 0 && r.completed_ >= r.times_) {
                r.done_ = true;
                return left;
            }
            // An inner action that takes no time would spin without end: one round per frame.
            if (r.times_ < 0 && left >= dt && inner->duration() <= 0.0f) {
                inner->start(r.target_);
                return 0.0f;
            }
            inner->start(r.target_);
            dt = left;
        }
    }

    static float advanceRepeat(Repeat& r, float dt) {
        return advanceRepeatWith(r, dt, [](Action* inner, float d) { return advance(inner, d); });
    }

    static float advanceRotate(RotateBy& r, float dt) {
        return r.advanceWith(dt, [&r](float t) { updateRotate(r, t); });
    }

    // Advances by dt seconds; returns the part of dt left after finishing, as Action::advance does.
    static float advance(Action* a, float dt) {
        switch (a->kind_) {
            case Action::Kind::Move: {
                auto* m = static_cast<MoveBy*>(a);
                return m->advanceWith(dt, [m](float t) { updateMove(*m, t); });
            }
            case Action::Kind::Rotate:
                return advanceRotate(*static_cast<RotateBy*>(a), dt);
            case Action::Kind::Repeat: {
                // A turn repeated for ever is the commonest of all: its round is stepped inline.
                auto& r = *static_cast<Repeat*>(a);
                if (r.inner_ && r.inner_->kind_ == Action::Kind::Rotate) {
                    return advanceRepeatWith(r, dt, [](Action* inner, float d) {
                        return advanceRotate(*static_cast<RotateBy*>(inner), d);
                    });
                }
                return advanceRepeat(r, dt);
            }
            case Action::Kind::Other:
                break;
        }
        return a->advance(dt);
    }
};

}  // namespace wl
