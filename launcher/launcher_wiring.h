// The pages' parts in the launcher's start-up, shutdown and jobs: the
// Bluetooth control, the Wi-Fi monitor's callback, the store's server
// list, the hall's host announcement and the ROM data delete job.
#pragma once

void wireLauncherServices();
