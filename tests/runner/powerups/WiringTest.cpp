/*
 * Drives the power-ups through the game's own input, collisions and model instead of calling their
 * methods directly. A double tap has to reach the board, a wall has to cause the crash, and the
 * arms have to turn towards what they hold.
 */
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "runner/IKanimation.h"
#include "runner/powerups/PowerupFixture.h"

using engine::GameObject;

using PowerupWiringTest = PowerupFixture;

TEST_F(PowerupWiringTest, ADoubleTapRidesABoardFromTheStockWithItsBar) {
    inRun();
    save().savevan(2);
    // Each tap is held for one frame and followed by two, which keeps the pair close enough to
    // count as a double tap.
    for (int press = 0; press < 2; ++press) {
        engine::Input::pointerDown({640, 300});
        frames(1);
        engine::Input::pointerUp({640, 300});
        frames(2);
    }
    EXPECT_EQ(save().getvan(), 1);
    EXPECT_TRUE(Manageritem::van);
    EXPECT_TRUE(animator("van"));
    EXPECT_TRUE(visible(ui().panelslidervan));
}

TEST_F(PowerupWiringTest, ACrashTakesThePowerUpsLookAndTheReviveWindowTheirFlags) {
    inRun();
    take(&Makesupway::makeitemhutcoin);
    take(&Makesupway::makeitemnhay);
    GameObject* wall = GameObject::Create("barrier");
    // The tag marks the wall as deadly; it stands 4 units ahead, so the runner meets it within the
    // 120 frames allowed.
    wall->tag = "die";
    wall->transform().setPosition(position() + engine::Vector3(0, 0.5f, 4));
    wall->AddComponent<engine::BoxCollider>()->size = {2, 3, 0.5f};
    ASSERT_GT(framesUntil([] { return !Playermuving::isplay; }, 120), 0);
    EXPECT_FALSE(visible(runner().magnet));
    EXPECT_FALSE(visible(runner().giayleft));
    EXPECT_TRUE(Manageritem::hutcoin) << "the flags are the game flow's to clear";
    untilWindowOpen();
    EXPECT_FALSE(Manageritem::hutcoin);
    EXPECT_FALSE(Manageritem::giay);
    // The bars notice the cleared flags only at their next tick.
    engineSeconds(0.15);
    EXPECT_FALSE(visible(ui().panelsliderhut));
    EXPECT_FALSE(visible(ui().panelslidergiay));
}

TEST_F(PowerupWiringTest, TheRightHandHoldsTheMagnetAndBothReachOutInAShortFlight) {
    inRun();
    GameObject* model = runner().playermodol.get();
    ASSERT_TRUE(model);
    // Gives the cosine of the angle between the arm, which lies along its joint's negative y axis,
    // and the line to the target. 1 is dead on, 0.99 is about 8 degrees off and 0.9 about 26.
    auto pointsAt = [&](const char* arm, const engine::Ref<GameObject>& target) {
        engine::Transform& joint = model->FindChild(arm)->transform();
        const engine::Vector3 along = joint.rotation() * engine::Vector3(0, -1, 0);
        return glm::dot(glm::normalize(along), glm::normalize(target->transform().position() - joint.position()));
    };
    IKanimation* hands = IKanimation::IKMAGNET.get();
    ASSERT_TRUE(hands);
    EXPECT_LT(pointsAt("rig/torso/armR", hands->positionmangnetl), 0.9f) << "a running arm swings freely";
    take(&Makesupway::makeitemhutcoin);
    frames(2);
    EXPECT_GT(pointsAt("rig/torso/armR", hands->positionmangnetl), 0.99f);
    take(&Makesupway::makeitembay);
    frames(2);
    EXPECT_GT(pointsAt("rig/torso/armL", hands->positionLeftHand), 0.99f);
}
