/*
 * Keeps a playing flag, a paused flag and a cursor for each source, plus one shared list of
 * enabled sources that advanceAll() walks. The list holds plain pointers, so each OnEnable() needs
 * its OnDisable() before the source is destroyed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<AudioSource*>& sources() {
    static std::vector<AudioSource*> list;
    return list;
}
std::function<void(const AudioSource&)>& playListener() {
    static std::function<void(const AudioSource&)> listener;
    return listener;
}
}  // namespace

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    cursor_ = 0;
    if (playListener()) playListener()(*this);
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    cursor_ = 0;
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnEnable() { sources().push_back(this); }

void AudioSource::OnDisable() {
    auto& list = sources();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Stopping also rewinds, so a source enabled again stays silent until the next Play().
    Stop();
}

const std::vector<AudioSource*>& AudioSource::all() { return sources(); }

void AudioSource::advanceAll(double seconds) {
    for (AudioSource* s : sources()) {
        if (!s->isPlaying() || !s->clip) continue;
        const double length = s->clip->length();
        s->cursor_ += seconds * static_cast<double>(s->pitch);
        if (s->cursor_ >= length) {
            // One step may span several rounds: a cursor at 2.5 in a 1 s loop comes back to 0.5. A
            // clip of zero length would never leave the inner loop, so it ends instead.
            if (s->loop && length > 0) {
                while (s->cursor_ >= length) s->cursor_ -= length;
            } else {
                s->playing_ = false;
            }
        }
    }
}

void AudioSource::setPlayListener(std::function<void(const AudioSource&)> listener) {
    playListener() = std::move(listener);
}

}  // namespace engine
