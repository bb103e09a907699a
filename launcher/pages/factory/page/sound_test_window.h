// The sound test: the theme's music plays at a third, two thirds and all
// of the mixer's maximum in turn, six seconds each; B fails at any time, A
// passes once all three have played. Leaving restarts the music at the
// player's background volume.
#pragma once

#include <atomic>

#include "factory_test_window.h"
#include "window_timer.h"

class SoundTestWindow : public FactoryTestWindow {
public:
    explicit SoundTestWindow(std::string serial);
    // The music at the first step and the step timer; the menu calls it
    // when it pushes the window itself.
    void start();
    int eventHandling() override;
    void draw() override;
    void quit() override;
    void init() override { start(); }

    int level() const { return mLevel; }

private:
    bool nextStep();  // on the timer's thread

    std::atomic<int> mLevel{0};  // the step is the level modulo 3
    WindowTimer mTimer;
};
