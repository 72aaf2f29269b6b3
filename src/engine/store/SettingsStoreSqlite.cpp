#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <ctime>
#include <system_error>
#include <type_traits>

#include "engine/core/Log.h"

// The settings store's file on the desktop: opening, checking, repairing and committing to SQLite.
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

void SettingsStore::open(const std::filesystem::path& path) {
    close();
    std::error_code ec;
    // SQLite here reads names starting with "file:" as URIs that can pick another file or mode;
    // an absolute path never does.
    path_ = std::filesystem::absolute(path, ec);
    if (!ec) std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        fileLost_ = true;
        Log::error("settings store: cannot create the folder of " + path.string() + " (" + ec.message() +
                   "); settings are kept in memory for this session");
        return;
    }
    if (std::filesystem::is_regular_file(path_, ec) && std::filesystem::file_size(path_, ec) == 0 && !ec)
        Log::error("settings store: " + path_.string() + " is empty (0 bytes); starting a fresh store in it");
    Problem problem;
    OpenResult result = tryOpen(problem);
    if (result == OpenResult::NotOurStore) {
        closeConnection();
        values_.clear();
        if (!moveAside(problem.why)) {
            fileLost_ = true;
            return;
        }
        result = tryOpen(problem);
    }
    if (result == OpenResult::Ok) return;
    closeConnection();
    values_.clear();
    if (problem.code != SQLITE_BUSY && problem.code != SQLITE_LOCKED && loadUnwritable(problem.why)) return;
    fileLost_ = true;
    Log::error("settings store: cannot open " + path.string() + " (" + problem.why +
               "); settings are kept in memory for this session");
}

SettingsStore::OpenResult SettingsStore::tryOpen(Problem& problem) {
    bool created = false;
    const OpenResult result = connect(problem, created);
    return result == OpenResult::Ok ? loadEntries(problem) : result;
}

SettingsStore::OpenResult SettingsStore::connect(Problem& problem, bool& created) {
    created = false;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = {db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), rc & 0xff};
        return OpenResult::CannotOpen;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = {"the file cannot be written", SQLITE_READONLY};
        return OpenResult::CannotOpen;
    }

    auto failure = [&](const Statement& st) {
        problem = {st.error(), st.code()};
        return isDamage(st.code()) ? OpenResult::NotOurStore : OpenResult::CannotOpen;
    };

    // Each check runs to its end before the next, so no read stays open across the schema creation.
    std::int64_t appId = 0;
    std::int64_t objects = 0;
    {
        // An entry whose value breaks the table's rules is reset alone when the entries are read;
        // anything else wrong damages the whole file.
        Statement check(db_, "PRAGMA integrity_check");
        while (check.step()) {
            const std::string line = check.columnText(0);
            if (line == "ok" || line.starts_with("CHECK constraint failed in settings_entries") ||
                line.starts_with("NULL value in settings_entries.value"))
                continue;
            problem = {"damaged: " + line, SQLITE_CORRUPT};
            return OpenResult::NotOurStore;
        }
        if (!check.ok()) return failure(check);
        Statement id(db_, "PRAGMA application_id");
        if (!id.step()) return failure(id);
        appId = id.columnInt(0);
        Statement count(db_, "SELECT count(*) FROM sqlite_schema");
        if (!count.step()) return failure(count);
        objects = count.columnInt(0);
    }

    if (objects == 0 && appId == 0) {
        if (sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            problem = {sqlite3_errmsg(db_), sqlite3_errcode(db_) & 0xff};
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return isDamage(problem.code) ? OpenResult::NotOurStore : OpenResult::CannotOpen;
        }
        created = true;
    } else {
        if (appId != kApplicationId) {
            problem = {"a database of another program", SQLITE_NOTADB};
            return OpenResult::NotOurStore;
        }
        Statement columns(db_, "SELECT name FROM pragma_table_info(?1) ORDER BY cid");
        columns.bind(1, std::string_view{"settings_entries"});
        std::vector<std::string> names;
        while (columns.step()) names.push_back(columns.columnText(0));
        if (!columns.ok()) return failure(columns);
        if (names != std::vector<std::string>{"key", "value"}) {
            problem = {"no settings table", SQLITE_NOTADB};
            return OpenResult::NotOurStore;
        }
    }
    // A write-ahead log with a full sync: one sync a commit, and a commit that returned survives
    // a crash or a power cut.
    {
        Statement wal(db_, "PRAGMA journal_mode = WAL");
        if (!wal.step()) return failure(wal);
        if (wal.columnText(0) != "wal") {
            problem = {"no write-ahead log can be kept beside it", SQLITE_CANTOPEN};
            return OpenResult::CannotOpen;
        }
    }
    if (sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        problem = {sqlite3_errmsg(db_), sqlite3_errcode(db_) & 0xff};
        return OpenResult::CannotOpen;
    }
    return OpenResult::Ok;
}

namespace {

// What an entry of the wrong kind holds, in words for the log.
std::string describeColumn(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "an integer beyond 32 bits";
        case SQLITE_FLOAT: return "a real number";
        case SQLITE_BLOB: return "a blob";
        default: return "no value";
    }
}

// A path as an SQLite URI: every byte outside the unreserved set percent-encoded.
std::string fileUri(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

}  // namespace

SettingsStore::OpenResult SettingsStore::loadEntries(Problem& problem) {
    std::vector<std::pair<std::string, std::string>> wrong;
    {
        Statement rows(db_, "SELECT key, value FROM settings_entries");
        while (rows.step()) {
            std::string key = rows.columnText(0);
            const int type = rows.columnType(1);
            const std::int64_t number = type == SQLITE_INTEGER ? rows.columnInt(1) : 0;
            if (type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
                values_.insert_or_assign(std::move(key), static_cast<int>(number));
            } else if (type == SQLITE_TEXT) {
                values_.insert_or_assign(std::move(key), rows.columnText(1));
            } else {
                wrong.emplace_back(std::move(key), describeColumn(type));
            }
        }
        if (!rows.ok()) {
            problem = {rows.error(), rows.code()};
            return isDamage(rows.code()) ? OpenResult::NotOurStore : OpenResult::CannotOpen;
        }
    }
    if (!wrong.empty()) resetWrongEntries(wrong);
    return OpenResult::Ok;
}

// Every good entry stays; each entry of a kind the game never writes is removed (its owner then
// writes its first value), after a copy of the whole file is kept aside with the original.
void SettingsStore::resetWrongEntries(const std::vector<std::pair<std::string, std::string>>& wrong) {
    const auto aside = asideName();
    std::string kept;
    {
        Statement copy(db_, "VACUUM INTO ?1");
        copy.bind(1, std::string_view{aside.string()});
        kept = copy.run() ? "the original is kept in " + aside.string() : "no copy of the original could be kept (" + copy.error() + ")";
    }
    for (const auto& [key, held] : wrong) {
        Log::error("settings store: entry \"" + key + "\" held " + held + ", neither an integer nor a text; reset it (" +
                   kept + ")");
        pending_.insert_or_assign(key, std::nullopt);
    }
    commitPending();
}

// A store that opens but cannot be written (its folder or disk is read-only): its entries are read
// once without writing, the session plays on with them, and saves go on trying to reach the file.
bool SettingsStore::loadUnwritable(const std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return false;
    Problem problem;
    const std::string uri = fileUri(path_) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        closeConnection();
        return false;
    }
    bool ours = false;
    {
        Statement id(db_, "PRAGMA application_id");
        ours = id.step() && id.columnInt(0) == kApplicationId;
    }
    if (!ours || loadEntries(problem) != OpenResult::Ok) {
        closeConnection();
        values_.clear();
        return false;
    }
    closeConnection();
    reconnect_ = true;
    Log::error("settings store: cannot write to " + path_.string() + " (" + why +
               "); playing on with its saved entries and saving as soon as it can be written");
    return true;
}

void SettingsStore::closeConnection() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::filesystem::path SettingsStore::asideName() const {
    const std::string stamp = ".corrupt-" + timestamp();
    auto aside = withSuffix(path_, stamp);
    for (int n = 1; std::filesystem::exists(aside); ++n) aside = withSuffix(path_, stamp + "-" + std::to_string(n));
    return aside;
}

bool SettingsStore::moveAside(const std::string& why) {
    const auto aside = asideName();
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
    // Closing inside a transaction commits what it wrote so far rather than losing it. A save
    // that has been failing gets a last, longer chance.
    if (db_ != nullptr && saveFailing_) sqlite3_busy_timeout(db_, 1000);
    commitPending();
    if (saveFailing_ || reconnect_) reportUnsavedChanges();
    closeConnection();
    forgetSession();
    reconnect_ = false;
}

void SettingsStore::commitPending() {
    if (db_ == nullptr && reconnect_) {
        Problem problem;
        bool created = false;
        if (connect(problem, created) != OpenResult::Ok) {
            closeConnection();
            failedSave(problem.why);
            return;
        }
        reconnect_ = false;
        // A file made afresh in the meantime gets every entry, not only the changed ones.
        if (created) {
            pendingWipe_ = true;
            for (const auto& [key, value] : values_) pending_.insert_or_assign(key, value);
        }
    }
    if (db_ == nullptr) {
        pending_.clear();
        pendingWipe_ = false;
        return;
    }
    if (pending_.empty() && !pendingWipe_) {
        saveFailing_ = false;
        return;
    }

    std::string why;
    int code = SQLITE_OK;
    auto commit = [&] {
        auto fail = [&] {
            why = sqlite3_errmsg(db_);
            code = sqlite3_errcode(db_) & 0xff;
            return false;
        };
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
        if (pendingWipe_ && sqlite3_exec(db_, "DELETE FROM settings_entries", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail();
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
                code = st.code();
                return false;
            }
            st.reset();
        }
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
        return true;
    };
    if (commit()) {
        pending_.clear();
        pendingWipe_ = false;
        if (saveFailing_) Log::info("settings store: saved again to " + path_.string());
        saveFailing_ = false;
        return;
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A file that cannot be written through this connection is opened afresh at the next try.
    if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_IOERR) {
        closeConnection();
        reconnect_ = true;
    }
    failedSave(why);
}

}  // namespace engine
