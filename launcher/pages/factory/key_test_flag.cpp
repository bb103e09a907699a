/*
 * Creates and unlinks a marker file whose presence is the whole signal, so an existing one also
 * counts as made.
 */
#include "key_test_flag.h"

#include <fcntl.h>
#include <unistd.h>

#include "shared_files.h"

int makeKeyTestFlag() {
    const int flag = open(kKeyTestFlag, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (flag < 0) return -1;
    close(flag);
    return 0;
}

void removeKeyTestFlag() { unlink(kKeyTestFlag); }
