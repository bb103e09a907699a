/* A program of the build's architecture that waits until it is ended: the
   process whose command line preload_test reads. */
#include <unistd.h>

int main(void) {
    for (;;) pause();
}
