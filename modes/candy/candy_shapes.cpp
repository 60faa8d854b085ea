/*
 * Produces the closed outline that is pressed into the candy for each level. ForLevel picks either
 * a list of corners, which Make subdivides, rounds and thins, or a sampled curve, which Smooth
 * only thins. Both paths end by turning the outline counter-clockwise, which Offset depends on to
 * know which side is outside. SignedArea supplies that test and is shared with the mesh code.
 */
#include "modes/candy/candy_shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace candy_shapes {

namespace {

using ko::Vector2;

// Corner-to-corner polygon, each side cut into points about `step` apart.
std::vector<Vector2> Densify(const std::vector<Vector2>& corners, float step) {
    // Each side emits its start but not its end, which the next side supplies. A 0.02 side with
    // step 0.008 is cut into three, at 0, 1/3 and 2/3. At least one point per side keeps the
    // division valid when two corners coincide, as in the umbrella's hook.
    std::vector<Vector2> out;
    for (size_t i = 0; i < corners.size(); ++i) {
        Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
        int n = std::max(1, static_cast<int>(std::ceil(Vector2::Distance(a, b) / step)));
        for (int k = 0; k < n; ++k) out.push_back(Vector2::Lerp(a, b, static_cast<float>(k) / n));
    }
    return out;
}

// Cuts every corner twice (a quarter in from each end of each side): sharp corners round off.
std::vector<Vector2> Soften(std::vector<Vector2> pts, int passes) {
    // Each pass doubles the number of points. Because Densify has already cut the sides short,
    // rounding stays near the corners instead of eating into whole sides.
    for (int p = 0; p < passes; ++p) {
        std::vector<Vector2> out;
        out.reserve(pts.size() * 2);
        for (size_t i = 0; i < pts.size(); ++i) {
            Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
            out.push_back(a * 0.75f + b * 0.25f);
            out.push_back(a * 0.25f + b * 0.75f);
        }
        pts = std::move(out);
    }
    return pts;
}

// Drops points closer than `minGap` to the last kept one, so the meshes stay light.
std::vector<Vector2> Thin(const std::vector<Vector2>& pts, float minGap) {
    // The first loop never compares the last point with the first, so the second one trims the
    // tail where the outline closes, stopping at three points to keep a polygon.
    std::vector<Vector2> out;
    for (Vector2 p : pts)
        if (out.empty() || Vector2::Distance(out.back(), p) >= minGap) out.push_back(p);
    while (out.size() > 3 && Vector2::Distance(out.back(), out.front()) < minGap) out.pop_back();
    return out;
}

std::vector<Vector2> CounterClockwise(std::vector<Vector2> pts) {
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

// Growing angles run clockwise: 90 degrees points to +x. Regular and Star therefore come out
// clockwise and rely on CounterClockwise in Make.
Vector2 Polar(float radius, float degrees) {
    float a = degrees * ko::kDeg2Rad;
    return {radius * std::sin(a), radius * std::cos(a)};  // 0 degrees points up the candy
}

// The start angle sets the pose: the square's 45 degrees puts its corners on the diagonals, so its
// sides lie level and upright, about 0.057 from the middle.
std::vector<Vector2> Regular(int corners, float radius, float startDegrees) {
    std::vector<Vector2> pts;
    for (int i = 0; i < corners; ++i) pts.push_back(Polar(radius, startDegrees + 360.0f * i / corners));
    return pts;
}

std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> pts;
    // Even steps use the outer radius and odd ones the inner. Five points give ten steps of 36
    // degrees, starting with a tip at the top.
    for (int i = 0; i < points * 2; ++i) pts.push_back(Polar(i % 2 ? inner : outer, 180.0f * i / points));
    return pts;
}

std::vector<Vector2> Curve(int samples, const std::function<Vector2(float)>& at) {
    std::vector<Vector2> pts;
    // t stops short of a full turn, so the first point is not repeated.
    for (int i = 0; i < samples; ++i) pts.push_back(at(2.0f * ko::kPi * i / samples));
    return pts;
}

constexpr float kStep = 0.004f;  // outline point spacing, world units

Shape Make(std::string name, const std::vector<Vector2>& corners, int soften) {
    // The triangle's sides of about 0.147 are cut into 19 pieces each, giving 57 points; three
    // rounding passes make 456, which Thin then reduces to a spacing of at least 0.004.
    std::vector<Vector2> pts = Soften(Densify(corners, kStep * 2), soften);
    return {std::move(name), CounterClockwise(Thin(pts, kStep))};
}

Shape Smooth(std::string name, std::vector<Vector2> pts) {
    return {std::move(name), CounterClockwise(Thin(pts, kStep))};
}

}  // namespace

// Half the sum of cross products along the closed loop: positive for counter-clockwise, negative
// for clockwise, zero for fewer than three points. Summed in double because outlines this small
// give tiny terms.
float SignedArea(const std::vector<Vector2>& pts) {
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 p = pts[i], q = pts[(i + 1) % pts.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

// Expects a counter-clockwise outline; a positive distance grows it and a negative one shrinks it.
// The point count and order stay the same, so points of the result match those of the input.
std::vector<Vector2> Offset(const std::vector<Vector2>& pts, float distance) {
    std::vector<Vector2> out;
    const size_t n = pts.size();
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = pts[(i + n - 1) % n], p = pts[i], next = pts[(i + 1) % n];
        Vector2 d0 = (p - prev).normalized(), d1 = (next - p).normalized();
        // Outwards of a counter-clockwise outline is to the right of its direction.
        Vector2 n0{d0.y, -d0.x}, n1{d1.y, -d1.x};
        Vector2 bisector = (n0 + n1).normalized();
        // Moving a corner by the plain distance would bring its sides too close. At a right angle
        // c is 0.707, so the corner moves 1.414 times as far and both sides end up at the full
        // distance.
        float c = Vector2::Dot(bisector, n1);
        float miter = c > 0.34f ? 1.0f / c : 2.94f;  // sharp corners keep a bounded spike
        out.push_back(p + bisector * (distance * miter));
    }
    return out;
}

// Level 1 and any number outside 2 to 13 get the circle. The outlines stay within 0.1 of the
// middle, inside the candy's radius of 0.12.
Shape ForLevel(int lv) {
    switch (lv) {
        case 2:
            return Make("Triangle", Regular(3, 0.085f, 0), 3);
        case 3:
            return Make("Square", Regular(4, 0.08f, 45), 3);
        case 4:
            return Make("Hexagon", Regular(6, 0.078f, 0), 3);
        case 5:
            return Make("Star", Star(5, 0.092f, 0.042f), 3);
        case 6: {  // an umbrella: a scalloped canopy over a hooked handle
            // The canopy arc runs from the left end over the top to the right end; the scallops
            // then lead back to the left, so the points form one loop with the handle spliced in
            // halfway.
            std::vector<Vector2> c;
            for (int i = 0; i <= 12; ++i)
                c.push_back(Polar(0.08f, -90.0f + 180.0f * i / 12) + Vector2(0, 0.0f));
            // the scallops along the bottom of the canopy, right to left
            const float edge = 0.0f;
            for (int s = 0; s < 4; ++s) {
                float x0 = 0.08f - 0.04f * s, x1 = x0 - 0.04f;
                for (int k = 1; k <= 6; ++k) {
                    float t = static_cast<float>(k) / 6;
                    float x = x0 + (x1 - x0) * t;
                    float y = edge + 0.012f * std::sin(t * ko::kPi);
                    // The second scallop has just ended at x 0. The detour goes down at x 0.006,
                    // around the hook's outer arc of radius 0.018, across its end, back along the
                    // inner arc of radius 0.006 and up at x -0.006. The strip is thus 0.012 wide
                    // throughout, and the scallop resumes just beside it at about x -0.0067.
                    if (s == 2 && k == 1) {  // the handle leaves the canopy in the middle
                        c.push_back({0.006f, edge});
                        c.push_back({0.006f, -0.062f});
                        for (int h = 0; h <= 8; ++h) {  // the hook, curling to the left
                            float a = ko::kPi * h / 8;
                            c.push_back({-0.012f + 0.018f * std::cos(a), -0.062f - 0.018f * std::sin(a)});
                        }
                        c.push_back({-0.030f, -0.056f});
                        c.push_back({-0.018f, -0.056f});
                        for (int h = 8; h >= 0; --h) {
                            float a = ko::kPi * h / 8;
                            c.push_back({-0.012f + 0.006f * std::cos(a), -0.062f - 0.006f * std::sin(a)});
                        }
                        c.push_back({-0.006f, -0.062f});
                        c.push_back({-0.006f, edge});
                    }
                    c.push_back({x, y});
                }
            }
            std::vector<Vector2> moved;
            // Shifts the vertical span from -0.080..0.080 to -0.065..0.095.
            for (Vector2 p : c) moved.push_back(p + Vector2(0, 0.015f));
            return Make("Umbrella", moved, 1);
        }
        case 7:
            // The factor 0.0052 turns the formula's half-width of 16 into about 0.083; the 2.5
            // lifts the heart so that its lower tip ends at about -0.075.
            return Smooth("Heart", Curve(160, [](float t) {
                              float x = 16 * std::pow(std::sin(t), 3.0f);
                              float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) -
                                        std::cos(4 * t);
                              return Vector2(x, y + 2.5f) * 0.0052f;
                          }));
        case 8:
            return Make("Diamond", {{0, 0.092f}, {0.062f, 0}, {0, -0.092f}, {-0.062f, 0}}, 3);
        case 9: {  // a crescent moon along the bottom: the rays through it cross the groove twice
            std::vector<Vector2> pts;
            const int n = 48;
            for (int i = 0; i <= n; ++i) pts.push_back(Polar(0.088f, 110.0f + 140.0f * i / n));
            // The inner edge: a wider circle through the horns, 0.03 inside the outer edge.
            const Vector2 inner{0, 0.0785f};
            // Runs backwards so the loop closes. The angles are chosen to meet the outer arc's
            // horns: both arcs reach about (0.083, -0.030) there. The middle of the candy lies
            // outside the moon, so a ray straight down meets the inner edge at 0.058 and the outer
            // one at 0.088.
            for (int i = n; i >= 0; --i) pts.push_back(inner + Polar(0.1365f, 142.7f + 74.6f * i / n));
            return Make("Moon", pts, 2);
        }
        case 10:
            // The radius swings between 0.052 and 0.088 six times per turn, with one petal
            // pointing straight up.
            return Smooth("Flower", Curve(180, [](float t) {
                              float r = 0.07f + 0.018f * std::cos(6 * t);
                              return Vector2(r * std::sin(t), r * std::cos(t));
                          }));
        case 11: {
            // a is half an arm's width and b its reach; the inner corners sit at (±a, ±a).
            const float a = 0.028f, b = 0.085f;
            return Make("Cross",
                        {{-a, b},
                         {a, b},
                         {a, a},
                         {b, a},
                         {b, -a},
                         {a, -a},
                         {a, -b},
                         {-a, -b},
                         {-a, -a},
                         {-b, -a},
                         {-b, a},
                         {-a, a}},
                        2);
        }
        case 12:  // a little house: a square under its roof
            // The roof's eaves reach 0.075, which is 0.015 beyond the walls on each side.
            return Make("House",
                        {{0, 0.09f},
                         {0.075f, 0.025f},
                         {0.06f, 0.025f},
                         {0.06f, -0.075f},
                         {-0.06f, -0.075f},
                         {-0.06f, 0.025f},
                         {-0.075f, 0.025f}},
                        3);
        case 13:
            return Smooth("Drop", Curve(150, [](float t) {
                              // a teardrop, pointed at the top
                              float x = 0.07f * std::sin(t) * std::pow(std::sin(t * 0.5f), 1.0f);
                              // t = 0 is the tip: the sign flip below puts it at y 0.085, and the
                              // round end at t = pi lands at -0.095. The half-angle sine above is
                              // near zero around the tip, which narrows it to a point.
                              float y = -0.09f * std::cos(t);
                              return Vector2(x, y * -1.0f + 0.0f) + Vector2(0, -0.005f);
                          }));
        default:
            // The samples are about 0.0036 apart, under kStep, so Thin keeps every second one: 70
            // points about 0.0072 apart.
            return Smooth("Circle",
                          Curve(140, [](float t) { return Vector2(std::sin(t), std::cos(t)) * 0.08f; }));
    }
}

}  // namespace candy_shapes
