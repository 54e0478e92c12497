/*
 * Reads descriptor text into a CrossPromoDescriptor, checking the version first, then the list,
 * then each entry; the first failure gives null.
 */
#include "promo/cross_promo_descriptor.h"

#include "platform/json/json.h"

namespace {
// A text member that may be absent ("" then) but must not hold another type.
bool readText(const hr::Json& node, std::string_view key, std::string& out) {
    hr::Json v = node[key];
    // Looking up the key gives null both for a missing member and for one written as null, and
    // contains tells them apart.
    if (v.isNull() && !node.contains(key)) {
        out.clear();
        return true;
    }
    std::optional<std::string> t = v.text();
    if (!t) return false;
    out = std::move(*t);
    return true;
}
}  // namespace

// Stops at the first bad member, so out may be partly filled when this returns false.
bool parsePromoItem(const hr::Json& node, AppItem& out) {
    if (!node.isObject()) return false;
    return readText(node, "AppTitle", out.AppTitle) && readText(node, "IconUrl", out.IconUrl) &&
           readText(node, "Id", out.Id);
}

std::shared_ptr<CrossPromoDescriptor> parsePromoDescriptorText(std::string_view json) {
    hr::JsonParseResult parsed = hr::Json::parse(json);
    if (!parsed.ok() || !parsed.root.isObject()) return nullptr;
    auto desc = std::make_shared<CrossPromoDescriptor>();
    std::optional<int32_t> version = parsed.root[KEY_VERSION].int32();
    if (!version) return nullptr;
    desc->Version = *version;
    std::string listKey = std::string(KEY_APPLIST) + std::string(KEY_ANDROID);
    std::optional<std::vector<hr::Json>> list = parsed.root[listKey].array();
    if (!list) return nullptr;
    // Cut before the entries are parsed, so a malformed entry past the cap does not reject the
    // descriptor. A list of 70 yields an AppsCount of 64.
    if (list->size() > size_t(kMaxPromoApps)) list->resize(size_t(kMaxPromoApps));
    desc->Items.reserve(list->size());
    for (const hr::Json& element : *list) {
        AppItem item;
        if (!parsePromoItem(element, item)) return nullptr;
        desc->Items.push_back(std::move(item));
    }
    desc->AppsCount = int32_t(desc->Items.size());
    return desc;
}
