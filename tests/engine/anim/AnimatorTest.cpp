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
