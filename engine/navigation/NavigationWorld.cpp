/*
 * Turns the registered source boxes into a navmesh and runs both the point and ray queries and one
 * shared crowd on it. Source and settings changes only set a dirty flag; scene events, queries and
 * the navigation phase go through EnsureBuilt, which rebuilds when the flag is set. A rebuild
 * takes a matching baked tile or builds in memory, then makes a new query and crowd. Those two
 * point into the mesh, so they are freed before it, and polygon refs hold only for the mesh they
 * came from.
 */
#include "engine/navigation/NavigationWorld.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavCrowdDefaults.h"
#include "engine/navigation/NavMeshSource.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <chrono>

namespace engine {

namespace {

// Size of the query's node pool; Detour's init refuses a count that doesn't fit 16 bits.
constexpr int kQueryNodes = 2048;
constexpr int kInitialCrowdCapacity = 32;
// Where a raycast may start: the object may stand a little above the mesh.
constexpr glm::vec3 kRayStartHalfExtents{1.0f, 2.0f, 1.0f};

// Obstacle-avoidance sampling per NavAvoidance level, in the crowd's slots 0..3.
void SetAvoidanceLevels(dtCrowd& crowd) {
    for (NavAvoidance level : {NavAvoidance::Low, NavAvoidance::Medium, NavAvoidance::Good, NavAvoidance::High}) {
        const int slot = NavCrowdDefaults::Slot(level);
        // Starts from what the slot already holds, so the crowd must have been through init, which
        // fills the slots with defaults.
        const dtObstacleAvoidanceParams params =
            NavCrowdDefaults::WithSampling(*crowd.getObstacleAvoidanceParams(slot), level);
        crowd.setObstacleAvoidanceParams(slot, &params);
    }
}

}  // namespace

// Detour allocates these objects with its own allocator, so they go back through its free
// functions, not delete.
void NavigationWorld::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
void NavigationWorld::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavigationWorld::NavigationWorld(Runtime& runtime)
    : _runtime(runtime), _hook(runtime, FramePhase::Navigation, *this), _filter(std::make_unique<dtQueryFilter>()) {
    // A polygon passes when it shares a bit with the include flags, so this filter takes every
    // polygon that has some flag set.
    _filter->setIncludeFlags(0xffff);
    _filter->setExcludeFlags(0);
    _agents.reserve(kInitialCrowdCapacity);
    // A level's scene completes its load before anything of it runs: build right then.
    _loadedToken = _runtime.scenes().onSceneLoaded.Subscribe([this](Scene&) { EnsureBuilt(); });
    // EnsureBuilt returns at once unless a source or the settings changed, so unloading a scene
    // without sources costs no rebuild.
    _unloadedToken = _runtime.scenes().onSceneUnloaded.Subscribe([this](const std::string&) { EnsureBuilt(); });
}

NavigationWorld& NavigationWorld::Of(Runtime& runtime) { return Service<NavigationWorld>(runtime); }

NavigationWorld* NavigationWorld::Current() { return CurrentService<NavigationWorld>(); }

NavigationWorld::~NavigationWorld() {
    // The handlers capture this, so they must be gone before the world is.
    _runtime.scenes().onSceneLoaded.Unsubscribe(_loadedToken);
    _runtime.scenes().onSceneUnloaded.Unsubscribe(_unloadedToken);
    // Agents and sources can outlive the world. With the pointer cleared, a source disabled later
    // skips RemoveSource.
    for (NavAgent* agent : _agents) agent->_world = nullptr;
    for (NavMeshSource* source : _sources) source->_world = nullptr;
}

void NavigationWorld::SetBuildSettings(const NavBuildSettings& settings) {
    _settings = settings;
    _dirty = true;
}

bool NavigationWorld::EnsureBuilt() {
    if (_dirty) Rebuild();
    return _mesh != nullptr;
}

// The returned pointers refer to names held by the scenes, so use them before a scene can go away.
std::vector<const std::string*> NavigationWorld::GatherGeometry() {
    _geometry.Clear();
    std::vector<const std::string*> sceneNames;
    for (NavMeshSource* source : _sources) {
        const glm::vec3& size = source->size;
        // Written as a negated test so that a NaN edge is refused along with zero and negative
        // ones.
        if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
            Log::Warning(LogTag::Navigation,
                         "'{}' NavMeshSource field 'size': ({}, {}, {}) must be positive; left out of the navmesh",
                         source->sceneObject().Path(), size.x, size.y, size.z);
            continue;
        }
        _geometry.AddBox(source->BoxToWorld(), source->area);
        const Scene* scene = source->sceneObject().scene();
        // Compares the text, not the pointers: two live scenes of one name share one baked file
        // and need one entry.
        if (scene && std::none_of(sceneNames.begin(), sceneNames.end(),
                                  [&](const std::string* n) { return *n == scene->name(); }))
            sceneNames.push_back(&scene->name());
    }
    return sceneNames;
}

Result<BakedNavMesh> NavigationWorld::Bake() {
    GatherGeometry();
    Result<std::vector<unsigned char>> tile = NavMeshBuilder::BuildTile(_geometry, _settings);
    if (!tile) return Failure(tile.error());
    // The hash covers the same geometry and settings that LoadBaked hashes, which is how a later
    // load recognises the file. The live mesh and the dirty flag stay as they were, but _geometry
    // is refilled.
    return BakedNavMesh{BakedNavMesh::SourceHash(_geometry, _settings), std::move(*tile)};
}

bool NavigationWorld::Rebuild() {
    // Cleared before the early returns, so a failed build isn't tried again by each query, only
    // after the next source or settings change.
    _dirty = false;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<const std::string*> sceneNames = GatherGeometry();
    if (!_geometry.HasWalkable()) {
        if (!_sources.empty()) Log::Warning(LogTag::Navigation, "no walkable NavMeshSource is live: no navmesh");
        DropMesh();
        return false;
    }
    NavMeshPtr mesh = _readsBaked ? LoadBaked(sceneNames) : nullptr;
    const bool baked = mesh != nullptr;
    if (!mesh) {
        Result<NavMeshPtr> built = NavMeshBuilder::Build(_geometry, _settings);
        if (!built) {
            Log::Error(LogTag::Navigation, "navmesh not built from {} sources: {}", _geometry.Boxes().size(),
                       built.error());
            // The old mesh goes too: it no longer matches the sources, and EnsureBuilt must report
            // false.
            DropMesh();
            return false;
        }
        mesh = std::move(*built);
    }
    // Order matters: agents leave while their crowd still exists, then the crowd and query go, and
    // only then is the mesh they point into replaced.
    for (NavAgent* agent : _agents) agent->LeaveCrowd();
    _crowd.reset();
    _query.reset();
    // The kept ref names a polygon of the old mesh.
    _lastDestination.valid = false;
    _mesh = std::move(mesh);
    _query.reset(dtAllocNavMeshQuery());
    if (!_query || dtStatusFailed(_query->init(_mesh.get(), kQueryNodes))) {
        Log::Error(LogTag::Navigation, "navmesh query could not be set up");
        DropMesh();
        return false;
    }
    // If the crowd fails, the mesh and query stay, so raycasts and sampling still work and the
    // rebuild counts as done.
    RecreateCrowd();

    // Detour's non-const getTile is private, so the tile is read through a const reference.
    const dtNavMesh& constMesh = *_mesh;
    const dtMeshTile* tile = constMesh.getTile(0);
    _stats.polygons = tile && tile->header ? tile->header->polyCount : 0;
    _stats.lastBuildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // No log line: a level makes its mesh every match, and the stats say how long it took.
    ++(baked ? _stats.bakedLoads : _stats.builds);
    return true;
}

NavMeshPtr NavigationWorld::LoadBaked(const std::vector<const std::string*>& sceneNames) {
    if (sceneNames.empty()) return nullptr;
    // One key for all live sources together, so with two scenes loaded a file matches only if it
    // was baked from the boxes of both.
    const std::uint64_t key = BakedNavMesh::SourceHash(_geometry, _settings);
    for (const std::string* name : sceneNames) {
        BakedFile& file = BakedFileOf(*name);
        if (!file.baked) continue;
        if (file.baked->sourceHash != key) {
            if (!file.staleReported)
                Log::Warning(LogTag::Navigation,
                             "{} is stale (its scene's navmesh sources or settings changed): built in memory; "
                             "bake it again with `sheep --bake-navmesh {}`",
                             file.path, *name);
            file.staleReported = true;
            continue;
        }
        // A tile that is refused doesn't end the search; the next scene's file may still match.
        Result<NavMeshPtr> mesh = NavMeshBuilder::FromTile(file.baked->tile.data(), file.baked->tile.size());
        if (mesh) return std::move(*mesh);
        Log::Warning(LogTag::Navigation, "{}: {}; built in memory", file.path, mesh.error());
    }
    return nullptr;
}

NavigationWorld::BakedFile& NavigationWorld::BakedFileOf(const std::string& sceneName) {
    if (auto it = _bakedFiles.find(sceneName); it != _bakedFiles.end()) return it->second;
    // The entry is made before the file is looked for, so a missing or unreadable file is
    // remembered as well and not read again. Map references stay valid when later entries are
    // added.
    BakedFile& file = _bakedFiles[sceneName];
    const AssetDatabase* assets = FindService<AssetDatabase>(_runtime);
    if (!assets) return file;
    file.path = BakedNavMeshPath(sceneName);
    const Result<std::filesystem::path> resolved = assets->Resolve(file.path);
    if (!resolved || !assets->reader().Exists(*resolved)) return file;  // never baked: build
    const Result<std::string> bytes = assets->ReadText(file.path);
    // Read and decode failures end up in one result, so the single warning below serves both.
    Result<BakedNavMesh> decoded = bytes ? BakedNavMesh::Decode(*bytes) : Failure(bytes.error());
    if (decoded) file.baked = std::move(*decoded);
    else
        Log::Warning(LogTag::Navigation, "{}: {}; built in memory", file.path, decoded.error());
    return file;
}

std::string NavigationWorld::BakedNavMeshPath(const std::string& sceneName) {
    return "scenes/" + sceneName + ".navmesh";
}

void NavigationWorld::DropMesh() {
    for (NavAgent* agent : _agents) agent->LeaveCrowd();
    _crowd.reset();
    _query.reset();
    _lastDestination.valid = false;
    _mesh.reset();
    _stats.polygons = 0;
}

void NavigationWorld::RecreateCrowd() {
    // Rebuild has already made the agents leave by now, so LeaveCrowd must accept an agent that is
    // in no crowd.
    for (NavAgent* agent : _agents) agent->LeaveCrowd();
    _crowd.reset();
    if (!_mesh) return;
    // Capacity doubles and never shrinks: 70 agents take it from 32 through 64 to 128. The radius
    // below is worked out afresh each time.
    _crowdCapacity = std::max(_crowdCapacity, kInitialCrowdCapacity);
    while (_crowdCapacity < static_cast<int>(_agents.size())) _crowdCapacity *= 2;
    _crowdRadius = _settings.agentRadius;
    for (NavAgent* agent : _agents) _crowdRadius = std::max(_crowdRadius, agent->radius);
    _crowd.reset(dtAllocCrowd());
    // The crowd sizes its neighbour grid at three times this radius, scaled so that a
    // look around an agent visits a few cells; the only other use, recovery search
    // extents, grows with it.
    if (!_crowd || !_crowd->init(_crowdCapacity, _crowdRadius * NavCrowdDefaults::kGridRadiusScale, _mesh.get())) {
        Log::Error(LogTag::Navigation, "crowd of {} agents could not be set up", _crowdCapacity);
        // Until a later rebuild makes a crowd, AddAgent only lists agents and RunPhase returns
        // early.
        _crowd.reset();
        return;
    }
    SetAvoidanceLevels(*_crowd);
    for (NavAgent* agent : _agents) agent->JoinCrowd();
}

void NavigationWorld::AddSource(NavMeshSource& source) {
    _sources.push_back(&source);
    // Only marks the mesh as out of date, so ten sources added in a row cost one build.
    _dirty = true;
}

void NavigationWorld::RemoveSource(NavMeshSource& source) {
    std::erase(_sources, &source);
    _dirty = true;
}

void NavigationWorld::AddAgent(NavAgent& agent) {
    _agents.push_back(&agent);
    // The agent is already listed, so RecreateCrowd will join it once there is a mesh.
    if (!_crowd) return;
    // The count includes the new agent: the 33rd in a crowd of 32 forces a bigger one.
    // RecreateCrowd joins every listed agent, hence JoinCrowd only in the other branch.
    if (static_cast<int>(_agents.size()) > _crowdCapacity || agent.radius > _crowdRadius) RecreateCrowd();
    else
        agent.JoinCrowd();
}

void NavigationWorld::RemoveAgent(NavAgent& agent) {
    agent.LeaveCrowd();
    std::erase(_agents, &agent);
}

std::uint64_t NavigationWorld::Snap(const glm::vec3& position, const glm::vec3& halfExtents, glm::vec3& onMesh) const {
    if (!_query) return 0;
    dtPolyRef ref = 0;
    float nearest[3];
    const float p[3] = {position.x, position.y, position.z};
    const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    // Detour reports success with a zero ref when the search box holds no polygon, so both are
    // tested. onMesh is left untouched then.
    if (dtStatusFailed(_query->findNearestPoly(p, e, _filter.get(), &ref, nearest)) || !ref) return 0;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return ref;
}

std::uint64_t NavigationWorld::SnapDestination(const glm::vec3& target, const glm::vec3& halfExtents,
                                               glm::vec3& onMesh) {
    DestinationSnap& last = _lastDestination;
    // Exact comparison against a single entry: twenty agents with one target make one search,
    // while two targets asked for in turn search every time.
    if (!last.valid || last.target != target || last.halfExtents != halfExtents) {
        last.target = target;
        last.halfExtents = halfExtents;
        last.ref = Snap(target, halfExtents, last.onMesh);
        // A miss on a live mesh is kept too, but the 0 given for want of a query is not.
        last.valid = _query != nullptr;
        ++_stats.destinationSnaps;
    }
    // After a miss this is an older point or zero, so callers must test the returned ref first.
    onMesh = last.onMesh;
    return last.ref;
}

void NavigationWorld::ReportDestinationMiss(const NavAgent& agent, const glm::vec3& target) {
    ++_stats.destinationMisses;
    if (_destinationMissSaid) return;
    _destinationMissSaid = true;
    Log::Warning(LogTag::Navigation,
                 "'{}' SetDestination: ({:.2f}, {:.2f}, {:.2f}) is off the navmesh; destination unchanged (said once: "
                 "later misses of any agent are counted in the navigation stats)",
                 agent.sceneObject().Path(), target.x, target.y, target.z);
}

bool NavigationWorld::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask) {
    // Preset to "stopped at from", so each early return, with no mesh or no start polygon, reads
    // as blocked at distance zero.
    hit = NavMeshHit{from, glm::vec3(0.0f), 0.0f, true};
    if (!EnsureBuilt()) return true;
    dtQueryFilter maskFilter;
    const dtQueryFilter* filter = _filter.get();
    if (areaMask != NavMesh::AllAreas) {
        // The low 16 bits of the mask serve as polygon flags; a mask of 0 accepts no polygon, so
        // the ray counts as blocked.
        maskFilter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
        filter = &maskFilter;
    }
    dtPolyRef startRef = 0;
    float start[3];
    const float p[3] = {from.x, from.y, from.z};
    const float e[3] = {kRayStartHalfExtents.x, kRayStartHalfExtents.y, kRayStartHalfExtents.z};
    if (dtStatusFailed(_query->findNearestPoly(p, e, filter, &startRef, start)) || !startRef) return true;
    // The walk starts from the snapped point, so the distance is measured from there, not from the
    // caller's position.
    return Walk(startRef, glm::vec3(start[0], start[1], start[2]), to, *filter, hit);
}

bool NavigationWorld::RaycastFrom(std::uint64_t startRef, const glm::vec3& start, const glm::vec3& to,
                                  NavMeshHit& hit) {
    hit = NavMeshHit{start, glm::vec3(0.0f), 0.0f, true};
    if (!_query) return true;
    // startRef must come from the current mesh, since nothing here searches for it again.
    return Walk(startRef, start, to, *_filter, hit);
}

bool NavigationWorld::Walk(std::uint64_t startRef, const glm::vec3& start, const glm::vec3& to,
                           const dtQueryFilter& filter, NavMeshHit& hit) const {
    const float origin[3] = {start.x, start.y, start.z};
    const float end[3] = {to.x, to.y, to.z};
    // Zeroed so that Detour gets no path buffer and a path size of 0; only t and the normal are
    // wanted.
    dtRaycastHit result{};
    if (dtStatusFailed(_query->raycast(static_cast<dtPolyRef>(startRef), origin, end, &filter, 0, &result)))
        return true;
    // Detour leaves t at FLT_MAX when the ray reaches its end without meeting a wall.
    if (result.t == FLT_MAX) {
        hit.position = to;
        // Distance ignores height: from (0, 0, 0) to (3, 5, 4) it is 5.
        hit.distance = glm::length(glm::vec2(to.x - start.x, to.z - start.z));
        hit.hit = false;
        return false;
    }
    // t is the fraction travelled: with x going from 0 to 10 and t 0.25, the stop is at x 2.5.
    // Height is interpolated along the ray, not read from the mesh.
    hit.position = start + (to - start) * result.t;
    hit.normal = {result.hitNormal[0], result.hitNormal[1], result.hitNormal[2]};
    hit.distance = glm::length(glm::vec2(hit.position.x - start.x, hit.position.z - start.z));
    return true;
}

bool NavigationWorld::SamplePosition(const glm::vec3& position, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    // The negated test also refuses a NaN distance.
    if (!EnsureBuilt() || !(maxDistance > 0.0f)) return false;
    dtQueryFilter maskFilter;
    maskFilter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    dtPolyRef ref = 0;
    float nearest[3];
    const float p[3] = {position.x, position.y, position.z};
    const float e[3] = {maxDistance, maxDistance, maxDistance};
    if (dtStatusFailed(_query->findNearestPoly(p, e, &maskFilter, &ref, nearest)) || !ref) return false;
    const glm::vec3 point(nearest[0], nearest[1], nearest[2]);
    const float distance = glm::length(point - position);
    // The search volume is a box, whose corners lie beyond maxDistance. With 1 metre, a point 0.9
    // away on both x and z is inside the box but about 1.27 away, so it is refused.
    if (distance > maxDistance) return false;
    hit.position = point;
    hit.distance = distance;
    // Here true means a point was found, whereas in Raycast it means the way was blocked.
    hit.hit = true;
    return true;
}

void NavigationWorld::RunPhase(FramePhase phase) {
    // EnsureBuilt runs before the crowd test because a rebuild may be what creates the crowd.
    if (phase != FramePhase::Navigation || !EnsureBuilt() || !_crowd) return;
    const float dt = _runtime.time().deltaTime;
    // Every agent prepares before the one shared update and finishes after it. These loops walk
    // _agents directly, so no agent may be added or removed from inside a step.
    for (NavAgent* agent : _agents) agent->PrepareStep();
    // With no time passed the simulation is skipped, but agents still prepare and finish.
    if (dt > 0.0f) _crowd->update(dt, nullptr);
    for (NavAgent* agent : _agents) agent->FinishStep(dt);
}

}  // namespace engine
