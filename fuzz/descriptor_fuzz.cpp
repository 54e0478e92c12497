// libFuzzer target: the promotion descriptor parse and the JSON reader under it, fed arbitrary bytes
// (what a server, or a damaged cache file, could hand the game). Built and run by scripts/fuzz.
//
// Beyond "no crash, no sanitizer report", it checks what the game relies on: a readable descriptor
// is whole (AppsCount equals its items, at most kMaxPromoApps of them), and every value of a parsed
// tree can be walked and read without failing.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/json/json.h"
#include "promo/cross_promo_descriptor.h"

namespace {
void check(bool ok) {
    if (!ok) __builtin_trap();
}

// Visits every value of the tree without recursion and reads each one as every type.
void walk(const hr::Json& root) {
    std::vector<hr::Json> pending{root};
    size_t visited = 0;
    while (!pending.empty() && visited < 100000) {
        hr::Json v = pending.back();
        pending.pop_back();
        ++visited;
        (void)v.int32();
        (void)v.number();
        (void)v.boolean();
        (void)v.text();
        check(v["Version"].isNull() || v.isObject());
        check(v[size_t(0)].isNull() || v.isArray());
        if (v.isArray()) {
            for (const hr::Json& e : v.asArray()) pending.push_back(e);
        } else if (v.isObject()) {
            std::vector<std::string> keys = v.keys();
            check(keys.size() == v.size());
            for (const std::string& k : keys) {
                check(v.contains(k));
                pending.push_back(v[k]);
            }
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    std::shared_ptr<CrossPromoDescriptor> desc = parsePromoDescriptorText(text);
    if (desc) {
        check(desc->AppsCount == int32_t(desc->Items.size()));
        check(desc->AppsCount <= kMaxPromoApps);
    }

    hr::JsonParseResult parsed = hr::Json::parse(text);
    check(parsed.ok() || parsed.root.isNull());
    check(parsed.ok() || !parsed.error.empty());
    if (parsed.ok()) walk(parsed.root);
    // A readable descriptor is always valid JSON.
    check(!desc || parsed.ok());
    return 0;
}
