#pragma once
// The JSON reader: parses a text into a tree of values that the game indexes by key and position
// and reads as integer, number, flag, text or array. Reading never throws and never fails: a key
// that is absent, a position past the end or a value of another type reads as a null value, and
// the typed reads of a null (or of any value of the wrong type) give nothing or the fallback.
//
//   hr::JsonParseResult r = hr::Json::parse(text);
//   if (!r.ok()) { hr::Log::error(r.error); return; }
//   int version = r.root["Version"].asInt();
//   for (const hr::Json& app : r.root["AppsList-Android"].asArray()) use(app["Id"].asText());
//
// The tree is held by every Json value taken from it, so values stay valid after the parse
// result is gone. Parsing is iterative (no recursion), so deeply nested input cannot exhaust the
// stack; a key given twice in one object reads as its last value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

namespace detail {
struct JsonTree;
}

struct JsonParseResult;

class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    /// Parses one JSON text (RFC 8259, UTF-8; no comments, no trailing commas).
    static JsonParseResult parse(std::string_view text);

    /// A null value.
    Json() = default;

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    /// The member `key` of an object (exact, case-sensitive); null when absent or not an object.
    Json operator[](std::string_view key) const;
    Json operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    /// The element at `index` of an array; null when out of range or not an array.
    Json operator[](size_t index) const;
    /// As above; a negative position reads as null. (Also keeps `value[0]` from meaning a key.)
    Json operator[](int index) const { return index < 0 ? Json() : (*this)[size_t(index)]; }
    /// True when this is an object with a member `key`.
    bool contains(std::string_view key) const;
    /// Elements of an array or members of an object; 0 for anything else.
    size_t size() const;
    /// Member names of an object in text order; empty for anything else.
    std::vector<std::string> keys() const;

    /// A number that is a whole value in the 32-bit signed range (10, -3, 4.0, 1e3); nothing for
    /// a fraction, a number out of range or another type.
    std::optional<int32_t> int32() const;
    int asInt(int fallback = 0) const { return int32().value_or(fallback); }
    /// Any number, as a double.
    std::optional<double> number() const;
    double asDouble(double fallback = 0) const { return number().value_or(fallback); }
    std::optional<bool> boolean() const;
    bool asBool(bool fallback = false) const { return boolean().value_or(fallback); }
    /// A string's text (UTF-8, escapes resolved).
    std::optional<std::string> text() const;
    std::string asText(std::string fallback = {}) const;
    /// The elements of an array, in order; nothing for another type.
    std::optional<std::vector<Json>> array() const;
    /// The elements of an array; empty for another type.
    std::vector<Json> asArray() const { return array().value_or(std::vector<Json>{}); }

private:
    friend struct detail::JsonTree;
    Json(std::shared_ptr<const detail::JsonTree> tree, uint32_t index) : tree_(std::move(tree)), index_(index) {}

    std::shared_ptr<const detail::JsonTree> tree_;
    uint32_t index_ = 0;
};

struct JsonParseResult {
    /// The root value; null when the parse failed.
    Json root;
    /// Empty on success; else one line telling where and why the text is not JSON.
    std::string error;
    bool ok() const { return error.empty(); }
};

}  // namespace hr
