/*
 * Turns index loops in a plane into triangles without adding a point, so callers can map each
 * corner straight back to their own vertices. The points are first copied to doubles, and their
 * extent sets the tolerances used throughout. Signed areas then sort the loops into outlines and
 * holes, each hole is spliced into its outline over a doubled edge, and the single polygon that
 * results goes to the ear clipper, which appends to the caller's list.
 */
#include "platform/fracture/region_triangulation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ko {

namespace {

struct P2 {
    double x, y;
};

// Twice the signed area of abc, positive for a counter-clockwise turn: (0,0), (1,0), (0,1) gives
// 1.
double Area2(P2 a, P2 b, P2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double SignedArea(const std::vector<P2>& pts, const std::vector<uint32_t>& loop) {
    double a = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        P2 p = pts[loop[i]], q = pts[loop[(i + 1) % loop.size()]];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5;
}

bool InsideLoop(const std::vector<P2>& pts, const std::vector<uint32_t>& loop, P2 p) {
    bool inside = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        P2 a = pts[loop[i]], b = pts[loop[j]];
        // Counts the edges crossed by a ray going right from p. An end level with p counts as
        // below it, so a corner on the ray is not counted twice, and a horizontal edge fails the
        // first test before its zero height could divide.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

class Triangulator {
public:
    Triangulator(const std::vector<Vector2>& points, std::vector<std::array<uint32_t, 3>>& out) : out_(out) {
        pts_.reserve(points.size());
        double lo = 1e300, hi = -1e300;
        for (const Vector2& p : points) {
            pts_.push_back({p.x, p.y});
            lo = std::min({lo, static_cast<double>(p.x), static_cast<double>(p.y)});
            hi = std::max({hi, static_cast<double>(p.x), static_cast<double>(p.y)});
        }
        double span = points.empty() ? 1.0 : std::max(hi - lo, 1e-9);
        // Compared with doubled areas, so it grows with the square of the span, while samePoint_
        // is a length. A span of 10 gives 1e-5 and 1e-8.
        flatArea_ = 1e-7 * span * span;
        samePoint_ = 1e-9 * span;
    }

    void Run(const std::vector<std::vector<uint32_t>>& loops) {
        // One loop (a convex piece's cut) has no holes to sort out, whichever way it winds.
        if (loops.size() == 1) {
            if (loops[0].size() >= 3) ClipEars(loops[0]);
            return;
        }
        std::vector<size_t> outers, holes;
        std::vector<double> areas;
        for (size_t i = 0; i < loops.size(); ++i) {
            // Loops too short to use still get an entry, which keeps `areas` indexed by loop
            // number.
            areas.push_back(loops[i].size() >= 3 ? SignedArea(pts_, loops[i]) : 0.0);
            if (loops[i].size() < 3) continue;
            (areas[i] < -flatArea_ ? holes : outers).push_back(i);
        }
        std::vector<std::vector<size_t>> holesOf(loops.size());
        for (size_t h : holes) {
            // The smallest outline around the hole takes it; a hole inside none is clipped on its
            // own, which keeps the surface closed even if the shape came out bent.
            P2 probe = pts_[loops[h][0]];
            size_t best = SIZE_MAX;
            for (size_t o : outers)
                if (InsideLoop(pts_, loops[o], probe) && (best == SIZE_MAX || areas[o] < areas[best]))
                    best = o;
            if (best == SIZE_MAX)
                outers.push_back(h);
            else
                holesOf[best].push_back(h);
        }
        for (size_t o : outers) {
            std::vector<uint32_t> poly = loops[o];
            std::vector<std::vector<uint32_t>> pending;
            for (size_t h : holesOf[o]) pending.push_back(loops[h]);
            // Rightmost holes first: their bridges cannot cross the holes still to come.
            std::sort(pending.begin(), pending.end(),
                      [&](const auto& a, const auto& b) { return MaxX(a) > MaxX(b); });
            // Holes already joined are part of `poly` by now, so only those after k have to be
            // passed on as separate obstacles.
            for (size_t k = 0; k < pending.size(); ++k)
                Bridge(poly, pending[k],
                       std::vector<std::vector<uint32_t>>(pending.begin() + k + 1, pending.end()));
            ClipEars(poly);
        }
    }

private:
    double MaxX(const std::vector<uint32_t>& loop) const {
        double m = -1e300;
        for (uint32_t i : loop) m = std::max(m, pts_[i].x);
        return m;
    }

    bool Same(P2 a, P2 b) const {
        return std::fabs(a.x - b.x) <= samePoint_ && std::fabs(a.y - b.y) <= samePoint_;
    }

    // Segment pq crosses segment ab somewhere other than a shared end.
    bool Crosses(P2 p, P2 q, P2 a, P2 b) const {
        // A bridge always touches the edges at its own ends, and corners doubled by earlier
        // bridges lie in the same place under another position. Neither may count as blocking.
        if (Same(p, a) || Same(p, b) || Same(q, a) || Same(q, b)) return false;
        double d1 = Area2(p, q, a), d2 = Area2(p, q, b), d3 = Area2(a, b, p), d4 = Area2(a, b, q);
        return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    }

    bool CrossesLoop(P2 p, P2 q, const std::vector<uint32_t>& loop) const {
        for (size_t i = 0; i < loop.size(); ++i)
            if (Crosses(p, q, pts_[loop[i]], pts_[loop[(i + 1) % loop.size()]])) return true;
        return false;
    }

    // The diagonal from corner `at` of the counter-clockwise `poly` towards m runs into the inside.
    bool InCone(const std::vector<uint32_t>& poly, size_t at, P2 m) const {
        size_t n = poly.size();
        P2 a = pts_[poly[at]], a0 = pts_[poly[(at + n - 1) % n]], a1 = pts_[poly[(at + 1) % n]];
        // At a convex or straight corner m must lie strictly between the two edges; at a reflex
        // one it must only stay out of the outer wedge. With a = (0,0), a1 = (1,0) and a0 = (0,1),
        // m = (1,1) passes with both areas 1, while (-1,1) fails the first test with -1.
        if (Area2(a, a1, a0) >= 0) return Area2(a, m, a0) > 0 && Area2(m, a, a1) > 0;
        return !(Area2(a, m, a1) >= 0 && Area2(m, a, a0) >= 0);
    }

    void Bridge(std::vector<uint32_t>& poly, const std::vector<uint32_t>& hole,
                const std::vector<std::vector<uint32_t>>& later) {
        size_t mi = 0;
        for (size_t i = 1; i < hole.size(); ++i)
            if (pts_[hole[i]].x > pts_[hole[mi]].x) mi = i;
        P2 m = pts_[hole[mi]];
        std::vector<size_t> order(poly.size());
        std::iota(order.begin(), order.end(), size_t{0});
        auto dist = [&](size_t j) {
            P2 p = pts_[poly[j]];
            return (p.x - m.x) * (p.x - m.x) + (p.y - m.y) * (p.y - m.y);
        };
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return dist(a) < dist(b); });
        // The nearest corner stands in when every candidate is blocked, so the hole is joined in
        // any case and its edges are not lost.
        size_t chosen = order.front();
        for (size_t j : order) {
            P2 p = pts_[poly[j]];
            // A corner at the same place as m gives a bridge without direction, so the cone test
            // is skipped for it.
            if (!Same(p, m) && !InCone(poly, j, m)) continue;
            bool blocked = CrossesLoop(p, m, poly) || CrossesLoop(p, m, hole);
            for (const auto& other : later) blocked = blocked || CrossesLoop(p, m, other);
            if (!blocked) {
                chosen = j;
                break;
            }
        }
        // poly[..chosen], hole from m round to m, back to poly[chosen], poly[chosen + 1..].
        std::vector<uint32_t> joined(poly.begin(), poly.begin() + static_cast<long>(chosen) + 1);
        // Runs one step past the end to repeat m. Outline A B C D chosen at B with hole x y z from
        // x becomes A B x y z x B C D: the bridge is walked as B-x and x-B, so its two uses
        // cancel.
        for (size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(mi + k) % hole.size()]);
        joined.push_back(poly[chosen]);
        joined.insert(joined.end(), poly.begin() + static_cast<long>(chosen) + 1, poly.end());
        poly = std::move(joined);
    }

    bool InsideOrOn(P2 a, P2 b, P2 c, P2 q) const {
        // Slightly below zero, so a point a hair outside an edge still blocks the ear.
        const double e = -flatArea_ * 1e-3;
        return Area2(a, b, q) >= e && Area2(b, c, q) >= e && Area2(c, a, q) >= e;
    }

    void ClipEars(const std::vector<uint32_t>& poly) {
        size_t n = poly.size();
        if (n < 3) return;
        // A linked ring over positions in `poly`, not vertex indices, because a bridged corner
        // occurs twice with different neighbours.
        std::vector<size_t> prev(n), next(n);
        for (size_t i = 0; i < n; ++i) {
            prev[i] = (i + n - 1) % n;
            next[i] = (i + 1) % n;
        }
        size_t remaining = n, i = 0, misses = 0;
        auto clip = [&](size_t k) {
            out_.push_back({poly[prev[k]], poly[k], poly[next[k]]});
            next[prev[k]] = next[k];
            prev[next[k]] = prev[k];
            --remaining;
            misses = 0;
        };
        while (remaining > 3) {
            size_t p = prev[i], q = next[i];
            P2 a = pts_[poly[p]], b = pts_[poly[i]], c = pts_[poly[q]];
            double area = Area2(a, b, c);
            // A nearly straight corner goes at once, without the containment scan, since its
            // triangle covers next to nothing.
            bool ear = std::fabs(area) <= flatArea_;
            if (!ear && area > 0) {
                ear = true;
                for (size_t r = next[q]; r != p && ear; r = next[r]) {
                    // The cheap side tests first: most corners are plainly outside.
                    P2 t = pts_[poly[r]];
                    if (InsideOrOn(a, b, c, t) && !Same(t, a) && !Same(t, b) && !Same(t, c)) ear = false;
                }
            }
            if (ear || misses > remaining) {  // a full round without an ear: numerical noise
                clip(i);
                // Clipping changed the angle at p, which may have become an ear, and i itself has
                // left the ring.
                i = p;
            } else {
                i = q;
                ++misses;
            }
        }
        // The last three corners need no test; n corners give n - 2 triangles in all.
        out_.push_back({poly[prev[i]], poly[i], poly[next[i]]});
    }

    std::vector<P2> pts_;
    std::vector<std::array<uint32_t, 3>>& out_;
    double flatArea_ = 0;
    double samePoint_ = 0;
};

}  // namespace

std::vector<std::array<uint32_t, 3>> TriangulateRegion(const std::vector<Vector2>& points,
                                                       const std::vector<std::vector<uint32_t>>& loops) {
    std::vector<std::array<uint32_t, 3>> out;
    out.reserve(points.size() + 2 * loops.size());  // n - 2 a loop, and two more a bridged hole
    Triangulator(points, out).Run(loops);
    return out;
}

}  // namespace ko
