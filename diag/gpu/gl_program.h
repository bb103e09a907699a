// tribench's GL side: the shader pair, the GL state with the optional
// buffer objects, and the attributes the shaders read.
#pragma once

#include "tribench_context.h"

extern const char* const vshader[2];
extern const char* const fshader[3];

// Compiles and links the chosen pair and uses it. 0, or -1 after its
// message (a number out of range, a compile or a link failure).
int shader_setup(unsigned fshader_index, unsigned vshader_index);
// Depth test off, back faces culled, counters at the warm-up; with `vbo`
// the mesh moves into three buffer objects. 0, or -1 after a refusal.
int init(context& c);
// Points the shaders' attributes at the mesh and sets the colour. 0, or -1
// when the program has no modelview matrix.
int bind_attributes(const context& c);
