// btwarden: the Bluetooth manager daemon. Takes request words from its
// request FIFO, drives the Bluetooth client and answers with JSON objects
// on its result FIFO. "-d" logs to standard output.
#include <cstdio>
#include <cstring>
#include <thread>

#include "bt_commands.h"
#include "command_runner.h"
#include "device_store.h"
#include "main_loop.h"
#include "owner_fifo.h"
#include "request_queue.h"
#include "request_reader.h"
#include "zorvik_logger.h"

int main(int argc, char** argv) {
    const bool toStdout = argc > 1 && strncmp(argv[1], "-d", 2) == 0;
    // Logged lines show up as they happen, also when stdout is a file.
    if (toStdout) setvbuf(stdout, nullptr, _IOLBF, 0);
    initLogger(toStdout ? 0 : 1);

    prepareOwnFifo(kBluetoothRequestFifo);
    prepareOwnFifo(kBluetoothResultFifo);

    SpawnRunner runner;
    BtCommands commands(runner, kPairedStorePath);
    commands.loadPairedDevices();

    tprintf("before open fifo2\n");
    const int resultFd = openOwnFifo(kBluetoothResultFifo);
    if (resultFd < 0) {
        tprintf("create fifo %s fail\n", kBluetoothResultFifo);
        return 1;
    }
    tprintf("opened fifo %d\n", resultFd);
    commands.setResultFd(resultFd);

    // Without its reader the daemon would run deaf: never go on without one.
    const int requestFd = openOwnFifo(kBluetoothRequestFifo);
    if (requestFd < 0) {
        tprintf("create fifo %s fail\n", kBluetoothRequestFifo);
        return 1;
    }

    static RequestQueue queue;
    static RequestReader reader(queue, runner);
    std::thread(request_read_thread, std::ref(reader), requestFd).detach();

    runMainLoop(queue, commands);
}
