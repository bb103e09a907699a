/*
 * Draws the same grid of boxes frame after frame, reports the frame rate at intervals and swaps.
 * set_view must come before run_frames, because each box is placed relative to the matrix it
 * leaves in the shared model_view_matrix. The frame counters live in the context and start below
 * zero, so warm-up frames are drawn without being counted.
 */
#include "frame_loop.h"

#include "egl_setup.h"
#include "mv_matrix.h"
#include "tribench_options.h"

#include <sys/time.h>

namespace {

double timeOfDay() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1e6;
}

// The box's indexes: offsets into the bound buffer with `vbo`.
const uint16_t* indexStart(const context& c) { return c.vbo ? nullptr : c.indices.data(); }

void drawBox(const context& c) {
    // With `vbo` this is null, meaning offset 0 in the bound index buffer; init has emptied
    // c.indices by then.
    const uint16_t* start = indexStart(c);
    if (!c.quads) {
        glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(c.n_indices), GL_UNSIGNED_SHORT, start);
        return;
    }
    // Neighbouring quads share two indexes: with 6 indexes, l = 0 draws 0 to 3 and l = 2 draws 2
    // to 5.
    for (unsigned l = 0; l + 2 < c.n_indices; l += 2)
        glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, start + l);
}

void drawGrid(const context& c) {
    GLint modelview = glGetUniformLocation(program, "modelview_mat");
    matrix_copy(model_view_matrix, saved_matrix);
    for (unsigned k = 0; k < c.n_draws_vertical; ++k) {
        for (unsigned j = 0; j < c.n_draws_horizontal; ++j) {
            mv_translate(static_cast<float>(j * c.box_width), static_cast<float>(k * c.box_height), 0);
            matrix_transpose(model_view_matrix);  // GL takes columns
            glUniformMatrix4fv(modelview, 1, GL_FALSE, model_view_matrix);
            drawBox(c);
            // Undoes both the shift and the transpose, so the next box's offset counts from the
            // grid's origin and not from this box.
            matrix_copy(saved_matrix, model_view_matrix);
            glErrorCheck(__LINE__);
        }
    }
}

}  // namespace

void set_view(const context& c) {
    glViewport(0, 0, static_cast<GLsizei>(c.window_width), static_cast<GLsizei>(c.window_height));
    const float w = static_cast<float>(c.window_width), h = static_cast<float>(c.window_height);
    load_identity();
    // Together with the shift below, x becomes 2 * tri_scale * x / w - 1. With w = 640 and
    // tri_scale = 2, x = 0 gives -1 and x = 320 gives 1, the two edges.
    mv_scale(2 * c.tri_scale / w, 2 * c.tri_scale / h, 1);
    mv_translate(-w / (2 * c.tri_scale), -h / (2 * c.tri_scale), 0);
}

int run_frames(context& c) {
    for (;;) {
        // With 10 warm-up frames and maxframe 100, `frames` runs from -10 and 110 frames are
        // drawn.
        if (!c.endless && c.frames >= c.maxframe) return 0;
        // True when the warm-up ends and again after each report.
        if (c.fps_frames == 0) c.start_time = timeOfDay();
        glClearColor(1, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        if (c.vbo) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.vbo_names[VBO_INDEX]);
            glErrorCheck(__LINE__);
        }
        if (!c.swaponly) drawGrid(c);
        ++c.fps_frames;
        ++c.frames;
        // The first test keeps negative warm-up counts out of the unsigned cast; the second avoids
        // a division by zero and lets 0 turn the reports off.
        if (c.fps_frames > 0 && c.fpsevery > 0 && static_cast<unsigned>(c.fps_frames) % c.fpsevery == 0) {
            message("FPS: %.2f", c.fpsevery / (timeOfDay() - c.start_time));
            c.fps_frames = 0;
        }
        eglSwapBuffers(dpy, surface);
    }
}
