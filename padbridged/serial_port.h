// Opening and setting up a gamepad half's serial port. Shared by the
// gamepad daemon and the launcher's stick calibration.
#pragma once

constexpr const char kLeftPadPort[] = "/dev/ttyS4";
constexpr const char kRightPadPort[] = "/dev/ttyS3";
constexpr int kPadBaudRate = 19200;

// Opens the port read-write without making it the controlling terminal,
// then switches it to blocking reads. Prints "fd=N" and returns the
// descriptor; -1 on failure, with its message unless quiet.
int zorvik_uart_open(const char* path, bool quiet = false);

// Applies speed, flow control (0 off, 1 RTS/CTS), data bits (5-8), stop
// bits (1, 2) and parity ('N', 'O', 'E', 'S', either case) in raw mode,
// discarding pending input. Returns 0, or -1 after a message.
int zorvik_uart_set(int fd, int speed, int flowControl, int dataBits, int stopBits, int parity);

// The set-up both gamepad halves use: 19200 baud, 8N1, no flow control.
int zorvik_uart_set_pad(int fd);
