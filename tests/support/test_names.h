#pragma once
// Names for the cases of parameterised tests. Test names may hold only letters, digits and '_';
// a case described in words ("moved from the centre") becomes "MovedFromTheCentre".

#include <cctype>
#include <string>
#include <string_view>

namespace test {

inline std::string caseName(std::string_view words) {
    std::string out;
    bool upper = true;
    for (char c : words) {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            out += upper ? char(std::toupper(u)) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return out.empty() ? "Unnamed" : out;
}

}  // namespace test
