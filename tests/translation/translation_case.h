#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace quorvex::test {

// One row of a translation table: a name for the report, the input and the expected output.
struct Case {
    const char *name;
    std::u16string_view input;
    std::u16string_view expected;
};

inline std::string CaseName(const testing::TestParamInfo<Case> &info) { return info.param.name; }
inline void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

}
