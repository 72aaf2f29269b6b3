#include "save/managerdata.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

// What an integer entry may hold; anything else is damage from outside the game.
enum class Range { Count, Flag };

struct IntEntry {
    std::string_view key;
    int first;
    Range range;
};

struct TextEntry {
    std::string_view key;
    std::string_view first;
};

constexpr IntEntry kKey{"key", 0, Range::Count};
constexpr IntEntry kCoin{"coin", 0, Range::Count};
constexpr IntEntry kBest{"coinmuving", 0, Range::Count};
constexpr IntEntry kBoards{"van", 0, Range::Count};
constexpr IntEntry kSetting{"setting", 1, Range::Flag};
constexpr IntEntry kFly{"fly", 0, Range::Count};
constexpr IntEntry kLevelFly{"itemfly", 0, Range::Count};
constexpr IntEntry kLevelGiay{"giay", 0, Range::Count};
constexpr IntEntry kLevelMagnet{"magnet", 0, Range::Count};
constexpr IntEntry kLevelX2{"x2", 0, Range::Count};
constexpr IntEntry kVanchinh{"vanchinh", 1, Range::Flag};
constexpr IntEntry kVantron{"vantron", 0, Range::Flag};
constexpr IntEntry kVancamap{"vancamap", 0, Range::Flag};
constexpr IntEntry kNvchinh{"nvchinh", 0, Range::Flag};
constexpr IntEntry kNvgirl{"nvgirl", 1, Range::Flag};
constexpr IntEntry kNvgau{"nvgau", 0, Range::Flag};
constexpr IntEntry kSanta{"santa", 0, Range::Flag};
constexpr TextEntry kSelectedvan{"selectedvan", "vanchinh"};
constexpr TextEntry kNowcharacter{"nowcharacter", "nvgirl"};

// A selection and the ownership entries of the items it may name; each item's key is the name
// of its ownership entry.
struct Selection {
    const TextEntry& entry;
    std::array<const IntEntry*, 4> items;
};
constexpr Selection kCharacterChoice{kNowcharacter, {&kNvchinh, &kNvgirl, &kNvgau, &kSanta}};
constexpr Selection kBoardChoice{kSelectedvan, {&kVanchinh, &kVantron, &kVancamap, nullptr}};

bool inRange(const IntEntry& e, int v) { return e.range == Range::Count ? v >= 0 : (v == 0 || v == 1); }

void flush() { engine::Store().Save(); }

std::string quoted(std::string_view key) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely about overlapping copies in the chain of +.
    std::string out;
    out.reserve(key.size() + 2);
    out += '"';
    out += key;
    out += '"';
    return out;
}

// An absent entry reads 0, as it always has; a damaged one (a text, or a value the game never
// writes) reads as the entry's first value so that a bad file cannot break a run.
int readInt(const IntEntry& e) {
    engine::SettingsStore& store = engine::Store();
    // One look-up for an entry that holds a number, as nearly all do.
    const std::optional<int> held = store.tryGetInt(e.key);
    if (!held) return store.HasKey(e.key) ? store.expectInt(e.key, e.first) : 0;
    const int v = *held;
    if (inRange(e, v)) return v;
    engine::Log::error("save entry " + quoted(e.key) + " holds " + std::to_string(v) +
                       ", which is out of range; using " + std::to_string(e.first));
    return e.first;
}

std::string readText(const TextEntry& e) {
    engine::SettingsStore& store = engine::Store();
    if (!store.HasKey(e.key)) return {};
    return store.expectString(e.key, e.first);
}

void writeInt(const IntEntry& e, int v) {
    engine::Store().SetInt(e.key, v);
    flush();
}

void writeText(const TextEntry& e, std::string_view v) {
    engine::Store().SetString(e.key, v);
    flush();
}

// A balance read is never negative, so only the top can be passed; the sum stops there instead
// of wrapping round.
void addInt(const IntEntry& e, int amount) {
    const long long sum = static_cast<long long>(readInt(e)) + amount;
    writeInt(e, static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
}

// Writes the first value of a missing entry; a damaged one is put back to its first value too,
// with one error line, so later reads are clean.
void create(const IntEntry& e) {
    engine::SettingsStore& store = engine::Store();
    if (store.HasKey(e.key)) {
        if (store.isInt(e.key) && inRange(e, store.GetInt(e.key))) return;
        const std::string held = store.isInt(e.key) ? std::to_string(store.GetInt(e.key)) : "a text";
        engine::Log::error("save entry " + quoted(e.key) + " held " + held + "; reset to " + std::to_string(e.first));
    }
    writeInt(e, e.first);
}

void create(const TextEntry& e) {
    engine::SettingsStore& store = engine::Store();
    if (store.HasKey(e.key)) {
        if (store.isText(e.key)) return;
        engine::Log::error("save entry " + quoted(e.key) + " held an integer; reset to \"" + std::string(e.first) + "\"");
    }
    writeText(e, e.first);
}

// A selection of an item the player does not own (left by an interrupted purchase of an older
// version, or edited from outside) goes back to the first item; a name of no item stays as it is.
void keepSelectionOwned(const Selection& choice) {
    const std::string selected = readText(choice.entry);
    for (const IntEntry* item : choice.items) {
        if (item == nullptr || item->key != selected || readInt(*item) == 1) continue;
        engine::Log::error("save entry " + quoted(choice.entry.key) + " selected \"" + selected + "\"" +
                          ", which is not owned; selected " + quoted(choice.entry.first) + " instead");
        writeText(choice.entry, choice.entry.first);
    }
}

}  // namespace

void managerdata::ResetClassWide() { manager = nullptr; }

void managerdata::Awake() {
    // Every entry created or mended here reaches the file in one commit.
    engine::StoreTransaction creation;
    loaddata();
    manager = this;
    loadatalvitem();
    loaditemvan();
    Datacharacter();
    keepSelectionOwned(kCharacterChoice);
    keepSelectionOwned(kBoardChoice);
    flush();
    // The best score lasts only until the save component is next created.
    writeInt(kBest, 0);
}

void managerdata::loaddata() {
    for (const IntEntry* e : {&kKey, &kCoin, &kBest, &kBoards, &kSetting, &kFly}) create(*e);
}

void managerdata::loadatalvitem() {
    for (const IntEntry* e : {&kLevelFly, &kLevelGiay, &kLevelMagnet, &kLevelX2}) create(*e);
}

void managerdata::loaditemvan() {
    for (const IntEntry* e : {&kVanchinh, &kVantron, &kVancamap}) create(*e);
    create(kSelectedvan);
}

void managerdata::Datacharacter() {
    for (const IntEntry* e : {&kNvchinh, &kNvgirl, &kNvgau}) create(*e);
    create(kNowcharacter);
}

int managerdata::getkey() const { return readInt(kKey); }
void managerdata::savekey(int value) { addInt(kKey, value); }
int managerdata::Getcoin() const { return readInt(kCoin); }
void managerdata::savecoin(int coin) { addInt(kCoin, coin); }
int managerdata::getmuving() const {
    // The run's display asks every frame. A read that had nothing to report is kept while the
    // store stays as it was; a damaged entry is read, and reported, every time as before.
    engine::SettingsStore& store = engine::Store();
    const std::uint64_t revision = store.revision();
    if (bestReadAt_ == revision) return best_;
    const std::optional<int> held = store.tryGetInt(kBest.key);
    const bool clean = held ? inRange(kBest, *held) : !store.HasKey(kBest.key);
    best_ = readInt(kBest);
    bestReadAt_ = clean ? revision : 0;
    return best_;
}
void managerdata::savemuving(int maxmuving) {
    if (readInt(kBest) >= maxmuving) return;
    writeInt(kBest, maxmuving);
}
int managerdata::getvan() const { return readInt(kBoards); }
void managerdata::savevan(int value) { addInt(kBoards, value); }
int managerdata::getsetting() const { return readInt(kSetting); }
void managerdata::savesetting(int value) { writeInt(kSetting, value); }
int managerdata::GetFly() const { return readInt(kFly); }
void managerdata::SaveFly(int value) { addInt(kFly, value); }

int managerdata::GetDataItemFly() const { return readInt(kLevelFly); }
void managerdata::SaveDataItemFly(int value) { addInt(kLevelFly, value); }
int managerdata::GetDataItemGiay() const { return readInt(kLevelGiay); }
void managerdata::SaveDataItemGiay(int value) { addInt(kLevelGiay, value); }
int managerdata::GetDataItemMagnet() const { return readInt(kLevelMagnet); }
void managerdata::SaveDataItemMagnet(int value) { addInt(kLevelMagnet, value); }
int managerdata::GetDataItemX2() const { return readInt(kLevelX2); }
void managerdata::SaveDataItemX2(int value) { addInt(kLevelX2, value); }

std::string managerdata::Getnowcharacter() const { return readText(kNowcharacter); }
void managerdata::Setnowcharacter(std::string_view value) { writeText(kNowcharacter, value); }
int managerdata::GetCharacternvchinh() const { return readInt(kNvchinh); }
void managerdata::SetCharacternvchinh(int value) { writeInt(kNvchinh, value); }
int managerdata::GetCharacternvgirl() const { return readInt(kNvgirl); }
void managerdata::SetCharacternvgirl(int value) { writeInt(kNvgirl, value); }
int managerdata::GetCharacternvGau() const { return readInt(kNvgau); }
void managerdata::SetCharacternvGau(int value) { writeInt(kNvgau, value); }
int managerdata::GetCharactersaNta() const { return readInt(kSanta); }
void managerdata::SetCharactersaNta(int value) { writeInt(kSanta, value); }

std::string managerdata::Getvanuser() const { return readText(kSelectedvan); }
void managerdata::Savevanuser(std::string_view value) { writeText(kSelectedvan, value); }
int managerdata::Getvanchinh() const { return readInt(kVanchinh); }
void managerdata::Savevanchinh(int value) { writeInt(kVanchinh, value); }
int managerdata::Getvantron() const { return readInt(kVantron); }
void managerdata::Savevantron(int value) { writeInt(kVantron, value); }
int managerdata::Getvancamap() const { return readInt(kVancamap); }
void managerdata::Savevancamap(int value) { writeInt(kVancamap, value); }

int managerdata::Getprice(int valuelv) {
    static constexpr std::array<int, 6> kPrices{500, 1500, 3000, 10000, 30000, 100000};
    if (valuelv < 0 || valuelv >= static_cast<int>(kPrices.size())) return 0;
    return kPrices[static_cast<std::size_t>(valuelv)];
}
