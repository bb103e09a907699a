// Names of the files through which the console's programs meet: flags,
// FIFOs, hand-off and state files, the radios' files. Every program takes the name from here;
// system.json's name is in system_json_file.h, beside its one reader.
#pragma once

// Power and test flags.
// Made by the key monitor while the LCD is off or the system suspends;
// the launcher and the serial gamepad daemon read it.
constexpr char kSuspendFlag[] = "/tmp/system_suspend";
// Made by every program that reads features.json when its "suspend"
// switch is 0; the key monitor then neither dims nor blanks when idle.
constexpr char kStayAwakeFlag[] = "/tmp/stay_awake";
// Present while the launcher's key test is open; the key monitor leaves
// the power and volume keys to it.
constexpr char kKeyTestFlag[] = "/tmp/keytestmode";
// Made by the key monitor before it powers off; the launcher shows it.
constexpr char kPoweroffFlag[] = "/tmp/poweroff_flag";

// Bluetooth.
// Present while the Bluetooth stack is up: made by the key monitor,
// removed by it and the launcher; the Bluetooth manager serves requests
// only while it exists.
constexpr char kBluetoothReadyFlag[] = "/tmp/bluetooth_ready";
// The Bluetooth manager's FIFOs: request words in, JSON answers out.
constexpr char kBluetoothRequestFifo[] = "/tmp/bluetooth_request";
constexpr char kBluetoothResultFifo[] = "/tmp/bluetooth_result";
// The address of the Bluetooth audio device in use.
constexpr char kBtAudioAddressFile[] = "/tmp/btdev_addr";
// The headset's mixer control name, for the volume calls.
constexpr char kBtVolumeControlFile[] = "/tmp/bt_alsa_volume_dev";
// The Bluetooth manager, and the shell line the key monitor starts it with
// (the launcher starts the program itself, detached).
constexpr char kBtwardenProgram[] = "/usr/zorvik/bin/btwarden";
constexpr char kBtwardenInBackground[] = "/usr/zorvik/bin/btwarden &";

// The radios.
// The Wi-Fi supplicant's configuration and control sockets: the launcher
// and the key monitor start wpa_supplicant on them, the toolkit's wpa_cli
// talks to it there.
constexpr char kWpaSupplicantConf[] = "/etc/wifi/wpa_supplicant.conf";
constexpr char kWifiControlSockets[] = "/etc/wifi/sockets";
// The Bluetooth radio's switch: the launcher's Bluetooth page and the key
// monitor around a suspend turn it off and on.
constexpr char kBluetoothRadioSwitch[] = "/sys/class/rfkill/rfkill0/state";

// The serial gamepad daemon.
// Present with the rotated key layout: the launcher makes it at a launch,
// the daemon turns the right half's face buttons.
constexpr char kPadRotateFlag[] = "/var/padbridged/rotate_270";
// The launcher's request to restart the daemon after a stick calibration.
constexpr char kPadRestartFlag[] = "/tmp/padbridged_restart";
// Stick calibrations: written by the launcher, read by the daemon.
constexpr char kLeftStickCalibration[] = "/mnt/UDISK/joypad.config";
constexpr char kRightStickCalibration[] = "/mnt/UDISK/joypad_right.config";

// The launcher's hand-off and state.
// One shell line that the start-up environment runs after the launcher
// exits; the key monitor ends the process running it on a long press.
constexpr char kLaunchHandOff[] = "/tmp/cmd_to_run.sh";
// The window stack and the list position per ROM folder across restarts.
constexpr char kWindowStackFile[] = "/tmp/state.json";
constexpr char kRomPositionFile[] = "/mnt/romwinidx.json";

// Settings files of other programs that a factory reset deletes.
// Present once the first start chose the language.
constexpr char kLanguageChosenFlag[] = "/mnt/UDISK/.inited.lang";
// The video player's settings.
constexpr char kVideoPlayerSettingsFile[] = "/mnt/UDISK/player.json";
// The game streaming client's settings.
constexpr char kStreamingSettingsFile[] = "/mnt/UDISK/moonlight.json";
