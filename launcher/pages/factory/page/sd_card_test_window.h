// The SD card test: 2 MiB written to the card and read back on a thread of
// its own, the figures and speeds shown meanwhile; the verdict follows the
// first event after the read, passing only when every byte came back.
#pragma once

#include "card_bench.h"
#include "factory_test_window.h"

struct SDL_Thread;

class SDCardTestWindow : public FactoryTestWindow {
public:
    explicit SDCardTestWindow(std::string serial) : FactoryTestWindow(std::move(serial)) {}
    ~SDCardTestWindow() override { quit(); }
    // The test thread; the menu calls it when it pushes the window itself.
    void start();
    int eventHandling() override;
    void draw() override;
    // Waits for the thread.
    void quit() override;
    void init() override { start(); }

    const CardBench& bench() const { return mBench; }

private:
    static int test_thread(void* window);

    CardBench mBench;
    SDL_Thread* mThread = nullptr;
};
