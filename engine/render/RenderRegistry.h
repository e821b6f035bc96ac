#pragma once
// RenderRegistry: the enabled cameras, mesh renderers and blob shadows of the loaded
// scenes. They join when enabled and leave when disabled, so drawing a frame walks these
// lists instead of every scene tree.
//
//   auto& drawn = RenderRegistry::Of(runtime);
//   drawn.meshRenderers.ForEach([](MeshRenderer& r) { ... });
// Lists keep the order things were enabled in.
#include "engine/core/DeferredList.h"

namespace engine {

class BlobShadow;
class Camera;
class MeshRenderer;
class Runtime;

struct RenderRegistry {
    RenderRegistry() = default;
    explicit RenderRegistry(Runtime&) {}
    RenderRegistry(const RenderRegistry&) = delete;
    RenderRegistry& operator=(const RenderRegistry&) = delete;

    /// The runtime's registry, made on first use.
    static RenderRegistry& Of(Runtime& runtime);
    /// The current runtime's registry, for a caller that holds no runtime; null without one.
    static RenderRegistry* Current();

    DeferredList<Camera*> cameras{8};
    DeferredList<MeshRenderer*> meshRenderers{512};
    DeferredList<BlobShadow*> blobShadows{64};
};

/// A component's place in one list of the current runtime's registry, held while it is
/// enabled:
///
///   void OnEnable() override { _drawn.Join(*this, &RenderRegistry::cameras); }
///   void OnDisable() override { _drawn.Leave(*this); }
template <class T>
class RenderRegistration {
public:
    void Join(T& item, DeferredList<T*> RenderRegistry::*list) {
        _list = &(RenderRegistry::Current()->*list);
        _list->Add(&item);
    }
    void Leave(T& item) {
        if (_list) _list->Remove(&item);
        _list = nullptr;
    }

private:
    DeferredList<T*>* _list = nullptr;
};

}  // namespace engine
