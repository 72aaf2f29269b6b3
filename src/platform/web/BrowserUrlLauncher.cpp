#include "engine/web/UrlOpener.h"

// Opening an address from the page: a new tab of the browser, through browser.js.
extern "C" void browser_open_url(const char* url);

namespace engine {

UrlOpener::~UrlOpener() = default;

void UrlOpener::launch(const std::string& url) { browser_open_url(url.c_str()); }

// The browser leaves nothing to collect.
void UrlOpener::reapChildren() {}

}  // namespace engine
