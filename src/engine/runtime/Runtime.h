#pragma once

namespace engine {

// Registers a class's reset of its class-wide fields to their first values; a class keeps one as
// a static member next to its ResetClassWide():
//     static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};
class RuntimeReset {
public:
    explicit RuntimeReset(void (*reset)());
};

// Every class-wide field of the game back to its first value and every instance handle cleared.
void resetClassWide();

// Everything a fresh process starts with: class-wide fields and instance handles, the clocks, the
// input, the log and analytics kept in memory, the advert network and the screen size. Run
// between two sessions in one process, and before each test that builds the game.
void resetRuntime();

}  // namespace engine
