#pragma once
// Probe: a component that writes every moment it receives into a shared journal, so a
// test can assert the order in which the runtime called them.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

using Journal = std::vector<std::string>;

class Probe : public ComponentOf<Probe> {
public:
    Journal* journal = nullptr;
    std::string label = "probe";
    std::function<void(Probe&)> onUpdate;

    void Note(const char* moment) {
        if (journal) journal->push_back(label + "." + moment);
    }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override {
        Note("OnUpdate");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

/// Adds a probe to a fresh detached object labelled `label`.
inline std::unique_ptr<SceneObject> ProbedObject(const std::string& label, Journal& journal, bool active = true) {
    auto object = std::make_unique<SceneObject>(label);
    object->SetActive(active);
    auto& probe = object->AddComponent<Probe>();
    probe.journal = &journal;
    probe.label = label;
    return object;
}

}  // namespace engine::testing
