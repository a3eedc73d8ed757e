#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace elcalc {

// A test-row description ("worked example") as a test name ("WorkedExample"),
// so each row reads in the test list as what it proves.
inline std::string RowName(std::string_view why) {
    std::string name;
    bool capital = true;
    for (const unsigned char c : why) {
        if (std::isalnum(c)) {
            name += capital ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            capital = false;
        } else {
            capital = true;
        }
    }
    return name;
}

// Names a parameterised row after its `why` field.
struct NameRowsByWhy {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return RowName(info.param.why);
    }
};

}  // namespace elcalc
