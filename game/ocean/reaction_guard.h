#pragma once
// The opening every creature reaction shares. A reaction runs once at a time: its busy flag is set
// while it runs and its last call-back clears it. A reaction whose creature (or the fish, or a part it
// needs later) is missing does nothing further and leaves its flag clear, so the creature can react
// again.

#include <algorithm>
#include <initializer_list>

#include "engine/scene/node.h"

namespace wl::ocean {

// False, with the flag cleared, when a node the reaction or one of its later steps needs is missing.
inline bool reactionNeeds(bool& busy, std::initializer_list<const Node*> needed) {
    const bool all =
        std::all_of(needed.begin(), needed.end(), [](const Node* node) { return node != nullptr; });
    if (!all) busy = false;
    return all;
}

// False while the reaction runs; otherwise sets its flag and goes on when every node it needs is there.
inline bool startReaction(bool& busy, std::initializer_list<const Node*> needed) {
    if (busy) return false;
    busy = true;
    return reactionNeeds(busy, needed);
}

}  // namespace wl::ocean
