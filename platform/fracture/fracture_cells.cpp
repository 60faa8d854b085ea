#include "platform/fracture/fracture_cells.h"

#include <algorithm>
#include <cmath>

namespace ko {

namespace {

// The side of the plane through `point` that `normal` points away from.
HalfSpace Through(Vector3 point, Vector3 normal) {
    return {normal, Vector3::Dot(normal, point)};
}

}  // namespace

std::vector<FractureCell> RadialCells(const RadialFractureSettings& s, Vector3 axis, Vector3 center,
                                      FractureRandom& random) {
    Vector3 a = axis.normalized();
    if (a.sqrMagnitude() < 0.5f) a = Vector3::up();
    Vector3 helper = std::fabs(a.y) < 0.9f ? Vector3::up() : Vector3::forward();
    Vector3 u = Vector3::Cross(helper, a).normalized();
    Vector3 w = Vector3::Cross(a, u);
    auto ray = [&](float rad) { return u * std::cos(rad) + w * std::sin(rad); };
    auto across = [&](float rad) { return u * -std::sin(rad) + w * std::cos(rad); };  // towards larger angles

    // A NaN from a caller's division by zero must not poison every cut.
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) center = {};
    float start = std::isfinite(s.startAngle) ? s.startAngle : 0.0f;
    float wobble = std::isfinite(s.divergence) ? s.divergence : 0.0f;
    const int n = std::clamp(s.rays, 1, kMaxFractureRays);
    const float sector = 2.0f * kPi / static_cast<float>(n);
    // Rays may not overtake each other, and no sector may reach half a turn (it would stop
    // being convex).
    float divergence = n >= 3 ? mathf::Clamp(wobble, 0.0f, std::min(0.95f, n * 0.5f - 1.05f)) : 0.0f;
    std::vector<float> angles(static_cast<size_t>(n) + 1);
    for (int k = 0; k < n; ++k)
        angles[static_cast<size_t>(k)] =
            start * kDeg2Rad + sector * static_cast<float>(k) +
            (divergence > 0 ? divergence * sector * random.Range(-0.5f, 0.5f) : 0.0f);
    angles[static_cast<size_t>(n)] = angles[0] + 2.0f * kPi;

    // Ring borders: straight chords between neighbouring rays, so the centre piece is the
    // convex polygon the rays' points at that radius make.
    std::vector<float> borders;
    const bool rings = n >= 3;
    if (rings) {
        float r0 = std::max(0.0f, s.radius);
        if (r0 > 0) borders.push_back(r0);
        float step = std::isfinite(s.fragmentSize) ? std::max(s.fragmentSize, 1e-4f) : 1.0f;
        for (int j = 1; j <= std::clamp(s.rings, 0, kMaxFractureRings); ++j)
            borders.push_back(r0 + step * static_cast<float>(j));
    }

    std::vector<FractureCell> cells;
    auto chord = [&](int k, float r, bool outside) {
        float a0 = angles[static_cast<size_t>(k)], a1 = angles[static_cast<size_t>(k) + 1];
        Vector3 m = ray((a0 + a1) * 0.5f);
        Vector3 at = center + m * (r * std::cos((a1 - a0) * 0.5f));
        return outside ? Through(at, -m) : Through(at, m);
    };
    if (rings && s.radius > 0) {
        FractureCell middle;
        for (int k = 0; k < n; ++k) middle.push_back(chord(k, s.radius, false));
        cells.push_back(std::move(middle));
    }
    for (int k = 0; k < n; ++k) {
        FractureCell wedge;
        if (n >= 2) {
            wedge.push_back(Through(center, -across(angles[static_cast<size_t>(k)])));
            wedge.push_back(Through(center, across(angles[static_cast<size_t>(k) + 1])));
        }
        // From the axis (or the centre piece) out: one piece per ring, then the rest to the rim.
        size_t first = s.radius > 0 && rings ? 1 : 0;
        for (size_t b = first; b <= borders.size(); ++b) {
            FractureCell cell = wedge;
            if (b > 0) cell.push_back(chord(k, borders[b - 1], true));
            if (b < borders.size()) cell.push_back(chord(k, borders[b], false));
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

std::vector<Vector3> VoronoiSeeds(const FractureSolid& solid, const VoronoiFractureSettings& s, int count,
                                  FractureRandom& random) {
    std::vector<Vector3> seeds;
    if (count <= 0 || solid.empty()) return seeds;
    Bounds b = solid.bounds();
    Vector3 size = b.size();
    float extents[3] = {size.x, size.y, size.z};
    int thin = 0;
    for (int i = 1; i < 3; ++i)
        if (extents[i] < extents[thin]) thin = i;
    float largest = std::max({size.x, size.y, size.z});
    bool flat = s.flatSeedsForFlatMeshes && extents[thin] < 0.25f * largest;
    // Seeds closer than this would make slivers.
    float spacing =
        flat ? std::sqrt(std::max(size.x * size.y * size.z / std::max(extents[thin], 1e-6f), 1e-12f) / count)
             : std::cbrt(std::max(size.x * size.y * size.z, 1e-12f) / count);
    float minApart = 0.2f * spacing;
    Vector3 middle = solid.Centroid();
    float bias = mathf::Clamp01(s.centerBias);

    const int attempts = 200 * count;
    for (int tries = 0; tries < attempts && static_cast<int>(seeds.size()) < count; ++tries) {
        // Halfway through, a flat solid whose middle plane misses it (a bent shape) seeds in 3D.
        bool onPlane = flat && tries < attempts / 2;
        Vector3 lo = b.min(), hi = b.max();
        Vector3 p(random.Range(lo.x, hi.x), random.Range(lo.y, hi.y), random.Range(lo.z, hi.z));
        if (onPlane) {
            if (thin == 0) p.x = b.center.x;
            if (thin == 1) p.y = b.center.y;
            if (thin == 2) p.z = b.center.z;
        }
        if (bias > 0) p = middle + (p - middle) * (1.0f - bias * random.Range(0.0f, 1.0f));
        if (!solid.Contains(p)) continue;
        bool apart = std::all_of(seeds.begin(), seeds.end(),
                                 [&](Vector3 q) { return (q - p).sqrMagnitude() >= minApart * minApart; });
        if (apart) seeds.push_back(p);
    }
    return seeds;
}

std::vector<FractureCell> VoronoiCells(const std::vector<Vector3>& seeds) {
    std::vector<FractureCell> cells;
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::vector<size_t> others;
        for (size_t j = 0; j < seeds.size(); ++j)
            if (j != i) others.push_back(j);
        // Nearest neighbours first: their planes cut the most, so the later cuts have less to do.
        std::sort(others.begin(), others.end(), [&](size_t a, size_t c) {
            return (seeds[a] - seeds[i]).sqrMagnitude() < (seeds[c] - seeds[i]).sqrMagnitude();
        });
        FractureCell cell;
        for (size_t j : others) {
            cell.push_back(Through((seeds[i] + seeds[j]) * 0.5f, seeds[j] - seeds[i]));
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

}  // namespace ko
