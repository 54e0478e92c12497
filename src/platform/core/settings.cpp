// Placeholder in-memory store; replaced by the SQLite-backed store.
#include "platform/core/settings.h"

#include <map>
#include <variant>

namespace hr {
namespace {
using Value = std::variant<int, float, std::string>;
std::map<std::string, Value, std::less<>>& store() {
    static std::map<std::string, Value, std::less<>> s;
    return s;
}
std::string g_path;
}  // namespace

bool Settings::open(const std::string& path) {
    g_path = path;
    return true;
}
bool Settings::openDefault() { return open(""); }
void Settings::close() { store().clear(); }
const std::string& Settings::path() { return g_path; }
int Settings::getInt(std::string_view key, int fallback) {
    auto it = store().find(key);
    if (it == store().end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}
float Settings::getFloat(std::string_view key, float fallback) {
    auto it = store().find(key);
    if (it == store().end() || !std::holds_alternative<float>(it->second)) return fallback;
    return std::get<float>(it->second);
}
std::string Settings::getString(std::string_view key, std::string_view fallback) {
    auto it = store().find(key);
    if (it == store().end() || !std::holds_alternative<std::string>(it->second)) return std::string(fallback);
    return std::get<std::string>(it->second);
}
void Settings::setInt(std::string_view key, int v) { store()[std::string(key)] = v; }
void Settings::setFloat(std::string_view key, float v) { store()[std::string(key)] = v; }
void Settings::setString(std::string_view key, std::string_view v) { store()[std::string(key)] = std::string(v); }
bool Settings::hasKey(std::string_view key) { return store().count(key) > 0; }
void Settings::deleteKey(std::string_view key) {
    auto it = store().find(key);
    if (it != store().end()) store().erase(it);
}
void Settings::deleteAll() { store().clear(); }
}  // namespace hr
