// The jobs behind the System page's confirmations. Each runs on the
// progress dialog's thread, touches no window and ignores its argument.
// Power off, flash mode and the factory reset end the running system; only
// power off keeps its dialog on the screen while it goes down.
#pragma once

// What the program gives the jobs.
struct SystemJobHooks {
    // The ROM lists' delete job (every ROM database, the emulators' key
    // files, the remembered list positions); unset, nothing is deleted.
    int (*removeRomData)(void*);
    // How long power off waits for the system to go down; sleep(3) unset.
    unsigned (*waitForShutdown)(unsigned seconds);
};

extern SystemJobHooks gSystemJobHooks;

// Seconds power off keeps its dialog up after its command.
constexpr unsigned kShutdownWaitSeconds = 60;

// "poweroff", then the wait; 0.
int poweroff(void* arg);
// "reboot efex" into the flash mode; 54 as soon as it returns.
int rebootefex(void* arg);
// From here on no settings file is written; the ROM data, the favourites,
// system.json and the other programs' settings are deleted, then "reboot";
// 54 as soon as it returns. Missing files are no error.
int removeuserdata(void* arg);
// The ROM lists' delete job through the hook; its result, 54 unset.
int refreshRomData(void* arg);
