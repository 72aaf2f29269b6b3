#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), frames_(samples.size()), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t frames, Writer write)
    : name_(std::move(name)), sampleRate_(sampleRate), frames_(frames), write_(std::move(write)) {}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(written_, [this] {
        if (!write_) return;
        samples_ = write_();
        samples_.resize(frames_, 0.0f);
        write_ = nullptr;
    });
    return samples_;
}

}  // namespace engine
