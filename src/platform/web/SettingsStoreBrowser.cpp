#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

// The settings store's file in a page: every entry in one item of the browser's local storage,
// named after the store's path. A commit writes the whole item at once, and local storage keeps
// it at once, so a purchase followed straight away by a reload of the page is kept. Damage is
// met as on the desktop: an item that is not a store of ours is moved aside under
// "<name>.corrupt-YYYYMMDD-HHMMSS" and a fresh store starts; an entry of a kind the game never
// writes is removed alone, after a copy of the item is kept under that name.
namespace engine {
namespace {

extern "C" {
int browser_storage_available();
char* browser_storage_get(const char* key);  // malloc'd text, or null when the item is absent
int browser_storage_set(const char* key, const char* value);
}

// Marks the item as a settings store of this game, so another page's data is never taken for ours.
constexpr const char* kFormat = "rail-runner-settings";
constexpr int kVersion = 1;

std::string itemName(const std::filesystem::path& path) { return "railrunner:" + path.string(); }

std::optional<std::string> readItem(const std::string& name) {
    char* text = browser_storage_get(name.c_str());
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

std::string asideItem(const std::string& name) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ".corrupt-%Y%m%d-%H%M%S", &local);
    std::string aside = name + stamp;
    for (int n = 1; readItem(aside); ++n) aside = name + stamp + "-" + std::to_string(n);
    return aside;
}

using Values = std::map<std::string, EntryValue, std::less<>>;

// Reads an item into `values`; false with `why` when it is not a store of ours. Entries of
// another kind are listed in `wrong` and left out.
bool parse(const std::string& text, Values& values, std::vector<std::string>& wrong, std::string& why) {
    const auto item = nlohmann::json::parse(text, nullptr, false);
    if (item.is_discarded() || !item.is_object()) {
        why = "damaged: not readable";
        return false;
    }
    const auto format = item.find("format");
    const auto entries = item.find("entries");
    if (format == item.end() || *format != kFormat || entries == item.end() || !entries->is_object()) {
        why = "the data of another program";
        return false;
    }
    for (const auto& [key, value] : entries->items()) {
        if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            value.get<std::int64_t>() <= std::numeric_limits<int>::max())
            values.insert_or_assign(key, static_cast<int>(value.get<std::int64_t>()));
        else if (value.is_string())
            values.insert_or_assign(key, value.get<std::string>());
        else
            wrong.push_back(key);
    }
    return true;
}

}  // namespace

void SettingsStore::open(const std::filesystem::path& path) {
    close();
    path_ = path;
    const std::string name = itemName(path_);
    if (!browser_storage_available()) {
        fileLost_ = true;
        Log::error("settings store: this browser keeps no local storage for the page; settings are kept in memory for "
                   "this session");
        return;
    }
    const auto item = readItem(name);
    // A fresh store, or one moved aside, which leaves an empty item behind.
    if (!item || item->empty()) {
        inPageStorage_ = true;
        return;
    }
    std::vector<std::string> wrong;
    std::string why;
    if (!parse(*item, values_, wrong, why)) {
        values_.clear();
        const std::string aside = asideItem(name);
        if (!browser_storage_set(aside.c_str(), item->c_str()) || !browser_storage_set(name.c_str(), "")) {
            fileLost_ = true;
            Log::error("settings store: " + name + " is not a valid store (" + why +
                       ") and cannot be moved aside; settings are kept in memory for this session");
            return;
        }
        Log::error("settings store: " + name + " is not a valid store (" + why + "); moved it to " + aside +
                   " and started a fresh one");
        inPageStorage_ = true;
        return;
    }
    inPageStorage_ = true;
    if (wrong.empty()) return;
    const std::string aside = asideItem(name);
    const std::string kept = browser_storage_set(aside.c_str(), item->c_str()) ? "the original is kept in " + aside
                                                                                : std::string("no copy of the original could be kept");
    for (const std::string& key : wrong) {
        Log::error("settings store: entry \"" + key + "\" held neither an integer nor a text; reset it (" + kept + ")");
        pending_.insert_or_assign(key, std::nullopt);
    }
    commitPending();
}

void SettingsStore::close() {
    commitPending();
    if (saveFailing_) reportUnsavedChanges();
    forgetSession();
    inPageStorage_ = false;
}

// Every commit writes the whole item.
void SettingsStore::commitPending() {
    if (!inPageStorage_) {
        pending_.clear();
        pendingWipe_ = false;
        return;
    }
    if (pending_.empty() && !pendingWipe_) {
        saveFailing_ = false;
        return;
    }
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const auto& entry : values_) std::visit([&](const auto& v) { all[entry.first] = v; }, entry.second);
    const nlohmann::ordered_json item = {{"format", kFormat}, {"version", kVersion}, {"entries", all}};
    const std::string text = item.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!browser_storage_set(itemName(path_).c_str(), text.c_str())) {
        failedSave("the browser's storage refused the write (full, or switched off)");
        return;
    }
    pending_.clear();
    pendingWipe_ = false;
    saveFailing_ = false;
}

}  // namespace engine
