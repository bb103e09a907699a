/*
 * Brings up EGL in a fixed order, each step needing the one before: display, configuration, window
 * surface, OpenGL ES 2 context, then making it current. init_egl stops at the first failure with a
 * message and leaves its results in the globals `dpy` and `surface`, which the frame loop uses for
 * its swaps. GL calls need the current context, so they come after it has returned 0. The two
 * error checks turn codes into names through small tables and can be used from other files.
 */
#include "egl_setup.h"

#include "tribench_options.h"

#include <cstdlib>
#include <memory>

EGLDisplay dpy = EGL_NO_DISPLAY;
EGLSurface surface = EGL_NO_SURFACE;
// Handed to EGL as it stands; 0 selects the driver's default window.
EGLNativeWindowType win = 0;

namespace {

struct Named {
    unsigned code;
    const char* name;
};

// Codes without an entry, such as 0x300E, are still printed, but as a bare number.
constexpr Named kEglErrors[] = {
    {0x3000, "success"},       {0x3001, "not initialized"},     {0x3002, "bad access"},
    {0x3003, "bad alloc"},     {0x3004, "bad attribute"},       {0x3005, "bad config"},
    {0x3006, "bad context"},   {0x3007, "bad current surface"}, {0x3008, "bad display"},
    {0x3009, "bad match"},     {0x300A, "bad native pixmap"},   {0x300B, "bad native window"},
    {0x300C, "bad parameter"}, {0x300D, "bad surface"},
};

constexpr Named kGlErrors[] = {
    {0x500, "invalid enum"},
    {0x501, "invalid value"},
    {0x502, "invalid operation"},
    {0x505, "out of memory"},
    {0x506, "invalid framebuffer operation"},
};

// The table's length is deduced from the array, so entries can be added without a count to keep.
// Null tells the caller to print the code without a name.
template <size_t N>
const char* nameOf(const Named (&table)[N], unsigned code) {
    for (const Named& n : table)
        if (n.code == code) return n.name;
    return nullptr;
}

// The first chosen configuration whose sizes and samples are exactly the
// ones asked for; null when none is.
EGLConfig exactConfig(const EGLConfig* configs, EGLint count, const EGLint (&wanted)[5]) {
    // The order must match kOk below and the `wanted` array built in init_egl, as one index walks
    // all three.
    static const EGLint kAsked[5] = {EGL_RED_SIZE, EGL_GREEN_SIZE, EGL_BLUE_SIZE, EGL_ALPHA_SIZE, EGL_SAMPLES};
    static const char* const kOk[5] = {"red OK: %d ", "green OK: %d ", "blue OK: %d ", "alpha OK: %d ", "fsaa OK: %d "};
    for (EGLint i = 0; i < count; ++i) {
        int matched = 0;
        for (; matched < 5; ++matched) {
            // Stays -1 if the query fails, which equals none of the sizes asked for.
            EGLint value = -1;
            eglGetConfigAttrib(dpy, configs[i], kAsked[matched], &value);
            if (value != wanted[matched]) break;
            // Printed as each value matches, so a configuration refused at its alpha size has
            // already left three OK lines.
            message(kOk[matched], value);
        }
        if (matched == 5) return configs[i];
    }
    return nullptr;
}

}  // namespace

void eglErrorCheck(int line) {
    // eglGetError reports on the latest EGL call of this thread and resets the code, so the check
    // must directly follow the call in question.
    unsigned code = static_cast<unsigned>(eglGetError());
    if (const char* name = nameOf(kEglErrors, code)) {
        message("line %d: eglGetError() = 0x%x: %s", line, code, name);
    } else {
        message("line %d: eglGetError() = 0x%x", line, code);
    }
}

bool glErrorCheck(int line) {
    // Reading the error also clears it, so a second check straight after does not repeat it.
    unsigned code = glGetError();
    if (code == GL_NO_ERROR) return false;
    if (const char* name = nameOf(kGlErrors, code)) {
        message("line %d: glError() = 0x%x: %s", line, code, name);
    } else {
        message("line %d: glError() = 0x%x", line, code);
    }
    return true;
}

int init_egl(const context& c) {
    message("initializing EGL...");
    dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    // No EGL error goes with this result, so the text is given here instead of asking eglGetError.
    if (dpy == EGL_NO_DISPLAY) {
        refusal(__LINE__, "no display");
        return -1;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) {
        eglErrorCheck(__LINE__);
        return -1;
    }
    message("%s", "");
    message("EGL INFO");
    message("Version: %i.%i (%s)", major, minor, eglQueryString(dpy, EGL_VERSION));
    message("Vendor: %s", eglQueryString(dpy, EGL_VENDOR));

    EGLint count = 0;
    // With a null list EGL gives just the number of configurations, which sizes the array below.
    if (!eglGetConfigs(dpy, nullptr, 0, &count)) {
        eglErrorCheck(__LINE__);
        return -1;
    }
    // At least one element, since calloc may return null for a size of 0 and that would pass for a
    // lack of memory.
    std::unique_ptr<EGLConfig, void (*)(void*)> list(
        static_cast<EGLConfig*>(std::calloc(count > 0 ? count : 1, sizeof(EGLConfig))), std::free);
    EGLConfig* configs = list.get();
    if (!configs) {
        refusal(__LINE__, "Out of memory");
        return -1;
    }
    const bool deep = c.depth == 32;
    // Depth 32 asks for 8, 8, 8, 8 bits; other depths ask for 5, 6, 5 and no alpha.
    const EGLint wanted[5] = {deep ? 8 : 5, deep ? 8 : 6, deep ? 8 : 5, deep ? 8 : 0, c.fsaa};
    const EGLint attributes[] = {EGL_RED_SIZE,        wanted[0],          EGL_GREEN_SIZE, wanted[1],   EGL_BLUE_SIZE,
                                 wanted[2],           EGL_ALPHA_SIZE,     wanted[3],      EGL_SAMPLES, wanted[4],
                                 EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLint chosen = 0;
    if (!eglChooseConfig(dpy, attributes, configs, count, &chosen)) {
        eglErrorCheck(__LINE__);
        return -1;
    }
    // Finding nothing counts as success for eglChooseConfig, so it has to be tested apart.
    if (chosen == 0) {
        refusal(__LINE__, "no matching config found");
        return -1;
    }
    // EGL takes these sizes as minimums and sorts deeper colours first: a request for 5, 6, 5 can
    // return an 8, 8, 8 configuration at the head of the list. Hence the search for an exact
    // match.
    EGLConfig config = exactConfig(configs, chosen, wanted);
    if (!config) {
        refusal(__LINE__, "no matching config found");
        return -1;
    }

    surface = eglCreateWindowSurface(dpy, config, win, nullptr);
    if (surface == EGL_NO_SURFACE) {
        eglErrorCheck(__LINE__);
        return -1;
    }
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext drawing = eglCreateContext(dpy, config, EGL_NO_CONTEXT, version);
    if (drawing == EGL_NO_CONTEXT) {
        eglErrorCheck(__LINE__);
        return -1;
    }
    if (!eglMakeCurrent(dpy, surface, surface, drawing)) {
        eglErrorCheck(__LINE__);
        return -1;
    }
    return 0;
}
