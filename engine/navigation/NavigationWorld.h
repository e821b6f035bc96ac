#pragma once
// NavigationWorld: the runtime's navigation service. Makes the navmesh from the live
// NavMeshSource components when a scene loads or unloads (and, lazily, when a source
// comes or goes in between), from the scene's baked navmesh where that is current, and
// moves every NavAgent through one DetourCrowd in the navigation phase of the frame.
//
//   auto& nav = NavigationWorld::Of(runtime);
//   nav.SetBuildSettings({.agentRadius = 0.4f});   // before the level loads
//   NavMeshHit hit;
//   bool blocked = nav.Raycast(from, to, hit);     // game code uses NavMesh::Raycast
//
// Sources are static: moving one after the build changes nothing until the next build.
#include "engine/core/Event.h"
#include "engine/core/FrameHook.h"
#include "engine/navigation/BakedNavMesh.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

class NavAgent;
class NavMeshSource;

struct NavStats {
    int builds = 0;      ///< meshes built in memory
    int bakedLoads = 0;  ///< meshes taken from a baked file instead
    int polygons = 0;
    double lastBuildMilliseconds = 0.0;   ///< of the last mesh, built or loaded
    std::uint64_t pathRequests = 0;       ///< full path searches handed to the crowd
    std::uint64_t targetSlides = 0;       ///< destinations moved along the existing path instead
    std::uint64_t failedPaths = 0;        ///< searches that found no way at all
    std::uint64_t destinationSnaps = 0;   ///< mesh searches for destinations (shared ones once)
    std::uint64_t destinationMisses = 0;  ///< SetDestination calls that found no mesh point near
};

class NavigationWorld : public FrameHook {
public:
    explicit NavigationWorld(Runtime& runtime);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    /// The runtime's navigation world, made on first use.
    static NavigationWorld& Of(Runtime& runtime);
    /// The current runtime's navigation world, for a caller that holds no runtime; null without one.
    static NavigationWorld* Current();

    const NavBuildSettings& buildSettings() const { return _settings; }
    /// Takes effect at the next build (which it schedules).
    void SetBuildSettings(const NavBuildSettings& settings);
    /// Builds now if a source came or went since the last build; true when a mesh exists.
    bool EnsureBuilt();
    /// Makes the mesh from the live sources at once: from the baked file of a scene they
    /// belong to (scenes/<name>.navmesh) when it was baked from these very sources, else
    /// built in memory. False (with a log line) when none is walkable.
    bool Rebuild();
    /// What Rebuild would build from the live sources now, for the authoring step to
    /// store; fails when nothing can be built.
    Result<BakedNavMesh> Bake();
    /// Where the authoring step bakes a scene's navmesh, relative to the asset root.
    static std::string BakedNavMeshPath(const std::string& sceneName);
    /// Whether Rebuild reads baked files (on by default). The authoring step turns it off
    /// before loading the scene it bakes: the file it replaces is of no use to it, and a
    /// stale one would tell it to bake again.
    void SetReadsBakedMeshes(bool reads) { _readsBaked = reads; }
    bool HasMesh() const { return _mesh != nullptr; }
    /// The boxes the last mesh was made from.
    const NavGeometry& geometry() const { return _geometry; }

    bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask = NavMesh::AllAreas);
    bool SamplePosition(const glm::vec3& position, NavMeshHit& hit, float maxDistance,
                        int areaMask = NavMesh::AllAreas);
    const NavStats& stats() const { return _stats; }
    std::size_t AgentCount() const { return _agents.size(); }

    void RunPhase(FramePhase phase) override;

private:
    friend class NavAgent;
    friend class NavMeshSource;

    void AddSource(NavMeshSource& source);
    void RemoveSource(NavMeshSource& source);
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    /// Remakes the crowd (bigger, or on a new mesh); agents leave and rejoin.
    void RecreateCrowd();
    void DropMesh();
    /// Fills _geometry from the live sources; the names of the scenes they belong to.
    std::vector<const std::string*> GatherGeometry();
    struct BakedFile {
        std::string path;
        std::optional<BakedNavMesh> baked;  // nullopt: none, or unreadable (logged)
        bool staleReported = false;
    };
    /// The scene's baked file, read once per runtime (levels load again every match).
    BakedFile& BakedFileOf(const std::string& sceneName);
    /// A mesh from a baked file of one of these scenes that matches the gathered geometry.
    NavMeshPtr LoadBaked(const std::vector<const std::string*>& sceneNames);
    /// Nearest mesh point within `halfExtents` of `position`; 0 when none.
    std::uint64_t Snap(const glm::vec3& position, const glm::vec3& halfExtents, glm::vec3& onMesh) const;
    /// Raycast over every area from `start`, a point already on the mesh in polygon
    /// `startRef` (a crowd agent knows both), without searching the mesh for them. On the
    /// mesh as it is: the caller has made sure no rebuild is due (EnsureBuilt).
    bool RaycastFrom(std::uint64_t startRef, const glm::vec3& start, const glm::vec3& to, NavMeshHit& hit);
    /// Raycast's walk once its start is known: `hit` already says the walk stopped at `start`.
    bool Walk(std::uint64_t startRef, const glm::vec3& start, const glm::vec3& to, const dtQueryFilter& filter,
              NavMeshHit& hit) const;
    /// Counts a SetDestination that found no mesh point near `target`, and says the first
    /// one of this world: a chased target leaves the mesh again and again (a ball in the
    /// air, a sheep thrown out) for every agent chasing it, and a line each time would
    /// flood the log and allocate in the frame.
    void ReportDestinationMiss(const NavAgent& agent, const glm::vec3& target);
    /// Snap for destinations: many agents chase one target (the sheep, the ball), so the
    /// last answer is kept until the target moves or the mesh changes.
    std::uint64_t SnapDestination(const glm::vec3& target, const glm::vec3& halfExtents, glm::vec3& onMesh);

    Runtime& _runtime;
    ScopedFrameHook _hook;
    NavBuildSettings _settings;
    bool _dirty = false;
    std::vector<NavMeshSource*> _sources;
    std::vector<NavAgent*> _agents;
    NavGeometry _geometry;
    NavMeshPtr _mesh;
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const;
    };
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
    std::unique_ptr<dtQueryFilter> _filter;
    struct DestinationSnap {
        glm::vec3 target{0.0f}, halfExtents{0.0f}, onMesh{0.0f};
        std::uint64_t ref = 0;
        bool valid = false;  // false until a search on the current mesh
    };
    DestinationSnap _lastDestination;
    bool _destinationMissSaid = false;
    int _crowdCapacity = 0;
    float _crowdRadius = 0.0f;
    NavStats _stats;
    std::map<std::string, BakedFile> _bakedFiles;
    bool _readsBaked = true;
    EventToken _loadedToken = 0;
    EventToken _unloadedToken = 0;
};

}  // namespace engine
