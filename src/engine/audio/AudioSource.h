#pragma once
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip. The main thread sets the state; the backend's mixer (or, headless, the
// frame loop) moves the play cursor on, pitch included.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    double time() const { return cursor_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Every source in the scene that is enabled, for the mixer.
    static const std::vector<AudioSource*>& all();
    // Moves every playing cursor on by `seconds` of real time and ends clips that ran out.
    static void advanceAll(double seconds);
    // Called for every Play() (the headless event stream lists sounds started).
    static void setPlayListener(std::function<void(const AudioSource&)> listener);

    // Mixer access: the cursor in seconds of the clip.
    void setCursor(double seconds) { cursor_ = seconds; }
    void finish() { playing_ = false; }

private:
    bool playing_ = false;
    bool paused_ = false;
    double cursor_ = 0;
};

}  // namespace engine
