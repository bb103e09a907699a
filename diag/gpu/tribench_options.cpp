/*
 * Fills a context from the command line in one left-to-right pass and holds the printers used to
 * report on it. parse_options resets the context to the defaults, sets the plain flags itself and
 * hands an option with a separate value to takeValue. Both return -1 to go on and 0 or more as an
 * exit status, so a status passes up to main unchanged. When an option is repeated, the last one
 * wins. usage fills a context of its own through set_defaults, so it shows the defaults for this
 * screen, not the options read so far.
 */
#include "tribench_options.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The console's panel, for a run without a usable framebuffer.
constexpr unsigned kFallbackWidth = 1280, kFallbackHeight = 720;

// A number as given, kept within int's range.
int readNumber(const char* text) {
    // strtol stops at the first character that does not fit and gives 0 when there are no digits:
    // "12x" reads as 12, "abc" as 0.
    long v = std::strtol(text, nullptr, 10);
    // Where long has 64 bits, 3000000000 becomes INT_MAX here; a bare cast could turn it negative.
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// A count: a negative one counts as 0.
int readCount(const char* text) {
    // The clamp has to come before the callers' cast to unsigned, which would turn -5 into
    // 4294967291.
    int v = readNumber(text);
    return v < 0 ? 0 : v;
}

// Standard output is flushed after each message: what is printed shows
// even when the driver ends the process.
int printed(const char* format, va_list args, bool lineEnd) {
    // The line end counts too: "abc" printed as a whole line gives 4.
    int n = std::vprintf(format, args);
    if (lineEnd) n += std::printf("\n");
    std::fflush(stdout);
    return n;
}

bool is(const char* arg, const char* option) { return std::strcmp(arg, option) == 0; }

bool takesValue(const char* arg) {
    // Must name the same options as takeValue: one listed only here would have its value skipped
    // without effect, one handled only there would end as an unknown argument.
    static const char* const kValued[] = {"--width", "--height",    "--depth",    "--box_width", "--box_height",
                                          "--fsaa",  "--tri_scale", "--maxframe", "--fpsevery"};
    for (const char* option : kValued)
        if (is(arg, option)) return true;
    return false;
}

// One option with its value; -1 to go on, otherwise the exit status.
int takeValue(context& c, const char* name, const char* option, const char* value) {
    // The option names differ, so at most one of these tests matches. A size of 0 is stored as it
    // is.
    if (is(option, "--width")) c.window_width = static_cast<unsigned>(readCount(value));
    if (is(option, "--height")) c.window_height = static_cast<unsigned>(readCount(value));
    if (is(option, "--box_width")) c.box_width = static_cast<unsigned>(readCount(value));
    if (is(option, "--box_height")) c.box_height = static_cast<unsigned>(readCount(value));
    if (is(option, "--tri_scale")) {
        double scale = std::strtod(value, nullptr);
        // Only the value as read is set here; tri_scale keeps its default until the grid step.
        // -1.5 is stored as 0.
        c.tri_scale_read = scale < 0 ? 0 : scale;
    }
    if (is(option, "--depth")) {
        c.depth = readNumber(value);
        // The value is already stored when it is tested, which does no harm because the status 1
        // ends the run before the context is used.
        if (c.depth != 16 && c.depth != 32) {
            // __LINE__ identifies the check that refused, so the number printed moves when code
            // above it is added or removed.
            refusal(__LINE__, "wrong value for --depth");
            usage(name);
            return 1;
        }
    }
    if (is(option, "--fsaa")) {
        c.fsaa = readNumber(value);
        if (c.fsaa != 0 && c.fsaa != 4 && c.fsaa != 16) {
            refusal(__LINE__, "wrong value for --fsaa");
            usage(name);
            return 1;
        }
    }
    if (is(option, "--maxframe")) {
        c.maxframe = readCount(value);
        // Cleared even for a limit of 0, so that "--maxframe 0" stays distinct from having no
        // limit.
        c.endless = false;
        message("Quit after %d frames", c.maxframe);
    }
    if (is(option, "--fpsevery")) {
        c.fpsevery = static_cast<unsigned>(readCount(value));
        // readCount keeps the value between 0 and INT_MAX, so the cast back for %d loses nothing.
        message("FPS report every %d frames", static_cast<int>(c.fpsevery));
    }
    return -1;
}

}  // namespace

int message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = printed(format, args, true);
    va_end(args);
    return n;
}

// This flushes as well, so the begun line is visible while the work it announces is still going
// on.
int message_part(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = printed(format, args, false);
    va_end(args);
    return n;
}

// Standard error is not fully buffered, so unlike printed this needs no flush.
void refusal(int line, const char* format, ...) {
    std::fprintf(stderr, "line %d: ", line);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fprintf(stderr, "\n");
}

void set_defaults(context& c) {
    c = context();
    int fd = open("/dev/fb0", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        message("Failed to open /dev/fb0");
    } else {
        fb_var_screeninfo v{};
        // A failed open or query only prints its message and leaves both sizes at 0, which the
        // test below turns into the fallback.
        if (ioctl(fd, FBIOGET_VSCREENINFO, &v) != 0) {
            message("Failed to get fb_var_screeninfo");
        } else {
            c.window_width = v.xres;
            c.window_height = v.yres;
        }
        close(fd);
    }
    // One missing side replaces both, so a reported 0 x 480 becomes 1280 x 720 and never a mix of
    // the two.
    if (c.window_width == 0 || c.window_height == 0) {
        c.window_width = kFallbackWidth;
        c.window_height = kFallbackHeight;
    }
}

void usage(const char* name) {
    context d;
    // This queries the framebuffer again, so without one its failure message appears once more,
    // just before the usage.
    set_defaults(d);
    message("Usage: %s", name);
    message("\t[--width n]         - Set the screen width (default %d)", static_cast<int>(d.window_width));
    message("\t[--height n]        - Set the screen height (default %d)", static_cast<int>(d.window_height));
    message("\t[--depth n]         - Set the screen depth (16 | 32) (default %d)", d.depth);
    message("\t[--box_width n]     - Set the box width (default %d)", static_cast<int>(d.box_width));
    message("\t[--box_height n]    - Set the box height (default %d)", static_cast<int>(d.box_height));
    // The cast drops any fraction; the default 2.0 shows as 2.
    message("\t[--tri_scale n]     - Set the triangle scale-factor (default %d)", static_cast<int>(d.tri_scale));
    message("\t[--fsaa n]          - Set number of samples for anti-aliasing (0|4|16) (default %d)", d.fsaa);
    message("\t[--maxframe n]      - Quit after n frames (Endless by default)");
    message("\t[--fpsevery n]      - Report FPS every n frames (default %d)", static_cast<int>(d.fpsevery));
    message("\t[--quads]           - Draw scene using many quads instead of few tristrips (tristrips by default)");
    message("\t[--vbo]             - Use VBO's for all data (client arrays by default)");
    message("\t[--swaponly]        - Don't send any primitives - just swap (default draws primitives)");
    message("\t[--fshader=x]       - Set fragmentshader to be used (default %d)", static_cast<int>(d.fshader_index));
    message("\t[--vshader=x]       - Set vertexshader to be used (default %d)", static_cast<int>(d.vshader_index));
    message("\t[--help]            - Show this help");
}

int parse_options(context& c, int argc, char** argv) {
    set_defaults(c);
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (is(arg, "--help")) {
            usage(argv[0]);
            return 0;
        } else if (is(arg, "--quads")) {
            c.quads = true;
            message("Scene will be drawn as QUADS!");
        } else if (is(arg, "--vbo")) {
            c.vbo = true;
            message("VBOs will be used!");
        } else if (is(arg, "--swaponly")) {
            c.swaponly = true;
            message("Triangles will not be drawn!");
        } else if (std::strncmp(arg, "--fshader=", 10) == 0) {
            // The value starts after the prefix's 10 characters; with nothing behind the equals
            // sign it reads as 0.
            c.fshader_index = static_cast<unsigned>(readNumber(arg + 10));  // -1 is refused as a large number
        } else if (std::strncmp(arg, "--vshader=", 10) == 0) {
            c.vshader_index = static_cast<unsigned>(readNumber(arg + 10));
        } else if (takesValue(arg)) {
            // Tested before the index moves on, since argv[argc] is null and must not reach the
            // number readers.
            if (i + 1 >= argc) {
                usage(argv[0]);
                return 1;
            }
            // The increment consumes the value, whatever it looks like: in "--width --vbo" the
            // second word is read as the width 0 and does not switch VBOs on.
            int status = takeValue(c, argv[0], arg, argv[++i]);
            if (status >= 0) return status;
        } else {
            // Ends with status 0, as --help does; a missing or refused value gives 1.
            message("Unknown argument: %s", arg);
            usage(argv[0]);
            return 0;
        }
    }
    return -1;
}
