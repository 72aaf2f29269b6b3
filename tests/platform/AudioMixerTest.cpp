/*
 * Feeds known sine tones through the AudioMixer and measures the output by frequency and by
 * playback position. Tests set the state of AudioSource objects, sync() passes it to the mixer,
 * mix() fills a buffer, and another sync() brings the new positions back to the sources. The clip
 * rate differs from the output rate, so the mixer has to resample even at pitch 1. No audio device
 * is needed, because time advances only by the number of frames asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/AudioMixer.h"

namespace {

constexpr int kClipRate = 44100;
constexpr int kOutputRate = 48000;
constexpr double kPi = 3.141592653589793;

// A second of a 440 Hz sine.
engine::AudioClipPtr tone() {
    std::vector<float> samples(kClipRate);
    for (int i = 0; i < kClipRate; ++i) samples[static_cast<std::size_t>(i)] = 0.4f * static_cast<float>(std::sin(2 * kPi * 440 * i / kClipRate));
    return std::make_shared<engine::AudioClip>("tone", kClipRate, std::move(samples));
}

// Strength of one frequency in a mono buffer (Goertzel), normalised so a sine of amplitude a
// reads about a/2.
double strength(const std::vector<float>& samples, double hz) {
    const double w = 2 * kPi * hz / kOutputRate;
    double s1 = 0, s2 = 0;
    for (float x : samples) {
        const double s0 = x + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
    return std::sqrt(power) / static_cast<double>(samples.size());
}

// Two sources on one clip, the second an octave up; the mixer driven by hand at 48 kHz mono
// in tenths of a second, with a sync between blocks as the frame loop makes it.
class MixerTest : public ::testing::Test {
protected:
    MixerTest() {
        mixer.setOutputRate(kOutputRate);
        low = source("low", 1);
        high = source("high", 2);
    }

    engine::AudioSource* source(const char* name, float pitch) {
        auto* s = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        s->clip = clip;
        s->pitch = pitch;
        return s;
    }
    // The first sync makes Play, Pause or Stop calls take effect in this block; the second updates
    // time() and isPlaying() for the checks that follow. Each block moves a source on by 0.1 s
    // times its pitch.
    std::vector<float> block() {
        mixer.sync();
        std::vector<float> out(kOutputRate / 10);
        mixer.mix(out.data(), static_cast<int>(out.size()), 1);
        mixer.sync();
        return out;
    }

    // Members are built in this order before the constructor body runs, so the world and clip
    // exist when source() is called there. The mixer is destroyed before the world.
    engine::World world;
    engine::AudioClipPtr clip = tone();
    platform::AudioMixer mixer;
    engine::AudioSource* low = nullptr;
    engine::AudioSource* high = nullptr;
};

TEST_F(MixerTest, MixesTwoSourcesAtTheirPitchesAndAdvancesTheirCursors) {
    low->Play();
    high->Play();
    const std::vector<float> out = block();
    EXPECT_GT(strength(out, 440), 0.15);
    EXPECT_GT(strength(out, 880), 0.15);
    // 660 Hz lies between the two tones, so a reading there would mean a wrong pitch or
    // distortion.
    EXPECT_LT(strength(out, 660), 0.02);
    EXPECT_NEAR(low->time(), 0.1, 1e-6);
    EXPECT_NEAR(high->time(), 0.2, 1e-6);
}

TEST_F(MixerTest, PausedSourceFallsSilentAndResumesWhereItStopped) {
    low->Play();
    high->Play();
    block();
    low->Pause();
    const std::vector<float> paused = block();
    EXPECT_LT(strength(paused, 440), 0.01);
    EXPECT_GT(strength(paused, 880), 0.15);
    // The pause holds the position at the end of the first block, and the block after UnPause
    // carries on from there to 0.2.
    EXPECT_NEAR(low->time(), 0.1, 1e-6);
    EXPECT_TRUE(low->isPaused());

    low->UnPause();
    const std::vector<float> resumed = block();
    EXPECT_GT(strength(resumed, 440), 0.15);
    EXPECT_NEAR(low->time(), 0.2, 1e-6);
}

TEST_F(MixerTest, OneShotEndsAndALoopWrapsRound) {
    low->loop = true;
    low->Play();
    high->Play();
    // Six blocks take the octave-up source 1.2 s into a clip of 1 s, past its end, while the
    // looping one reaches 0.6 s.
    for (int i = 0; i < 6; ++i) block();
    // The octave-up source ran through its second in half a second.
    EXPECT_FALSE(high->isPlaying());
    EXPECT_TRUE(low->isPlaying());
    for (int i = 0; i < 5; ++i) block();
    EXPECT_TRUE(low->isPlaying());
    EXPECT_NEAR(low->time(), 0.1, 1e-6) << "1.1 s into a looping 1 s clip";
}

TEST_F(MixerTest, PlayBetweenSyncsRestartsInsteadOfTakingTheMixersProgress) {
    high->Play();
    block();
    std::vector<float> out(kOutputRate / 10);
    // Without a sync the mixer has moved on to 0.4 s while the source still shows 0.2 s.
    mixer.mix(out.data(), static_cast<int>(out.size()), 1);
    // The game plays it again, still sounding, in the frame the mixer moved it on.
    high->Play();
    mixer.sync();
    // The restart wins over the mixer's pending progress: the position is 0, not 0.4, and the next
    // block counts from there.
    EXPECT_EQ(high->time(), 0.0);
    mixer.mix(out.data(), static_cast<int>(out.size()), 1);
    mixer.sync();
    EXPECT_NEAR(high->time(), 0.2, 1e-6);
}

TEST_F(MixerTest, StereoCarriesTheSameSignalOnBothChannelsAndLoudMixesStayInRange) {
    for (int i = 0; i < 8; ++i) source("crowd", 1)->Play();
    mixer.sync();
    std::vector<float> out(2 * 4800);
    // The second argument counts frames, not floats: 4800 frames of two interleaved channels fill
    // the 9600 floats.
    mixer.mix(out.data(), 4800, 2);
    float loudest = 0;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        ASSERT_EQ(out[i], out[i + 1]);
        loudest = std::max(loudest, std::fabs(out[i]));
    }
    EXPECT_LE(loudest, 1.0f);
    // The eight sources run in step, so their plain sum would peak near 8 * 0.4 = 3.2. The mixer
    // has to bring that within 1 without making it quiet.
    EXPECT_GT(loudest, 0.8f) << "eight sines of 0.4 are loud, only limited";
}

TEST_F(MixerTest, MutedAndStoppedSourcesAreSilent) {
    low->mute = true;
    low->Play();
    high->Play();
    // Play and Stop both happen before the first sync, so the source must not sound at all in the
    // block.
    high->Stop();
    const std::vector<float> out = block();
    EXPECT_LT(strength(out, 440), 0.001);
    EXPECT_LT(strength(out, 880), 0.001);
    EXPECT_NEAR(low->time(), 0.1, 1e-6) << "a muted source still plays on";
}

}  // namespace
