// The factory's list of hardware tests with this console's stored verdict
// beside each row, and the stress test's run time. The serial number comes
// from the caller, so that another console's verdicts are never shown.
#pragma once

#include <string>

#include "text_menu.h"

class HardwareTestMenu : public TextMenu {
public:
    explicit HardwareTestMenu(std::string serial);
    ~HardwareTestMenu() override;
    int select() override;
    int xselect() override { return -1; }
    void draw() override;
    void freeListItem() override;
    // "SD Card Test" is grey while its test cannot run.
    SDL_Color labelColor(int index) override;

    const std::string& serial() const { return mSerial; }
    int mStressRunSeconds = 0;

private:
    std::string mSerial;
};
