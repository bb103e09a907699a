// The outside decoder and its files: the program the player starts for each
// video, its command file and the two reports it writes.
#pragma once

constexpr char kDecoderProgram[] = "vidrunner";
constexpr char kDecoderCommandFile[] = "/tmp/reelview/cmd";
constexpr char kDecoderStatusFile[] = "/tmp/reelview/status";
constexpr char kDecoderInfoFile[] = "/tmp/reelview/info";
