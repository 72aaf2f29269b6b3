#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "runner/pose/FigurePose.h"

// Moves a character figure's joints from the parameters of its animator, so the player sees
// what the runner does: idle, the running cycle, the lean of a lane change, the jump tuck, the
// roll, the stagger of a crash and the raised hands of a catch (on its feet, so the player
// still reads the figure), the board stance and the two flight poses. Joints ease towards each
// pose.
class CharacterPose : public engine::Component {
public:
    FigureJoints joints;  // set by the scene
    // What hangs from the figure that the game feels: the sneakers, whose soles bounce the runner
    // (set by the scene). A world that is never drawn turns the figure's body and legs only while
    // one of them is shown, and owes the figure its pose meanwhile.
    std::vector<engine::Ref<engine::GameObject>> felt;
    float strideRate = 11;  // running cycle, radians per second of engine time
    float ease = 14;        // how fast joints follow the pose, per second

    void Awake() override;
    void Update() override;

    using Pose = FigurePose;
    // The animator's parameters the pose follows, read once a frame.
    struct Cues {
        bool cash = false, die = false, bay = false, flylong = false, van = false, downhavevan = false, nam = false,
             jump = false, muvinftoright = false, muvingtolef = false, phaitruot = false, traitruot = false,
             play = false, rungiay = false, touchship = false;
    };
    static constexpr std::size_t kCueCount = 15;
    // The pose for those parameters at a point `phase` of the running cycle.
    static Pose poseFor(const Cues& cues, float phase);

    const Pose& current() const { return current_; }
    // Puts on the body and the legs the pose a world that is never drawn has owed them since it
    // last turned them, as it stands after the last frame: done before anything is put on the
    // feet or read from them.
    void placeOwed();

private:
    Cues read() const;
    bool feltShown() const;
    // The fraction of the way a joint eases in a frame of `dt` seconds.
    float easeStep(float dt);

    engine::Ref<engine::Animator> animator_;
    std::array<engine::Animator::Slot, kCueCount> slots_{};  // where the animator holds each cue
    Cues cues_;
    std::uint64_t cuesAt_ = 0;  // the animator's count of changes when the cues were read
    bool cuesRead_ = false;
    float easedDt_ = std::numeric_limits<float>::quiet_NaN(), easedRate_ = 0, easeStep_ = 0;
    Pose current_;
    float phase_ = 0;
    bool stopped_ = false;  // the last pose placed was a crash's or a catch's
    bool owed_ = false;     // `current_` is not yet on the body and the legs
};
