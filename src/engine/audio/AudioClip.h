#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Mono sound, kept as 16-bit samples (half the memory of floats, and as fine as any sound
// card plays), written from levels in [-1, 1]. A clip's length is known from the start, but its
// samples may be written only when something first needs them: a run without a sound device
// never pays for writing the game's generated sounds.
class AudioClip {
public:
    using Sample = std::int16_t;
    using Writer = std::function<std::vector<float>()>;
    static constexpr float kFullScale = 32767.0f;

    // The sample for a level, clamped to [-1, 1]; and the level of a sample.
    static Sample sampleOf(float level);
    static float levelOf(Sample sample) { return static_cast<float>(sample) / kFullScale; }

    AudioClip(std::string name, int sampleRate, const std::vector<float>& levels);
    // A clip `frames` long whose samples `write` makes on first use, once, on whichever thread
    // asks first (others asking meanwhile wait for it). What it writes is cut or padded with
    // silence to the promised length.
    AudioClip(std::string name, int sampleRate, std::size_t frames, Writer write);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return frames_; }
    double length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0; }
    const std::vector<Sample>& samples() const;

private:
    std::string name_;
    int sampleRate_;
    std::size_t frames_;
    mutable Writer write_;
    mutable std::once_flag written_;
    mutable std::vector<Sample> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
