#include "platform/core/process_statics.h"

namespace hr {
namespace {
struct Entry {
    const char* name;
    ProcessStatic::Reset reset;
    ProcessStatic::AtStart atStart;
};

// Built on first use: registrations run during static initialisation, in no set order across files.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}
}  // namespace

ProcessStatic::ProcessStatic(const char* name, Reset reset, AtStart atStart) {
    entries().push_back({name, reset, atStart});
}

void ProcessStatic::resetAll() {
    for (const Entry& e : entries()) e.reset();
}

std::vector<std::string> ProcessStatic::changed() {
    std::vector<std::string> out;
    for (const Entry& e : entries())
        if (!e.atStart()) out.emplace_back(e.name);
    return out;
}

std::vector<std::string> ProcessStatic::names() {
    std::vector<std::string> out;
    for (const Entry& e : entries()) out.emplace_back(e.name);
    return out;
}

}  // namespace hr
