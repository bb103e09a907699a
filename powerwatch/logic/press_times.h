// When the volume and power keys were pressed (0 while not held), shared by
// the event loop and the repeat thread under the key mutex.
#pragma once

#include <mutex>

namespace powerwatch {

enum PressKey { PRESS_VOLUME_DOWN = 0, PRESS_VOLUME_UP = 1, PRESS_POWER = 2, PRESS_KEY_COUNT = 3 };

struct PressSnapshot {
    long at[PRESS_KEY_COUNT];
};

class PressTimes {
public:
    // Keeps the first press time while the key is held (value 2 repeats).
    void record(PressKey key, long now);
    void clear(PressKey key);
    // The press time, cleared.
    long take(PressKey key);
    PressSnapshot read();
    // Volume steps hold it too, so that two steps never read the same volume.
    std::mutex& keyMutex() { return mMutex; }

private:
    std::mutex mMutex;
    long mAt[PRESS_KEY_COUNT] = {0, 0, 0};
};

}  // namespace powerwatch
