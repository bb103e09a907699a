// A host process without the mixer-control library: the library still
// loads, and setting the volume finds no mixer on either card.
#include "devsim.h"
#include "host_loader.h"

#include <gtest/gtest.h>

TEST(HostWithoutMixer, VolumeFindsNoMixer) {
    HostLoader library(libraryPath());
    ASSERT_TRUE(library.loaded()) << library.error();
    auto setVolume = library.function<int (*)(int)>("sunxi_set_volume");
    ASSERT_TRUE(setVolume);
    devsim::writeFile("/dev/dsp1", "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(setVolume(10), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fail to open mixer 0\nfail to open mixer 1\n");
}
