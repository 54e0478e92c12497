#pragma once
// Opening a web address with the platform's opener (store pages, the maker's site). The desktop
// front end plugs in its opener (which starts the desktop's handler with an argument vector, never a
// shell); headless runs and tests only record the address.
//
// Only http and https addresses are handed over, and file: addresses of the pages the game ships
// (content/pages/, see bundledPageUrl); anything else (other files, javascript:, intent:, an
// address with spaces or control characters) is refused and logged.

#include <functional>
#include <string>
#include <vector>

namespace hr {

/// Hands `url` to the platform; returns true when it was one it may open. Every handed-over address
/// is recorded (openedUrls) whether or not a handler is set.
bool openUrl(const std::string& url);

/// The address of a page the game ships in content/pages/ (`name` is a constant of the game's, such
/// as "privacy.html"): a file: address of the installed copy, or "" when the page is missing.
std::string bundledPageUrl(const std::string& name);

/// The platform's opener; returns whether it could open the address. Empty: record only.
using OpenUrlHandler = std::function<bool(const std::string& url)>;
/// Replaces the opener (the front end sets it at start-up); returns the previous one.
OpenUrlHandler setOpenUrlHandler(OpenUrlHandler handler);

/// Every address openUrl handed over in this process, oldest first.
const std::vector<std::string>& openedUrls();
/// Test seam: the tests start each case with no address recorded.
void clearOpenedUrls();

}  // namespace hr
