/*
 * Ties one cpBody to one object's lifetime: release(), shared by the destructor and move
 * assignment, undoes what the constructor did. Moving leaves the source with null pointers, so its
 * own destructor then does nothing.
 */
#include "engine/graphics/physics_body.h"

#include <chipmunk/chipmunk.h>

#include <utility>

namespace wl {

PhysicsBody::PhysicsBody(cpSpace* space, double mass, double moment)
    : space_(space), body_(cpBodyNew(mass, moment)) {
    if (space_ && body_) cpSpaceAddBody(space_, body_);
}

PhysicsBody::~PhysicsBody() {
    release();
}

PhysicsBody::PhysicsBody(PhysicsBody&& other) noexcept
    : space_(std::exchange(other.space_, nullptr)), body_(std::exchange(other.body_, nullptr)) {}

PhysicsBody& PhysicsBody::operator=(PhysicsBody&& other) noexcept {
    if (this != &other) {
        release();
        space_ = std::exchange(other.space_, nullptr);
        body_ = std::exchange(other.body_, nullptr);
    }
    return *this;
}

void PhysicsBody::release() {
    if (!body_) return;
    // Removal comes before the free, or the space would keep a dangling pointer.
    if (space_ && cpSpaceContainsBody(space_, body_)) cpSpaceRemoveBody(space_, body_);
    cpBodyFree(body_);
    body_ = nullptr;
}

}  // namespace wl
