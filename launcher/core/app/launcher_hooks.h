// The one place that fills every hook the toolkit and the launcher's core
// leave for the program: the loop's storage reaction and title texts, the
// icon menu's launches and pages, the browser's rows, the rows' folder
// pages and detail window, the launch's loading screen, the menu titles
// and the toolkit's key shared memory (the launcher's own handle).
#pragma once

void installLauncherHooks();
