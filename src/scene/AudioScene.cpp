#include "scene/AudioScene.h"

#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>

#include "audio/Soundmanager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/GameObject.h"

namespace scene {
namespace {

using engine::synth::Hiss;
using engine::synth::midi;
using engine::synth::Noise;
using engine::synth::Score;
using engine::synth::Tone;
using engine::synth::Wave;

// The chaser's two-tone siren.
void siren(Score& s) {
    for (int i = 0; i < 6; ++i)
        s.add(Tone{.start = i * 0.3, .length = 0.28, .freq = i % 2 ? 770.0 : 960.0, .wave = Wave::Triangle, .gain = 0.8,
                   .attack = 0.02, .release = 0.03, .vibratoHz = 7, .vibratoDepth = 0.01});
}

// Air rushing past on a lane change or a jump.
void swipe(Score& s) {
    Noise noise(7);
    s.add(Hiss{.length = 0.24, .gain = 1, .attack = 0.09, .decay = 0.06, .low = 300, .high = 900, .highEnd = 5000}, noise);
}

// Two quick rising notes per coin; the pickup raises the pitch coin after coin. A coin's ring is
// gone 0.3 s of game time after the pickup (0.26 s at the top speed), so even at the bottom of
// the pitch ladder, played slower, the clip has ended by then.
void coin(Score& s) {
    s.add(Tone{.length = 0.045, .freq = midi(83), .wave = Wave::Soft, .gain = 0.6, .release = 0.005});
    s.add(Tone{.start = 0.045, .length = 0.12, .freq = midi(88), .wave = Wave::Soft, .gain = 0.6, .decay = 0.06, .release = 0.02});
}

// A heavy thump when the camera shakes.
void impact(Score& s) {
    Noise noise(11);
    s.add(Tone{.length = 0.4, .freq = 120, .freqEnd = 38, .gain = 1, .attack = 0.002, .decay = 0.14, .release = 0.05});
    s.add(Hiss{.length = 0.2, .gain = 0.8, .decay = 0.04, .high = 1400}, noise);
}

// A bright rising arpeggio with bell partials for a power-up.
void pickup(Score& s) {
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        const double start = i * 0.06;
        s.add(Tone{.start = start, .length = 0.5, .freq = midi(notes[i]), .gain = 0.5, .decay = 0.2, .release = 0.1});
        s.add(Tone{.start = start, .length = 0.3, .freq = midi(notes[i]) * 2.76, .gain = 0.12, .decay = 0.08, .release = 0.05});
    }
}

// A short tick for interface buttons.
void click(Score& s) {
    Noise noise(3);
    s.add(Tone{.length = 0.04, .freq = 2100, .freqEnd = 1500, .gain = 0.8, .attack = 0.001, .decay = 0.01, .release = 0.01});
    s.add(Hiss{.length = 0.01, .gain = 0.3, .attack = 0.0005, .decay = 0.004, .low = 2000, .high = 9000}, noise);
}

// A sweep upwards with a sparkle: the runner is back on its feet.
void revive(Score& s) {
    s.add(Tone{.length = 0.6, .freq = 330, .freqEnd = 1320, .wave = Wave::Triangle, .gain = 0.6, .attack = 0.03, .release = 0.1,
               .vibratoHz = 6, .vibratoDepth = 0.02});
    s.add(Tone{.start = 0.55, .length = 0.4, .freq = midi(88), .gain = 0.4, .decay = 0.15, .release = 0.2});
    s.add(Tone{.start = 0.65, .length = 0.4, .freq = midi(95), .gain = 0.35, .decay = 0.15, .release = 0.2});
}

// A short brass-like flourish for a new best score.
void fanfare(Score& s) {
    const int lead[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i)
        s.add(Tone{.start = i * 0.15, .length = 0.13, .freq = midi(lead[i]), .wave = Wave::Soft, .gain = 0.5, .attack = 0.01,
                   .release = 0.03});
    s.add(Tone{.start = 0.45, .length = 0.35, .freq = midi(79), .wave = Wave::Soft, .gain = 0.5, .attack = 0.01, .release = 0.05,
               .vibratoHz = 5, .vibratoDepth = 0.006});
    for (int note : {72, 76, 79, 84})
        s.add(Tone{.start = 0.85, .length = 0.9, .freq = midi(note), .wave = Wave::Soft, .gain = 0.3, .attack = 0.02, .decay = 0.8,
                   .release = 0.4, .vibratoHz = 5, .vibratoDepth = 0.005});
}

// Four bars at 120 beats a minute over A minor, F, C and G: kick, snare, hats, bass, an
// arpeggio and a soft pad. Tails wrap round, so the loop point is seamless.
constexpr double kMusicBeat = 0.5;

void music(Score& s) {
    constexpr double beat = kMusicBeat;
    Noise noise(5);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    const int roots[4] = {45, 41, 48, 43};
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            const double t = barStart + b * beat;
            s.add(Tone{.start = t, .length = 0.2, .freq = 150, .freqEnd = 45, .gain = 0.9, .attack = 0.001, .decay = 0.09, .release = 0.02});
            if (b % 2 == 1) {
                s.add(Hiss{.start = t, .length = 0.16, .gain = 0.5, .decay = 0.05, .low = 900, .high = 6000}, noise);
                s.add(Tone{.start = t, .length = 0.08, .freq = 190, .gain = 0.3, .decay = 0.04, .release = 0.02});
            }
        }
        for (int e = 0; e < 8; ++e) {
            const double t = barStart + e * beat / 2;
            s.add(Hiss{.start = t + beat / 4, .length = 0.04, .gain = 0.18, .decay = 0.015, .low = 7000, .high = 16000}, noise);
            s.add(Tone{.start = t, .length = 0.2, .freq = midi(roots[bar] + (e % 4 == 3 ? 12 : 0)), .wave = Wave::Saw, .gain = 0.3,
                       .decay = 0.18, .release = 0.03});
        }
        for (int i = 0; i < 16; ++i) {
            const int note = chords[bar][i % 3] + 12 + (i % 6 >= 3 ? 12 : 0);
            s.add(Tone{.start = barStart + i * beat / 4, .length = 0.1, .freq = midi(note), .wave = Wave::Soft, .gain = 0.1,
                       .decay = 0.07, .release = 0.04});
        }
        for (int note : chords[bar])
            s.add(Tone{.start = barStart, .length = 4 * beat - 0.3, .freq = midi(note), .wave = Wave::Triangle, .gain = 0.09,
                       .attack = 0.3, .release = 0.4});
    }
}

// How each clip is written: its length, whether its tails wrap round to its start, its notes, and
// the level its loudest sample is brought to.
struct Recipe {
    double seconds;
    bool loops;
    void (*compose)(Score&);
    double peak;
};

const std::map<std::string_view, Recipe>& recipes() {
    static const std::map<std::string_view, Recipe> table{
        {"music", {16 * kMusicBeat, true, music, 0.7}}, {"siren", {1.9, false, siren, 0.8}},
        {"swipe", {0.3, false, swipe, 0.7}},            {"coin", {0.19, false, coin, 0.7}},
        {"impact", {0.5, false, impact, 0.95}},         {"pickup", {0.9, false, pickup, 0.75}},
        {"click", {0.06, false, click, 0.6}},           {"revive", {1.2, false, revive, 0.75}},
        {"fanfare", {2.2, false, fanfare, 0.8}},
    };
    return table;
}

struct Sound {
    const char* child;  // the name the sound manager looks for
    const char* clip;   // the generated clip
    float volume;
};

// The music sits under the effects; the siren and fanfare are meant to be heard over it.
constexpr Sound kSounds[] = {
    {"backgroud", "music", 0.45f}, {"police", "siren", 0.7f},      {"slide", "swipe", 0.6f},
    {"coin", "coin", 0.6f},        {"rung", "impact", 0.8f},       {"Getitem", "pickup", 0.8f},
    {"Uiclick", "click", 0.7f},    {"PlayAgian", "revive", 0.9f},  {"newhighscore", "fanfare", 0.9f},
};

}  // namespace

const std::vector<std::string_view>& soundClipNames() {
    static const std::vector<std::string_view> list = [] {
        std::vector<std::string_view> out;
        for (const auto& [name, recipe] : recipes()) out.push_back(name);
        return out;
    }();
    return list;
}

engine::AudioClipPtr makeSoundClip(std::string_view name, int sampleRate) {
    const auto found = recipes().find(name);
    if (found == recipes().end() || sampleRate <= 0) return nullptr;
    const Recipe recipe = found->second;
    return std::make_shared<engine::AudioClip>(std::string(name), sampleRate, Score::frames(sampleRate, recipe.seconds),
                                               [recipe, sampleRate] {
                                                   Score score(sampleRate, recipe.seconds, recipe.loops);
                                                   recipe.compose(score);
                                                   score.normalize(recipe.peak);
                                                   return std::move(score).take();
                                               });
}

namespace {

// The shared clips, one per name for the whole process.
struct SharedClips {
    std::mutex lock;
    std::map<std::string, engine::AudioClipPtr, std::less<>> made;
    std::vector<std::future<void>> writing;

    engine::AudioClipPtr clip(std::string_view name) {
        const std::lock_guard<std::mutex> held(lock);
        if (const auto found = made.find(name); found != made.end()) return found->second;
        engine::AudioClipPtr clip = makeSoundClip(name);
        made.emplace(std::string(name), clip);
        return clip;
    }
};

SharedClips& sharedClips() {
    static SharedClips clips;
    return clips;
}

}  // namespace

void startWritingSoundClips() {
    SharedClips& shared = sharedClips();
    for (std::string_view name : soundClipNames()) {
        engine::AudioClipPtr clip = shared.clip(name);
        const std::lock_guard<std::mutex> held(shared.lock);
        shared.writing.push_back(std::async(std::launch::async, [clip] { clip->samples(); }));
    }
}

engine::AudioClipPtr soundClip(std::string_view name) {
    if (!recipes().contains(name)) return nullptr;
    return sharedClips().clip(name);
}

engine::AudioSource* giveSound(engine::GameObject& go, std::string_view child) {
    for (const Sound& sound : kSounds) {
        if (sound.child != child) continue;
        auto* source = go.AddComponent<engine::AudioSource>();
        source->clip = soundClip(sound.clip);
        source->volume = sound.volume;
        // Only the music loops; it waits for the end of the loading screen.
        source->loop = child == "backgroud";
        return source;
    }
    return nullptr;
}

void buildAudio(engine::World&) {
    engine::GameObject* root = engine::GameObject::Create("Soundmanager");
    root->AddComponent<Soundmanager>();
    for (const Sound& sound : kSounds) giveSound(*engine::GameObject::Create(sound.child, root), sound.child);
}

}  // namespace scene
