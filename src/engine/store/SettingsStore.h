#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

enum class EntryKind { Int, Text };

// An entry holds either a 32-bit integer or a text.
using EntryValue = std::variant<int, std::string>;

struct Entry {
    std::string key;
    EntryValue value;

    EntryKind kind() const { return value.index() == 0 ? EntryKind::Int : EntryKind::Text; }
};

class SettingsStore;
// The store the game reads and writes; an in-memory store until the app opens the player's file.
SettingsStore& Store();

// The player's settings and progress: named integer and text entries in an SQLite file (in a web
// page, in the browser's local storage, with the same rules).
//
// Writes go to memory at once, so every read in this session sees them. Save() commits every
// write since the last Save() in one transaction, through a write-ahead log with a full sync:
// once it returns, the writes survive a crash or a kill. Writes not yet saved are committed by
// close() and by the destructor, and are lost if the process dies first.
//
// An operation that changes several entries opens a StoreTransaction around its writes: the
// Save() calls inside it wait, and the transaction's end commits every write in one durable
// commit, so a kill leaves the store either before or after the whole operation.
//
// A file that is not a store of ours (damaged, truncated, another format, another schema) is
// renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" next to itself, one error line is logged and a
// fresh store takes its place. An entry of a kind the game never writes (a real number, a blob)
// is removed alone, with one line each, after a copy of the file is kept under that name. A file
// that can be read but not written (read-only folder or disk) is read once and played on. A
// failing Save() (file locked by another process, disk full, read-only) never waits: the writes
// stay pending, unsaved() says so, and each later Save() tries again. When the file cannot be
// read at all, one error line is logged and the store keeps working in memory for the session.

class SettingsStore {
public:
    // Called on every change with the key and the new value; nullopt means the entry was deleted.
    using WriteListener = std::function<void(std::string_view key, const std::optional<EntryValue>& value)>;

    // Starts in memory, without a file.
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Closes the current file (saving pending writes) and loads the store at `path`, creating it
    // and its directory when missing. Entries held only in memory before are replaced.
    void open(const std::filesystem::path& path);
    // Saves pending writes and goes back to an empty in-memory store.
    void close();

    // True while entries are backed by a file.
    bool isPersistent() const { return db_ != nullptr || reconnect_ || inPageStorage_; }
    // True while the player's progress is not reaching the file: a save failed and its writes
    // wait for the next Save(), or the file could not be opened and this session lives in memory.
    bool unsaved() const { return saveFailing_ || reconnect_ || fileLost_; }
    const std::filesystem::path& path() const { return path_; }

    bool HasKey(std::string_view key) const;
    // Reads give the default for an absent entry and for an entry of the other kind.
    int GetInt(std::string_view key, int def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    void Save();

    std::optional<EntryKind> kind(std::string_view key) const;
    bool isInt(std::string_view key) const { return kind(key) == EntryKind::Int; }
    bool isText(std::string_view key) const { return kind(key) == EntryKind::Text; }
    // The value only when the entry exists and is of that kind; kind() tells absent from mismatched.
    std::optional<int> tryGetInt(std::string_view key) const;
    std::optional<std::string> tryGetString(std::string_view key) const;
    // Like GetInt/GetString, but an entry of the other kind also logs one error line naming it.
    int expectInt(std::string_view key, int def = 0) const;
    std::string expectString(std::string_view key, std::string_view def = "") const;

    // Every entry, ordered by key.
    std::vector<Entry> entries() const;
    std::size_t size() const { return values_.size(); }
    // Moves on with every write, deletion and load, and no two stores share one: a value read
    // from the store stays good while its revision is the one it was read at.
    std::uint64_t revision() const { return revision_; }

    void setWriteListener(WriteListener listener) { listener_ = std::move(listener); }

private:
    friend class StoreTransaction;

    template <class T>
    std::optional<T> tryGet(std::string_view key) const;
    template <class T>
    T expect(std::string_view key, T def) const;
    void put(std::string_view key, EntryValue value);
    void commitPending();
    // What close() does on every platform: one error line for the changes that never reached
    // storage, and the session's entries and state forgotten.
    void reportUnsavedChanges() const;
    void forgetSession();
    void notify(std::string_view key, const std::optional<EntryValue>& value) const;

    enum class OpenResult { Ok, NotOurStore, CannotOpen };
    struct Problem {
        std::string why;
        int code = 0;  // the SQLite result code
    };
    OpenResult tryOpen(Problem& problem);
    OpenResult connect(Problem& problem, bool& created);
    OpenResult loadEntries(Problem& problem);
    void resetWrongEntries(const std::vector<std::pair<std::string, std::string>>& wrong);
    bool loadUnwritable(const std::string& why);
    void closeConnection();
    std::filesystem::path asideName() const;
    bool moveAside(const std::string& why);
    void failedSave(const std::string& why);

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    std::map<std::string, EntryValue, std::less<>> values_;
    static std::uint64_t nextRevision();
    std::uint64_t revision_ = nextRevision();
    // Keys written or deleted since the last Save(); nullopt marks a deletion.
    std::map<std::string, std::optional<EntryValue>, std::less<>> pending_;
    bool pendingWipe_ = false;
    // A save failed and its writes wait for the next one.
    bool saveFailing_ = false;
    // The file is to be opened again (it could not be written through the last connection).
    bool reconnect_ = false;
    // The file could not be opened at all: this session's settings live only in memory.
    bool fileLost_ = false;
    // In a web page: backed by the browser's local storage (SettingsStoreBrowser.cpp).
    bool inPageStorage_ = false;
    // Open StoreTransaction scopes, and whether a Save() inside them waits for their end.
    int transactions_ = 0;
    bool saveWaiting_ = false;
    WriteListener listener_;
};

// Makes every write to the store within its scope one durable commit at the scope's end:
//
//     {
//         engine::StoreTransaction purchase;
//         data->Setnowcharacter(key);   // each of these saves as usual,
//         data->savecoin(-price);       // but the saves wait for the end of `purchase`
//         data->SetCharacternvgau(1);
//     }                                 // one commit of all three here
//
// Scopes nest; the outermost one commits. The writes are readable at once, as always.
class StoreTransaction {
public:
    explicit StoreTransaction(SettingsStore& store = Store());
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
    SettingsStore& store_;
};

// Puts `store` behind Store() (tests use one on a temporary file) and hands back the previous one.
std::unique_ptr<SettingsStore> InstallStore(std::unique_ptr<SettingsStore> store);

}  // namespace engine
