#pragma once

namespace scene {

// Gives every class-wide field of the game its first value again, as a fresh start of the
// game would. Scene loads keep these fields; a new game process (or a test) starts clean.
void resetClassWide();

}  // namespace scene
