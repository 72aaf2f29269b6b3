#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"

namespace scene {

// The sound manager with its nine sounds, each a child with its own source and generated clip.
void buildAudio(engine::World& world);

// Gives `go` an audio source set up as the sound manager's child `child` ("coin", "police", ...):
// its clip, volume and loop. Null, and nothing added, for a name that is not one of the nine.
engine::AudioSource* giveSound(engine::GameObject& go, std::string_view child);

// The game's generated clips: "music" (a seamless loop), "siren", "swipe", "coin", "impact",
// "pickup", "click", "revive", "fanfare".
const std::vector<std::string_view>& soundClipNames();
// A fresh clip of that name; null for a name the game has no sound for.
engine::AudioClipPtr makeSoundClip(std::string_view name, int sampleRate = engine::synth::kSampleRate);
// The shared clip of that name, made on first use (when the scene is built, at start-up) unless
// startMakingSoundClips made it already; null for an unknown name.
engine::AudioClipPtr soundClip(std::string_view name);
// Starts making every shared clip on threads of their own, so the game's process can open its
// window meanwhile; soundClip waits for the one it asks for.
void startMakingSoundClips();

}  // namespace scene
