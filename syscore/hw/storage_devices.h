// Which storage the board carries, as its block and platform devices show
// in sysfs.
#pragma once

namespace storage_devices {

// The SD card holds two partitions, as a card prepared for another
// platform does.
bool cardHasTwoPartitions();
// The system runs from SPI NAND flash, so the card is a separate device.
bool systemOnSpiNand();

}  // namespace storage_devices
