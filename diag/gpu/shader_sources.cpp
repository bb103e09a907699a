// tribench's shader texts, every line padded with blanks to one width as
// the console's build stores them.
#include "gl_program.h"

namespace {

// The position alone.
const char kVshader0[] =
    "attribute vec4 glw_Vertex;                                                              \n"
    "uniform mat4 modelview_mat;                                                             \n"
    "void main(void)                                                                         \n"
    "{                                                                                       \n"
    "    gl_Position = modelview_mat * glw_Vertex;                                           \n"
    "}                                                                                       \n";

// The position and a diffuse grey from a light far up and to the right.
const char kVshader1[] =
    "attribute vec4 glw_Vertex;                                                              \n"
    "attribute vec3 glw_Normal;                                                              \n"
    "uniform mat4 modelview_mat;                                                             \n"
    "varying vec4 glw_FrontColor;                                                            \n"
    "void main(void)                                                                         \n"
    "{                                                                                       \n"
    "    vec4 p = (modelview_mat * glw_Vertex) / glw_Vertex.w;                               \n"
    "    vec4 N = modelview_mat * vec4(glw_Normal.x, glw_Normal.y, -glw_Normal.z, 1.0);      \n"
    "    vec4 L = vec4(50.0, 50.0, 0.0, 0.0) - p;                                            \n"
    "    L = L * inversesqrt(dot(L.xyz, L.xyz));                                             \n"
    "    float d = max(dot(N.xyz, L.xyz), 0.0) * 0.5;                                        \n"
    "    glw_FrontColor = vec4(d, d, d, d) * vec4(0.8, 0.8, 0.8, 0.8);                       \n"
    "    gl_Position = modelview_mat * glw_Vertex;                                           \n"
    "}                                                                                       \n";

// The colour the program sets.
const char kFshader0[] =
    "precision mediump float;                                                                \n"
    "uniform vec4 draw_color;                                                                \n"
    "void main(void)                                                                         \n"
    "{                                                                                       \n"
    "    gl_FragColor = draw_color;                                                          \n"
    "}                                                                                       \n";

// A constant purple.
const char kFshader1[] =
    "precision mediump float;                                                                \n"
    "void main(void)                                                                         \n"
    "{                                                                                       \n"
    "    gl_FragColor = vec4(0.3, 0.0, 0.5, 1.0);                                            \n"
    "}                                                                                       \n";

// The vertex shader's light.
const char kFshader2[] =
    "precision mediump float;                                                                \n"
    "varying vec4 glw_FrontColor;                                                            \n"
    "void main(void)                                                                         \n"
    "{                                                                                       \n"
    "    gl_FragColor = glw_FrontColor;                                                      \n"
    "}                                                                                       \n";

}  // namespace

// The position in the array is the number that --vshader selects. A const array at namespace scope
// is local to its file by default; the extern declaration in the included header is what lets
// other files link to it, and its extent of 2 must change together with this list. Both texts use
// modelview_mat and glw_Vertex, but glw_Normal exists in number 1 alone, so looking up its
// location in a program built with number 0 gives -1.
const char* const vshader[2] = {kVshader0, kVshader1};
// The position is the number that --fshader selects. Number 2 reads the varying glw_FrontColor,
// which vertex shader 1 alone writes, so 2 together with vertex shader 0 compiles but does not
// link. Number 1 takes nothing from the vertex stage and links with either. The uniform draw_color
// exists in number 0 alone; with the others its location is -1, a value for which GL silently
// ignores a uniform call. A new fragment shader that reads another varying needs a vertex shader
// that writes it.
const char* const fshader[3] = {kFshader0, kFshader1, kFshader2};
