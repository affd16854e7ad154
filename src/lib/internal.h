/* What the library's parts share beyond the public header: the line walker,
 * the primitives and the curve steps. Not installed; the program's adapters
 * and the tests use it through the static library. */
#ifndef TONZEKA_INTERNAL_H
#define TONZEKA_INTERNAL_H

#include "tonzeka.h"

#ifdef __cplusplus
extern "C" {
#endif

struct tnz_context {
  tnz_cell *cells; /* TNZ_MAX_LENGTH */
  int fill_length; /* samples of the sound being filled, 0..TNZ_MAX_LENGTH */
  int fill_stride; /* only cells 0, stride, 2 stride... need be right */
};

#define TNZ_DBLMAXVAL 32767.0 /* the largest draw, as a double */

/* Calls point(user, x, y) for every point of the line from (x1, y1) to
 * (x2, y2), in the order and with the rounding of the classic Bresenham walk
 * the curves have always been drawn with. */
typedef void (*tnz_line_point)(void *user, int x, int y);
void tnz_walk_line(int x1, int y1, int x2, int y2, tnz_line_point point, void *user);

/* The wave primitives. The index is tested as an unsigned byte; an unknown
 * row yields 0.0 without drawing a random number. */
double tnz_wave_base(tnz_random *random, signed char kind, double x);
double tnz_wave_function(tnz_random *random, signed char kind, double x);
double tnz_wave_modifier(tnz_random *random, signed char kind, double x, signed char flag);

/* Curve expansion of a valid record into the cells 0..length-1 (initial
 * values, then each curve's seven segments), and the periodic variations.
 * With `cells` below the length only the first cells are filled and varied,
 * each to what the whole expansion gives it, and the variations draw the
 * same random numbers as over the whole length. With a `stride` above 1 only
 * the cells 0, stride, 2 stride, ... are: the others may hold anything. */
void tnz_fill_curves(tnz_context *context, const tnz_record *record, int cells, int stride);
void tnz_vary_curves(tnz_context *context, tnz_random *random, const tnz_record *record, int cells,
                     int stride);
/* One point of a segment: stored when x lies in the sound being filled. */
void tnz_store_level(tnz_context *context, int x, int y);
void tnz_store_hz(tnz_context *context, int x, int y);

/* Little-endian fields. */
void tnz_put16(unsigned char *at, uint16_t v);
void tnz_put32(unsigned char *at, uint32_t v);

/* Safe replacement of a file: the bytes go to a temporary file beside the
 * target, renamed over it once every byte is written, flushed and synced. */
typedef struct tnz_output tnz_output;
/* TNZ_OK with *out open; TNZ_ERR_IO (with *os_error) or TNZ_ERR_LINK. */
tnz_result tnz_output_open(const char *path, tnz_output **out, int *os_error);
void tnz_output_write(tnz_output *out, const void *data, size_t bytes);
tnz_result tnz_output_close(tnz_output *out, int *os_error);

#ifdef __cplusplus
}
#endif

#endif
