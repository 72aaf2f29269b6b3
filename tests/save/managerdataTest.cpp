/*
 * Exercises the saved progress of the game against a real settings store, comparing what the save
 * component returns with the raw entries underneath. A test usually seeds the store first and then
 * calls create(), because building the save scene is the moment when first values are written,
 * damaged entries repaired and the best score reset. Entries changed after create() test the other
 * path, where the getters themselves must cope with what they find. The store and the log are
 * global, so tests that count error lines for one step clear the log just before it.
 */
#include "save/managerdata.h"

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "scene/SaveScene.h"
#include "support/CaseName.h"

using engine::Entry;
using engine::EntryValue;
using engine::Log;
using engine::LogLevel;
using engine::Store;

namespace {

using support::PrintTo;

class SaveData : public GameFixture {
protected:
    // The save component as the scene creates it.
    managerdata& create() {
        // The save scene has to be built between beginBuild and endBuild. The static manager is
        // dereferenced right after, so the component must have registered itself by the time
        // endBuild returns.
        world->beginBuild();
        scene::buildSave(*world);
        world->endBuild();
        return *managerdata::manager;
    }
    // Counts every error since the log was last cleared, not since the previous call.
    static int errorLines() {
        int n = 0;
        for (const auto& line : Log::lines()) n += line.level == LogLevel::Error ? 1 : 0;
        return n;
    }
};

// Sorted by key, because expectEntries compares position by position with what the store lists. A
// new first value must be inserted at its sorted place.
const std::vector<Entry> kFirstLaunch = {
    {"coin", 0},         {"coinmuving", 0},           {"fly", 0},     {"giay", 0},    {"itemfly", 0},
    {"key", 0},          {"magnet", 0},               {"nowcharacter", std::string("nvgirl")},
    {"nvchinh", 0},      {"nvgau", 0},                {"nvgirl", 1},  {"selectedvan", std::string("vanchinh")},
    {"setting", 1},      {"van", 0},                  {"vancamap", 0}, {"vanchinh", 1}, {"vantron", 0},
    {"x2", 0},
};

void expectEntries(const std::vector<Entry>& expected) {
    const std::vector<Entry> actual = Store().entries();
    // The size is asserted before the loop so that a shorter store is never indexed past its end.
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].value, expected[i].value) << expected[i].key;
    }
}

TEST_F(SaveData, FirstLaunchCreatesExactlyTheFirstValues) {
    managerdata& data = create();
    expectEntries(kFirstLaunch);
    EXPECT_EQ(managerdata::manager.get(), &data);
    // A missing entry is not damage: santa has no entry after the first launch, yet its getter
    // returns 0 and no error is logged.
    for (const char* absent : {"santa", "hd", "alowgetcoin"}) EXPECT_FALSE(Store().HasKey(absent)) << absent;
    EXPECT_EQ(data.GetCharactersaNta(), 0);
    EXPECT_EQ(data.Getnowcharacter(), "nvgirl");
    EXPECT_EQ(data.Getvanuser(), "vanchinh");
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(SaveData, ALaterLaunchKeepsEverythingButTheBestScore) {
    Store().SetInt("coin", 4200);
    Store().SetInt("coinmuving", 9000);
    Store().SetInt("setting", 0);
    // The first value of nvgirl is 1, so a stored 0 that survives shows that creation fills in
    // only missing entries.
    Store().SetInt("nvgirl", 0);
    Store().SetInt("santa", 1);
    // The ownership flag is needed for the selection below to survive creation; without it
    // nowcharacter would fall back to nvgirl.
    Store().SetInt("nvgau", 1);
    Store().SetString("nowcharacter", "nvgau");
    Store().Save();
    managerdata& data = create();
    EXPECT_EQ(data.Getcoin(), 4200);
    EXPECT_EQ(data.getmuving(), 0);
    EXPECT_EQ(data.getsetting(), 0);
    EXPECT_EQ(data.GetCharacternvgirl(), 0);
    EXPECT_EQ(data.GetCharactersaNta(), 1);
    EXPECT_EQ(data.Getnowcharacter(), "nvgau");
}

TEST_F(SaveData, AddKeepTheGreaterAndReplaceRules) {
    managerdata& data = create();
    // savecoin adds its argument to the balance, and a negative amount spends: 0 + 1000 - 300 =
    // 700.
    data.savecoin(1000);
    data.savecoin(-300);
    EXPECT_EQ(data.Getcoin(), 700);

    // Pairs a save method with its getter and its store key, so one loop can check the same adding
    // rule on seven balances.
    struct Adder {
        void (managerdata::*save)(int);
        int (managerdata::*get)() const;
        const char* key;
    };
    for (const Adder& a : {Adder{&managerdata::savekey, &managerdata::getkey, "key"},
                           Adder{&managerdata::savevan, &managerdata::getvan, "van"},
                           Adder{&managerdata::SaveFly, &managerdata::GetFly, "fly"},
                           Adder{&managerdata::SaveDataItemFly, &managerdata::GetDataItemFly, "itemfly"},
                           Adder{&managerdata::SaveDataItemGiay, &managerdata::GetDataItemGiay, "giay"},
                           Adder{&managerdata::SaveDataItemMagnet, &managerdata::GetDataItemMagnet, "magnet"},
                           Adder{&managerdata::SaveDataItemX2, &managerdata::GetDataItemX2, "x2"}}) {
        (data.*a.save)(3);
        (data.*a.save)(-1);
        // From 0, adding 3 and then -1 gives 2. Replacing would have stored -1 and keeping the
        // greater would have left 3, so 2 fits only the adding rule.
        EXPECT_EQ((data.*a.get)(), 2) << a.key;
        EXPECT_EQ(Store().GetInt(a.key), 2) << a.key;
    }

    std::vector<std::string> writes;
    // The listener records the key of each write, which shows whether a call touched the store at
    // all and not just whether the value stayed the same.
    Store().setWriteListener([&](std::string_view key, const auto&) { writes.emplace_back(key); });
    data.savemuving(5);
    data.savemuving(5);
    data.savemuving(4);
    // Only the first 5 beats the stored 0. The equal 5 and the lower 4 must not write, so a single
    // key is recorded.
    EXPECT_EQ(writes, std::vector<std::string>{"coinmuving"});
    data.savemuving(6);
    EXPECT_EQ(data.getmuving(), 6);
    // The listener holds a reference to the local vector, so it has to be removed before the test
    // returns.
    Store().setWriteListener(nullptr);

    data.savesetting(0);
    // The selection setters store the name as given: nvchinh and vancamap are both unowned here
    // and still read back. Ownership is checked at creation.
    data.Setnowcharacter("nvchinh");
    data.Savevanuser("vancamap");
    data.SetCharactersaNta(1);
    data.Savevantron(1);
    EXPECT_EQ(data.getsetting(), 0);
    EXPECT_EQ(data.Getnowcharacter(), "nvchinh");
    EXPECT_EQ(data.Getvanuser(), "vancamap");
    EXPECT_EQ(data.GetCharactersaNta(), 1);
    EXPECT_EQ(data.Getvantron(), 1);
}

TEST_F(SaveData, BalancesStopAtTheTopOfAnInteger) {
    managerdata& data = create();
    // The sum would pass INT_MAX by 9, so the balance stops at INT_MAX instead of wrapping to a
    // negative number.
    data.savecoin(INT_MAX - 1);
    data.savecoin(10);
    EXPECT_EQ(data.Getcoin(), INT_MAX);
    data.savecoin(INT_MIN);
    // INT_MAX + INT_MIN is -1, which fits in an int, so nothing is clamped at this end. The raw
    // entry is read because Getcoin would treat a negative balance as damaged and return 0.
    EXPECT_EQ(Store().GetInt("coin"), INT_MAX + INT_MIN);
}

// Getprice is static and depends on the level alone, so this test needs no fixture and no store.
TEST(SaveDataPrice, UpgradePricesByLevel) {
    // Levels 0 to 5 have a price. Everything else tried here, negative levels and both integer
    // limits included, must give 0 and not index outside the prices.
    const std::vector<std::pair<int, int>> table = {{0, 500},   {1, 1500},   {2, 3000},    {3, 10000}, {4, 30000},
                                                    {5, 100000}, {6, 0},      {7, 0},       {-1, 0},    {INT_MIN, 0},
                                                    {INT_MAX, 0}};
    for (const auto& [level, price] : table) EXPECT_EQ(managerdata::Getprice(level), price) << level;
}

// What another program or an old version may have left in the file.
TEST_F(SaveData, DamagedEntriesAreRepairedAtCreationWithOneLineEach) {
    // Two kinds of damage are seeded: a wrong type (coin holds text, nowcharacter a number) and a
    // value out of range (setting 7, key -4, vantron 2). That makes five entries and five error
    // lines.
    Store().SetString("coin", "lots");
    Store().SetInt("nowcharacter", 3);
    Store().SetInt("setting", 7);
    Store().SetInt("key", -4);
    Store().SetInt("vantron", 2);
    Store().Save();
    managerdata& data = create();
    EXPECT_EQ(errorLines(), 5);
    EXPECT_EQ(data.Getcoin(), 0);
    EXPECT_EQ(data.Getnowcharacter(), "nvgirl");
    EXPECT_EQ(data.getsetting(), 1);
    EXPECT_EQ(data.getkey(), 0);
    EXPECT_EQ(data.Getvantron(), 0);
    // The coin entry held text, so finding an int proves that creation rewrote the store and did
    // not merely hide the damage in the getter.
    EXPECT_TRUE(Store().isInt("coin"));
    EXPECT_EQ(errorLines(), 5) << "reads after the repair are clean";
}

TEST_F(SaveData, ADamagedEntryReadsAsItsFirstValueAndLogsOneLine) {
    // Creation runs first on an undamaged store, so each entry below is damaged after the repair
    // and only the getter can catch it.
    managerdata& data = create();
    struct Case {
        const char* key;
        EntryValue stored;
        int expected;
        int (managerdata::*get)() const;
    };
    // The expected value is the first value of the entry, not always 0: setting -1 reads as 1. A
    // flag accepts only 0 or 1, so santa 5 is damage, and so is a number stored as text.
    for (const Case& c : {Case{"santa", std::string("yes"), 0, &managerdata::GetCharactersaNta},
                          Case{"santa", 5, 0, &managerdata::GetCharactersaNta},
                          Case{"setting", -1, 1, &managerdata::getsetting},
                          Case{"vanchinh", std::string("1"), 1, &managerdata::Getvanchinh},
                          Case{"coin", -20, 0, &managerdata::Getcoin}}) {
        Log::clear();
        // get_if returns null when the variant holds text, which sends the case to the SetString
        // branch.
        if (const int* v = std::get_if<int>(&c.stored)) {
            Store().SetInt(c.key, *v);
        } else {
            Store().SetString(c.key, std::get<std::string>(c.stored));
        }
        EXPECT_EQ((data.*c.get)(), c.expected) << c.key;
        EXPECT_EQ(errorLines(), 1) << c.key;
    }
    Log::clear();
    Store().SetInt("selectedvan", 2);
    EXPECT_EQ(data.Getvanuser(), "vanchinh");
    EXPECT_EQ(errorLines(), 1);

    // An add on top of a damaged balance starts from its first value.
    Store().SetString("key", "x");
    // The text counts as the first value 0, so adding 2 gives 2.
    data.savekey(2);
    EXPECT_EQ(data.getkey(), 2);
}

// The best score is read every frame of a run and kept between reads: whatever changes the
// store (a write, a deletion, a wipe, another store, the file opened again) is seen at the next
// read, and a damaged entry is reported at every read as any other is.
TEST_F(SaveData, TheBestScoreReadsWhatTheStoreHoldsNowAndReportsDamageEachTime) {
    managerdata& data = create();
    data.savemuving(120);
    EXPECT_EQ(data.getmuving(), 120);
    Store().SetInt("coinmuving", 300);
    EXPECT_EQ(data.getmuving(), 300) << "a write";
    Store().DeleteKey("coinmuving");
    EXPECT_EQ(data.getmuving(), 0) << "a deletion";
    Store().SetInt("coinmuving", 40);
    EXPECT_EQ(data.getmuving(), 40);
    Store().DeleteAll();
    EXPECT_EQ(data.getmuving(), 0) << "a wipe";
    Store().SetInt("coinmuving", 55);
    // Saved now because the last step closes the store and expects to find 55 in the file again.
    Store().Save();
    auto other = std::make_unique<engine::SettingsStore>();
    other->SetInt("coinmuving", 7);
    // InstallStore hands back the store it replaces. Keeping it allows the same store, still
    // holding 55, to be put back afterwards.
    auto saved = engine::InstallStore(std::move(other));
    EXPECT_EQ(data.getmuving(), 7) << "another store";
    engine::InstallStore(std::move(saved));
    EXPECT_EQ(data.getmuving(), 55);
    Store().close();
    EXPECT_EQ(data.getmuving(), 0) << "closed";
    Store().open(storePath());
    EXPECT_EQ(data.getmuving(), 55) << "opened again";

    Log::clear();
    Store().SetInt("coinmuving", -3);
    // A value remembered from the first bad read would log once. Three reads must give three
    // lines, so damage may not be cached as a good 0.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(data.getmuving(), 0);
    EXPECT_EQ(errorLines(), 3) << "one line for each read of a damaged entry";
}

struct SelectionCase {
    const char* name;
    const char* entry;
    const char* selected;
    // Ownership flags written before creation. An empty list leaves the item without a seeded
    // flag, which counts as not owned for a known item.
    std::vector<std::pair<const char*, int>> owned;
    const char* expected;
};

class SaveDataSelection : public SaveData, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SaveDataSelection, AnItemNotOwnedIsNeverTheSelection) {
    const SelectionCase& c = GetParam();
    Store().SetString(c.entry, c.selected);
    for (const auto& [key, value] : c.owned) Store().SetInt(key, value);
    Store().Save();
    managerdata& data = create();
    // A case expects a fallback exactly when the expected name differs from the selected one, so
    // the error count and the message follow from the table.
    const bool fellBack = std::string(c.expected) != c.selected;
    EXPECT_EQ(std::string(c.entry) == "nowcharacter" ? data.Getnowcharacter() : data.Getvanuser(), c.expected);
    EXPECT_EQ(errorLines(), fellBack ? 1 : 0);
    if (fellBack) {
        EXPECT_TRUE(Log::contains(std::string("selected \"") + c.selected + "\", which is not owned"));
    }
    // Opens the file again so that the check reads what was saved and not what is still in memory.
    openStore();
    EXPECT_EQ(Store().GetString(c.entry), c.expected) << "the fallback is saved";
}

// Covers unowned items, owned items and a name that belongs to no item. The last one, robot, is
// kept without an error, since the ownership rule applies only to known items.
INSTANTIATE_TEST_SUITE_P(
    SaveData, SaveDataSelection,
    ::testing::Values(SelectionCase{"CharacterNotOwned", "nowcharacter", "nvchinh", {{"nvchinh", 0}}, "nvgirl"},
                      SelectionCase{"CharacterNeverBought", "nowcharacter", "santa", {}, "nvgirl"},
                      SelectionCase{"BoardNotOwned", "selectedvan", "vancamap", {{"vancamap", 0}}, "vanchinh"},
                      SelectionCase{"OwnedCharacter", "nowcharacter", "nvgau", {{"nvgau", 1}}, "nvgau"},
                      SelectionCase{"OwnedBoard", "selectedvan", "vantron", {{"vantron", 1}}, "vantron"},
                      SelectionCase{"NameOfNoItem", "nowcharacter", "robot", {}, "robot"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every write is flushed at once: a game killed right after a purchase keeps it.
TEST_F(SaveData, ValuesSurviveTheDeathOfTheProcess) {
    // No open database may cross the fork: the parent lets go of the file first.
    engine::InstallStore(std::make_unique<engine::SettingsStore>());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child opens its own store and only writes. The parent makes the checks, because a
    // failure recorded in the child would be lost with it.
    if (child == 0) {
        openStore();
        managerdata& data = create();
        data.savecoin(1234);
        data.savekey(3);
        data.SaveDataItemMagnet(2);
        // Ownership is saved before the selection that depends on it; otherwise the parent's
        // creation would fall back to nvgirl.
        data.SetCharacternvGau(1);
        data.Setnowcharacter("nvgau");
        data.Savevantron(1);
        data.Savevanuser("vantron");
        data.savemuving(777);
        ::_exit(0);  // no destructors: nothing is saved on the way out
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WIFEXITED is false if a signal ended the child, so a crash there is not mistaken for lost
    // data.
    ASSERT_TRUE(WIFEXITED(status));

    openStore();
    // The raw entries are read before create(), as creation resets the best score: 777 can be seen
    // only here, and getmuving returns 0 below.
    EXPECT_EQ(Store().GetInt("coin"), 1234);
    EXPECT_EQ(Store().GetInt("coinmuving"), 777);
    managerdata& data = create();
    EXPECT_EQ(data.Getcoin(), 1234);
    EXPECT_EQ(data.getkey(), 3);
    EXPECT_EQ(data.GetDataItemMagnet(), 2);
    EXPECT_EQ(data.Getnowcharacter(), "nvgau");
    EXPECT_EQ(data.Getvanuser(), "vantron");
    EXPECT_EQ(data.getmuving(), 0) << "the best score starts again at every creation";
}

}  // namespace
