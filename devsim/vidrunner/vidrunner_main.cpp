// vidrunner: the simulated device's stand-in for the console's video
// decoder. Started by the player with one argument, the file; it decodes
// in software, puts the pictures on the video layer, takes its commands
// from a FIFO and reports through the status and info files. A file it
// cannot play: a line on stderr and syslog, the status "error", exit 1.
#include "command_fifo.h"
#include "decoder_files.h"
#include "layer_writer.h"
#include "media_file.h"
#include "playback.h"
#include "reports.h"
#include "video_layer.h"

#include <csignal>
#include <cstdio>
#include <string>

#include <syslog.h>
#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
}

namespace {

using namespace vidrunner;

volatile sig_atomic_t sEndRequested = 0;

void onEndSignal(int) { sEndRequested = 1; }

void catchEndSignals() {
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for commands returns at once.
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

class FifoIo : public PlaybackIo {
public:
    explicit FifoIo(CommandFifo& fifo) : mFifo(fifo) {}
    std::vector<std::string> waitForCommands(int timeoutMs) override { return mFifo.wait(timeoutMs); }
    void report(const Status& status) override { replaceReport(kStatusPath, statusText(status)); }
    void commandTaken(const std::string& line) override { record({"command", line}); }
    void commandRefused(const std::string& line, const std::string& why) override {
        std::fprintf(stderr, "vidrunner: command \"%s\" ignored: %s\n", line.c_str(), why.c_str());
        record({"refused", line, why});
    }
    bool endRequested() override { return sEndRequested != 0; }

private:
    CommandFifo& mFifo;
};

int cannotPlay(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "vidrunner: cannot play %s: %s\n", file.c_str(), why.c_str());
    openlog("vidrunner", LOG_PID, LOG_USER);
    syslog(LOG_ERR, "cannot play %s: %s", file.c_str(), why.c_str());
    Status s;
    s.state = "error";
    s.error = why;
    replaceReport(kStatusPath, statusText(s));
    record({"error", file, why});
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vidrunner FILE\n");
        return 1;
    }
    const std::string file = argv[1];
    record({"start", std::to_string(getpid()), file});
    catchEndSignals();
    // Damaged files make the decoders talk a lot; the outcome is ours to say.
    av_log_set_level(AV_LOG_QUIET);

    CommandFifo fifo;
    if (fifo.open(kCommandPath) != 0)
        return cannotPlay(file, "cannot make the command file " + std::string(kCommandPath));
    LayerWriter layer;
    if (layer.attach(devsim::kVideoLayerPath) != 0) return cannotPlay(file, "cannot open the video layer");
    MediaFile media;
    std::string why;
    if (media.open(file, why) != 0) return cannotPlay(file, why);
    Info info{media.width(), media.height(), media.audioTrackCount()};
    replaceReport(kInfoPath, infoText(info));

    FifoIo io(fifo);
    Playback playback(media, layer, io);
    if (playback.prepare(why) != 0) return cannotPlay(file, why);
    Playback::End end = playback.run();
    layer.clear();
    const PlaybackCounts& counts = playback.counts();
    record({end == Playback::kCompleted ? "completed" : "ended", std::to_string(counts.shown),
            std::to_string(counts.onTime), std::to_string(media.picturesSkipped())});
    return 0;
}
