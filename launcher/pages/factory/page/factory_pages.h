// The factory's windows in the page factory: the hardware test menu is the
// page of window type 19, and the stick calibration the window of type 41,
// which the System page's rows open by those types.
#pragma once

void registerFactoryPages();
