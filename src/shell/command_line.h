#pragma once
// Checks of the numbers given on haulrush's command line. A value is taken only when the whole of
// it is a number of the right kind within its range; anything else is the caller's clear error and
// exit status 2, never a silent zero or a run that never ends.

#include <cstdint>
#include <string>
#include <string_view>

namespace command_line {

/// A whole number from `min` to `max`, written in decimal digits with an optional leading '-'.
bool wholeNumber(std::string_view text, long long min, long long max, long long& out);
/// A seed: decimal digits only, 0 to 2^64 - 1.
bool seed(std::string_view text, uint64_t& out);
/// A finite decimal number from `min` to `max`.
bool number(std::string_view text, double min, double max, double& out);

/// Longest --seconds run accepted (a week of frames).
inline constexpr double kMaxSeconds = 7 * 24 * 3600.0;
/// Most --bench-frames accepted.
inline constexpr long long kMaxBenchFrames = 1000000;

/// The error for a bad value of `option`, e.g. "--seconds needs a number of seconds from 0 to 604800".
std::string needs(std::string_view option, std::string_view what);

}  // namespace command_line
