/*
 * Starts the stress test by handing off its launch line and then noting the time. A failed
 * hand-off returns before the start file is touched; a failed time only costs a log line, since
 * the launch is already handed off.
 */
#include "stress_start.h"

#include <cstdio>
#include <cstring>

#include "atomic_file.h"
#include "file_reader.h"
#include "launch_handoff.h"
#include "zorvik_logger.h"

int readStressStart(const char* path, uint32_t* seconds) {
    FILE* file = openDataFile(path);
    if (!file) return -1;
    unsigned char bytes[4] = {};
    const int count = static_cast<int>(fread(bytes, 1, sizeof bytes, file));
    fclose(file);
    // A short file leaves *seconds unchanged.
    if (count == 4) memcpy(seconds, bytes, sizeof bytes);
    return count;
}

int writeStressStart(const char* path, uint32_t seconds) {
    char bytes[4];
    memcpy(bytes, &seconds, sizeof bytes);
    return replaceFileContent(path, bytes, sizeof bytes, 0644);
}

// Compared first because the unsigned subtraction would wrap: 90 - 100 is a huge number.
int stressRunSeconds(uint32_t now, uint32_t start) { return now > start ? static_cast<int>(now - start) : 0; }

int startStressTest(uint32_t now) {
    tprintf("Load test rom %s\n", kStressLaunchLine);
    if (writeLaunchHandOff(kStressLaunchLine) != 0) {
        tprintf("cannot hand off the stress test\n");
        return -1;
    }
    if (writeStressStart(kStressStartFile, now) != 0) tprintf("cannot write %s\n", kStressStartFile);
    return 0;
}
