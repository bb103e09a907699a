// tribench's run context: the options, the grid, the mesh and the frame
// counters, and the program's EGL and GL objects.
#pragma once

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

enum { COMPONENTS = 3 };  // coordinates per vertex and per normal
enum { VBO_INDEX = 0, VBO_VERTEX = 1, VBO_NORMAL = 2 };

struct context {
    unsigned window_width = 0;
    unsigned window_height = 0;
    int depth = 32;
    unsigned box_width = 32;
    unsigned box_height = 32;
    // The scale as read; it becomes tri_scale once the grid step accepts it.
    double tri_scale_read = 2.0;
    float tri_scale = 2.0f;
    int fsaa = 4;
    int maxframe = 0;
    bool endless = true;
    unsigned fpsevery = 10;
    int warmup_frames = 2;
    bool quads = false;
    bool vbo = false;
    bool swaponly = false;
    unsigned fshader_index = 0;
    unsigned vshader_index = 0;

    unsigned n_draws_horizontal = 0;
    unsigned n_draws_vertical = 0;
    std::vector<int32_t> elems;    // 16.16 fixed point, COMPONENTS per vertex
    std::vector<int32_t> normals;  // 16.16 fixed point, COMPONENTS per vertex
    std::vector<uint16_t> indices;
    unsigned n_vertices = 0;
    unsigned n_indices = 0;
    GLuint vbo_names[3] = {0, 0, 0};

    int frames = 0;
    int fps_frames = 0;
    double start_time = 0;
};

// The EGL objects and the GL program, made once and kept to the end.
extern EGLDisplay dpy;
extern EGLSurface surface;
extern EGLNativeWindowType win;  // stays null: the driver's default window, the whole screen
extern GLuint program;
