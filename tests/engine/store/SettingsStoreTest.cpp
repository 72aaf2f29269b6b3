/*
 * Exercises the settings store against real SQLite files: it writes entries, closes or kills the
 * writer, damages or locks the file, and then opens it again to see what was kept. Each test works
 * in a temporary folder of its own, made before and removed after it. Most tests let one store go
 * out of scope before a second opens the same path, so the second reads from disk and not from the
 * first one's memory. The process-wide log is the other source of evidence: the number of error
 * entries shows whether a problem was reported, and reported only once.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "support/CaseName.h"

namespace fs = std::filesystem;
using engine::EntryKind;
using engine::Log;
using engine::LogLevel;
using engine::SettingsStore;

namespace {

using support::PrintTo;

// Reads in binary so that the bytes can be compared exactly. A file that cannot be opened gives an
// empty string and no error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces whatever was there. Empty bytes still create the file, with a length of 0, which the
// empty-file test relies on.
void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs plain SQL on a file with a connection of its own, as another program would.
void runSql(const fs::path& path, const char* sql) {
    // The assertions return from this helper only. A failure marks the test as failed, but the
    // caller carries on with its next statement.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class SettingsStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/settings-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir / "store.sqlite";
        // The log outlives a single test, so entries left by an earlier one would otherwise be
        // counted by errorLines().
        Log::clear();
    }
    // Takes the whole folder, so copies that were moved aside go with the store file.
    void TearDown() override { fs::remove_all(dir); }

    // Counts since the last Log::clear(). Tests compare exact totals, so an extra report fails
    // them just as a missing one does.
    static int errorLines() {
        int n = 0;
        for (const auto& line : Log::lines()) n += line.level == LogLevel::Error ? 1 : 0;
        return n;
    }
    // Matches by prefix because the rest of the name is chosen when the file is set aside. The
    // count shows whether an original was kept and that it was kept only once.
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& item : fs::directory_iterator(dir))
            if (item.path().filename().string().starts_with("store.sqlite.corrupt-")) found.push_back(item.path());
        return found;
    }

    fs::path dir;
    fs::path path;
};

TEST_F(SettingsStoreFile, SavedEntriesComeBackAfterReopen) {
    // Used both as key and as value: if either were pasted into the SQL text instead of being
    // bound, the quote would end the literal.
    const std::string sqlLike = "x'); DROP TABLE settings_entries; --";
    {
        SettingsStore store;
        store.open(path);
        ASSERT_TRUE(store.isPersistent());
        store.SetInt("coin", 1250);
        store.SetInt("low", INT_MIN);
        store.SetInt("high", INT_MAX);
        store.SetString("nowcharacter", "nvgirl");
        store.SetString("empty", "");
        store.SetString("unicode", "Tàu hỏa \xF0\x9F\x9A\x82");
        // The explicit lengths keep the zero byte inside the strings. Built from the literal
        // alone, the key would end after "nul" and the value after "a".
        store.SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
        store.SetString(sqlLike, sqlLike);
        // A second write to the same key before the save: the later value has to win, and the key
        // still counts as one entry.
        store.SetInt("coin", 1300);
        store.Save();
    }
    SettingsStore store;
    store.open(path);
    EXPECT_EQ(store.GetInt("coin"), 1300);
    EXPECT_EQ(store.GetInt("low"), INT_MIN);
    EXPECT_EQ(store.GetInt("high"), INT_MAX);
    EXPECT_EQ(store.GetString("nowcharacter"), "nvgirl");
    // An empty text is an entry in its own right, so presence and kind are checked as well as the
    // value.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.kind("empty"), EntryKind::Text);
    EXPECT_EQ(store.GetString("unicode"), "Tàu hỏa \xF0\x9F\x9A\x82");
    EXPECT_EQ(store.GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_EQ(store.GetString(sqlLike), sqlLike);
    // Nine writes to eight different keys, as coin was written twice.
    EXPECT_EQ(store.size(), 8u);
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(SettingsStoreFile, DeletionsReachTheFile) {
    {
        SettingsStore store;
        store.open(path);
        store.SetInt("key", 1);
        store.SetInt("coin", 2);
        store.SetInt("van", 3);
        store.Save();
        // The entry has already been saved, so the deletion has to remove a row from the file and
        // not just drop a pending write. Deleting a key that does not exist must not upset the
        // same save.
        store.DeleteKey("coin");
        store.DeleteKey("never-there");
        store.Save();
    }
    {
        SettingsStore store;
        store.open(path);
        EXPECT_FALSE(store.HasKey("coin"));
        EXPECT_EQ(store.GetInt("van"), 3);
        // Entries written after a wipe must survive it within the same save.
        store.DeleteAll();
        store.SetInt("hd", 1);
        EXPECT_FALSE(store.HasKey("key"));
        store.Save();
    }
    SettingsStore store;
    store.open(path);
    // Exactly one entry means that the wipe also removed key and van from the file. The size is
    // asserted first because the next check indexes the list.
    ASSERT_EQ(store.entries().size(), 1u);
    EXPECT_EQ(store.entries()[0].key, "hd");
    EXPECT_EQ(store.GetInt("hd"), 1);
}

TEST_F(SettingsStoreFile, UnsavedWritesAreReadableAndSavedOnClose) {
    {
        SettingsStore store;
        store.open(path);
        store.SetInt("fly", 2);
        EXPECT_EQ(store.GetInt("fly"), 2);
        // The entry is created and deleted between two saves, so neither the value nor a trace of
        // it may reach the file.
        store.DeleteKey("fly");
        EXPECT_FALSE(store.HasKey("fly"));
        // No Save() follows: the end of the scope has to write this entry.
        store.SetString("selectedvan", "vantron");
    }
    SettingsStore store;
    store.open(path);
    EXPECT_FALSE(store.HasKey("fly"));
    EXPECT_EQ(store.GetString("selectedvan"), "vantron");
}

TEST_F(SettingsStoreFile, EntryOfTheOtherKindReadsAsDefault) {
    SettingsStore store;
    store.open(path);
    store.SetString("coin", "lots");
    store.SetInt("nowcharacter", 3);

    // The plain getters treat the wrong kind like a missing entry: they return the caller's
    // default and log nothing, as the error count below confirms.
    EXPECT_EQ(store.GetInt("coin", 7), 7);
    EXPECT_EQ(store.GetString("nowcharacter", "nvgirl"), "nvgirl");
    EXPECT_EQ(store.tryGetInt("coin"), std::nullopt);
    EXPECT_EQ(store.tryGetString("coin"), "lots");
    EXPECT_TRUE(store.isText("coin"));
    EXPECT_FALSE(store.isInt("coin"));
    EXPECT_EQ(store.kind("missing"), std::nullopt);
    EXPECT_EQ(store.tryGetInt("missing"), std::nullopt);
    EXPECT_EQ(errorLines(), 0);

    // The expect getters separate the two cases. A missing key gives the default quietly, while an
    // entry of the wrong kind gives the default and one error, so the count goes from 0 to 1 and
    // then to 2.
    EXPECT_EQ(store.expectInt("missing", 4), 4);
    EXPECT_EQ(errorLines(), 0);
    EXPECT_EQ(store.expectInt("coin", 5), 5);
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(Log::contains("\"coin\" holds a text where an integer is expected"));
    EXPECT_EQ(store.expectString("nowcharacter", "nvgirl"), "nvgirl");
    EXPECT_EQ(errorLines(), 2);
    EXPECT_TRUE(Log::contains("\"nowcharacter\" holds an integer where a text is expected"));

    // Writing the other kind replaces the entry, on disk too.
    store.SetInt("coin", 10);
    store.Save();
    // Closing and reopening the same object makes the next reads come from the file, so they prove
    // that the kind was replaced there too.
    store.close();
    store.open(path);
    EXPECT_EQ(store.kind("coin"), EntryKind::Int);
    EXPECT_EQ(store.expectInt("coin"), 10);
}

struct DamagedFile {
    const char* name;
    // Leaves a file at the given path that the store must refuse to use. It may use a store
    // itself, as long as that store is closed on return.
    std::function<void(const fs::path&)> make;
};


class SettingsStoreDamaged : public SettingsStoreFile, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(SettingsStoreDamaged, IsMovedAsideAndAFreshStoreWorks) {
    GetParam().make(path);
    // Taken before the store sees the file, so that the copy moved aside can be compared byte for
    // byte.
    const std::string original = readFile(path);
    // Making the damaged file may have logged something, and only what opening it reports should
    // count.
    Log::clear();
    {
        SettingsStore store;
        store.open(path);
        EXPECT_EQ(errorLines(), 1);
        EXPECT_TRUE(Log::contains("moved it to"));
        ASSERT_TRUE(store.isPersistent());
        EXPECT_EQ(store.size(), 0u);
        store.SetInt("coin", 42);
        store.Save();
    }
    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    // The damaged file is set aside unchanged, so nothing in it is lost even though the store
    // starts empty.
    EXPECT_EQ(readFile(aside[0]), original);

    SettingsStore store;
    store.open(path);
    EXPECT_EQ(store.GetInt("coin"), 42);
    // Still the one error from the first opening: the replacement is a sound store and opens
    // without a report.
    EXPECT_EQ(errorLines(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    StoreFiles, SettingsStoreDamaged,
    ::testing::Values(
        DamagedFile{"RandomBytes",
                    [](const fs::path& p) {
                        // The fixed seed gives the same bytes on each run, so a failure can be
                        // repeated.
                        std::mt19937 gen(7);
                        std::string bytes(8192, '\0');
                        for (char& c : bytes) c = static_cast<char>(gen());
                        writeFile(p, bytes);
                    }},
        DamagedFile{"TextFile", [](const fs::path& p) { writeFile(p, "coin=1250\nkey=3\n"); }},
        DamagedFile{"TruncatedStore",
                    [](const fs::path& p) {
                        {
                            SettingsStore store;
                            store.open(p);
                            // 400 texts of 200 characters come to 80,000 characters, enough for a
                            // file of many pages. The inner scope closes the store, which writes
                            // them, before the file is cut in half.
                            for (int i = 0; i < 400; ++i)
                                store.SetString("entry" + std::to_string(i), std::string(200, 'a' + i % 26));
                        }
                        fs::resize_file(p, fs::file_size(p) / 2);
                    }},
        DamagedFile{"DatabaseOfAnotherProgram",
                    [](const fs::path& p) {
                        // A sound SQLite database, but with a foreign table. It has to be moved
                        // aside rather than have settings written into it.
                        runSql(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
                    }},
        DamagedFile{"OurMarkWithoutOurTable",
                    [](const fs::path& p) {
                        // The application id alone must not be enough to accept a file whose
                        // settings table is absent.
                        runSql(p, "PRAGMA application_id = 1381125715; CREATE TABLE other(x);");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreFile, AnEntryOfAnotherKindIsResetAloneAndItsOriginalKeptAside) {
    {
        SettingsStore store;
        store.open(path);
        store.SetInt("coin", 900);
        store.SetString("nowcharacter", "nvgau");
        store.SetInt("key", 3);
    }
    // Switching off check constraints lets this connection store values that the table would
    // otherwise refuse. 2.5 is neither an integer nor a text, and 5,000,000,000 is above the
    // 32-bit limit of 2,147,483,647.
    runSql(path,
           "PRAGMA ignore_check_constraints = 1;"
           "UPDATE settings_entries SET value = 2.5 WHERE key = 'key';"
           "INSERT INTO settings_entries VALUES('huge', 5000000000);");
    Log::clear();
    {
        SettingsStore store;
        store.open(path);
        // The good entries stay in use, unlike with a damaged file, where the store starts empty.
        // Only the two bad rows are dropped.
        EXPECT_EQ(store.GetInt("coin"), 900);
        EXPECT_EQ(store.GetString("nowcharacter"), "nvgau");
        EXPECT_FALSE(store.HasKey("key"));
        EXPECT_FALSE(store.HasKey("huge"));
        EXPECT_EQ(errorLines(), 2);
        EXPECT_TRUE(Log::contains("entry \"huge\" held an integer beyond 32 bits"));
    }
    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    sqlite3* db = nullptr;
    // Opened read-only so that looking at the copy can neither change it nor create a file.
    ASSERT_EQ(sqlite3_open_v2(aside[0].c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM settings_entries WHERE key = 'key'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // 2.5 has an exact binary form, so comparing the doubles for equality is sound.
    EXPECT_EQ(sqlite3_column_double(st, 0), 2.5);
    sqlite3_finalize(st);
    sqlite3_close(db);

    SettingsStore reopened;
    reopened.open(path);
    // The reset was carried into the file itself, so the bad row does not come back at the next
    // opening.
    EXPECT_FALSE(reopened.HasKey("key"));
    EXPECT_EQ(reopened.GetInt("coin"), 900);
}

TEST_F(SettingsStoreFile, EmptyFileBecomesAStoreWithOneLine) {
    writeFile(path, "");
    SettingsStore store;
    store.open(path);
    EXPECT_TRUE(store.isPersistent());
    // The new store is already set up on disk and has nothing left to write.
    EXPECT_FALSE(store.unsaved());
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(Log::contains("is empty (0 bytes)"));
    // An empty file holds nothing worth keeping, so it is used in place instead of being set
    // aside.
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(SettingsStoreFile, UnwritableFolderKeepsSettingsInMemory) {
    // The store's path runs through a regular file, so no file can be created there whatever
    // rights the test runs with. Removing write permission would not stop a root user.
    writeFile(dir / "file-not-dir", "x");
    SettingsStore store;
    store.open(dir / "file-not-dir" / "store.sqlite");
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(Log::contains("kept in memory"));
    EXPECT_FALSE(store.isPersistent());
    // True before anything is written: without a file behind it, the store never counts as saved.
    EXPECT_TRUE(store.unsaved());

    store.SetInt("coin", 5);
    store.SetString("nowcharacter", "nvgau");
    store.Save();
    store.SetInt("coin", 6);
    store.Save();
    EXPECT_EQ(store.GetInt("coin"), 6);
    EXPECT_EQ(store.GetString("nowcharacter"), "nvgau");
    // The two saves add no errors of their own; the one from opening already said that nothing
    // reaches the disk.
    EXPECT_EQ(errorLines(), 1);
}

TEST_F(SettingsStoreFile, NameLikeAnSqliteUriIsAPlainFile) {
    const fs::path before = fs::current_path();
    // The name has to begin with "file:" to look like a URI, which needs a relative path and so a
    // change of the working folder.
    fs::current_path(dir);
    {
        SettingsStore store;
        store.open("file:store.sqlite?mode=memory");
        store.SetInt("coin", 3);
        store.Save();
    }
    // The working folder belongs to the whole process and this one is about to be deleted, so the
    // old one is restored before the checks.
    fs::current_path(before);
    // Read as a URI, mode=memory would give a database in memory and leave no file at all.
    EXPECT_TRUE(fs::is_regular_file(dir / "file:store.sqlite?mode=memory"));
    EXPECT_FALSE(fs::exists(dir / "store.sqlite"));
}

TEST_F(SettingsStoreFile, StoreHeldByAnotherProgramIsReadAndLeftWhole) {
    {
        SettingsStore store;
        store.open(path);
        store.SetInt("coin", 900);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Holds the write lock until the ROLLBACK below, so the store can read what was committed but
    // cannot commit anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SettingsStore store;
        store.open(path);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.GetInt("coin"), 900);
        EXPECT_EQ(errorLines(), 0);
        store.SetInt("coin", 1);
        store.Save();
        // The failed write stays pending. The lock is still held when the store goes out of scope,
        // so the value 1 does not reach the file.
        EXPECT_TRUE(store.unsaved());
        EXPECT_EQ(errorLines(), 1);
    }
    EXPECT_TRUE(Log::contains("1 changes could not be saved"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // A locked file is not a damaged one: it must stay in place with its last committed value.
    EXPECT_TRUE(movedAside().empty());
    SettingsStore store;
    store.open(path);
    EXPECT_EQ(store.GetInt("coin"), 900);
}

TEST_F(SettingsStoreFile, FailedSaveKeepsWritesAndRetries) {
    SettingsStore store;
    store.open(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("coin", 700);
    store.Save();
    store.SetInt("key", 2);
    store.Save();
    // Two saves failed for the same reason, and only the first is reported.
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(store.unsaved());
    EXPECT_EQ(store.GetInt("coin"), 700);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The lock is gone, so this save writes what both failed attempts left pending.
    store.Save();
    EXPECT_FALSE(store.unsaved());
    SettingsStore reopened;
    reopened.open(path);
    EXPECT_EQ(reopened.GetInt("coin"), 700);
    EXPECT_EQ(reopened.GetInt("key"), 2);
    EXPECT_EQ(errorLines(), 1);
}

TEST_F(SettingsStoreFile, KillRightAfterSaveLosesNothingSaved) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child keeps only the writing end; the byte sent through it tells the parent that the
        // saves are done.
        close(ready[0]);
        SettingsStore store;
        store.open(path);
        for (int round = 0; round < 5; ++round) {
            for (int i = 0; i < 50; ++i) store.SetInt("coin" + std::to_string(i), round * 100 + i);
            store.SetString("nowcharacter", "round" + std::to_string(round));
            store.Save();
        }
        // Left pending on purpose, to show that the kill really prevents the save that closing
        // would make.
        store.SetInt("unsaved", 1);
        // An assertion failing in the child would not reach the parent's results, so the child
        // sends its state as a letter, checked after it has been reaped.
        const char saved = store.isPersistent() ? 's' : 'm';
        // _exit ends the child without running destructors or the rest of the test program, which
        // would otherwise save the store and run on in two processes.
        if (write(ready[1], &saved, 1) != 1) _exit(1);
        // Keeps the store open until the kill, so its destructor does not run.
        for (;;) pause();
    }
    // With the parent's copy of the writing end closed, read() returns 0 if the child dies early,
    // instead of waiting for good.
    close(ready[1]);
    char report = 0;
    ASSERT_EQ(read(ready[0], &report, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, and its hold on the file with it, before the store is
    // opened again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(report, 's');

    SettingsStore store;
    store.open(path);
    // The last round is 4, so each value is 4 * 100 + i: coin0 is 400 and coin49 is 449. A lower
    // hundred would come from an earlier save.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(store.GetInt("coin" + std::to_string(i)), 400 + i);
    EXPECT_EQ(store.GetString("nowcharacter"), "round4");
    // Not saved before the kill: gone, as documented.
    EXPECT_FALSE(store.HasKey("unsaved"));
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(SettingsStoreFile, ListenerSeesEveryChange) {
    SettingsStore store;
    std::vector<std::string> seen;
    store.setWriteListener([&](std::string_view key, const std::optional<engine::EntryValue>& value) {
        std::string text(key);
        // An empty optional stands for a deletion, so an entry with an empty text can still be
        // told apart from a removed one.
        if (!value)
            text += " deleted";
        else
            std::visit([&](const auto& v) { text += "=" + (std::ostringstream() << v).str(); }, *value);
        seen.push_back(text);
    });
    store.SetInt("coin", 3);
    store.SetString("selectedvan", "vantron");
    store.DeleteKey("coin");
    // The key is already gone, so this second call must not reach the listener.
    store.DeleteKey("coin");
    store.SetInt("key", 1);
    // Reported as one deletion for each remaining entry, in key order: key comes before
    // selectedvan although it was written later.
    store.DeleteAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"coin=3", "selectedvan=vantron", "coin deleted", "key=1",
                                               "key deleted", "selectedvan deleted"}));
}

TEST_F(SettingsStoreFile, StoreAccessorServesTheInstalledStore) {
    auto mine = std::make_unique<SettingsStore>();
    mine->open(path);
    // Ownership moves away in the next statement; the plain pointer is kept only to compare
    // addresses.
    SettingsStore* raw = mine.get();
    auto previous = engine::InstallStore(std::move(mine));
    EXPECT_EQ(&engine::Store(), raw);
    engine::Store().SetInt("coin", 12);
    engine::Store().Save();
    // Puts the earlier store back for whatever runs next and hands this one over, still open, to
    // the local owner.
    auto back = engine::InstallStore(std::move(previous));
    EXPECT_EQ(back.get(), raw);
    EXPECT_NE(&engine::Store(), raw);

    // The first store is still alive here, so the value found was put in the file by Save() and
    // not by closing.
    SettingsStore reopened;
    reopened.open(path);
    EXPECT_EQ(reopened.GetInt("coin"), 12);
}

}  // namespace
