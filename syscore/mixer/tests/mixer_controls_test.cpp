// The simulated device has no sound card, so only the paths that need
// none can run here: a missing card and null handles.
#include "mixer_controls.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(MixerControls, MissingCardDoesNotOpen) {
  EXPECT_EQ(mixer_open(0), nullptr);
  EXPECT_EQ(mixer_open(7), nullptr);
}

TEST(MixerControls, NullHandlesAreRefused) {
  EXPECT_EQ(mixer_get_ctl(nullptr, 0), nullptr);
  EXPECT_EQ(mixer_ctl_get_num_values(nullptr), 0u);
  EXPECT_EQ(mixer_ctl_set_value(nullptr, 0, 1), -EINVAL);
  mixer_close(nullptr);
}
