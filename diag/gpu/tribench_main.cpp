// tribench: the GPU's triangle throughput through EGL and OpenGL ES 2 on
// the driver's default window, the whole screen. See README.md.
#include "egl_setup.h"
#include "frame_loop.h"
#include "gl_program.h"
#include "tri_mesh.h"
#include "tribench_options.h"

int main(int argc, char** argv) {
    context c;
    int status = parse_options(c, argc, argv);
    if (status >= 0) return status;
    if (compute_grid(c) != 0) return 1;
    if (init_egl(c) != 0) return 1;
    if (shader_setup(c.fshader_index, c.vshader_index) != 0) return 1;
    set_view(c);
    if (create_tri_strip(c, c.box_width, c.box_height) != 0) return 1;
    if (init(c) != 0) return 1;
    if (bind_attributes(c) != 0) return 1;
    return run_frames(c);
}
