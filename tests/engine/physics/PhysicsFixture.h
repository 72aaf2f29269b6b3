#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/WorldFixture.h"

// Writes down every contact and trigger callback its object receives, as "enter ground",
// "trigger exit coin" and so on, with the last contact's details.
class ContactLog : public engine::Component {
public:
    std::vector<std::string> events;
    engine::Collision last;
    engine::Collision entered;

    void OnCollisionEnter(const engine::Collision& c) override {
        note("enter", c);
        entered = c;
    }
    void OnCollisionStay(const engine::Collision& c) override { note("stay", c); }
    void OnCollisionExit(const engine::Collision& c) override { note("exit", c); }
    void OnTriggerEnter(engine::Collider& other) override { events.push_back("trigger enter " + other.gameObject().name); }
    void OnTriggerStay(engine::Collider& other) override { events.push_back("trigger stay " + other.gameObject().name); }
    void OnTriggerExit(engine::Collider& other) override { events.push_back("trigger exit " + other.gameObject().name); }

    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event ? 1 : 0;
        return n;
    }
    // The events with every run of identical ones folded into one.
    std::vector<std::string> folded() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }

private:
    void note(const char* what, const engine::Collision& c) {
        events.push_back(std::string(what) + " " + c.gameObject->name);
        last = c;
    }
};

// Moves its object along z at a steady speed by its transform each frame, as the runner does.
class ForwardMover : public engine::Component {
public:
    float speed = 0;
    void Update() override { transform().Translate({0, 0, speed * engine::Time::deltaTime}, engine::Space::World); }
};

class PhysicsFixture : public WorldFixture {
protected:
    // The runner's standing capsule rests this high above the ground it stands on.
    static constexpr float kStandingRest = 0.08f + 1.77f * 0.5f;

    engine::GameObject* box(const std::string& name, const engine::Vector3& center, const engine::Vector3& size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().setPosition(center);
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    // Ground whose top is at y = 0, spanning z from `z0` to `z0 + length`.
    engine::GameObject* ground(const std::string& name, float z0, float length) {
        return box(name, {0, -0.5f, z0 + length * 0.5f}, {8, 1, length});
    }
    // The runner: a velocity-driven body with the standing capsule.
    engine::GameObject* runner(const engine::Vector3& position) {
        engine::GameObject* go = engine::GameObject::Create("runner");
        go->transform().setPosition(position);
        capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->center = {0, -0.08f, 0};
        capsule->radius = 0.46f;
        capsule->height = 1.77f;
        body = go->AddComponent<engine::Rigidbody>();
        log = go->AddComponent<ContactLog>();
        return go;
    }

    engine::CapsuleCollider* capsule = nullptr;
    engine::Rigidbody* body = nullptr;
    ContactLog* log = nullptr;
};
