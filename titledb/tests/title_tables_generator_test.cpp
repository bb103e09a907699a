// The committed tables must be exactly what gen_titles.py writes from the
// installed mame package's machine list.
#include "devsim.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(TitleTablesGenerator, ReproducesTheCommittedTables) {
    if (access("/usr/games/mame", X_OK) != 0) GTEST_SKIP() << "mame is not installed";
    devsim::RunResult run =
        devsim::runProgram({"python3", ZORVIK_SOURCE_DIR "/titledb/gen_titles.py", "--check"}, "", 280000);
    EXPECT_EQ(run.status, 0) << run.err;
}
