#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

using engine::AudioClip;

// Levels become 16-bit samples rounded to the nearest step; what is beyond full scale (or no
// number at all) must not wrap round into a loud click of the other sign.
TEST(AudioClip, KeepsLevelsAsSixteenBitSamplesClampedToFullScale) {
    const struct {
        float level;
        AudioClip::Sample sample;
    } cases[] = {{0.0f, 0},         {1.0f, 32767},   {-1.0f, -32767}, {0.5f, 16384},
                 {1.5f, 32767},     {-7.0f, -32767}, {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 0}};
    std::vector<float> levels;
    for (const auto& c : cases) levels.push_back(c.level);
    const AudioClip clip("levels", 48000, levels);
    ASSERT_EQ(clip.frames(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(clip.samples()[i], cases[i].sample) << "level " << cases[i].level;
        if (std::isfinite(cases[i].level) && std::fabs(cases[i].level) <= 1) {
            EXPECT_NEAR(AudioClip::levelOf(clip.samples()[i]), cases[i].level, 0.5f / AudioClip::kFullScale);
        }
    }
}

}  // namespace
