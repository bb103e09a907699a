// Event device instances of the simulated device: the node under
// /dev/input, the instance folder with its description and its readers'
// queues (see preload/evdev.cpp). Used by the test kit, which plugs devices
// in, and by the uinput stand-in, whose virtual devices appear the same way.
#pragma once

#include "evdev_desc.h"

#include <linux/input.h>

#include <string>
#include <vector>

namespace devsim {

// Makes the instance for `node` ("/dev/input/eventN") and then the node, so
// a reader that sees the node finds the description. The instance folder,
// or "" (node taken, bad name, or a failed call).
std::string createEventInstance(const std::string& node, const EvdevDesc& desc);
// The lowest "/dev/input/eventN" with N >= `from` that is free.
std::string freeEventNode(int from);
// Copies the events, whole, to every reader's queue (only the grabbing
// reader's while one grabs), waiting up to `maxWaitMs` for a reader that
// does not read; what does not fit then is dropped. 0, or -1 when a
// reader could not get them all.
int sendToEventInstance(const std::string& instance, const std::vector<input_event>& events, int maxWaitMs);
// Readers' reads fail from now on (the device is gone for them).
int failEventInstance(const std::string& instance);
// failEventInstance, then the node goes.
int removeEventInstance(const std::string& node, const std::string& instance);
// Descriptors that have the instance open, and whether one grabs it.
int eventInstanceReaders(const std::string& instance);
bool eventInstanceGrabbed(const std::string& instance);

}  // namespace devsim
