// The daemon's own files and command lines; the flags it shares with the
// rest of the console are named in shared_files.h.
#pragma once

#include "shared_files.h"

namespace powerwatch {

constexpr const char kInputDir[] = "/dev/input";
// Low-battery LED pattern on; written by the factory's tools only.
constexpr const char kBlinkTestFlag[] = "/tmp/blink_test_flag";

constexpr const char kQuitAllScript[] = "/usr/zorvik/bin/quitall.sh";
constexpr const char kChargeGlowOn[] = "/usr/zorvik/bin/chargeglow.sh 1";
constexpr const char kChargeGlowOff[] = "/usr/zorvik/bin/chargeglow.sh 0";
constexpr const char kPoweroff[] = "poweroff";

}  // namespace powerwatch
