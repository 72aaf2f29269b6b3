#include <benchmark/benchmark.h>
#include <sqlite3.h>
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

// What the game pays for every save-data change: one write followed by a durable flush, through
// the store's write-ahead log (one sync a commit).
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

// The same commit as the store made it before it kept a write-ahead log: a rollback journal
// created, synced and deleted by every commit, with a full sync (the comparison for the above).
void BM_SetIntAndSaveRollbackJournal(benchmark::State& state) {
    TempStore t;
    for (int i = 0; i < 20; ++i) t.store.SetInt("entry" + std::to_string(i), i);
    t.store.close();
    sqlite3* db = nullptr;
    sqlite3_open_v2((t.dir / "store.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings_entries(key, value) VALUES('coin', ?1) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    int coin = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int(upsert, 1, ++coin);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_SetIntAndSaveRollbackJournal)->Unit(benchmark::kMicrosecond);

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
