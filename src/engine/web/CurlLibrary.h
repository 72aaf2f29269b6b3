#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl, opened the first time the game goes online rather than linked: a game that never
// does (no advert or promotion address set) maps neither it nor the TLS, Kerberos and LDAP
// libraries it pulls in, a few megabytes of the process.
class CurlLibrary {
public:
    // The process's, opened and initialised on the first call (from one thread at a time, as
    // libcurl's own initialisation asks); null with the reason in `error` when it cannot be opened.
    static const CurlLibrary* open(std::string& error);

    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_multi_poll) multiPoll = nullptr;
    decltype(&::curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;

private:
    CurlLibrary() = default;
};

}  // namespace engine
