/*
 * Builds one shared model-view matrix by multiplying each new translation or scale on its right,
 * so the step added last acts on a vertex first. Products are formed in a local array before they
 * are copied out, which lets an input also be the output.
 */
#include "mv_matrix.h"

#include <cstdio>
#include <cstring>

float model_view_matrix[16];
float saved_matrix[16];

namespace {

void identity(float* m) {
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

}  // namespace

void load_identity() { identity(model_view_matrix); }

void matrix_copy(const float* src, float* dst) { std::memmove(dst, src, 16 * sizeof(float)); }

void matrix_mult(const float* a, const float* b, float* out) {
    float product[16];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[4 * r + k] * b[4 * k + c];
            product[4 * r + c] = sum;
        }
    }
    matrix_copy(product, out);
}

void matrix_transpose(float* m) {
    for (int r = 0; r < 4; ++r) {
        // Starting at r + 1 swaps each pair once; from 0 a second swap would undo the first.
        for (int c = r + 1; c < 4; ++c) {
            float t = m[4 * r + c];
            m[4 * r + c] = m[4 * c + r];
            m[4 * c + r] = t;
        }
    }
}

void mv_translate(float x, float y, float z) {
    float t[16];
    identity(t);
    t[3] = x;
    t[7] = y;
    t[11] = z;
    // A scale already in the matrix also scales the offset: after a scale of 2, x = 3 moves the
    // mesh by 6.
    matrix_mult(model_view_matrix, t, model_view_matrix);
}

void mv_scale(float x, float y, float z) {
    float s[16];
    identity(s);
    s[0] = x;
    s[5] = y;
    s[10] = z;
    matrix_mult(model_view_matrix, s, model_view_matrix);
}

void print_matrix(const float* m) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) std::printf("%f\t", static_cast<double>(m[4 * r + c]));
        std::printf("\n");
    }
}
