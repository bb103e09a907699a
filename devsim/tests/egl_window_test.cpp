// The GPU window stand-in: this test links libEGL, so the device preloads
// the stand-in into it; a program that does not link libEGL never gets it.
// A null native window becomes an X window of the framebuffer's size on the
// device's X display, and each swap is recorded.
#include "devsim.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

struct Drawn {
    bool made = false;
    EGLDisplay dpy = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
};

// A window surface on the null native window, made current and cleared to
// green, then swapped `swaps` times.
Drawn drawGreen(int swaps) {
    Drawn d;
    d.dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (!eglInitialize(d.dpy, nullptr, nullptr)) return d;
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config;
    EGLint found = 0;
    if (!eglChooseConfig(d.dpy, wanted, &config, 1, &found) || found != 1) return d;
    d.surface = eglCreateWindowSurface(d.dpy, config, 0, nullptr);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(d.dpy, config, EGL_NO_CONTEXT, version);
    if (d.surface == EGL_NO_SURFACE || !eglMakeCurrent(d.dpy, d.surface, d.surface, context)) return d;
    for (int i = 0; i < swaps; ++i) {
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        eglSwapBuffers(d.dpy, d.surface);
    }
    d.made = true;
    return d;
}

TEST(EglWindow, PreloadedOnlyIntoProgramsThatLinkEgl) {
    const char* standIn = std::getenv("DEVSIM_EGL_PRELOAD");
    ASSERT_NE(standIn, nullptr);
    EXPECT_NE(std::string(std::getenv("LD_PRELOAD")).find(standIn), std::string::npos);
    devsim::RunResult shell = devsim::runProgram({"/bin/sh", "-c", "printf %s \"$LD_PRELOAD\""});
    EXPECT_EQ(shell.out.find(standIn), std::string::npos) << shell.out;
    EXPECT_NE(shell.out.find("libdevsim_preload.so"), std::string::npos) << shell.out;
}

TEST(EglWindow, NullWindowBecomesAnXWindowOfTheFramebufferSize) {
    ASSERT_EQ(devsim::setFramebufferGeometry(640, 480, 2), 0);
    Drawn d = drawGreen(3);
    ASSERT_TRUE(d.made);
    ASSERT_TRUE(devsim::waitForXWindow("^devsim-egl$"));
    std::vector<devsim::EglWindow> windows = devsim::eglWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].pid, getpid());
    EXPECT_EQ(windows[0].width, 640);
    EXPECT_EQ(windows[0].height, 480);
    EXPECT_EQ(devsim::eglSwapCount(getpid()), 3);
    EXPECT_EQ(devsim::eglSwapCount(getpid() + 1), 0);
    EXPECT_EQ(devsim::displayPixel(639, 479), 0x00FF00);
    EXPECT_EQ(devsim::displayPixel(640, 100), 0x000000) << "the window ends at the framebuffer's width";
    devsim::resetFramebuffer();
}

}  // namespace
