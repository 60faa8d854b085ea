/*
 * Provides the scalar helpers and small value types from which poses, rays, boxes and colours are
 * computed. The interpolating and vector functions build on mathf, quaternions rotate vectors
 * through Vector3::Cross, and a matrix gathers translation, rotation and scale in one value. No
 * state is kept here; SmoothDamp leaves its velocity with the caller. Several functions answer
 * degenerate input, such as a zero-length vector, with a fixed result instead of dividing by zero.
 * Angles cross the interface in degrees and are converted where a trigonometric function needs
 * radians.
 */
#pragma once
// Vectors, quaternions, colours and matrices in the game's frame: y up, z forward, x right
// (left-handed), angles in degrees. Euler angles apply about z, then x, then y.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ko {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Compared with a length in normalized(), but with a squared length in ProjectOnPlane, where it
// stands for a length of about 0.003.
inline constexpr float kEpsilon = 1e-5f;

namespace mathf {
inline float Clamp(float v, float lo, float hi) {
    // The lower bound is applied first, so if lo exceeds hi the result is hi. A NaN passes through
    // unchanged.
    return std::min(std::max(v, lo), hi);
}
inline int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    // Clamping t means the result stays between the ends: Lerp(10, 20, 1.5) is 20, where
    // LerpUnclamped gives 25.
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. A descending range works too:
    // InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself once it is within one step makes the value land exactly, with no
    // jitter around it. A negative maxDelta moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance is relative above magnitude 1 and a fixed 1e-6 below it, so comparisons near
    // zero still work. Around 1000 it is about 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
inline float Repeat(float t, float length) {
    // floor rounds downwards, so negative input wraps up into the range: Repeat(-30, 360) is -30 +
    // 360 = 330. The clamp absorbs rounding at the ends; length must be positive.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    // Folds a ramp of twice the length into a triangle wave. With length 3, t = 4 stays 4 after
    // Repeat and gives 3 - |4 - 3| = 2, on the way back down.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Shortest signed difference between two angles in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10 it is 20. An
    // exact half turn comes out as +180 in both directions.
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline float Sign(float v) {
    // Zero counts as positive, so callers can multiply by the result without losing the value.
    return v >= 0.0f ? 1.0f : -1.0f;
}
// Eases `current` towards `target` like a critically damped spring that arrives in about
// `smoothTime` seconds, without overshooting the target. `velocity` carries the spring's
// state from call to call (start it at 0); `maxSpeed` caps the speed.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
}  // namespace mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // A vector too short to have a dependable direction becomes zero, not a unit vector, so
        // code that needs length 1 has to allow for that.
        return m > kEpsilon ? Vector2(x / m, y / m) : Vector2();
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > kEpsilon ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        // The order of the arguments sets the sign. In this frame Cross(up, forward) is right, and
        // swapping the two gives left.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // The second test keeps d / m from dividing by a near-zero length when maxDelta is
        // negative.
        if (m <= maxDelta || m < kEpsilon) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
        float sq = normal.sqrMagnitude();
        // A normal this short defines no plane, so the vector comes back unchanged.
        if (sq < kEpsilon) return v;
        // Dividing by the squared length means the normal need not be a unit vector. For v = (1,
        // 2, 0) and normal (0, 2, 0), the dot product and sq are both 4, so (0, 2, 0) is removed
        // and (1, 0, 0) remains.
        return v - normal * (Dot(v, normal) / sq);
    }
    // Unsigned angle in degrees.
    static float Angle(Vector3 a, Vector3 b) {
        // One root over the product of both squared lengths allows inputs of different lengths. If
        // either is zero the angle is reported as 0.
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos would
        // return NaN.
        return std::acos(mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Quaternion {
    // The default w of 1 makes a new quaternion the identity rotation; four zeros would be no
    // rotation at all.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation about z, then x, then y (degrees).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // This is the conjugate, which equals the inverse only for a quaternion of unit length.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two orientations.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation the shortest way round.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    Quaternion normalized() const;
    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;

    // The right-hand rotation is applied first: (a * b) * v equals a * (b * v) for unit
    // quaternions. Transform therefore multiplies parent by local, and swapping the operands
    // changes the result.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates without building a matrix and expects a unit quaternion. For 90 degrees about y, q
    // is about (0, 0.707, 0, 0.707); with v = forward, t is (1.414, 0, 0), t * w adds (1, 0, 0)
    // and the last cross product adds (0, 0, -1), which leaves right.
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        Vector3 u(q.x, q.y, q.z);
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    // Compares components exactly, so q and -q differ although they describe the same orientation.
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    // From 0xRRGGBB.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
        // Bits above the low 24 are ignored; opacity comes from the separate argument. 0xFF8000
        // gives red 1, green 128 / 255 = 0.502 and blue 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static Color Lerp(Color a, Color b, float t) {
        t = mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(Color a, Color b) = default;
    // Alpha is scaled along with the colour and nothing is clamped, so use WithAlpha afterwards
    // where the opacity must stay.
    friend Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
};

// Column-major 4x4 matrix (m[column][row]) for points in the game's frame.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 Rotate(Quaternion r);
    // Perspective projection looking along +z (the game's forward), depth mapped to [-1, 1].
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4 inverse() const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 Multiply(Vector4 v) const;
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

// A half-line: origin and unit direction (cameras make them from screen points; ray casts
// take them).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();
    Ray() = default;
    // Normalising makes the distance given to GetPoint a true length. A direction too short to
    // normalise becomes zero, and then GetPoint stays at the origin for every distance. Assigning
    // to the direction field directly skips this step.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box.
struct Bounds {
    // A default box is the single point at the origin. Set the centre to the first point before
    // growing a box with Encapsulate, or the origin will be included as well.
    Vector3 center;
    Vector3 extents;  // half size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(Vector3 p) const {
        // Points exactly on a face count as inside.
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y && p.z >= center.z - extents.z && p.z <= center.z + extents.z;
    }
    // Inline: a fracture grows one box over every corner of its pieces.
    void Encapsulate(Vector3 p) {
        // Both corners are read before either field is written, since min() and max() derive from
        // centre and extents together. On x, a box from -1 to 1 grown to reach 3 becomes lo = -1,
        // hi = 3, so centre 1 and extent 2. A point already inside leaves the corners where they
        // were.
        Vector3 lo = min(), hi = max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
};

struct Rect {
    // Anchored at its lowest corner with a full size, unlike Bounds with its centre and half size.
    // All four edges are inclusive, so rectangles that touch both contain their shared edge, and a
    // negative width or height contains nothing.
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

}  // namespace ko
