// A game stopped at any write of the store, in the middle of an operation that changes several
// entries, comes back with either all of the operation or none of it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/store/SettingsStore.h"
#include "shop/ShopFixture.h"
#include "support/CaseName.h"
#include "support/StopAtWrite.h"

namespace {

using support::PrintTo;
using State = std::map<std::string, std::optional<engine::EntryValue>>;

// Failure text for a state; a missing entry is written out as absent, so it can't be mistaken for
// 0 or an empty text.
std::string describe(const State& state) {
    std::ostringstream out;
    for (const auto& [key, value] : state) {
        out << key << "=";
        if (!value)
            out << "(absent)";
        else
            std::visit([&](const auto& v) { out << v; }, *value);
        out << " ";
    }
    return out.str();
}

// Declared early because Operation's functions take the fixture, while the fixture needs Operation
// as its parameter type.
class StopDuringWrites;

// One operation with the store's entries on either side of it. Both states must list the same
// keys, since the file is read for the keys of before and the result is compared with after too.
struct Operation {
    const char* name;
    std::function<void(StopDuringWrites&)> prepare;
    std::function<void(StopDuringWrites&)> act;
    State before;
    State after;
};

class StopDuringWrites : public ShopFixture, public ::testing::WithParamInterface<Operation> {
public:
    using ShopFixture::centre;
    using ShopFixture::crash;
    using ShopFixture::openShop;
    using ShopFixture::press;
    using ShopFixture::setCoins;
    using ShopFixture::startRun;
    using ShopFixture::toMenu;
    using ShopFixture::ui;

protected:
    // The entries of `state` as the file holds them now.
    State onFile(const State& keys) {
        // A store of its own, opened afresh, so the answer comes from the file and not from a
        // game's memory. It is closed again on return, ahead of the next fork.
        engine::SettingsStore store;
        store.open(storePath());
        State found;
        for (const auto& [key, unused] : keys) {
            if (store.isInt(key))
                found[key] = store.GetInt(key);
            else if (store.isText(key))
                found[key] = store.GetString(key);
            else
                found[key] = std::nullopt;
        }
        return found;
    }
    void removeStoreFiles() {
        // SQLite's side files must go along with the database: a journal left by a killed child
        // could otherwise be applied to the next child's new file.
        for (const char* side : {"", "-journal", "-wal", "-shm"}) {
            auto file = storePath();
            file += side;
            std::filesystem::remove(file);
        }
    }
    // Runs the operation in a child stopped at its n-th write; true when the child was stopped.
    bool runStoppedAt(int n) {
        removeStoreFiles();
        // The child plays the game and may die at any write; the parent only waits and then reads
        // the file.
        const pid_t child = ::fork();
        if (child == 0) {
            support::installStopAtWrite();
            openStore();
            GetParam().prepare(*this);
            // _exit() leaves without running the test framework's own ending in the copied
            // process. Code 3 means the preparation failed, 4 the operation.
            if (HasFailure()) ::_exit(3);
            // Armed only after the preparation, so n counts from here and the writes that set the
            // scene are not stopped.
            support::stopAtWrite(n);
            GetParam().act(*this);
            ::_exit(HasFailure() ? 4 : 0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        // SIGKILL marks a child stopped at its write; a clean exit means the operation finished
        // before reaching write n. Anything else is a failure.
        const bool stopped = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(stopped || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
        return stopped;
    }
};

TEST_P(StopDuringWrites, LeavesTheStoreBeforeOrAfterNeverBetween) {
    const Operation& op = GetParam();
    // No open database may cross the fork.
    engine::InstallStore(std::make_unique<engine::SettingsStore>());
    int stops = 0;
    bool finished = false;
    // Tries each write in turn until one run gets through. An operation with 3 writes is stopped
    // at n = 1, 2 and 3 and finishes at n = 4, leaving stops at 3. The cap of 100 ends the loop if
    // no run ever finishes, and the check after it then fails.
    for (int n = 1; n <= 100 && !finished && !HasFailure(); ++n) {
        SCOPED_TRACE("stopped at write " + std::to_string(n));
        finished = !runStoppedAt(n);
        const State found = onFile(op.before);
        if (finished) {
            EXPECT_EQ(found, op.after) << describe(found);
        } else {
            ++stops;
            EXPECT_TRUE(found == op.before || found == op.after) << describe(found);
        }
    }
    EXPECT_TRUE(finished);
    // Without at least one stop the test would pass without having interrupted anything.
    EXPECT_GE(stops, 1) << "the operation writes to the store";
}

INSTANTIATE_TEST_SUITE_P(
    Store, StopDuringWrites,
    ::testing::Values(
        Operation{"CharacterPurchase",
                  [](StopDuringWrites& t) {
                      // The price is 95000, so 100000 becomes 5000; payment, ownership and
                      // selection have to reach the file together.
                      t.openShop();
                      t.setCoins(100000);
                      t.centre("nvchinh", true);
                  },
                  [](StopDuringWrites& t) { t.press("ClicBuyvan"); },
                  {{"coin", 100000}, {"nvchinh", 0}, {"nowcharacter", std::string("nvgirl")}},
                  {{"coin", 5000}, {"nvchinh", 1}, {"nowcharacter", std::string("nvchinh")}}},
        Operation{"BoardPurchase",
                  [](StopDuringWrites& t) {
                      t.openShop();
                      t.setCoins(100000);
                      t.centre("vancamap", false);
                  },
                  [](StopDuringWrites& t) { t.press("ClicBuyvan"); },
                  {{"coin", 100000}, {"vancamap", 0}, {"selectedvan", std::string("vanchinh")}},
                  {{"coin", 1000}, {"vancamap", 1}, {"selectedvan", std::string("vancamap")}}},
        Operation{"UpgradePurchase",
                  [](StopDuringWrites& t) {
                      t.toMenu();
                      t.setCoins(1000);
                  },
                  [](StopDuringWrites& t) { t.ui().BuyitemX2(); },
                  {{"coin", 1000}, {"x2", 0}},
                  {{"coin", 500}, {"x2", 1}}},
        Operation{"EndOfTheFirstRun",
                  [](StopDuringWrites& t) {
                      // The crash reports 300 and 7: coinmuving goes from 0 to 300 and the coins
                      // from 100 to 107. The entry hd does not exist before the first run ends,
                      // hence the empty value in the state before.
                      t.toMenu();
                      t.setCoins(100);
                      t.startRun();
                  },
                  [](StopDuringWrites& t) { t.crash(300, 7); },
                  {{"coin", 100}, {"coinmuving", 0}, {"hd", std::nullopt}},
                  {{"coin", 107}, {"coinmuving", 300}, {"hd", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
