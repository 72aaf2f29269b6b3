/*
 * Reads are answered from values_, while writes and deletions also record in pending_ or
 * pendingWipe_ what storage has yet to receive. A change takes a new revision and updates this
 * state before the listener hears of it, so a listener that reads the store sees the result.
 * Save() goes on to commitPending() unless a StoreTransaction is open; then the outermost one
 * saves as it ends.
 */
#include "engine/store/SettingsStore.h"

#include <type_traits>

#include "engine/core/Log.h"

// The store's entries in memory, its transactions and the store the game uses. Where they are
// kept between sessions is the platform's: SettingsStoreSqlite.cpp on the desktop.
namespace engine {

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() { close(); }

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<EntryKind> SettingsStore::kind(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // Index 0 is the int because EntryValue names it first; reordering the variant would swap the
    // kinds.
    return it->second.index() == 0 ? EntryKind::Int : EntryKind::Text;
}

template <class T>
std::optional<T> SettingsStore::tryGet(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
}

// An absent key gives the default silently; only an entry of the other kind is logged.
template <class T>
T SettingsStore::expect(std::string_view key, T def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (!std::holds_alternative<T>(it->second)) {
        Log::error("settings entry \"" + std::string(key) + "\" holds " +
                   (std::is_same_v<T, int> ? "a text where an integer" : "an integer where a text") +
                   " is expected; using the default");
        return def;
    }
    return std::get<T>(it->second);
}

std::optional<int> SettingsStore::tryGetInt(std::string_view key) const { return tryGet<int>(key); }
std::optional<std::string> SettingsStore::tryGetString(std::string_view key) const { return tryGet<std::string>(key); }
int SettingsStore::GetInt(std::string_view key, int def) const { return tryGet<int>(key).value_or(def); }
std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    return tryGet<std::string>(key).value_or(std::string(def));
}
int SettingsStore::expectInt(std::string_view key, int def) const { return expect<int>(key, def); }
std::string SettingsStore::expectString(std::string_view key, std::string_view def) const {
    return expect<std::string>(key, std::string(def));
}

std::vector<Entry> SettingsStore::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

void SettingsStore::SetInt(std::string_view key, int value) { put(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

std::uint64_t SettingsStore::nextRevision() {
    // One counter serves all stores. It hands out 1 first, so no store has revision 0.
    static std::uint64_t last = 0;
    return ++last;
}

void SettingsStore::put(std::string_view key, EntryValue value) {
    revision_ = nextRevision();
    values_.insert_or_assign(std::string(key), value);
    // Keyed by entry, so setting a key to 1 and then 2 before a save leaves one pending write, the
    // 2.
    pending_.insert_or_assign(std::string(key), value);
    notify(key, value);
}

// Deleting an absent key changes nothing: no new revision, no pending entry, no notification.
void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    revision_ = nextRevision();
    values_.erase(it);
    // Replaces an unsaved write to the same key, so only the deletion is left to save.
    pending_.insert_or_assign(std::string(key), std::nullopt);
    notify(key, std::nullopt);
}

void SettingsStore::DeleteAll() {
    revision_ = nextRevision();
    // Moved aside so that a listener writing to the store during the loop below cannot disturb the
    // map being walked.
    auto removed = std::move(values_);
    values_.clear();
    pending_.clear();
    // The wipe stands for everything before it, so earlier pending writes are dropped. Whatever
    // pending_ gathers from here on is newer and has to be applied after the wipe.
    pendingWipe_ = true;
    for (const auto& [key, value] : removed) notify(key, std::nullopt);
}

void SettingsStore::notify(std::string_view key, const std::optional<EntryValue>& value) const {
    if (listener_) listener_(key, value);
}

void SettingsStore::Save() {
    if (transactions_ > 0) {
        saveWaiting_ = true;
        return;
    }
    commitPending();
}

// The writes stay pending and in memory; one line until a save goes through again.
void SettingsStore::failedSave(const std::string& why) {
    if (!saveFailing_)
        Log::error("settings store: cannot save to " + path_.string() + " (" + why + "); will keep trying");
    saveFailing_ = true;
}

StoreTransaction::StoreTransaction(SettingsStore& store) : store_(store) { ++store_.transactions_; }

// With two nested scopes and a Save() in the inner one, the count drops from 2 to 1 and nothing
// happens; the outer end reaches 0 and saves. If no Save() was called inside, the writes just stay
// pending.
StoreTransaction::~StoreTransaction() {
    if (--store_.transactions_ > 0 || !store_.saveWaiting_) return;
    store_.saveWaiting_ = false;
    store_.Save();
}

namespace {
std::unique_ptr<SettingsStore>& currentStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
}  // namespace

SettingsStore& Store() {
    auto& store = currentStore();
    // Also runs after InstallStore() was given null, so the reference returned is always to a live
    // store.
    if (!store) store = std::make_unique<SettingsStore>();
    return *store;
}

// The result is null if no store existed yet. References taken earlier from Store() still point at
// the previous store, which the caller now owns.
std::unique_ptr<SettingsStore> InstallStore(std::unique_ptr<SettingsStore> store) {
    auto previous = std::move(currentStore());
    currentStore() = std::move(store);
    return previous;
}

void SettingsStore::reportUnsavedChanges() const {
    // Counts keys, not calls: three writes to one key plus a wipe made before them report 2.
    const std::size_t lost = pending_.size() + (pendingWipe_ ? 1 : 0);
    if (lost > 0) Log::error("settings store: " + std::to_string(lost) + " changes could not be saved to " + path_.string());
}

// Clears pending_ and path_, which reportUnsavedChanges() reads, so the report has to come first.
// The listener stays set and is not told of the dropped entries.
void SettingsStore::forgetSession() {
    // Every load begins here (opening closes first), so what it reads comes after a new revision.
    revision_ = nextRevision();
    values_.clear();
    pending_.clear();
    pendingWipe_ = false;
    saveFailing_ = false;
    fileLost_ = false;
    path_.clear();
}

}  // namespace engine
