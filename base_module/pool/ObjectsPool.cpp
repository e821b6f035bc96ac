#include "base_module/pool/ObjectsPool.h"

#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace base_module {
namespace {

using engine::SceneObject;

// The instance lives with the runtime, so every test world starts without a pool.
using Slot = engine::InstanceSlot<ObjectsPool, engine::InstanceRule::FirstWins>;

}  // namespace

ObjectsPool* ObjectsPool::Current() { return Slot::Current(); }

void ObjectsPool::OnCreate() {
    // A pool that loses the claim leaves before it subscribes or makes any copies.
    if (!Slot::Claim(*this)) {
        engine::Destroy(sceneObject());
        return;
    }
    engine::KeepAcrossLoads(sceneObject());
    engine::Runtime::Current().onLowMemory.Subscribe(this, &ObjectsPool::DropSpareCopies);

    _poolsDictionary.clear();
    _objectContainers.clear();
    for (const Pool& record : Pools) {
        if (_poolsDictionary.contains(record.id))
            throw std::invalid_argument(
                fmt::format("pool id {} is listed twice in Pools; the pools after it are not set up", record.id));
        // The lookup inserts an empty queue. Even a pool of size 0 needs this entry, because
        // GrowPool and TakeFromQueue treat a missing key as an id that was never set up.
        _poolsDictionary[record.id];
        SceneObject& container = sceneObject().CreateChild(fmt::format("{} pool", record.id));
        _objectContainers[record.id] = &container.transform();
        for (std::int32_t i = 0; i < record.size; ++i) GrowPool(record.id);
    }
}

SceneObject* ObjectsPool::GrowPool(std::int32_t objectId) {
    const Pool* record = nullptr;
    for (const Pool& p : Pools)
        if (p.id == objectId) {
            record = &p;
            break;
        }
    auto queue = _poolsDictionary.find(objectId);
    if (queue == _poolsDictionary.end() || !record) {
        engine::Log::Error(engine::LogTag::Pool, "Problem with grow pool. Pool with type {} not inited", objectId);
        return nullptr;
    }
    if (!record->objectTemplate) {
        engine::Log::Error(engine::LogTag::Pool, "Problem with grow pool. Pool with type {} has no template", objectId);
        return nullptr;
    }
    SceneObject* copy = engine::Instantiate(*record->objectTemplate, sceneObject());
    if (!copy) return nullptr;  // the asset database has logged why
    copy->SetActive(false);
    auto& marker = copy->AddComponent<PoolObject>();
    marker.inPool = true;
    marker.poolId = objectId;
    copy->transform().SetParent(_objectContainers[objectId].Get(), true);
    queue->second.PushBack(copy);
    return copy;
}

SceneObject* ObjectsPool::TakeFromQueue(std::int32_t objectId) {
    auto queue = _poolsDictionary.find(objectId);
    if (queue == _poolsDictionary.end()) {
        engine::Log::Error(engine::LogTag::Pool, "Problem with spawn object. Pool with type {} not inited", objectId);
        return nullptr;
    }
    if (queue->second.Empty()) GrowPool(objectId);
    if (queue->second.Empty()) return nullptr;
    return queue->second.PopFront().Get();
}

void ObjectsPool::Place(SceneObject& copy, const glm::vec3& position, const glm::vec3& rotation) {
    copy.transform().SetPositionAndRotation(position, engine::Transform::QuatFromEuler(rotation));
}

void ObjectsPool::MarkHandedOut(SceneObject& copy) {
    if (auto* marker = copy.GetComponent<PoolObject>()) marker->inPool = false;
}

SceneObject* ObjectsPool::SpawnObject(std::int32_t objectId, const glm::vec3& position, const glm::vec3& rotation) {
    SceneObject* copy = TakeFromQueue(objectId);
    if (!copy) return nullptr;
    // Placing comes before activation, so whatever reacts to the activation finds the copy at its
    // new position.
    Place(*copy, position, rotation);
    copy->SetActive(true);
    MarkHandedOut(*copy);
    return copy;
}

void ObjectsPool::ReturnToPool(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    auto* marker = object->GetComponent<PoolObject>();
    if (!marker || marker->inPool) {
        engine::Log::Warning(engine::LogTag::Pool, "Can`t return non PoolObject to pool");
        return;
    }
    if (auto queue = _poolsDictionary.find(marker->poolId); queue != _poolsDictionary.end())
        queue->second.PushBack(object);
    if (auto container = _objectContainers.find(marker->poolId); container != _objectContainers.end())
        object->transform().SetParent(container->second.Get(), true);
    object->SetActive(false);
    marker->inPool = true;
}

void ObjectsPool::DropSpareCopies() {
    std::size_t dropped = 0;
    for (const Pool& record : Pools) {
        auto queue = _poolsDictionary.find(record.id);
        const engine::Transform* container = Container(record.id);
        if (queue == _poolsDictionary.end() || !container) continue;
        // Copies stay children of their container for life, handed out or waiting.
        const std::size_t copies = container->ChildCount();
        const std::size_t keep = std::size_t(std::max(record.size, 0));
        std::size_t spare = copies > keep ? std::min(copies - keep, queue->second.Size()) : 0;
        dropped += spare;
        for (; spare > 0; --spare)
            if (SceneObject* copy = queue->second.PopFront().Get()) engine::Destroy(*copy);
    }
    if (dropped > 0) engine::Log::Info(engine::LogTag::Pool, "low memory: {} spare copies dropped", dropped);
}

std::size_t ObjectsPool::WaitingCount(std::int32_t objectId) const {
    auto queue = _poolsDictionary.find(objectId);
    // An unknown id reads as 0, the same as a pool whose copies are all handed out.
    return queue == _poolsDictionary.end() ? 0 : queue->second.Size();
}

engine::Transform* ObjectsPool::Container(std::int32_t objectId) const {
    auto container = _objectContainers.find(objectId);
    return container == _objectContainers.end() ? nullptr : container->second.Get();
}

}  // namespace base_module
