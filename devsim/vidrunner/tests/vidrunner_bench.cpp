// How fast the decoder stand-in decodes and presents the 10 s 1280x720
// H.264 clip (30 pictures a second) when nothing paces it, full screen and
// in the player's window, and how many pictures it shows on time when it
// plays by the clip's clock.
//
//   build/devsim/vidrunner/vidrunner_bench
#include "layer_writer.h"
#include "media_file.h"
#include "playback.h"
#include "video_layer.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

const std::string kClip = std::string(ZORVIK_TEST_VIDEOS) + "/bench720.mp4";
constexpr double kClipRate = 30.0;

// Nothing steers the play and nothing is reported.
class QuietIo : public vidrunner::PlaybackIo {
public:
    std::vector<std::string> waitForCommands(int timeoutMs) override {
        if (timeoutMs > 0) {
            timespec pause = {timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
            nanosleep(&pause, nullptr);
        }
        return {};
    }
    void report(const vidrunner::Status&) override {}
    void commandTaken(const std::string&) override {}
    void commandRefused(const std::string&, const std::string&) override {}
    bool endRequested() override { return false; }
};

double seconds(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// Plays the clip once; the pictures shown, on time, and the CPU and wall seconds.
struct Run {
    long shown = 0, onTime = 0;
    double cpu = 0, wall = 0;
};

Run playOnce(const vidrunner::Rect& window, bool paced, std::vector<uint8_t>& layerMemory) {
    Run run;
    vidrunner::MediaFile media;
    std::string why;
    if (media.open(kClip, why) != 0) return run;
    vidrunner::LayerWriter layer;
    layer.attachMemory(layerMemory.data());
    layer.setWindow(window);
    QuietIo io;
    vidrunner::Playback playback(media, layer, io, paced);
    double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID), wall = seconds(CLOCK_MONOTONIC);
    if (playback.prepare(why) != 0) return run;
    playback.run(true);
    run.cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    run.wall = seconds(CLOCK_MONOTONIC) - wall;
    run.shown = playback.counts().shown;
    run.onTime = playback.counts().onTime;
    return run;
}

void report(benchmark::State& state, bool paced, long shown, long onTime, double cpu, double wall) {
    state.counters["pictures"] = static_cast<double>(shown);
    state.counters["pictures_per_s"] = shown / wall;
    state.counters["ratio_to_30fps"] = shown / wall / kClipRate;
    state.counters["cores"] = cpu / wall;
    // Shown before the next picture was due.
    if (paced) state.counters["on_time_share"] = static_cast<double>(onTime) / shown;
}

void playClip(benchmark::State& state, vidrunner::Rect window, bool paced) {
    std::vector<uint8_t> layerMemory(devsim::kVideoLayerBytes);
    long shown = 0, onTime = 0;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        Run run = playOnce(window, paced, layerMemory);
        if (run.shown == 0) {
            state.SkipWithError(("cannot play " + kClip).c_str());
            return;
        }
        shown += run.shown;
        onTime += run.onTime;
        cpu += run.cpu;
        wall += run.wall;
    }
    report(state, paced, shown, onTime, cpu, wall);
}

void BM_UnpacedFullScreen(benchmark::State& state) { playClip(state, {0, 0, 1280, 720}, false); }
void BM_UnpacedWindowed(benchmark::State& state) { playClip(state, {650, 85, 610, 360}, false); }
void BM_PacedFullScreen(benchmark::State& state) { playClip(state, {0, 0, 1280, 720}, true); }

BENCHMARK(BM_UnpacedFullScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UnpacedWindowed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PacedFullScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
