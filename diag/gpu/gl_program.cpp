/*
 * Prepares what the frame loop draws with: a linked shader program, the mesh in buffer objects
 * when `vbo` is set, and the attributes that read it. All of it needs a current GL context.
 * bind_attributes comes last, since it looks names up in the program that shader_setup links and
 * uses the buffers that init fills. init also sets the frame counters run_frames starts from.
 */
#include "gl_program.h"

#include "egl_setup.h"
#include "tribench_options.h"

#include <cstdio>

// Stays 0 until shader_setup creates it; the frame loop looks up its matrix uniform here too.
GLuint program = 0;

namespace {

constexpr GLsizei kLogSize = 4096;  // up to 4095 characters of a log

// Loads and compiles one shader; false after the failure's messages.
bool compile(GLuint shader, const char* source, const char* kind, const char* name) {
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        // Ends the line that shader_setup began with message_part.
        message("Succesfully");
        return true;
    }
    // Zeroed, so an empty string is printed if the driver supplies no log.
    char log[kLogSize] = {};
    glGetShaderInfoLog(shader, kLogSize, nullptr, log);
    message("Critical Error: Unable to compile %s shader '%s' ", kind, name);
    message(" - reason:");
    message("%s", log);
    message("%s", "");
    return false;
}

// Where a client array starts: in its buffer object (offset 0) with `vbo`.
const void* arrayStart(const context& c, const void* client) { return c.vbo ? nullptr : client; }

// One three-component fixed-point attribute, from its buffer with `vbo`.
void pointAttribute(const context& c, GLint location, int buffer, const int32_t* client) {
    // A location of -1 means the linked program has no such attribute, and the cast below would
    // turn it into a huge index.
    if (location < 0) return;
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so the binding has
    // to come first.
    if (c.vbo) glBindBuffer(GL_ARRAY_BUFFER, c.vbo_names[buffer]);
    // Values are 16.16 fixed point: 65536 is 1.0 and 98304 is 1.5. Stride 0 means tightly packed.
    // Without `vbo` GL keeps the client address and reads it at each draw, so the vectors must
    // stay alive and unmoved.
    glVertexAttribPointer(static_cast<GLuint>(location), COMPONENTS, GL_FIXED, GL_TRUE, 0, arrayStart(c, client));
}

}  // namespace

int shader_setup(unsigned fshader_index, unsigned vshader_index) {
    // Both indexes are checked before any GL object is made, because they pick entries from the
    // source arrays below.
    if (fshader_index > 2) {
        message("Invalid fragment shader %d", static_cast<int>(fshader_index));
        return -1;
    }
    if (vshader_index > 1) {
        message("Invalid vertex shader %d ", static_cast<int>(vshader_index));
        return -1;
    }
    GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    program = glCreateProgram();
    // Shaders may be attached before they are compiled; they just have to be compiled by the time
    // of the link.
    glAttachShader(program, fragment);
    glAttachShader(program, vertex);

    char name[16];
    message_part("Setting up vertex shader %d... ", static_cast<int>(vshader_index));
    std::snprintf(name, sizeof name, "vshader[%u]", vshader_index);
    if (!compile(vertex, vshader[vshader_index], "vertex", name)) return -1;
    message_part("Setting up fragment shader %d... ", static_cast<int>(fshader_index));
    std::snprintf(name, sizeof name, "fshader[%u]", fshader_index);
    if (!compile(fragment, fshader[fshader_index], "fragment", name)) return -1;

    glLinkProgram(program);
    // Two shaders that compile can still fail to link, for example when their varyings disagree.
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[kLogSize] = {};
        glGetProgramInfoLog(program, kLogSize, nullptr, log);
        message("Critical Error: Unable to link program - reason:");
        message("%s", log);
        message("%s", "");
        return -1;
    }
    // Uniforms are set on the program in use, so this must precede the colour and matrix uploads.
    glUseProgram(program);
    return 0;
}

int init(context& c) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Both counters start negative: with 5 warm-up frames they begin at -5, and frame 0 is the
    // first to count.
    c.frames = -c.warmup_frames;
    c.fps_frames = -c.warmup_frames;
    c.start_time = 0;
    if (c.vbo) {
        glGenBuffers(3, c.vbo_names);
        glErrorCheck(__LINE__);
        for (int i = 0; i < 3; ++i) {
            // Name 0 means no buffer. Binding it would make GL take the offsets as client
            // addresses.
            if (c.vbo_names[i] == 0) {
                refusal(__LINE__, "buffer object %d got the name 0", i);
                return -1;
            }
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.vbo_names[VBO_INDEX]);
        // The size comes from n_indices and not from the vector, so the vector must hold at least
        // that many elements.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, c.n_indices * sizeof(uint16_t), c.indices.data(), GL_STATIC_DRAW);
        glErrorCheck(__LINE__);
        glBindBuffer(GL_ARRAY_BUFFER, c.vbo_names[VBO_VERTEX]);
        glBufferData(GL_ARRAY_BUFFER, c.n_vertices * COMPONENTS * sizeof(int32_t), c.elems.data(), GL_STATIC_DRAW);
        glErrorCheck(__LINE__);
        glBindBuffer(GL_ARRAY_BUFFER, c.vbo_names[VBO_NORMAL]);
        glBufferData(GL_ARRAY_BUFFER, c.n_vertices * COMPONENTS * sizeof(int32_t), c.normals.data(), GL_STATIC_DRAW);
        glErrorCheck(__LINE__);
        // Leaves nothing bound; pointAttribute and run_frames bind the buffers they need
        // themselves.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        // From here on the buffers hold the mesh.
        std::vector<int32_t>().swap(c.elems);
        // Swapping with an empty temporary gives the memory back, which clear() need not do. After
        // this, data() no longer leads to the mesh.
        std::vector<int32_t>().swap(c.normals);
        std::vector<uint16_t>().swap(c.indices);
    }
    glErrorCheck(__LINE__);
    return 0;
}

int bind_attributes(const context& c) {
    // The linker may drop names the shaders don't use, so a missing attribute is skipped without a
    // message.
    GLint vertex = glGetAttribLocation(program, "glw_Vertex");
    GLint normal = glGetAttribLocation(program, "glw_Normal");
    GLint modelview = glGetUniformLocation(program, "modelview_mat");
    GLint color = glGetUniformLocation(program, "draw_color");
    if (vertex >= 0) {
        pointAttribute(c, vertex, VBO_VERTEX, c.elems.data());
        glErrorCheck(__LINE__);
    }
    if (normal >= 0) {
        pointAttribute(c, normal, VBO_NORMAL, c.normals.data());
        glErrorCheck(__LINE__);
    }
    if (color >= 0) glUniform4f(color, 1, 1, 1, 1);
    // The matrix is required, because the frame loop places each box through it. The attributes
    // are already set when -1 is returned.
    if (modelview < 0) {
        message("Warning: No modelview matrix present in shader.");
        return -1;
    }
    return 0;
}
