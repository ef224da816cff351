// Parameterised cases carry a `name`, which becomes the test's name.
#pragma once

#include <string>

#include <gtest/gtest.h>

struct case_name {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};
