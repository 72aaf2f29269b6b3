/*
 * Loads libcurl at run time and resolves its functions into one static table of pointers. The work
 * runs once per process, and its outcome, the ready table or a failure text, stays in statics that
 * later calls read. The table is handed out only after every symbol was found and the global
 * initialisation succeeded.
 */
#include "engine/web/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

// The pointer type is deduced from `out`, so each symbol takes the signature declared in curl's
// header. Only the first absent name is kept, for the error message.
template <typename Function>
bool find(void* library, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(::dlsym(library, name));
    if (!out && missing.empty()) missing = name;
    return out != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::open(std::string& error) {
    static std::once_flag opened;
    static CurlLibrary curl;
    static const CurlLibrary* ready = nullptr;
    static std::string failure;
    // Threads arriving during the first call wait here until it ends. An early return also counts
    // as done, so a failed load is not tried again and later callers get the same failure text.
    std::call_once(opened, [] {
        // Kept open for the rest of the process: the library's threads and handles may outlive
        // any one transport.
        void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            failure = std::string("libcurl cannot be opened: ") + ::dlerror();
            return;
        }
        decltype(&::curl_global_init) globalInit = nullptr;
        std::string missing;
        bool all = find(library, "curl_global_init", globalInit, missing);
        all &= find(library, "curl_easy_init", curl.easyInit, missing);
        all &= find(library, "curl_easy_setopt", curl.easySetopt, missing);
        all &= find(library, "curl_easy_getinfo", curl.easyGetinfo, missing);
        all &= find(library, "curl_easy_cleanup", curl.easyCleanup, missing);
        all &= find(library, "curl_easy_strerror", curl.easyStrerror, missing);
        all &= find(library, "curl_multi_init", curl.multiInit, missing);
        all &= find(library, "curl_multi_add_handle", curl.multiAddHandle, missing);
        all &= find(library, "curl_multi_remove_handle", curl.multiRemoveHandle, missing);
        all &= find(library, "curl_multi_perform", curl.multiPerform, missing);
        all &= find(library, "curl_multi_info_read", curl.multiInfoRead, missing);
        all &= find(library, "curl_multi_poll", curl.multiPoll, missing);
        all &= find(library, "curl_multi_wakeup", curl.multiWakeup, missing);
        all &= find(library, "curl_multi_cleanup", curl.multiCleanup, missing);
        if (!all) {
            failure = "libcurl is too old: it has no " + missing;
            return;
        }
        if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = "libcurl could not start";
            return;
        }
        ready = &curl;
    });
    // On success `error` is left as the caller passed it.
    if (!ready) error = failure;
    return ready;
}

}  // namespace engine
