#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Marks the file as a settings store of this game, so a database of another program is never
// taken for ours.
constexpr int kApplicationId = 0x52524e53;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE settings_entries("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value NOT NULL CHECK ((typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"
    "                        OR typeof(value) = 'text')"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1381125715;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1381125715);

// One prepared statement; finalised when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
    int code() const { return rc_ & 0xff; }
    std::string error() const { return sqlite3_errmsg(db_); }

    void bind(int index, std::string_view text) {
        if (ok()) rc_ = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, int value) {
        if (ok()) rc_ = sqlite3_bind_int(stmt_, index, value);
    }
    // Advances to the next row; false at the end or on an error (see ok()).
    bool step() {
        if (!ok()) return false;
        rc_ = sqlite3_step(stmt_);
        return rc_ == SQLITE_ROW;
    }
    bool run() {
        while (step()) {
        }
        return ok();
    }
    // Makes the statement ready to run again with new values.
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        rc_ = SQLITE_OK;
    }

    int columnType(int col) const { return sqlite3_column_type(stmt_, col); }
    std::int64_t columnInt(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string columnText(int col) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool isDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    auto out = path;
    out += suffix;
    return out;
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() { close(); }

void SettingsStore::open(const std::filesystem::path& path) {
    close();
    std::error_code ec;
    // SQLite here reads names starting with "file:" as URIs that can pick another file or mode;
    // an absolute path never does.
    path_ = std::filesystem::absolute(path, ec);
    if (!ec) std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        Log::error("settings store: cannot create the folder of " + path.string() + " (" + ec.message() +
                   "); settings are kept in memory for this session");
        return;
    }
    std::string why;
    OpenResult result = tryOpen(why);
    if (result == OpenResult::NotOurStore) {
        closeDb();
        if (!moveAside(why)) return;
        result = tryOpen(why);
    }
    if (result != OpenResult::Ok) {
        closeDb();
        Log::error("settings store: cannot open " + path.string() + " (" + why +
                   "); settings are kept in memory for this session");
    }
}

SettingsStore::OpenResult SettingsStore::tryOpen(std::string& why) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::CannotOpen;
    }
    // Another copy of the game holding the file: wait briefly, then fall back to memory.
    sqlite3_busy_timeout(db_, 250);

    auto failure = [&](const Statement& st) {
        why = st.error();
        return isDamage(st.code()) ? OpenResult::NotOurStore : OpenResult::CannotOpen;
    };

    // Each check runs to its end before the next, so no read stays open across the schema creation.
    std::int64_t appId = 0;
    std::int64_t objects = 0;
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.step()) return failure(check);
        if (check.columnText(0) != "ok") {
            why = "damaged: " + check.columnText(0);
            return OpenResult::NotOurStore;
        }
        check.run();
        Statement id(db_, "PRAGMA application_id");
        if (!id.step()) return failure(id);
        appId = id.columnInt(0);
        Statement count(db_, "SELECT count(*) FROM sqlite_schema");
        if (!count.step()) return failure(count);
        objects = count.columnInt(0);
    }

    if (objects == 0 && appId == 0) {
        if (sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            const int code = sqlite3_errcode(db_) & 0xff;
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return isDamage(code) ? OpenResult::NotOurStore : OpenResult::CannotOpen;
        }
    } else {
        if (appId != kApplicationId) {
            why = "a database of another program";
            return OpenResult::NotOurStore;
        }
        Statement columns(db_, "SELECT name FROM pragma_table_info(?1) ORDER BY cid");
        columns.bind(1, std::string_view{"settings_entries"});
        std::vector<std::string> names;
        while (columns.step()) names.push_back(columns.columnText(0));
        if (!columns.ok()) return failure(columns);
        if (names != std::vector<std::string>{"key", "value"}) {
            why = "no settings table";
            return OpenResult::NotOurStore;
        }
    }
    if (sqlite3_exec(db_, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return OpenResult::CannotOpen;
    }
    return loadEntries(why);
}

SettingsStore::OpenResult SettingsStore::loadEntries(std::string& why) {
    Statement rows(db_, "SELECT key, value FROM settings_entries");
    while (rows.step()) {
        std::string key = rows.columnText(0);
        switch (rows.columnType(1)) {
            case SQLITE_INTEGER:
                values_.insert_or_assign(std::move(key), static_cast<int>(rows.columnInt(1)));
                break;
            case SQLITE_TEXT:
                values_.insert_or_assign(std::move(key), rows.columnText(1));
                break;
            default:
                why = "entry \"" + key + "\" is neither an integer nor a text";
                return OpenResult::NotOurStore;
        }
    }
    if (rows.ok()) return OpenResult::Ok;
    why = rows.error();
    return isDamage(rows.code()) ? OpenResult::NotOurStore : OpenResult::CannotOpen;
}

void SettingsStore::closeDb() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    values_.clear();
    pending_.clear();
    pendingWipe_ = false;
}

bool SettingsStore::moveAside(const std::string& why) {
    const std::string stamp = ".corrupt-" + timestamp();
    auto aside = withSuffix(path_, stamp);
    for (int n = 1; std::filesystem::exists(aside); ++n) aside = withSuffix(path_, stamp + "-" + std::to_string(n));
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        Log::error("settings store: " + path_.string() + " is not a valid store (" + why +
                   ") and cannot be moved aside (" + ec.message() + "); settings are kept in memory for this session");
        return false;
    }
    // A journal left by a crash belongs to the old file; beside a fresh store SQLite would replay it.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(withSuffix(path_, side), ignored))
            std::filesystem::rename(withSuffix(path_, side), withSuffix(aside, side), ignored);
    }
    Log::error("settings store: " + path_.string() + " is not a valid store (" + why + "); moved it to " +
               aside.string() + " and started a fresh one");
    return true;
}

void SettingsStore::close() {
    // Closing inside a transaction commits what it wrote so far rather than losing it.
    commitPending();
    closeDb();
    saveFailing_ = false;
    path_.clear();
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<EntryKind> SettingsStore::kind(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.index() == 0 ? EntryKind::Int : EntryKind::Text;
}

template <class T>
std::optional<T> SettingsStore::tryGet(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
}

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

void SettingsStore::put(std::string_view key, EntryValue value) {
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), value);
    notify(key, value);
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
    notify(key, std::nullopt);
}

void SettingsStore::DeleteAll() {
    auto removed = std::move(values_);
    values_.clear();
    pending_.clear();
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

void SettingsStore::commitPending() {
    if (db_ == nullptr) {
        pending_.clear();
        pendingWipe_ = false;
        return;
    }
    if (pending_.empty() && !pendingWipe_) return;

    std::string why;
    auto commit = [&] {
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            return false;
        }
        if (pendingWipe_ && sqlite3_exec(db_, "DELETE FROM settings_entries", nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            return false;
        }
        Statement upsert(db_,
                         "INSERT INTO settings_entries(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        Statement remove(db_, "DELETE FROM settings_entries WHERE key = ?1");
        for (const auto& [key, value] : pending_) {
            Statement& st = value ? upsert : remove;
            st.bind(1, std::string_view{key});
            if (value) std::visit([&](const auto& v) { st.bind(2, v); }, *value);
            if (!st.run()) {
                why = st.error();
                return false;
            }
            st.reset();
        }
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            return false;
        }
        return true;
    };
    if (commit()) {
        pending_.clear();
        pendingWipe_ = false;
        saveFailing_ = false;
        return;
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // The writes stay pending and in memory; one line until a save goes through again.
    if (!saveFailing_)
        Log::error("settings store: cannot save to " + path_.string() + " (" + why + "); will retry on the next save");
    saveFailing_ = true;
}

StoreTransaction::StoreTransaction(SettingsStore& store) : store_(store) { ++store_.transactions_; }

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
    if (!store) store = std::make_unique<SettingsStore>();
    return *store;
}

std::unique_ptr<SettingsStore> InstallStore(std::unique_ptr<SettingsStore> store) {
    auto previous = std::move(currentStore());
    currentStore() = std::move(store);
    return previous;
}

}  // namespace engine
