// Runs a test body in a newly started copy of the test program, so that it
// sees the library's variables at their initial values.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

template <typename Body>
void inFreshProcess(Body body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Failures of the copy show in the death test's message.
            dup2(STDERR_FILENO, STDOUT_FILENO);
            body();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}
