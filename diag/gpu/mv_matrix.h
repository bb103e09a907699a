// tribench's 4 x 4 matrices, stored row by row (element (r, c) at 4r + c,
// the translation in column 3), and the model-view matrix they build.
#pragma once

extern float model_view_matrix[16];
extern float saved_matrix[16];

void load_identity();
void matrix_copy(const float* src, float* dst);
// out = a * b; out may be a or b.
void matrix_mult(const float* a, const float* b, float* out);
void matrix_transpose(float* m);
// model_view_matrix = model_view_matrix * T(x, y, z), and * S(x, y, z).
void mv_translate(float x, float y, float z);
void mv_scale(float x, float y, float z);
// Each row as four "%f\t", then a line end.
void print_matrix(const float* m);
