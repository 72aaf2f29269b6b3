#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class AvatarIKGoal { LeftHand = 0, RightHand = 1 };

// Stores the named boolean parameters and the played state a model's pose reacts to;
// scene content turns them into motion.
class Animator final : public Component {
public:
    void SetBool(std::string_view name, bool value);
    // Makes the named parameters known, unset, so that setting them later finds them in place.
    void DeclareBools(std::initializer_list<std::string_view> names);
    bool GetBool(std::string_view name) const;
    // Where a named parameter is held, for a reader that asks for it every frame: reading a slot
    // is one load, reading a name walks the names. Finding a name the animator does not know yet
    // declares it, unset.
    struct Slot {
        std::uint32_t index;
    };
    Slot slotOf(std::string_view name);
    bool GetBool(Slot slot) const { return params_[slot.index].value; }
    // Counts the changes of a parameter's value, so a reader that follows many parameters every
    // frame reads them again only when one of them has changed.
    std::uint64_t changes() const { return changes_; }
    void Play(std::string_view state);
    const std::string& currentState() const { return state_; }
    // Engine time at which the current state began.
    double stateStartTime() const { return stateStart_; }

    bool applyRootMotion = false;
    float speed = 1;

    void SetIKPosition(AvatarIKGoal goal, const Vector3& position) { hands_[index(goal)].position = position; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { hands_[index(goal)].positionWeight = weight; }
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { hands_[index(goal)].rotation = rotation; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { hands_[index(goal)].rotationWeight = weight; }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return hands_[index(goal)].position; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return hands_[index(goal)].positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return hands_[index(goal)].rotationWeight; }

private:
    struct Param {
        std::string name;
        bool value;
    };
    struct HandPose {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    static std::size_t index(AvatarIKGoal g) { return static_cast<std::size_t>(g); }

    std::vector<Param> params_;
    std::uint64_t changes_ = 0;
    std::string state_;
    double stateStart_ = 0;
    std::array<HandPose, 2> hands_{};
};

}  // namespace engine
