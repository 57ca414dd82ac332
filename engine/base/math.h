/*
 * Plain value types for 2D geometry and colour, with the arithmetic done inline in float. Points
 * go through AffineTransform::apply, transforms are chained with operator* and undone with
 * inverse(), and applyToRect carries a Rect through by its corners. The types share no state, and
 * their equality is exact, member by member, without a tolerance.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace stage {

constexpr float kPi = 3.14159265358979323846f;

inline float degreesToRadians(float degrees) {
    return degrees * kPi / 180.0f;
}

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The caller keeps s away from zero; in IEEE arithmetic a zero gives infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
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
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// (origin) is the lower-left corner. Points on an edge count as inside.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }

    constexpr bool contains(Vec2 p) const {
        // A rectangle of zero size still contains its own origin, while one with a negative width
        // or height contains no point, because its max lies below its min.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersects(const Rect& o) const {
        // Tests for a gap on either axis and negates it. The comparisons are strict, so touching
        // counts: (0, 0, 10, 10) and (10, 0, 5, 5) share the edge x = 10 and intersect.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
};

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb, std::uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    constexpr Color4B(Color3B c, std::uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Maps 0..255 to 0..1, with both ends exact and 128 becoming about 0.502. It is explicit, so a
    // byte colour does not turn into a float one unnoticed.
    constexpr explicit Color4F(Color4B c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr bool operator==(const Color4F&) const = default;
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // (a, b) is where the x unit vector goes, (c, d) where the y unit vector goes, and (tx, ty)
    // where the origin goes. The defaults are the identity, and braced lists must keep this order.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive degrees turn clockwise on screen (y up), as every node rotation does.
    static AffineTransform rotation(float degrees) {
        float r = degreesToRadians(degrees);
        float cs = std::cos(r), sn = std::sin(r);
        // At 90 degrees cs is about 0 and sn is 1, so apply() takes (0, 1) to (1, 0): up turns to
        // the right.
        return {cs, -sn, sn, cs, 0, 0};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (this * o) applies o first, then this.
    constexpr AffineTransform operator*(const AffineTransform& o) const {
        // The order matters: translation(10, 0) * scaling(2, 2) takes (3, 0) to (6, 0) and then to
        // (16, 0), while the product the other way round gives (26, 0).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A zero determinant means the plane is squashed to a line or a point, as with a scale of
        // 0, and has no inverse. The identity returned then looks like a normal result, so a
        // caller that must tell the cases apart has to check first.
        if (det == 0.0f) {
            return identity();
        }
        float inv = 1.0f / det;
        // The translation is undone after the linear part is inverted: for scale 2 and tx = 10,
        // inv is 1/4, a becomes 0.5 and tx becomes -5, so 16 goes back to 3.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    // Axis-aligned box around the transformed rectangle.
    Rect applyToRect(const Rect& r) const {
        // All four corners are needed, since a rotation or a negative scale can make a different
        // corner the extreme on each side. Turned by 90 degrees, (0, 0, 2, 1) becomes about (0,
        // -2, 1, 2).
        Vec2 p0 = apply({r.minX(), r.minY()});
        Vec2 p1 = apply({r.maxX(), r.minY()});
        Vec2 p2 = apply({r.minX(), r.maxY()});
        Vec2 p3 = apply({r.maxX(), r.maxY()});
        float minX = std::min({p0.x, p1.x, p2.x, p3.x});
        float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
        float minY = std::min({p0.y, p1.y, p2.y, p3.y});
        float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

} // namespace stage
