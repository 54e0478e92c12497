#pragma once
// Process-wide statics: values that outlive every World (the running level's `ins`, a flag carried
// from one scene to the next, the control type every vehicle reads, a "checked this run" flag).
// The game wants them to live for the whole run; the tests run many games in one process and need
// each to start from the value the program starts with.
//
// Every such static registers itself where it is defined, with how to put it back and how to tell
// that it is back:
//
//     bool ArenaGamePlay::StopCo = false;
//     HR_PROCESS_STATIC(ArenaGamePlay::StopCo, false);
//
// or, for state reached through functions (private members, a function-local static):
//
//     HR_PROCESS_STATIC_WITH(MobileControls_type, [] { MobileControls::setType(0); },
//                            [] { return MobileControls::type() == MobileControlType::SteeringWheel; });
//
// The test runner calls ProcessStatic::resetAll() before every test and fails the test when
// ProcessStatic::changed() is not empty afterwards. A new static that skips registering is the
// leak this cannot see: register it in the same commit that adds it.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace hr {

class ProcessStatic {
public:
    using Reset = void (*)();
    using AtStart = bool (*)();

    /// Registers one static under `name` (for messages). `reset` puts it back to the value the
    /// program starts with; `atStart` tells whether it holds that value now.
    ProcessStatic(const char* name, Reset reset, AtStart atStart);

    /// Puts every registered static back to its start-up value.
    /// Test seam: the test runner calls it between cases; the game starts each static once.
    static void resetAll();
    /// Names of the registered statics that do not hold their start-up value.
    static std::vector<std::string> changed();
    /// Names of every registered static, in registration order.
    static std::vector<std::string> names();
};

/// Whether `value` holds the start-up value `start` (a Ref starts empty).
template <class T, class U>
bool holdsStartValue(const T& value, const U& start) {
    return value == start;
}
template <class T>
bool holdsStartValue(const Ref<T>& value, std::nullptr_t) {
    return !value;
}

}  // namespace hr

#define HR_PROCESS_STATIC_CAT2(a, b) a##b
#define HR_PROCESS_STATIC_CAT(a, b) HR_PROCESS_STATIC_CAT2(a, b)

/// Registers the static variable `var`, which starts as `start`.
#define HR_PROCESS_STATIC(var, start)                                                    \
    static const ::hr::ProcessStatic HR_PROCESS_STATIC_CAT(hrProcessStatic_, __LINE__) { \
#var, [] { var = start; }, [] { return ::hr::holdsStartValue(var, start); }      \
    }

/// Registers state named `name` with its own reset and check (non-capturing lambdas).
#define HR_PROCESS_STATIC_WITH(name, reset, atStart) \
    static const ::hr::ProcessStatic HR_PROCESS_STATIC_CAT(hrProcessStatic_, __LINE__) { #name, reset, atStart }
