// slotctl: lists, prints and sets the live settings slots of the key shared
// memory from a shell. It never reads or writes system.json.
#include <cstdio>

#include "settings_table.h"
#include "slotctl.h"
#include "tool_args.h"

namespace {

bool keyInRange(int key) {
    if (key >= 0 && key < MONITOR_VALUE_MAX) return true;
    fprintf(stderr, "key %d out of range [%d-%d)\n", key, 0, MONITOR_VALUE_MAX);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    KeyShmInfo shminfo;
    InitKeyShm(&shminfo);

    if (argc >= 3) {
        int key = parseDecimalLow32(argv[1]);
        int val = parseDecimalLow32(argv[2]);
        if (keyInRange(key)) {
            int oldval = GetKeyShm(&shminfo, key);
            SetKeyShm(&shminfo, key, val);
            printf("key %d value %d => %d\n", key, oldval, GetKeyShm(&shminfo, key));
        }
    } else if (argc == 1) {
        printToolUsage("slotctl", argv[0]);
        for (int i = 0; i < MONITOR_VALUE_MAX; ++i)
            printf("key %d %s value %d\n", i, slotLabel(i), GetKeyShm(&shminfo, i));
    } else {
        int key = parseDecimalLow32(argv[1]);
        if (keyInRange(key)) printf("%d\n", GetKeyShm(&shminfo, key));
    }

    UninitKeyShm(&shminfo);
    return 0;
}
