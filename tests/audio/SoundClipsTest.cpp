/*
 * Tests the game's sound clips, which the program makes itself as sample data. makeSoundClip
 * builds a new clip on each call, while soundClip hands out one shared clip per name. The tests
 * check loudness, length, the music's loop point and repeatability, and that clips prepared on
 * other threads equal those made directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "scene/AudioScene.h"

namespace {


TEST(SoundClips, MakesEveryGameSoundAudibleAndWithinRange) {
    ASSERT_EQ(scene::soundClipNames().size(), 9u);
    for (std::string_view name : scene::soundClipNames()) {
        const engine::AudioClipPtr clip = scene::makeSoundClip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->sampleRate(), engine::synth::kSampleRate);
        EXPECT_GT(clip->length(), 0.03) << name;
        EXPECT_LT(clip->length(), 10.0) << name;
        float peak = 0;
        // Takes the largest level regardless of sign. The peak must lie above 0.5 and no higher
        // than 1.0.
        for (const engine::AudioClip::Sample s : clip->samples()) peak = std::max(peak, std::fabs(engine::AudioClip::levelOf(s)));
        EXPECT_GT(peak, 0.5f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        // One-shots fade out rather than stop with a click.
        if (name != "music") {
            EXPECT_LT(std::fabs(engine::AudioClip::levelOf(clip->samples().back())), 0.02f) << name;
        }
    }
}

TEST(SoundClips, MusicLoopJoinsWithoutAStep) {
    const auto music = scene::makeSoundClip("music");
    const auto& s = music->samples();
    // The jump across the loop point is no bigger than the steps inside the clip.
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // When the clip loops, the last sample is followed by the first. If the largest inner step
    // were 300, ends of 1000 and 1250 would pass with their jump of 250.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

TEST(SoundClips, IsRepeatableAndLeavesTheGamesRandomGeneratorAlone) {
    engine::Random::seed(7);
    const float expected = engine::Random::value();
    // Puts the generator back where it stood before the expected value was drawn. A clip that drew
    // even one number from it would shift the next value.
    engine::Random::seed(7);
    const auto first = scene::makeSoundClip("swipe");
    const auto second = scene::makeSoundClip("swipe");
    EXPECT_EQ(engine::Random::value(), expected);
    EXPECT_EQ(first->samples(), second->samples());
}

TEST(SoundClips, SharesOneClipPerNameAndKnowsNoOthers) {
    // Made ahead on threads of their own, as the game starts, the clips are the ones made in place.
    scene::startWritingSoundClips();
    for (std::string_view name : scene::soundClipNames())
        EXPECT_EQ(scene::soundClip(name)->samples(), scene::makeSoundClip(name)->samples()) << name;
    scene::startWritingSoundClips();
    // These compare pointers, not samples: the same name must give the very same clip.
    EXPECT_EQ(scene::soundClip("coin"), scene::soundClip("coin"));
    EXPECT_NE(scene::soundClip("coin"), scene::soundClip("click"));
    EXPECT_EQ(scene::soundClip("trumpet"), nullptr);
    // A sample rate of 0 gives no clip, just as an unknown name does.
    EXPECT_EQ(scene::makeSoundClip("coin", 0), nullptr);
    EXPECT_EQ(scene::makeSoundClip("coin", 22050)->sampleRate(), 22050);
}

}  // namespace
