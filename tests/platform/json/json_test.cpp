/*
 * Parses short JSON texts with hr::Json::parse and checks what can be read from the resulting
 * tree. A parse gives a result holding either a root value or an error with a null root. Lookups
 * by key or position return further Json values, and typed reads come in two forms: an optional
 * that is empty on a mismatch, and an "as" form that returns a fallback. Values share ownership of
 * the tree, so one may outlive the parse result.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

namespace {

TEST(Json, ValuesAreReachedByKeyAndPositionAndReadByType) {
    auto r = hr::Json::parse(R"({
        "Version": 10,
        "AppsList-Android": [ {"AppTitle": "Crane \u00c9", "Id": "com.x.crane"}, {"Id": "b"} ],
        "ratio": 0.5, "on": true, "none": null
    })");
    ASSERT_TRUE(r.ok()) << r.error;
    const hr::Json& root = r.root;
    EXPECT_TRUE(root.isObject());
    EXPECT_EQ(root["Version"].asInt(), 10);
    hr::Json list = root["AppsList-Android"];
    ASSERT_TRUE(list.isArray());
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["AppTitle"].asText(), "Crane \xc3\x89");
    EXPECT_EQ(list.asArray()[1]["Id"].asText(), "b");
    EXPECT_DOUBLE_EQ(root["ratio"].asDouble(), 0.5);
    EXPECT_TRUE(root["on"].asBool());
    // A key holding null counts as present. Reading it gives the same null as a missing key, so
    // contains is what tells them apart.
    EXPECT_TRUE(root.contains("none"));
    EXPECT_TRUE(root["none"].isNull());
    // Keys come back in document order, not sorted.
    EXPECT_EQ(root.keys(), (std::vector<std::string>{"Version", "AppsList-Android", "ratio", "on", "none"}));
}

TEST(Json, MissingKeysPositionsAndOtherTypesReadAsNothingOrTheFallback) {
    auto r = hr::Json::parse(R"({"n": 3, "s": "text", "a": [1]})");
    ASSERT_TRUE(r.ok());
    const hr::Json& root = r.root;
    EXPECT_FALSE(root.contains("missing"));
    EXPECT_TRUE(root["missing"].isNull());
    // A failed lookup yields a null value that can itself be indexed, so a whole path can be read
    // without checking each step.
    EXPECT_TRUE(root["missing"]["deeper"][3].isNull());
    EXPECT_TRUE(root["a"][1].isNull());
    EXPECT_TRUE(root[0].isNull());           // an object has no positions
    EXPECT_TRUE(root["a"]["key"].isNull());  // an array has no keys
    EXPECT_FALSE(root["s"].int32());
    EXPECT_EQ(root["s"].asInt(-1), -1);
    EXPECT_FALSE(root["n"].text());
    EXPECT_EQ(root["n"].asText("fallback"), "fallback");
    EXPECT_FALSE(root["n"].array());
    // Asking a text value for its elements gives an empty list and size 0, so a loop over it runs
    // zero times.
    EXPECT_TRUE(root["s"].asArray().empty());
    EXPECT_EQ(root["s"].size(), 0u);
    EXPECT_TRUE(hr::Json().isNull());
}

TEST(Json, WholeNumbersInTheSignedThirtyTwoBitRangeReadAsIntegers) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // The value decides, not the spelling: 4.0 and 1e3 are whole and count, 3.5 does not. The
    // limits are tried on both sides, and 18446744073709551615 is there because cutting it to 32
    // bits would give -1.
    const Case cases[] = {
        {"9", 9},
        {"10", 10},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"4.0", 4},
        {"1e3", 1000},
        {"3.5", std::nullopt},
        {"1e400", std::nullopt},
        {"\"7\"", std::nullopt},
        {"true", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = hr::Json::parse(c.text);
        // Either outcome is accepted for a number such as 1e400, which no double can hold: a
        // refused parse or a value that is no integer.
        if (!r.ok()) {
            EXPECT_FALSE(c.expected) << r.error;  // a number the parser refuses is no integer either
            continue;
        }
        EXPECT_EQ(r.root.int32(), c.expected);
    }
}

TEST(Json, TextsThatAreNotJsonGiveAnErrorAndANullRoot) {
    // The parser is strict: trailing commas, comments, single quotes, unquoted keys, NaN and
    // invalid UTF-8 are errors, as is text after a complete value.
    for (const char* text : {"", "   ", "{", "{\"a\": }", "[1, 2,]", "{\"a\": 1} trailing", "{'a': 1}",
                             "// comment\n{}", "NaN", "{\"a\": \"\xff\xfe\"}", "\"unterminated", "[1 2]", "{1: 2}"}) {
        SCOPED_TRACE(text);
        auto r = hr::Json::parse(text);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.root.isNull());
    }
}

TEST(Json, AKeyGivenTwiceReadsAsItsLastValue) {
    auto r = hr::Json::parse(R"({"Version": 1, "x": 0, "Version": 2})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.root["Version"].asInt(), 2);
    // The repeated key takes one entry, leaving Version and x.
    EXPECT_EQ(r.root.size(), 2u);
}

TEST(Json, DeeplyNestedTextParsesAndIsReleasedWithoutRecursion) {
    // One stack frame per level at this depth could exhaust the stack, both while parsing and
    // while freeing the tree.
    const size_t depth = 200000;
    std::string text(depth, '[');
    text += "7";
    text += std::string(depth, ']');
    hr::Json inner;
    {
        auto r = hr::Json::parse(text);
        ASSERT_TRUE(r.ok()) << r.error;
        inner = r.root;
        // Each step replaces the value with its own first element, so inner ends on the 7 at the
        // bottom.
        for (size_t i = 0; i < depth; ++i) inner = inner[size_t(0)];
    }
    // The value keeps its tree alive after the result is gone.
    EXPECT_EQ(inner.asInt(), 7);
}

}  // namespace
