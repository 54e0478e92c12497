/*
 * Parses option values with std::from_chars, which ignores the locale and skips no leading space.
 * Each parser writes `out` only after every check has passed, so the caller's earlier value
 * survives a false return.
 */
#include "shell/command_line.h"

#include <charconv>
#include <cmath>

namespace command_line {

bool wholeNumber(std::string_view text, long long min, long long max, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "12x" parses as 12 but leaves `end` at the x, so it is refused; overflow is reported through
    // `ec`.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

bool seed(std::string_view text, uint64_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;  // no sign, no space
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool number(std::string_view text, double min, double max, double& out) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars accepts "nan", which would pass both range comparisons, hence the isfinite test.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < min ||
        v > max)
        return false;
    out = v;
    return true;
}

std::string needs(std::string_view option, std::string_view what) {
    return std::string(option) + " needs " + std::string(what);
}

}  // namespace command_line
