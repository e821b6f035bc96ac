#pragma once
// ObjectsPool: ready-made, inactive copies of templates grouped by an integer pool id,
// handed out and taken back so that enemies and projectiles are reused, not destroyed
// (except spare copies when the system runs low on memory).
//
//   auto* wolf = ObjectsPool::Current()->SpawnObject<Enemy>(0, spawnPoint, {0, 0, 0});
//   if (wolf) wolf->Initialize(player);              // null: no pool for that id
//   ObjectsPool::Current()->ReturnToPool(&sceneObject());
//
// One pool serves a runtime: the first one created becomes Current() and moves its
// object (with every copy, handed out or not) into the persistent scene; a later one
// destroys its own object. Copies stay children of their id's container "<id> pool".
#include "base_module/pool/PoolObject.h"
#include "base_module/pool/PoolQueue.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace base_module {

class ObjectsPool : public engine::ComponentOf<ObjectsPool> {
public:
    /// One authored pool: `size` copies of `objectTemplate` (authored as "template")
    /// made at creation under the id `id`; more on demand.
    struct Pool {
        std::int32_t id = 0;
        std::shared_ptr<const engine::Template> objectTemplate;
        std::int32_t size = 0;
    };

    /// Authored; read once, at creation.
    std::vector<Pool> Pools;

    /// The runtime's pool: the first one created that still lives; null before that.
    static ObjectsPool* Current();

    /// Hands out an active copy of `objectId` at `position` (world units) turned by the
    /// Euler angles `rotation` (degrees), and returns its T; null when the id has no
    /// pool or the copy has no T. The copy is activated first, then placed.
    template <class T>
    T* SpawnObject(std::int32_t objectId, const glm::vec3& position, const glm::vec3& rotation) {
        engine::SceneObject* copy = TakeFromQueue(objectId);
        if (!copy) return nullptr;
        T* component = copy->GetComponent<T>();
        if (!component) return nullptr;
        copy->SetActive(true);
        Place(*copy, position, rotation);
        MarkHandedOut(*copy);
        return component;
    }
    /// The copy's object, placed first and activated after; null when the id has no
    /// pool or the copy no longer exists.
    engine::SceneObject* SpawnObject(std::int32_t objectId, const glm::vec3& position, const glm::vec3& rotation);
    /// Takes a handed-out copy back (inactive, under its container). Null is ignored;
    /// an object the pool did not hand out is refused with a warning.
    void ReturnToPool(engine::SceneObject* object);

    /// Copies of `objectId` waiting in the pool (tests and tools).
    std::size_t WaitingCount(std::int32_t objectId) const;
    /// The container of `objectId`'s copies; null when the id has no pool.
    engine::Transform* Container(std::int32_t objectId) const;

    /// Destroys waiting copies that were grown on demand, so that each id keeps no more
    /// than its authored `size` copies (waiting and handed out together) where it can.
    /// The runtime's low-memory notice calls it; later spawns grow again as needed.
    void DropSpareCopies();

    void OnCreate() override;

private:
    /// One more copy for `objectId`, queued at the back and returned; null when the id has no pool.
    engine::SceneObject* GrowPool(std::int32_t objectId);
    /// Steps shared by both spawns: the front copy of the queue (grown when empty),
    /// out of the queue; null when the id has no pool or the copy is gone.
    engine::SceneObject* TakeFromQueue(std::int32_t objectId);
    static void Place(engine::SceneObject& copy, const glm::vec3& position, const glm::vec3& rotation);
    static void MarkHandedOut(engine::SceneObject& copy);

    std::unordered_map<std::int32_t, PoolQueue<engine::Ref<engine::SceneObject>>> _poolsDictionary;
    std::unordered_map<std::int32_t, engine::Ref<engine::Transform>> _objectContainers;
};

}  // namespace base_module
