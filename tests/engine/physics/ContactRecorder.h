#pragma once
// ContactRecorder: a test component that writes down every contact begin and trigger
// enter its object receives, with what the callback said about the other side.
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

struct Received {
    bool trigger = false;
    std::string ownCollider;    // contacts only: the object of this side's collider
    std::string otherCollider;  // the object of the other side's collider
    std::string otherObject;    // contacts only
    bool otherHasBody = false;
    glm::vec3 impulse{0.0f};
};

class ContactRecorder : public ComponentOf<ContactRecorder> {
public:
    std::vector<Received> received;
    /// Runs after recording (to act like a game handler would).
    std::function<void(const Received&)> then;

    void OnContactBegin(const Contact& c) override {
        Record({false, c.collider->sceneObject().name(), c.otherCollider->sceneObject().name(), c.otherObject->name(),
                c.otherBody != nullptr, c.impulse});
    }
    void OnTriggerEnter(Collider& other) override {
        Record({true, "", other.sceneObject().name(), "", other.attachedBody() != nullptr, glm::vec3(0.0f)});
    }
    int Contacts() const { return Count(false); }
    int Triggers() const { return Count(true); }

private:
    void Record(const Received& r) {
        received.push_back(r);
        if (then) then(r);
    }
    int Count(bool trigger) const {
        int n = 0;
        for (const Received& r : received) n += r.trigger == trigger;
        return n;
    }
};

}  // namespace engine::testing
