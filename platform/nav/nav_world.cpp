#include "platform/nav/nav_world.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/nav/detail/navmesh_builder.h"

namespace ko {

namespace {

constexpr int kFirstCrowdSize = 64;
constexpr int kQueryNodes = 2048;
constexpr float kArriveDistance = 0.05f;  // closer than this to the destination counts as there
constexpr float kWarpTolerance = 1e-4f;   // a transform moved further than this by code moves the agent
constexpr float kTurnMinSpeed = 0.1f;     // slower than this an agent keeps its heading
// Near its destination an agent that others keep from it (all standing round the same spot)
// would creep for ever; held this long below a twentieth of its speed, it counts as there.
constexpr float kStallTime = 0.25f;
constexpr float kStallSpeedShare = 0.05f;
// Half sizes: the search box reaches 2 units sideways and 4 up and down from the point.
const float kSearchExtents[3] = {2.0f, 4.0f, 2.0f};

struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

void Copy(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

// Compares the fields that ParamsFor fills in. A field added there must be added here too, or a
// change to it alone will not reach the crowd.
bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
           a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
           a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType;
}

}  // namespace

// Links a component to its place in the crowd. It lives from AddAgent to RemoveAgent and outlasts
// crowds, so index and generation must be checked together before the crowd is touched.
struct NavAgentRecord {
    NavMeshAgent* agent = nullptr;
    int index = -1;               // in the crowd; -1: not placed
    unsigned generation = 0;      // of the crowd it was placed in
    Vector3 written;              // the transform position after the last update
    bool stopped = false;         // the crowd holds no target for it because it is stopped
    bool hasTarget = false;       // a move request is with the crowd
    dtCrowdAgentParams params{};  // as applied
    // While stopped: where it stood before the crowd's update, so nobody pushes it.
    float heldPos[3] = {0, 0, 0};
    // The polygon under heldPos; the corridor can only be reset with both from the same moment.
    dtPolyRef heldPoly = 0;
    float stalled = 0.0f;  // seconds spent crawling near the destination
};

// The one friend of NavMeshAgent, through which this code reaches the component's private requests
// and results.
struct NavAccess {
    static NavAgentRecord*& Record(NavMeshAgent& a) { return a.record_; }
    static NavMeshAgent& Fields(NavMeshAgent& a) { return a; }
    static Vector3& Destination(NavMeshAgent& a) { return a.destination_; }
    static bool& Wants(NavMeshAgent& a) { return a.wantsDestination_; }
    static bool& Dirty(NavMeshAgent& a) { return a.destinationDirty_; }
    static bool& WarpRequested(NavMeshAgent& a) { return a.warpRequested_; }
    static Vector3& WarpTarget(NavMeshAgent& a) { return a.warpTarget_; }
    static void Report(NavMeshAgent& a, float remaining, Vector3 velocity, bool hasPath, bool pending,
                       bool onMesh) {
        a.remainingDistance_ = remaining;
        a.velocity_ = velocity;
        a.hasPath_ = hasPath;
        a.pathPending_ = pending;
        a.onNavMesh_ = onMesh;
    }
};

struct NavWorld::Impl {
    nav_detail::NavMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    int crowdSize = kFirstCrowdSize;
    float maxAgentRadius = 1.0f;
    unsigned generation = 0;
    int builtForScene = -1;
    std::vector<std::unique_ptr<NavAgentRecord>> records;
    // The last mesh built, with what it was built from: a scene that comes back (the next
    // match of the same mode) gets it again without voxelising its field anew.
    struct Tile {
        std::vector<NavBox> floors, obstacles;
        float agentRadius = 0, agentHeight = 0;
        NavMeshBuildSettings settings;
        std::vector<unsigned char> data;
        bool BuiltFrom(const std::vector<NavBox>& f, const std::vector<NavBox>& o, float r, float h,
                       const NavMeshBuildSettings& s) const;
    };
    Tile lastTile;
    std::vector<dtCrowdAgent*> stills, movers;  // KeepOthersOff's lists, kept for their capacity

    bool MakeCrowd();
    bool Place(NavAgentRecord& r, Vector3 at);
    void Unplace(NavAgentRecord& r);
    bool Nearest(Vector3 p, const float* extents, dtPolyRef& ref, float* out) const;
    dtCrowdAgentParams ParamsFor(const NavMeshAgent& a) const;
    void Prepare(NavAgentRecord& r);
    void Hold(NavAgentRecord& r);
    void KeepOthersOff(float dt);
    void Finish(NavAgentRecord& r, float dt);
};

// Needs the mesh in place. The new crowd starts empty, so the generation goes up and all indices
// are dropped; without that, old indices would address slots in the new crowd.
bool NavWorld::Impl::MakeCrowd() {
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(crowdSize, maxAgentRadius, mesh.get())) {
        crowd.reset();
        return false;
    }
    // Sampled avoidance presets, lightest first (index = ObstacleAvoidanceType - 1).
    const unsigned char presets[3][3] = {{5, 1, 1}, {5, 2, 2}, {7, 3, 3}};
    for (int i = 0; i < 3; ++i) {
        dtObstacleAvoidanceParams p;
        // Starts from the crowd's own settings so that fields not set here keep their defaults.
        std::memcpy(&p, crowd->getObstacleAvoidanceParams(0), sizeof(p));
        p.velBias = 0.5f;
        p.adaptiveDivs = presets[i][0];
        p.adaptiveRings = presets[i][1];
        p.adaptiveDepth = presets[i][2];
        crowd->setObstacleAvoidanceParams(i, &p);
    }
    ++generation;
    for (auto& r : records) r->index = -1;  // placed again on the next update
    return true;
}

bool NavWorld::Impl::Nearest(Vector3 p, const float* extents, dtPolyRef& ref, float* out) const {
    if (!query) return false;
    float pos[3];
    Copy(pos, p);
    ref = 0;
    // Detour reports success even if no polygon lies in the box, and leaves the reference at 0, so
    // both are checked.
    return dtStatusSucceed(query->findNearestPoly(pos, extents, &filter, &ref, out)) && ref != 0;
}

// Maps the component's public fields to crowd parameters, clamping values the crowd cannot use.
// The ranges scale with the radius: 0.5 gives a neighbour range of 2 and a path optimisation range
// of 15.
dtCrowdAgentParams NavWorld::Impl::ParamsFor(const NavMeshAgent& a) const {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.01f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * 4.0f;  // also the reach of separation
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS;
    if (a.obstacleAvoidanceType != ObstacleAvoidanceType::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // None has no preset, so the values shift down by one: Medium (2) uses preset 1, which is
        // {5, 2, 2}.
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.obstacleAvoidanceType) - 1);
    }
    // A stopped agent steers nowhere and dodges nobody; it only brakes.
    if (a.isStopped) p.updateFlags = 0;
    return p;
}

// Puts the agent in the crowd at the mesh point nearest to `at`, giving up any earlier slot first.
// On false the record stays unplaced, and Prepare tries again on the next update.
bool NavWorld::Impl::Place(NavAgentRecord& r, Vector3 at) {
    Unplace(r);
    dtPolyRef ref;
    float pos[3];
    NavMeshAgent& a = *r.agent;
    // Large agents search further: a radius of 3 widens the sideways reach from 2 to 6.
    float extents[3] = {std::max(kSearchExtents[0], a.radius * 2), std::max(kSearchExtents[1], a.height),
                        std::max(kSearchExtents[2], a.radius * 2)};
    if (!crowd || !Nearest(at, extents, ref, pos)) return false;
    r.params = ParamsFor(a);
    int index = crowd->addAgent(pos, &r.params);
    if (index < 0) {  // full: a bigger crowd, everybody placed again
        // The first time, 64 slots become 128. MakeCrowd drops this record's index too, so it is
        // assigned only afterwards; `pos` stays valid because the mesh is the same.
        crowdSize *= 2;
        if (!MakeCrowd()) return false;
        index = crowd->addAgent(pos, &r.params);
        if (index < 0) return false;
    }
    r.index = index;
    r.generation = generation;
    r.stopped = false;
    r.hasTarget = false;
    r.written = ToVector(pos);
    if (a.updatePosition) a.transform().SetPosition(r.written);
    // Read back instead of assumed: with updatePosition off the transform has not moved, and a
    // `written` that differed from it would look like a move by code on the next update.
    r.written = a.transform().position();
    if (NavAccess::Wants(a)) NavAccess::Dirty(a) = true;  // the path starts again from here
    return true;
}

void NavWorld::Impl::Unplace(NavAgentRecord& r) {
    // An index from an older generation is not passed on, as it could now belong to another agent.
    if (r.index >= 0 && r.generation == generation && crowd) crowd->removeAgent(r.index);
    r.index = -1;
}

// Brings the crowd's record of an agent up to date with the component before the update.
void NavWorld::Impl::Prepare(NavAgentRecord& r) {
    NavMeshAgent& a = *r.agent;
    bool placed = r.index >= 0 && r.generation == generation;
    // A requested warp comes before the check for moved transforms, because Warp has already moved
    // the transform and that check would read it as a move by code.
    if (NavAccess::WarpRequested(a)) {
        NavAccess::WarpRequested(a) = false;
        placed = Place(r, NavAccess::WarpTarget(a));
    } else if (!placed) {
        placed = Place(r, a.transform().position());
    } else {
        Vector3 now = a.transform().position();
        // Height is ignored, so lifting the transform straight up does not count as a move. With a
        // radius of 0.5, a shift of 0.6 places the agent anew, 0.2 slides it, and 0.00005 is
        // ignored.
        float moved = std::hypot(now.x - r.written.x, now.z - r.written.z);
        if (moved >= a.radius) {
            placed = Place(r, now);  // put somewhere else by code: a warp
        } else if (moved > kWarpTolerance) {
            // Nudged (a push from the physics, a small correction): slides along the mesh and
            // keeps its path and speed.
            dtCrowdAgent* ag = crowd->getEditableAgent(r.index);
            float target[3] = {now.x, ag->npos[1], now.z};
            // Moving through the corridor keeps the agent on the mesh and its path attached, so
            // npos takes the corridor's result rather than the raw target.
            ag->corridor.movePosition(target, query.get(), &filter);
            dtVcopy(ag->npos, ag->corridor.getPos());
        }
    }
    if (!placed) return;
    dtCrowdAgentParams p = ParamsFor(a);
    if (!SameParams(p, r.params)) {
        r.params = p;
        crowd->updateAgentParameters(r.index, &p);
    }
    // Acts only when the state changes. Stopping withdraws the crowd's target but keeps the wish,
    // which is what lets the agent resume later.
    if (a.isStopped != r.stopped) {
        r.stopped = a.isStopped;
        if (r.stopped) {
            crowd->resetMoveTarget(r.index);
            r.hasTarget = false;
        } else if (NavAccess::Wants(a)) {
            NavAccess::Dirty(a) = true;  // goes on along a fresh path
        }
    }
    // While the agent is stopped the flag stays set, so a destination given then is requested once
    // it goes on.
    if (NavAccess::Dirty(a) && !r.stopped) {
        NavAccess::Dirty(a) = false;
        dtPolyRef ref;
        float target[3];
        if (Nearest(NavAccess::Destination(a), kSearchExtents, ref, target) &&
            crowd->requestMoveTarget(r.index, ref, target)) {
            r.hasTarget = true;
        } else {
            // With no mesh near the destination, or a refused request, the wish is dropped rather
            // than tried every frame.
            NavAccess::Wants(a) = false;
        }
    } else if (!NavAccess::Wants(a) && r.hasTarget) {
        // Reached after ResetPath, which clears the wish but cannot reach the crowd's target.
        crowd->resetMoveTarget(r.index);
        r.hasTarget = false;
    }
    // Comes last so that the held place includes any warp or slide from this update.
    if (r.stopped) Hold(r);
}

// Remembers where a stopped agent stands; after the update it gets that place back, moved
// only by its own braking.
void NavWorld::Impl::Hold(NavAgentRecord& r) {
    const dtCrowdAgent* ag = crowd->getAgent(r.index);
    dtVcopy(r.heldPos, ag->npos);
    r.heldPoly = ag->corridor.getFirstPoly();
}

// Stopped agents are immovable: they get back their own motion, and walkers that the crowd
// left overlapping them are pushed clear. Each agent is looked up once; the pairs are visited
// in record order, stopped agent by stopped agent, as the pushes depend on that order.
void NavWorld::Impl::KeepOthersOff(float dt) {
    stills.clear();
    movers.clear();
    for (auto& rp : records) {
        NavAgentRecord& r = *rp;
        if (r.index < 0 || r.generation != generation) continue;
        dtCrowdAgent* ag = crowd->getEditableAgent(r.index);
        if (!r.stopped) {
            movers.push_back(ag);
            continue;
        }
        ag->corridor.reset(r.heldPoly, r.heldPos);
        if (dtVlenSqr(ag->vel) > 0.0f) {
            float target[3];
            dtVmad(target, r.heldPos, ag->vel, dt);
            ag->corridor.movePosition(target, query.get(), &filter);
        }
        dtVcopy(ag->npos, ag->corridor.getPos());
        stills.push_back(ag);
    }
    if (movers.empty()) return;
    for (const dtCrowdAgent* still : stills) {
        for (dtCrowdAgent* mover : movers) {
            float dx = mover->npos[0] - still->npos[0], dz = mover->npos[2] - still->npos[2];
            float minDist = mover->params.radius + still->params.radius;
            float dist = std::sqrt(dx * dx + dz * dz);
            if (dist >= minDist) continue;
            if (dist < 1e-4f) dx = 1.0f, dz = 0.0f, dist = 1.0f;
            float push = (minDist - dist) / dist;
            float out[3] = {mover->npos[0] + dx * push, mover->npos[1], mover->npos[2] + dz * push};
            mover->corridor.movePosition(out, query.get(), &filter);
            dtVcopy(mover->npos, mover->corridor.getPos());
        }
    }
}

// Reads the crowd's result back into the component and its transform.
void NavWorld::Impl::Finish(NavAgentRecord& r, float dt) {
    NavMeshAgent& a = *r.agent;
    // An agent without a valid slot reports no path, no speed and no mesh, and its transform is
    // left alone.
    if (r.index < 0 || r.generation != generation) {
        NavAccess::Report(a, 0.0f, {}, false, false, false);
        return;
    }
    dtCrowdAgent* ag = crowd->getEditableAgent(r.index);
    Vector3 pos = ToVector(ag->npos);
    Vector3 vel = ToVector(ag->vel);
    bool pending = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                   ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                   ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    bool valid = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    // The crowd found no path, so the wish goes as well and the request is not repeated.
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        crowd->resetMoveTarget(r.index);
        r.hasTarget = false;
        NavAccess::Wants(a) = false;
    }
    float remaining = 0.0f;
    if (valid && r.hasTarget) {
        Vector3 from = pos;
        // Adds up the legs to the corners the crowd currently knows, which are only the next few
        // of the path.
        for (int i = 0; i < ag->ncorners; ++i) {
            Vector3 corner = ToVector(&ag->cornerVerts[i * 3]);
            remaining += Vector3::Distance(from, corner);
            from = corner;
        }
        bool endInSight = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
        // Beyond the last known corner the rest is taken as a straight line, so the distance can
        // come out too short: legs of 3 and 4 plus 10 in a straight line give 17, whatever bends
        // follow.
        if (!endInSight) remaining += Vector3::Distance(from, NavAccess::Destination(a));
        // With the default speed of 3.5, radius of 0.5 and no stopping distance, this means within
        // 1 unit of the end and slower than 0.175 units per second. A single faster frame starts
        // the count again.
        bool crawling = endInSight && remaining <= a.stoppingDistance + 2.0f * ag->params.radius &&
                        vel.magnitude() < kStallSpeedShare * ag->params.maxSpeed;
        r.stalled = crawling ? r.stalled + dt : 0.0f;
        // Arrival has three forms: no corner left, the end within the stopping distance (at least
        // 0.05), or a long enough stall.
        if (ag->ncorners == 0 || (endInSight && remaining <= std::max(a.stoppingDistance, kArriveDistance)) ||
            r.stalled >= kStallTime) {
            r.stalled = 0.0f;
            crowd->resetMoveTarget(r.index);  // there: brakes to a halt
            r.hasTarget = false;
            NavAccess::Wants(a) = false;
            valid = false;
            remaining = 0.0f;
        }
    }
    // The speed is reported even on arrival, since the agent is still braking then.
    NavAccess::Report(a, remaining, vel, valid && r.hasTarget, pending && r.hasTarget, true);
    Transform& t = a.transform();
    if (a.updatePosition) t.SetPosition(pos);
    r.written = t.position();
    // Without the vertical part the agent stays upright on slopes.
    Vector3 flat{vel.x, 0.0f, vel.z};
    if (a.updateRotation && flat.magnitude() > kTurnMinSpeed && dt > 0.0f) {
        Quaternion facing = Quaternion::LookRotation(flat);
        // Turns by at most this frame's share: 120 degrees per second at a dt of 0.02 is 2.4
        // degrees.
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), facing, std::max(0.0f, a.angularSpeed) * dt));
    }
}

// --- NavWorld ----------------------------------------------------------------------------

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {
    impl_->filter.setIncludeFlags(nav_detail::kWalkableFlag);
}

NavWorld::~NavWorld() {
    // Components may outlive this world; a null record makes a later RemoveAgent do nothing
    // instead of following a freed pointer.
    for (auto& r : impl_->records) NavAccess::Record(*r->agent) = nullptr;
}

namespace {

// The same bits: the same mesh (the build is a pure function of its inputs).
template <typename T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

bool NavWorld::Impl::Tile::BuiltFrom(const std::vector<NavBox>& f, const std::vector<NavBox>& o, float r,
                                     float h, const NavMeshBuildSettings& s) const {
    static_assert(std::is_trivially_copyable_v<NavMeshBuildSettings>);
    return !data.empty() && SameBits(floors, f) && SameBits(obstacles, o) &&
           std::memcmp(&agentRadius, &r, sizeof r) == 0 && std::memcmp(&agentHeight, &h, sizeof h) == 0 &&
           std::memcmp(&settings, &s, sizeof s) == 0;
}

bool NavWorld::Build(const std::vector<NavBox>& floors, const std::vector<NavBox>& obstacles,
                     float agentRadius, float agentHeight, const NavMeshBuildSettings& settings) {
    std::string error;
    Impl::Tile& tile = impl_->lastTile;
    if (!tile.BuiltFrom(floors, obstacles, agentRadius, agentHeight, settings)) {
        tile = {floors,
                obstacles,
                agentRadius,
                agentHeight,
                settings,
                nav_detail::BuildNavMeshData(floors, obstacles, agentRadius, agentHeight, settings, error)};
    }
    nav_detail::NavMeshPtr mesh = tile.data.empty() ? nullptr : nav_detail::MeshFromData(tile.data, error);
    if (!mesh) {
        Debug::LogWarning(Format("navigation mesh not built: {0}", error));
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
        Debug::LogWarning("navigation mesh not built: no query object");
        return false;
    }
    impl_->crowd.reset();  // points into the old mesh
    impl_->mesh = std::move(mesh);
    impl_->query = std::move(query);
    impl_->maxAgentRadius = std::max(1.0f, agentRadius * 2.0f);
    if (!impl_->MakeCrowd()) {
        Debug::LogWarning("navigation mesh built, but the crowd could not be set up");
        Clear();
        return false;
    }
    impl_->builtForScene = Engine::Current().currentSceneId();
    return true;
}

// Releases the users of the mesh before the mesh itself. The records stay, so the same agents are
// placed again after the next build.
void NavWorld::Clear() {
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
    ++impl_->generation;
    for (auto& r : impl_->records) r->index = -1;
}

bool NavWorld::IsBuilt() const {
    return impl_->mesh != nullptr;
}

bool NavWorld::SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const {
    // Refuses negative distances and NaN.
    if (!(maxDistance >= 0.0f)) return false;
    float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref;
    float out[3];
    if (!impl_->Nearest(point, extents, ref, out)) return false;
    Vector3 found = ToVector(out);
    // The search covers a box, whose corners lie further off than maxDistance: for 4, a point at
    // (3, 0, 3) is inside the box but 4.24 away. `onMesh` is written only on success.
    if (Vector3::Distance(found, point) > maxDistance) return false;
    onMesh = found;
    return true;
}

// Compares scene ids rather than always clearing, so a mesh the current scene has already built
// survives this call.
void NavWorld::OnSceneLoaded(const std::string&) {
    // A mesh is the scene's: one built for an earlier scene goes.
    if (impl_->mesh && impl_->builtForScene != Engine::Current().currentSceneId()) Clear();
}

// Adding an agent twice keeps the first record. Nothing is placed yet; that happens in the next
// update's Prepare.
void NavWorld::AddAgent(NavMeshAgent& agent) {
    if (NavAccess::Record(agent)) return;
    auto r = std::make_unique<NavAgentRecord>();
    r->agent = &agent;
    NavAccess::Record(agent) = r.get();
    impl_->records.push_back(std::move(r));
}

void NavWorld::RemoveAgent(NavMeshAgent& agent) {
    NavAgentRecord* r = NavAccess::Record(agent);
    if (!r) return;
    // The slot is given up while the record still exists, and the component's pointer is cleared
    // before the erase frees the record.
    impl_->Unplace(*r);
    NavAccess::Record(agent) = nullptr;
    auto& recs = impl_->records;
    recs.erase(std::remove_if(recs.begin(), recs.end(), [&](const auto& p) { return p.get() == r; }),
               recs.end());
}

size_t NavWorld::agentCount() const {
    // Counts registered agents, including those not placed on a mesh.
    return impl_->records.size();
}

// With no crowd or no time passed nothing is handled, and pending requests wait for a later frame.
void NavWorld::OnTweens(float dt) {
    Impl& m = *impl_;
    if (!m.crowd || dt <= 0.0f) return;
    for (size_t i = 0; i < m.records.size(); ++i) m.Prepare(*m.records[i]);
    m.crowd->update(dt, nullptr);
    // Has to run between the crowd's update and Finish: it uses the places saved by Prepare, and
    // Finish copies the corrected positions to the transforms.
    m.KeepOthersOff(dt);
    for (auto& r : m.records) m.Finish(*r, dt);
}

}  // namespace ko
