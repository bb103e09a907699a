// What each answer of the Bluetooth manager changes in the device lists,
// and the event it pushes. Runs on the reply thread, one answer at a time,
// in the order the answers came.
#pragma once

#include <cjson/cJSON.h>

#include "bt_device_lists.h"
#include "bt_events.h"

// Applies one parsed answer object; one without a string "func", or with
// a "func" of no request here ("ping"), changes nothing.
void applyBtAnswer(BtDeviceLists& lists, const cJSON* answer, BtEventSink* events);
