/*
 * Ties the parts of one BtControl together over its life. Start-up opens the request FIFO and
 * starts the reply thread before it asks for devices, because that wait ends through an answer the
 * reply thread applies. Shutdown and the destructor both stop the thread through the same call,
 * which may run twice. The last three functions forward to the shared instance.
 */
#include "bt_control.h"

#include "bt_device_work.h"
#include "bt_reply_thread.h"
#include "bt_stack.h"
#include "shared_files.h"
#include "system_state.h"
#include "zorvik_logger.h"

BtControl::~BtControl() { stopBtReplyThread(*this); }

BtControl& btControl() {
    static BtControl sControl;
    return sControl;
}

int initBluetoothControl(BtControl& control, BtEventSink* events) {
    control.events = events;
    if (control.requests.open(kBluetoothRequestFifo) != 0) {
        tprintf("open %s fail\n", kBluetoothRequestFifo);
        return -1;
    }
    startBtReplyThread(control);
    if (getBluetoothFlag()) {
        getBluetoothDevices(control);
    } else {
        runBtStopSequence();
    }
    control.lists.checkCurrentDevices.store(true, std::memory_order_release);
    return 0;
}

void uninitBluetoothControl(BtControl& control) {
    tprintf("uninitBTThread\n");
    // Joined before the FIFO closes, so no check still running on the thread finds its descriptor
    // gone.
    stopBtReplyThread(control);
    control.requests.close();
    control.lists.checkCurrentDevices.store(false, std::memory_order_release);
}

int countConnectedBtDevices() { return btControl().lists.countConnected(); }

int getSpecifcBTDev(const char* pattern, std::string& addr) { return btControl().lists.getSpecifcBTDev(pattern, addr); }

void setBtDevDisconnected(const std::string& addr) { btControl().lists.setDisconnected(addr); }
