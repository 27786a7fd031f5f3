// Long texts for the tests of length limits: a unit written over and over.
#pragma once

#include <string>

namespace tembra::test {

// unit, times times over.
inline std::string Repeat(const std::string& unit, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += unit;
    }
    return out;
}

} // namespace tembra::test
