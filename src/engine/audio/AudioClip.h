#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Mono samples in [-1, 1]. A clip's length is known from the start, but its samples may be
// written only when something first needs them: a run without a sound device never pays for
// writing the game's generated sounds.
class AudioClip {
public:
    using Writer = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip `frames` long whose samples `write` makes on first use, once, on whichever thread
    // asks first (others asking meanwhile wait for it). What it writes is cut or padded with
    // silence to the promised length.
    AudioClip(std::string name, int sampleRate, std::size_t frames, Writer write);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return frames_; }
    double length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0; }
    const std::vector<float>& samples() const;

private:
    std::string name_;
    int sampleRate_;
    std::size_t frames_;
    mutable Writer write_;
    mutable std::once_flag written_;
    mutable std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
