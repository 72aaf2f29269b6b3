#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/SettingsStore.h"

namespace {

// A temporary store file for one benchmark, removed afterwards.
struct TempStore {
    TempStore() {
        char pattern[] = "/tmp/store-bench-XXXXXX";
        dir = mkdtemp(pattern);
        store.open(dir / "store.sqlite");
    }
    ~TempStore() {
        store.close();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    engine::SettingsStore store;
};

// What the game pays for every save-data change: one write followed by a durable flush.
void BM_SetIntAndSave(benchmark::State& state) {
    TempStore t;
    for (int i = 0; i < 20; ++i) t.store.SetInt("entry" + std::to_string(i), i);
    t.store.Save();
    int coin = 0;
    for (auto _ : state) {
        t.store.SetInt("coin", ++coin);
        t.store.Save();
    }
}
BENCHMARK(BM_SetIntAndSave)->Unit(benchmark::kMicrosecond);

// Reads happen many times a frame (the sound switch, the first-game marker).
void BM_GetInt(benchmark::State& state) {
    TempStore t;
    for (int i = 0; i < 20; ++i) t.store.SetInt("entry" + std::to_string(i), i);
    t.store.SetInt("setting", 1);
    t.store.Save();
    for (auto _ : state) benchmark::DoNotOptimize(t.store.GetInt("setting"));
}
BENCHMARK(BM_GetInt);

}  // namespace
