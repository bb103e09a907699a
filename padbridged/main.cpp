// padbridged: turns the frames of the gamepad's two serial halves into
// one virtual gamepad.
#include <cstdio>
#include <thread>

#include "calibration.h"
#include "daemon_loop.h"
#include "pad_gpio.h"
#include "pad_half.h"
#include "port_reader.h"
#include "serial_port.h"
#include "shared_files.h"
#include "uinput_pad.h"

int main() {
    // Messages must reach a log pipe as they happen.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("ZORVIK Input Daemon %s\n", __DATE__);

    export_pad_gpios();
    PadCalibration leftCal = pk_read_cal_config(kLeftStickCalibration);
    PadCalibration rightCal = pk_read_cal_config(kRightStickCalibration);

    static UinputPads pads;
    pads.zorvik_setup_xpad(0);  // without a pad the frames are still read

    static PadFlags flags;
    static PadHalf leftHalf = PadHalf::left(leftCal, flags);
    static PadHalf rightHalf = PadHalf::right(rightCal, flags);
    static PortReader leftReader(kLeftPadPort, leftHalf, pads);
    static PortReader rightReader(kRightPadPort, rightHalf, pads);
    std::thread zorvik_poll_thread_left([] { leftReader.run(); });
    std::thread zorvik_poll_thread_right([] { rightReader.run(); });
    zorvik_poll_thread_left.detach();
    zorvik_poll_thread_right.detach();

    DaemonLoop loop(flags, pads);
    loop.run();
}
