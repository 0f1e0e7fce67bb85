#pragma once
// The one owner of a Chipmunk2D body in a space: made and added to the space together, taken out of
// it and freed together, on every path (popped, swept off the screen, or the screen gone). The space
// must outlive its bodies' owners.

struct cpBody;
struct cpSpace;

namespace wl {

class PhysicsBody {
  public:
    PhysicsBody() = default;
    // A body of the mass and moment (Chipmunk's units), added to the space at once.
    PhysicsBody(cpSpace* space, double mass, double moment);
    ~PhysicsBody();
    PhysicsBody(PhysicsBody&& other) noexcept;
    PhysicsBody& operator=(PhysicsBody&& other) noexcept;
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // Null when it owns none.
    cpBody* get() const { return body_; }

  private:
    void release();

    cpSpace* space_ = nullptr;
    cpBody* body_ = nullptr;
};

}  // namespace wl
