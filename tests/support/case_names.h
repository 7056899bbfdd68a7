// Names for the cases of table-driven tests: every case struct with a name member prints as that name
// in failures, and CaseName gives parameterised tests readable names.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

namespace quinzola {
// The tests' case structs live in the unnamed namespace of their file, which this one is too, so
// GoogleTest finds this printer by argument-dependent lookup.
namespace {

template <typename Case>
    requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

}  // namespace

namespace testing {

struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        std::string name(info.param.name);
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '_';
        }
        return name;
    }
};

}  // namespace testing
}  // namespace quinzola
