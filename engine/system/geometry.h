/*
 * Supplies small value types that hold plain floats or bytes and do their arithmetic inline. Rect
 * is built from a Vec2 corner and a Size, and Affine carries points and whole rectangles from one
 * coordinate space to another. Equality is exact, with no tolerance, and no constructor checks or
 * normalises its input.
 */
#pragma once
// Points, sizes, rectangles, colours and 2-D affine transforms in game units.
// Game coordinates are points with the origin at the bottom left, y up.

#include <cmath>
#include <cstdint>

namespace wl {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // s must not be zero; it is not checked, and the result would be infinite or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Results reached by different sums can differ in the last bit and so compare unequal; compare
    // distance with a tolerance for those.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

// Width and height are expected to be zero or more. With a negative width minX exceeds maxX, and
// contains is false for every point.
struct Rect {
    Vec2 origin;  // bottom-left corner
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    // Edges count as inside, so a touch on a border still hits.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersects(const Rect& o) const {
        // Two boxes miss each other when one ends before the other begins on either axis. Touching
        // counts as meeting: spans 0..10 and 10..20 intersect, since 10 < 10 is false.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
};

// Colour with 8-bit channels, 0..255.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
};
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
// Colour with float channels, nominally 0..1.
struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
    // The defaults form the identity, so a fresh Affine leaves points where they are.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (*this) after (inner): first inner, then this.
    constexpr Affine operator*(const Affine& in) const {
        // Order matters. With T moving x by 5 and S doubling, T * S takes (1, 1) to (2, 2), then
        // (7, 2), while S * T takes it to (6, 1), then (12, 2).
        return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
                b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        // A zero determinant means the plane is flattened to a line or point and cannot be undone;
        // the identity is the answer then, which avoids dividing by zero.
        if (det == 0.0f) return identity();
        float inv = 1.0f / det;
        // The last two terms undo the move after the linear part is inverted. For a = d = 2 and tx
        // = 6, inv is 0.25, giving scale 0.5 and tx -3: x = 1 maps to 8, and back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    // Box of the transformed rectangle.
    Rect applyRect(const Rect& r) const;
};

inline Rect Affine::applyRect(const Rect& r) const {
    // All four corners are needed, as a rotation can make any of them the extreme. A quarter turn
    // (a 0, b 1, c -1, d 0) takes the box 0, 0, 4, 2 to -2, 0, 2, 4.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                 apply({r.maxX(), r.maxY()})};
    // Starts from a real corner; starting from zero would stretch a distant box to the origin.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::fmin(x0, q.x);
        x1 = std::fmax(x1, q.x);
        y0 = std::fmin(y0, q.y);
        y1 = std::fmax(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace wl
