/*
 * Scales the step by frame time, so the frame rate doesn't matter.
 */
#include "decor/quaydoituong.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void quaydoituong::Update() { transform().Rotate({0, kDegreesPerSecond * engine::Time::deltaTime, 0}); }
