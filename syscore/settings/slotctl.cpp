#include "slotctl.h"

#include <pthread.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#define KEYSHM_API extern "C" __attribute__((visibility("default")))

namespace {

// Separately built processes share this layout: the mutex area stays 48
// bytes (its size in the console's C library) on every architecture.
typedef struct _KeyShmValue {
    union {
        pthread_mutex_t mutex;
        unsigned char mutexArea[48];
    };
    int32_t monValues[MONITOR_VALUE_MAX];
} KeyShmValue;

static_assert(sizeof(pthread_mutex_t) <= 48, "mutex must fit its area");
static_assert(offsetof(KeyShmValue, monValues) == 48, "slots start at byte 48");
static_assert(sizeof(KeyShmValue) == 104, "the block is 104 bytes");

const key_t kKeyShmKey = 0x4E4F4D4B;
const int kKeyShmSize = sizeof(KeyShmValue);
void* const kFailedAddr = reinterpret_cast<void*>(-1);

void initBlockMutex(KeyShmValue* block) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&block->mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

// Locks the block's mutex; a lock left by a dead owner is made consistent
// and then held, any other error is reported and the access goes on.
void lockBlock(KeyShmValue* block, const char* caller) {
    int result = pthread_mutex_lock(&block->mutex);
    if (result == EOWNERDEAD) {
        fprintf(stderr, "[%s]: pthread_mutex_lock() returned EOWNERDEAD\n", caller);
        int consistent = pthread_mutex_consistent(&block->mutex);
        fprintf(stderr, "[%s]: pthread_mutex_consistent() returned %d\n", caller, consistent);
    } else if (result != 0) {
        fprintf(stderr, "[%s]: pthread_mutex_lock() returned %d\n", caller, result);
    }
}

int unlockBlock(KeyShmValue* block, const char* caller) {
    int result = pthread_mutex_unlock(&block->mutex);
    if (result != 0) fprintf(stderr, "[%s]: pthread_mutex_unlock() returned %d\n", caller, result);
    return result;
}

// The block of a usable handle, or null after the invalid-addr message.
KeyShmValue* blockOf(KeyShmInfo* info, const char* caller) {
    if (!isKeyShmAttached(info)) {
        fprintf(stderr, "[%s] invalid addr\n", caller);
        return nullptr;
    }
    return static_cast<KeyShmValue*>(info->addr);
}

}  // namespace

KEYSHM_API int InitKeyShm(KeyShmInfo* info) {
    info->id = shmget(kKeyShmKey, kKeyShmSize, IPC_CREAT | IPC_EXCL | 0666);
    bool created = info->id >= 0;
    if (!created) {
        if (errno != EEXIST)
            fprintf(stderr, "[%s]: create shm fail : %s, size %d\n", "InitKeyShm", strerror(errno), kKeyShmSize);
        info->id = shmget(kKeyShmKey, kKeyShmSize, IPC_CREAT | 0666);
        if (info->id < 0) {
            fprintf(stderr, "[%s]: shmget failed, error is %s, size %d\n", "InitKeyShm", strerror(errno), kKeyShmSize);
            return -1;
        }
    }
    info->addr = shmat(info->id, nullptr, 0);
    if (info->addr == kFailedAddr) {
        fprintf(stderr, "[%s]: shmat failed, error is %s\n", "InitKeyShm", strerror(errno));
        return -1;
    }
    // A block that already existed keeps its mutex, whoever holds it now.
    if (created) initBlockMutex(static_cast<KeyShmValue*>(info->addr));
    return info->id;
}

KEYSHM_API int SetKeyShm(KeyShmInfo* info, MonitorValue key, int value) {
    KeyShmValue* block = blockOf(info, "SetKeyShm");
    if (!block || key >= MONITOR_VALUE_MAX) return -1;
    lockBlock(block, "SetKeyShm");
    block->monValues[key] = value;
    return unlockBlock(block, "SetKeyShm");
}

KEYSHM_API int GetKeyShm(KeyShmInfo* info, MonitorValue key) {
    KeyShmValue* block = blockOf(info, "GetKeyShm");
    if (!block || key >= MONITOR_VALUE_MAX) return -1;
    lockBlock(block, "GetKeyShm");
    int value = block->monValues[key];
    unlockBlock(block, "GetKeyShm");
    return value;
}

KEYSHM_API int UninitKeyShm(KeyShmInfo* info) {
    if (!blockOf(info, "UninitKeyShm")) return -1;
    return shmdt(info->addr);
}
