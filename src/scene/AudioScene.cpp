#include "scene/AudioScene.h"

#include "audio/Soundmanager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/GameObject.h"

namespace scene {
namespace {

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

void buildAudio(engine::World&) {
    engine::GameObject* root = engine::GameObject::Create("Soundmanager");
    root->AddComponent<Soundmanager>();
    for (const Sound& sound : kSounds) {
        engine::GameObject* go = engine::GameObject::Create(sound.child, root);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->clip = engine::ClipSynth::clip(sound.clip);
        source->volume = sound.volume;
        // Only the music loops; it waits for the end of the loading screen.
        source->loop = go->name == "backgroud";
    }
}

}  // namespace scene
