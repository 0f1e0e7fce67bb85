#pragma once
// The frame step's way of advancing an action: the common ones (moves, turns and repeats of them) are
// stepped here with their arithmetic inlined, the rest through their virtual advance(). A scene full of
// bobbing, turning sprites spends its frame in these few lines, so they avoid calls the compiler
// cannot see through, and while a move or turn is in mid-course the node's step reads only its packed
// state (MoveState, TurnState) and the node. Each fast path does exactly what the action's own
// advance() does.
//
// For the engine's own sources; screens run actions through Node::run as usual.

#include "engine/action.h"
#include "engine/action_list.h"
#include "engine/interval_actions.h"
#include "engine/node.h"

namespace wl {

struct ActionStep {
    // Marks a plain MoveBy (not a subclass that could change its update) for the fast path.
    static void markMove(MoveBy& move) { move.kind_ = Action::Kind::Move; }
    static void markRotate(RotateBy& turn) { turn.kind_ = Action::Kind::Rotate; }
    static void markRepeat(Repeat& repeat) { repeat.kind_ = Action::Kind::Repeat; }

    static void updateMove(MoveState& m, Node* node, float t) {
        // Whatever else moved the node since our last frame shifts our path too. Worked on copies, so
        // the compiler need not fear that the node and the state overlap.
        const Vec2 now = node->position();
        const Vec2 start = m.start + (now - m.previous);
        const Vec2 next = start + m.delta * t;
        m.start = start;
        m.previous = next;
        node->setPosition(next);
    }

    static void updateTurn(TurnState& r, Node* node, float t) { node->setRotation(r.start + r.delta * t); }

    // IntervalAction::advanceWith over a packed state: the same arithmetic, the same slack.
    template <class Hot, class Update>
    static float advanceHot(IntervalAction& a, Hot& h, float dt, Update&& update) {
        if (h.done()) return dt;
        h.elapsed += dt;
        if (h.elapsed + IntervalAction::kTimeSlack >= h.duration) {
            update(1.0f);
            h.finish();
            a.done_ = true;
            double left = h.elapsed - h.duration;
            return static_cast<float>(left > 0.0 ? left : 0.0);
        }
        update(static_cast<float>(h.elapsed * h.perSecond));
        return 0.0f;
    }

    // One frame of a move or turn in mid-course, which is all most frames are; false (and nothing done)
    // when the action has ended or would end in this frame, which then goes the full way.
    template <class Hot, class Update>
    static bool stepMid(Hot& h, double dt, Update&& update) {
        // Done, or ending in this frame: the full way (`end` is minus infinity once done).
        double elapsed = h.elapsed + dt;
        if (elapsed + IntervalAction::kTimeSlack >= h.end) return false;
        h.elapsed = elapsed;
        update(static_cast<float>(elapsed * h.perSecond));
        return true;
    }

    static bool stepMidMove(MoveState& m, Node* node, double dt) {
        return stepMid(m, dt, [&](float t) { updateMove(m, node, t); });
    }

    static bool stepMidTurn(TurnState& r, Node* node, double dt) {
        return stepMid(r, dt, [&](float t) { updateTurn(r, node, t); });
    }

    // One frame of an action in mid-course begun before this frame (serial), if it is a move or turn;
    // false (and nothing done) otherwise. dt is the frame's float seconds, widened once by the caller
    // (the same value the full way adds).
    static bool stepMidCourse(const ActionEntry& entry, Node* node, double dt, uint64_t serial) {
        switch (entry.lane()) {
            case ActionLane::Move: {
                auto& m = *static_cast<MoveState*>(entry.hot());
                return m.startFrame < serial && stepMidMove(m, node, dt);
            }
            case ActionLane::Turn: {
                auto& r = *static_cast<TurnState*>(entry.hot());
                return r.startFrame < serial && stepMidTurn(r, node, dt);
            }
            case ActionLane::Other:
                break;
        }
        return false;
    }

    // Which fast path a node's step may take for an action it runs, its state stamped with the frame.
    // A repeat's turn is read directly while a round is in course: the repeat itself only acts when a
    // round ends, which goes the full way. A finished or halted repeat has its turn done too.
    static ActionEntry entryFor(const Ref<Action>& a, uint64_t frame) {
        a->startFrame_ = frame;
        switch (a->kind_) {
            case Action::Kind::Move: {
                MoveState* hot = static_cast<MoveBy*>(a.get())->hot_.get();
                hot->startFrame = frame;
                return ActionEntry(a, hot, ActionLane::Move);
            }
            case Action::Kind::Rotate: {
                TurnState* hot = static_cast<RotateBy*>(a.get())->hot_.get();
                hot->startFrame = frame;
                return ActionEntry(a, hot, ActionLane::Turn);
            }
            case Action::Kind::Repeat: {
                auto* r = static_cast<Repeat*>(a.get());
                if (!r->done_ && r->inner_ && r->inner_->kind_ == Action::Kind::Rotate) {
                    TurnState* hot = static_cast<RotateBy*>(r->inner_.get())->hot_.get();
                    hot->startFrame = frame;
                    return ActionEntry(a, hot, ActionLane::Turn);
                }
                break;
            }
            case Action::Kind::Other:
                break;
        }
        return ActionEntry(a, nullptr, ActionLane::Other);
    }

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

    static float advanceMove(MoveBy& m, float dt) {
        return advanceHot(m, *m.hot_, dt, [&m](float t) { updateMove(*m.hot_, m.target_, t); });
    }

    static float advanceRotate(RotateBy& r, float dt) {
        return advanceHot(r, *r.hot_, dt, [&r](float t) { updateTurn(*r.hot_, r.target_, t); });
    }

    // Advances by dt seconds; returns the part of dt left after finishing, as Action::advance does.
    static float advance(Action* a, float dt) {
        switch (a->kind_) {
            case Action::Kind::Move:
                return advanceMove(*static_cast<MoveBy*>(a), dt);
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
