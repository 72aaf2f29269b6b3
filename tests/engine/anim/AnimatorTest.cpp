#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

using namespace engine;

class AnimatorTest : public WorldFixture {};

// The runner declares its parameters again whenever its model is chosen anew, in the middle of
// a session: what was set before must stay as it was.
TEST_F(AnimatorTest, DeclaringParametersLeavesThoseAlreadySetAndReadsTheNewOnesUnset) {
    auto* animator = GameObject::Create("model")->AddComponent<Animator>();
    animator->SetBool("play", true);
    animator->DeclareBools({"play", "jump", "die"});
    EXPECT_TRUE(animator->GetBool("play"));
    EXPECT_FALSE(animator->GetBool("jump"));
    animator->SetBool("jump", true);
    animator->DeclareBools({"jump"});
    EXPECT_TRUE(animator->GetBool("jump"));
    EXPECT_FALSE(animator->GetBool("die"));
}

// A slot is found once and read every frame: it reads what is set by name afterwards, for a
// parameter known before and for one the slot itself declared.
TEST_F(AnimatorTest, ASlotReadsWhatIsSetByNameLater) {
    auto* animator = GameObject::Create("model")->AddComponent<Animator>();
    animator->DeclareBools({"play", "jump"});
    const Animator::Slot jump = animator->slotOf("jump");
    const Animator::Slot die = animator->slotOf("die");
    EXPECT_FALSE(animator->GetBool(die));
    EXPECT_FALSE(animator->GetBool("die"));
    animator->SetBool("die", true);
    animator->SetBool("van", true);
    animator->SetBool("jump", true);
    EXPECT_TRUE(animator->GetBool(die));
    EXPECT_TRUE(animator->GetBool(jump));
    EXPECT_FALSE(animator->GetBool(animator->slotOf("play")));
    EXPECT_TRUE(animator->GetBool(animator->slotOf("van")));
}
