/*
 * Checks that stack() names function, bare file name and line of construction.
 */
#include "base/Error.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Error, NamesWhereItWasRaisedWithoutTheFolders) {
    EXPECT_EQ(Error("").stack(), "at TestBody (ErrorTest.cpp:" + std::to_string(__LINE__) + ")");
}

} // namespace
} // namespace base
