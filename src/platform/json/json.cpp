// The JSON reader on nlohmann-json's SAX parser: the parser's events build our own flat tree, so
// neither parsing nor destroying a deeply nested text recurses, and no nlohmann type leaves this file.

#include "platform/json/json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace hr {
namespace detail {

// One value of the text. `type` says which of the other fields carry meaning, and for a Number
// `num` picks between `i`, `u` and `d`. Children are indices into JsonTree::nodes rather than
// pointers, so they stay valid when that vector reallocates.
struct JsonNode {
    enum class Num : uint8_t { Int, UInt, Float };
    Json::Type type = Json::Type::Null;
    Num num = Num::Int;
    bool flag = false;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    std::string text;               // String
    std::vector<uint32_t> kids;     // Array elements / Object member values, in text order
    std::vector<std::string> keys;  // Object: member names, parallel to kids
    std::vector<uint32_t> byKey;    // Object: positions in kids sorted by key, for lookup
};

struct JsonTree : std::enable_shared_from_this<JsonTree> {
    std::vector<JsonNode> nodes;

    // shared_from_this needs the tree to be owned by a shared_ptr already, which is why parse
    // creates it with make_shared.
    Json at(uint32_t index) const { return Json(shared_from_this(), index); }
};

namespace {

// Builds the tree from the parser's events. Returning false stops the parse.
class TreeBuilder {
public:
    explicit TreeBuilder(JsonTree& tree) : tree_(tree) {}
    std::string error;

    bool null() { return add(JsonNode{}); }
    bool boolean(bool v) {
        JsonNode n;
        n.type = Json::Type::Bool;
        n.flag = v;
        return add(std::move(n));
    }
    bool number_integer(int64_t v) {
        JsonNode n;
        n.type = Json::Type::Number;
        n.num = JsonNode::Num::Int;
        n.i = v;
        return add(std::move(n));
    }
    // nlohmann reports integers without a minus sign here and negative ones through
    // number_integer, so 5 is stored as UInt and -5 as Int. Readers have to handle both.
    bool number_unsigned(uint64_t v) {
        JsonNode n;
        n.type = Json::Type::Number;
        n.num = JsonNode::Num::UInt;
        n.u = v;
        return add(std::move(n));
    }
    bool number_float(double v, const std::string&) {
        JsonNode n;
        n.type = Json::Type::Number;
        n.num = JsonNode::Num::Float;
        n.d = v;
        return add(std::move(n));
    }
    bool string(std::string& v) {
        JsonNode n;
        n.type = Json::Type::String;
        n.text = std::move(v);
        return add(std::move(n));
    }
    bool binary(nlohmann::json::binary_t&) { return false; }  // never produced by the text format
    bool start_object(size_t) {
        JsonNode n;
        n.type = Json::Type::Object;
        if (!add(std::move(n))) return false;
        // The container is added before it is opened, so add files it under its parent and not
        // under itself. It is then the last node.
        open_.push_back(uint32_t(tree_.nodes.size() - 1));
        return true;
    }
    bool key(std::string& k) {
        // Held until the member's value arrives. add moves it into the parent before a nested
        // object can report keys of its own.
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        // Indexing waits for the closing brace because only then are all members known.
        indexObject(tree_.nodes[open_.back()]);
        open_.pop_back();
        return true;
    }
    bool start_array(size_t) {
        JsonNode n;
        n.type = Json::Type::Array;
        if (!add(std::move(n))) return false;
        open_.push_back(uint32_t(tree_.nodes.size() - 1));
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception& e) {
        // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line 1, ...".
        std::string what = e.what();
        size_t cut = what.find("] ");
        error = "JSON " + (cut == std::string::npos ? what : what.substr(cut + 2));
        if (error.find("byte") == std::string::npos) error += " (byte " + std::to_string(position) + ")";
        return false;
    }

private:
    bool add(JsonNode n) {
        // Node indices are 32-bit, so the parse stops before one could wrap round.
        if (tree_.nodes.size() >= std::numeric_limits<uint32_t>::max()) {
            error = "JSON text too large";
            return false;
        }
        const auto index = uint32_t(tree_.nodes.size());
        tree_.nodes.push_back(std::move(n));
        if (!open_.empty()) {
            // Looked up after the push_back above, which may move every node; a reference taken
            // earlier could dangle.
            JsonNode& parent = tree_.nodes[open_.back()];
            parent.kids.push_back(index);
            if (parent.type == Json::Type::Object) parent.keys.push_back(std::move(key_));
        }
        return true;
    }

    // Sorts the members by key for lookup; of a key given twice only the last member is kept.
    static void indexObject(JsonNode& o) {
        // For {"b":1,"a":2,"b":3} the sorted order is positions 1, 0, 2. Position 0 is shadowed by
        // position 2, so the keys become a, b and byKey becomes 0, 1.
        std::vector<uint32_t> order(o.kids.size());
        for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
        // Must be stable: equal keys then stay in text order, so the last of each run is the last
        // one written.
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return o.keys[a] < o.keys[b]; });
        std::vector<bool> shadowed(o.kids.size(), false);
        bool any = false;
        for (size_t k = 0; k + 1 < order.size(); ++k)
            if (o.keys[order[k]] == o.keys[order[k + 1]]) shadowed[order[k]] = any = true;
        if (any) {
            std::vector<uint32_t> kids;
            std::vector<std::string> keys;
            for (size_t k = 0; k < o.kids.size(); ++k)
                if (!shadowed[k]) {
                    // Only the parent's links are dropped. The shadowed node stays in the tree,
                    // because removing it would shift the indices of the others.
                    kids.push_back(o.kids[k]);
                    keys.push_back(std::move(o.keys[k]));
                }
            o.kids = std::move(kids);
            o.keys = std::move(keys);
            // Dropping members shifted the positions, so the order is built again. No equal keys
            // remain, hence the plain sort.
            order.resize(o.kids.size());
            for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
            std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return o.keys[a] < o.keys[b]; });
        }
        o.byKey = std::move(order);
    }

    JsonTree& tree_;
    std::vector<uint32_t> open_;  // the arrays and objects not yet closed, innermost last
    std::string key_;
};

}  // namespace
}  // namespace detail

using detail::JsonNode;
using detail::JsonTree;

JsonParseResult Json::parse(std::string_view text) {
    JsonParseResult result;
    auto tree = std::make_shared<JsonTree>();
    detail::TreeBuilder builder(*tree);
    bool ok = false;
    // Exceptions thrown during the parse, such as a failed allocation, become an error text
    // instead of reaching the caller.
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        builder.error = std::string("JSON parse failed: ") + e.what();
        ok = false;
    }
    if (!ok || tree->nodes.empty()) {
        result.error = builder.error.empty() ? "JSON parse failed" : builder.error;
        return result;
    }
    // The outermost value is the first one added, so the root is node 0. On failure `root` is left
    // untouched and the partial tree is dropped.
    result.root = tree->at(0);
    return result;
}

namespace {
// Gives null for a Json without a tree, which the accessors below treat as a value of no matching
// type. The index is not range-checked; it has to come from the same tree.
const JsonNode* nodeOf(const std::shared_ptr<const JsonTree>& tree, uint32_t index) {
    return tree ? &tree->nodes[index] : nullptr;
}
}  // namespace

// A Json without a tree and a literal null both report Null; `contains` tells a missing member
// from a null one.
Json::Type Json::type() const {
    const JsonNode* n = nodeOf(tree_, index_);
    return n ? n->type : Type::Null;
}

namespace {
// The node index of member `key` of object `n`, if it has one.
std::optional<uint32_t> memberOf(const JsonNode* n, std::string_view key) {
    if (!n || n->type != Json::Type::Object) return std::nullopt;
    // Binary search over byKey, which holds positions and not node indices. lower_bound stops at
    // the first key not less than the wanted one, so equality still has to be checked.
    auto it = std::lower_bound(n->byKey.begin(), n->byKey.end(), key,
                               [&](uint32_t k, std::string_view want) { return n->keys[k] < want; });
    if (it == n->byKey.end() || n->keys[*it] != key) return std::nullopt;
    return n->kids[*it];
}
}  // namespace

Json Json::operator[](std::string_view key) const {
    auto member = memberOf(nodeOf(tree_, index_), key);
    // A missing member gives a default Json and not an error, so lookups can be chained and tested
    // once at the end.
    return member ? tree_->at(*member) : Json();
}

Json Json::operator[](size_t index) const {
    const JsonNode* n = nodeOf(tree_, index_);
    if (!n || n->type != Type::Array || index >= n->kids.size()) return {};
    return tree_->at(n->kids[index]);
}

bool Json::contains(std::string_view key) const { return memberOf(nodeOf(tree_, index_), key).has_value(); }

size_t Json::size() const {
    const JsonNode* n = nodeOf(tree_, index_);
    if (!n || (n->type != Type::Array && n->type != Type::Object)) return 0;
    // Members dropped as duplicates are not counted.
    return n->kids.size();
}

std::vector<std::string> Json::keys() const {
    const JsonNode* n = nodeOf(tree_, index_);
    if (!n || n->type != Type::Object) return {};
    // Text order, not sorted; a repeated key appears where it was last written.
    return n->keys;
}

std::optional<int32_t> Json::int32() const {
    const JsonNode* n = nodeOf(tree_, index_);
    if (!n || n->type != Type::Number) return std::nullopt;
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    switch (n->num) {
        case JsonNode::Num::Int:
            if (n->i < lo || n->i > hi) return std::nullopt;
            return int32_t(n->i);
        case JsonNode::Num::UInt:
            // Only the upper bound matters for an unsigned value: 2147483647 passes, 2147483648
            // gives nullopt.
            if (n->u > uint64_t(hi)) return std::nullopt;
            return int32_t(n->u);
        case JsonNode::Num::Float:
            // Whole numbers written as floats are accepted: 1e3 gives 1000, 2.5 gives nullopt. The
            // range is tested before the cast because converting an out-of-range double to int32_t
            // is undefined.
            if (!std::isfinite(n->d) || std::trunc(n->d) != n->d || n->d < double(lo) || n->d > double(hi))
                return std::nullopt;
            return int32_t(n->d);
    }
    return std::nullopt;
}

std::optional<double> Json::number() const {
    const JsonNode* n = nodeOf(tree_, index_);
    if (!n || n->type != Type::Number) return std::nullopt;
    switch (n->num) {
        case JsonNode::Num::Int:
            // Integers beyond 2^53 may be rounded: 9007199254740993 comes back as
            // 9007199254740992.
            return double(n->i);
        case JsonNode::Num::UInt:
            return double(n->u);
        case JsonNode::Num::Float:
            return n->d;
    }
    return std::nullopt;
}

std::optional<bool> Json::boolean() const {
    const JsonNode* n = nodeOf(tree_, index_);
    if (!n || n->type != Type::Bool) return std::nullopt;
    return n->flag;
}

std::optional<std::string> Json::text() const {
    const JsonNode* n = nodeOf(tree_, index_);
    if (!n || n->type != Type::String) return std::nullopt;
    return n->text;
}

// The fallback also covers values of another type, so a number is not turned into text. An empty
// string is returned as it is.
std::string Json::asText(std::string fallback) const {
    const JsonNode* n = nodeOf(tree_, index_);
    if (!n || n->type != Type::String) return fallback;
    return n->text;
}

// An empty array gives an empty vector, anything that is not an array gives nullopt. Each element
// is a handle on the shared tree, not a copy of its nodes.
std::optional<std::vector<Json>> Json::array() const {
    const JsonNode* n = nodeOf(tree_, index_);
    if (!n || n->type != Type::Array) return std::nullopt;
    std::vector<Json> out;
    out.reserve(n->kids.size());
    for (uint32_t k : n->kids) out.push_back(tree_->at(k));
    return out;
}

}  // namespace hr
