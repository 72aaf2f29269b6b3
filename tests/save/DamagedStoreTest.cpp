// What a player keeps, and what they are told, when the save file is damaged or cannot be
// written: every good entry survives, a bad one alone goes back to its first value, and while the
// file cannot take the progress a line on screen says so until everything is written.
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "support/CaseName.h"
#include "ui/FlowFixture.h"

namespace {

namespace fs = std::filesystem;
using support::PrintTo;

class DamagedStore;

struct Damage {
    const char* name;
    bool smallDisk;                                 // the data folder is a small disk of its own
    std::function<void(DamagedStore&)> before;      // done to the file before the game starts
    std::function<void(DamagedStore&)> during;      // done once the game is on its menu
    std::function<void(DamagedStore&)> mend;        // the fault goes away
    bool told;                                      // the player is told progress is not saved
    const char* logged;                             // what the log says
    std::map<std::string, engine::EntryValue> kept;  // in the game, then in the file
};

class DamagedStore : public FlowFixture, public ::testing::WithParamInterface<Damage> {
public:
    using FlowFixture::storePath;

    ~DamagedStore() override {
        if (other_) {
            sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other_);
        }
        if (mounted_) umount2(dataDir.c_str(), MNT_DETACH);
    }

    // Mounts a tmpfs of `bytes` over the data folder, in a mount namespace of this process only.
    std::string mountSmallDisk(std::size_t bytes) {
        if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("private mounts: ") + std::strerror(errno);
        const std::string size = "size=" + std::to_string(bytes);
        if (mount("tmpfs", dataDir.c_str(), "tmpfs", 0, size.c_str()) != 0)
            return std::string("mount: ") + std::strerror(errno);
        mounted_ = true;
        return {};
    }
    void remount(bool readOnly) {
        ASSERT_EQ(mount(nullptr, dataDir.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr), 0)
            << std::strerror(errno);
    }
    // Another program's connection, for raw SQL on the file or holding its write lock.
    void sql(const char* text) {
        if (!other_) {
            ASSERT_EQ(sqlite3_open(storePath().c_str(), &other_), SQLITE_OK);
        }
        ASSERT_EQ(sqlite3_exec(other_, text, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other_);
    }
    void releaseOther() {
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
        other_ = nullptr;
    }
    fs::path filler() const { return dataDir / "filler"; }
    void fillDisk() {
        std::ofstream out(filler(), std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
        }
    }
    bool noticeShown() {
        engine::GameObject* notice = world->find("savenotice");
        return notice && notice->activeInHierarchy();
    }

private:
    sqlite3* other_ = nullptr;
    bool mounted_ = false;
};

std::map<std::string, engine::EntryValue> held(engine::SettingsStore& store,
                                                 const std::map<std::string, engine::EntryValue>& keys) {
    std::map<std::string, engine::EntryValue> found;
    for (const auto& [key, value] : keys) {
        if (store.isInt(key)) found[key] = store.GetInt(key);
        if (store.isText(key)) found[key] = store.GetString(key);
    }
    return found;
}

TEST_P(DamagedStore, KeepsWhatItCanAndSaysWhatItCannot) {
    const Damage& d = GetParam();
    // The game's own store lets go of the file while it is prepared.
    engine::InstallStore(std::make_unique<engine::SettingsStore>());
    if (d.smallDisk) {
        const std::string why = mountSmallDisk(256 * 1024);
        if (!why.empty()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << why << ")";
    }
    {
        engine::SettingsStore progress;
        progress.open(storePath());
        progress.SetInt("coin", 900);
        progress.SetInt("key", 3);
        progress.SetInt("nvgau", 1);
        progress.SetString("nowcharacter", "nvgau");
    }
    if (d.before) d.before(*this);
    engine::Log::clear();
    openStore();
    toMenu();
    if (d.during) d.during(*this);
    save().savecoin(100);
    frames(90);
    EXPECT_EQ(noticeShown(), d.told);
    EXPECT_EQ(held(engine::Store(), d.kept), d.kept);
    EXPECT_TRUE(engine::Log::contains(d.logged)) << d.logged;

    if (d.mend) d.mend(*this);
    frames(90);
    EXPECT_FALSE(noticeShown());
    EXPECT_FALSE(engine::Store().unsaved());
    engine::InstallStore(std::make_unique<engine::SettingsStore>());
    engine::SettingsStore file;
    file.open(storePath());
    EXPECT_EQ(held(file, d.kept), d.kept) << "everything reached the file";
}

using Kept = std::map<std::string, engine::EntryValue>;
const Kept kAllProgress{{"coin", 1000}, {"key", 3}, {"nowcharacter", std::string("nvgau")}};

INSTANTIATE_TEST_SUITE_P(
    Store, DamagedStore,
    ::testing::Values(
        Damage{"RealNumberInOneEntry",
               false,
               [](DamagedStore& t) {
                   t.sql("PRAGMA ignore_check_constraints = 1; UPDATE settings_entries SET value = 2.5 WHERE key = 'key'");
                   t.releaseOther();
               },
               nullptr,
               nullptr,
               false,
               "entry \"key\" held a real number, neither an integer nor a text; reset it (the original is kept in",
               {{"coin", 1000}, {"key", 0}, {"nowcharacter", std::string("nvgau")}}},
        Damage{"BlobInOneEntry",
               false,
               [](DamagedStore& t) {
                   t.sql("PRAGMA ignore_check_constraints = 1; "
                         "UPDATE settings_entries SET value = x'00ff' WHERE key = 'nowcharacter'");
                   t.releaseOther();
               },
               nullptr,
               nullptr,
               false,
               "entry \"nowcharacter\" held a blob",
               {{"coin", 1000}, {"key", 3}, {"nowcharacter", std::string("nvgirl")}}},
        Damage{"ZeroLengthFile",
               false,
               [](DamagedStore& t) { fs::resize_file(t.storePath(), 0); },
               nullptr,
               nullptr,
               false,
               "is empty (0 bytes)",
               {{"coin", 100}, {"key", 0}, {"nowcharacter", std::string("nvgirl")}}},
        Damage{"LockedByAnotherProgram",
               false,
               nullptr,
               [](DamagedStore& t) { t.sql("BEGIN IMMEDIATE; UPDATE settings_entries SET value = value WHERE 0"); },
               [](DamagedStore& t) { t.releaseOther(); },
               true,
               "(database is locked); will keep trying",
               kAllProgress},
        Damage{"ReadOnlyFolder",
               true,
               [](DamagedStore& t) { t.remount(true); },
               nullptr,
               [](DamagedStore& t) { t.remount(false); },
               true,
               "playing on with its saved entries and saving as soon as it can be written",
               kAllProgress},
        Damage{"FullDisk",
               true,
               nullptr,
               [](DamagedStore& t) { t.fillDisk(); },
               [](DamagedStore& t) { fs::remove(t.filler()); },
               true,
               "(database or disk is full); will keep trying",
               kAllProgress}),
    [](const auto& info) { return std::string(info.param.name); });


}  // namespace
