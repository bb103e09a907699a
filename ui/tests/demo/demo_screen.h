// What the demo programs share: a 1280 x 720 window on the X display with
// the built-in theme applied (fonts, colours, pictures, texts), and the
// "shown NAME" line a driving test waits for before it looks.
#pragma once

#include <string>

// SDL with video, timer, joystick and (dummy) audio, the screen, the
// working folder appRoot/bin whose "../res/" is the installed theme, the
// texts, the built-in theme and the key shared memory for the status
// bar. 0, or -1 after a message.
int startDemoScreen(const std::string& appRoot);
void stopDemoScreen();

// Prints "shown NAME" once the frame that shows it has been presented.
void announceShown(const std::string& name);
