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
// A fresh clip of that name, whose samples are written when they are first asked for; null for a
// name the game has no sound for.
engine::AudioClipPtr makeSoundClip(std::string_view name, int sampleRate = engine::synth::kSampleRate);
// The shared clip of that name, one for the whole process; null for an unknown name.
engine::AudioClipPtr soundClip(std::string_view name);
// Starts writing every shared clip's samples on threads of their own, so a game that will play
// them has them ready by the time the loading screen ends, without waiting for them to open its
// window or build its scene. A run without sound never calls it and never writes them.
void startWritingSoundClips();

}  // namespace scene
