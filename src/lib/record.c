/* The record: defaults, validation, its byte form and the list names. */
#include <string.h>

#include "internal.h"

/* Ties the struct to the byte form that encode and decode write: 4-byte points, 40-byte curve
   blocks, a 112-byte record, and the waveform block, the envelope, the pitch and the fillers at
   the same offsets (12, 30, 70, 110) as the byte positions below. */
_Static_assert(sizeof(tnz_point) == 4, "curve point is 4 bytes");
_Static_assert(sizeof(tnz_curve) == 40, "curve block is 40 bytes");
_Static_assert(sizeof(tnz_record) == TNZ_RECORD_BYTES, "record is 112 bytes");
_Static_assert(offsetof(tnz_record, basewave) == 12, "layout");
_Static_assert(offsetof(tnz_record, envelope) == 30, "layout");
_Static_assert(offsetof(tnz_record, pitch) == 70, "layout");
_Static_assert(offsetof(tnz_record, filler) == 110, "layout");

/* With no default case, an int cast to tnz_result that names no enumerator skips every case and
   gets the text after the switch. */
const char *tnz_result_message(tnz_result result) {
  switch (result) {
    case TNZ_OK:
      return "success";
    case TNZ_ERR_ARGUMENT:
      return "invalid argument";
    case TNZ_ERR_FORMAT:
      return "not a TNZ1 parameter file (wrong signature or shorter than 112 bytes)";
    case TNZ_ERR_MEMORY:
      return "not enough memory";
    case TNZ_ERR_BUFFER:
      return "buffer too small";
    case TNZ_ERR_IO:
      return "input/output error";
    case TNZ_ERR_LINK:
      return "not followed: a symbolic link another user owns in a shared folder";
  }
  return "unknown result";
}

/* ------------------------------------------------------------------------ */

static const tnz_point DEFAULT_POINTS[8] = {{0, 50},  {14, 50}, {28, 50}, {43, 50},
                                            {57, 50}, {71, 50}, {85, 50}, {100, 50}};

/* The default x values rise from 0 to 100 and each stays within validate_point_x's cap of 93 + i,
   so validation leaves a reset curve as it is; the curve's filler byte is not touched. */
static void reset_curve(tnz_curve *c) {
  memcpy(c->point, DEFAULT_POINTS, sizeof DEFAULT_POINTS);
  c->varfreq = 0;
  c->varprop = 0;
  c->vartype = 0;
  c->varvartype = 0;
  c->pointformtype = 0;
}

/* A null record is ignored. The length is 11025 samples at 11025 Hz, one second. */
void tnz_record_reset(tnz_record *p) {
  if (!p) return;
  memcpy(p->signature, "TNZ1", 4);
  p->bitrate = 8;
  p->stereo = 0;
  p->frequency = 11025;
  p->length = 11025;
  /* Offsets 12..29, the whole waveform block, are zero by default; the
   * filler bytes are left as they are. */
  memset(&p->basewave, 0, offsetof(tnz_record, envelope) - offsetof(tnz_record, basewave));
  reset_curve(&p->envelope);
  reset_curve(&p->pitch);
}

/* Checks lo first, then hi, so it needs lo <= hi. */
static void clamp16(int16_t *v, int16_t lo, int16_t hi) {
  if (*v < lo) *v = lo;
  if (*v > hi) *v = hi;
}

static void clamp8(int8_t *v, int8_t lo, int8_t hi) {
  if (*v < lo) *v = lo;
  if (*v > hi) *v = hi;
}

/* Must run for i in rising order, because point i is compared with point i - 1 after that point is
   validated. Equal x values are kept. A point below its predecessor is moved one past it; for x =
   {10, 5}, point B becomes 11. The cap of 93 + i puts H at 100 at most. The previous point is at
   most 92 + i, so the raised value never passes the cap. */
static void validate_point_x(tnz_curve *c, int i) {
  int16_t *x = &c->point[i].x;
  if (i == 0) {
    clamp16(x, 0, 93);
  } else if (*x < c->point[i - 1].x) {
    *x = (int16_t)(c->point[i - 1].x + 1);
  } else if (*x > 93 + i) {
    *x = (int16_t)(93 + i);
  }
}

/* The type fields are unsigned, so only an upper bound is needed. Each bound is the row count of
   its list: 4, 6 and 4. */
static void validate_curve_settings(tnz_curve *c) {
  clamp16(&c->varfreq, 0, 100);
  clamp16(&c->varprop, 0, 100);
  if (c->vartype >= 4) c->vartype = 0;
  if (c->varvartype >= 6) c->varvartype = 0;
  if (c->pointformtype >= 4) c->pointformtype = 0;
}

/* A null record is ignored. The frequency is settled before the length limits are taken from it.
   At 22050 Hz, for example, the length ends up in 2205..220500. The loop interleaves the two
   curves, but each curve's points are still taken in rising order. */
void tnz_record_validate(tnz_record *p) {
  if (!p) return;
  if (p->bitrate != 8 && p->bitrate != 16) p->bitrate = 8;
  p->stereo = 0;
  if (p->frequency != 11025 && p->frequency != 22050 && p->frequency != 44100) p->frequency = 11025;
  const uint32_t f = p->frequency;
  /* f is unsigned 32-bit, so 10 * f (at most 441000) cannot overflow. The minimum comes first, so
     a zero length becomes one tenth of a second. */
  if (p->length < f / 10) p->length = f / 10;
  if (p->length > 10 * f) p->length = 10 * f;
  /* The bounds match the table sizes below: 23 base waves, 23 functions and 10 filters. */
  if (p->basewave >= 23) p->basewave = 0;
  if (p->function >= 23) p->function = 0;
  if (p->filter >= 10) p->filter = 0;
  clamp8(&p->deformlevel, 0, 100);
  switch (p->deformspeed) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
      break;
    default:
      p->deformspeed = 1;
  }
  if (p->deformtype >= 3) p->deformtype = 0;
  if (p->wcutfreq > 10000) p->wcutfreq = 10000;
  if (p->wcutlength > 5000) p->wcutlength = 5000;
  for (int i = 0; i < 8; ++i) {
    validate_point_x(&p->envelope, i);
    clamp16(&p->envelope.point[i].y, -50, 50);
    validate_point_x(&p->pitch, i);
    clamp16(&p->pitch.point[i].y, 0, 200);
  }
  validate_curve_settings(&p->envelope);
  validate_curve_settings(&p->pitch);
}

/* Seconds times Hz, truncated toward zero. A negative duration counts as
 * none (validation then raises it to the minimum) instead of wrapping to a
 * huge unsigned length; a product beyond the 32-bit range saturates
 * (validation then cuts it to ten seconds). */
uint32_t tnz_seconds_to_samples(double seconds, int frequency) {
  /* Examples: 0.5 s at 22050 Hz gives 11025. A NaN, a negative or a zero product fails the test
     below and gives 0. */
  const double samples = seconds * frequency;
  if (!(samples > 0.0)) return 0;
  /* 4294967295.0 is UINT32_MAX exactly. Converting a larger double to uint32_t is undefined in C,
     so such values saturate before the cast. */
  if (samples >= 4294967295.0) return UINT32_MAX;
  return (uint32_t)samples;
}

/* ------------------------------------------------------------------------
 * The byte form, field by field, so it does not depend on the host's byte
 * order or struct packing. */

void tnz_put16(unsigned char *at, uint16_t v) {
  /* Low byte first. For example, 11025 (0x2B11) is stored as 0x11, 0x2B. */
  at[0] = (unsigned char)v;
  at[1] = (unsigned char)(v >> 8);
}

void tnz_put32(unsigned char *at, uint32_t v) {
  /* The low half goes at the lower address, which keeps all four bytes little-endian. */
  tnz_put16(at, (uint16_t)v);
  tnz_put16(at + 2, (uint16_t)(v >> 16));
}

static uint16_t get16(const unsigned char *at) {
  return (uint16_t)(at[0] | (at[1] << 8));
}

static uint32_t get32(const unsigned char *at) {
  /* The high half is widened to uint32_t before the shift, so the shift never moves bits into an
     int's sign bit. */
  return get16(at) | ((uint32_t)get16(at + 2) << 16);
}

/* A curve block is 40 bytes: eight 4-byte points (x, then y), varfreq at 32, varprop at 34, then
   the three type bytes and the filler at 36..39. Negative y values go out in two's complement; for
   example, -50 is written as 0xCE, 0xFF. */
static void encode_curve(const tnz_curve *c, unsigned char *at) {
  for (int i = 0; i < 8; ++i) {
    tnz_put16(at + 4 * i, (uint16_t)c->point[i].x);
    tnz_put16(at + 4 * i + 2, (uint16_t)c->point[i].y);
  }
  tnz_put16(at + 32, (uint16_t)c->varfreq);
  tnz_put16(at + 34, (uint16_t)c->varprop);
  at[36] = c->vartype;
  at[37] = c->varvartype;
  at[38] = c->pointformtype;
  at[39] = c->filler;
}

static void decode_curve(const unsigned char *at, tnz_curve *c) {
  for (int i = 0; i < 8; ++i) {
    /* Casting back to int16_t restores negative values from their two's complement bytes. */
    c->point[i].x = (int16_t)get16(at + 4 * i);
    c->point[i].y = (int16_t)get16(at + 4 * i + 2);
  }
  c->varfreq = (int16_t)get16(at + 32);
  c->varprop = (int16_t)get16(at + 34);
  c->vartype = at[36];
  c->varvartype = at[37];
  c->pointformtype = at[38];
  c->filler = at[39];
}

/* Writes exactly 112 bytes. It does not validate the record or check for null, so out-of-range
   values are stored as they are. */
void tnz_record_encode(const tnz_record *p, unsigned char at[TNZ_RECORD_BYTES]) {
  memcpy(at, p->signature, 4);
  at[4] = (unsigned char)p->bitrate;
  at[5] = (unsigned char)p->stereo;
  tnz_put16(at + 6, p->frequency);
  tnz_put32(at + 8, p->length);
  at[12] = p->basewave;
  at[13] = p->filter;
  at[14] = p->function;
  at[15] = (unsigned char)p->deformlevel;
  at[16] = p->deformspeed;
  at[17] = p->deformtype;
  tnz_put16(at + 18, p->wcutfreq);
  tnz_put16(at + 20, p->wcutlength);
  at[22] = p->wavecuttype;
  at[23] = (unsigned char)p->ampvarprop;
  at[24] = (unsigned char)p->ampvarzline;
  at[25] = p->ampvartype;
  at[26] = (unsigned char)p->frevarprop;
  at[27] = (unsigned char)p->frevartype;
  at[28] = (unsigned char)p->zlinelevel;
  at[29] = (unsigned char)p->zlinetype;
  encode_curve(&p->envelope, at + 30);
  encode_curve(&p->pitch, at + 70);
  at[110] = p->filler[0];
  at[111] = p->filler[1];
}

/* On TNZ_ERR_ARGUMENT or TNZ_ERR_FORMAT the record is left unchanged. Bytes past the 112th are
   ignored. */
tnz_result tnz_record_decode(tnz_record *p, const void *bytes, size_t size) {
  if (!p || !bytes) return TNZ_ERR_ARGUMENT;
  const unsigned char *at = (const unsigned char *)bytes;
  /* A shorter input would leave a half-filled record. */
  if (size < TNZ_RECORD_BYTES || memcmp(at, "TNZ1", 4) != 0) return TNZ_ERR_FORMAT;
  memcpy(p->signature, at, 4);
  p->bitrate = (int8_t)at[4];
  p->stereo = (int8_t)at[5];
  p->frequency = get16(at + 6);
  p->length = get32(at + 8);
  p->basewave = at[12];
  p->filter = at[13];
  p->function = at[14];
  p->deformlevel = (int8_t)at[15];
  p->deformspeed = at[16];
  p->deformtype = at[17];
  p->wcutfreq = get16(at + 18);
  p->wcutlength = get16(at + 20);
  p->wavecuttype = at[22];
  p->ampvarprop = (int8_t)at[23];
  p->ampvarzline = (int8_t)at[24];
  p->ampvartype = at[25];
  p->frevarprop = (int8_t)at[26];
  p->frevartype = (int8_t)at[27];
  p->zlinelevel = (int8_t)at[28];
  p->zlinetype = (int8_t)at[29];
  decode_curve(at + 30, &p->envelope);
  decode_curve(at + 70, &p->pitch);
  p->filler[0] = at[110];
  p->filler[1] = at[111];
  return TNZ_OK;
}

/* ------------------------------------------------------------------------
 * List names. Trailing blanks belong to the row. */

static const char *const WAVEBASE[] = {"Sine",
                                       "Sawtooth",
                                       "Random",
                                       "Hyperbolic Sine",
                                       "Arc Tangent",
                                       "-- Empty --",
                                       "Tangent",
                                       "Hyperbolic Tangent",
                                       "Bessel j0",
                                       "Bessel j1",
                                       "Bessel y0",
                                       "Bessel y1",
                                       "Square Root",
                                       "e exponent X-1",
                                       "Floor",
                                       "Float Pnt. Remainder",
                                       "-- Empty --",
                                       "I Logarithm B",
                                       "Double Exponential",
                                       "Logarithm",
                                       "Logarithm base 10",
                                       "Power 3",
                                       "Round Integer"};
/* Row r of each table must match case r of the matching dispatch in primitives.c and the row
   bounds in tnz_record_validate. */
static const char *const WAVEFUNCTION[] = {"None",           "Sine",          "Cosine",
                                           "Tangent",        "Arc Sine",      "Arc Cosine",
                                           "Arc Tangent",    "Floor",         "Square Root",
                                           "Scale X by 2",   "Power of 3",    "Power of 4",
                                           "Logarithm",      "Logarithm 1+X", "Multiply by Random",
                                           "e exponent X-1", "Exponential",   "Error Approximation",
                                           "Cubic Root",     "Bessel j0",     "Bessel j1",
                                           "Bessel y0",      "Bessel y1"};
static const char *const WAVEFILTER[] = {"None",       "Absolute", "Minimum 0",  "Maximum 0",
                                         "Mirror",     "Invert",   "Amplify x2", "De-Amplify /2",
                                         "Add Random", "Border"};
/* Six rows, each paired with DEFORMSPEED_VALUE at the same index. */
static const char *const DEFORMSPEED[] = {"None  ", "Very High", "High  ",
                                          "Medium", "Low   ",    "Very Low"};
static const char *const DEFORMTYPE[] = {"Stable", "Variable", "Random"};
static const char *const AMPVARTYPE[] = {"No Variation", "Random", "Stable", "Opposite", "Max-Min"};
static const char *const FREVARTYPE[] = {"Random", "Raise-Lower", "Max-Min"};
static const char *const ZLINETYPE[] = {"Random", "Raise-Lower", "Max-Min"};
static const char *const ENVPITVARTYPE[] = {"Soft", "Hard", "Sawtooth", "Rev. Sawtooth"};
static const char *const ENVPITVARVARTYPE[] = {"Stable", "Increment", "Decrement",
                                               "Peak",   "Crevace",   "Random"};
static const char *const ENVPITPOINTFORMTYPE[] = {"Slope", "Platform", "Sawtooth", "Rev. Sawtooth"};
static const char *const SETTINGBITRATE[] = {"8 Bits", "16 Bits"};
static const char *const SETTINGFREQUENCY[] = {"11025", "22050", "44100"};

/* The same six periods tnz_record_validate accepts; row 0 ("None") stands for 1 sample. */
static const unsigned char DEFORMSPEED_VALUE[6] = {1, 2, 4, 8, 16, 32};
static const int FREQUENCY_VALUE[3] = {11025, 22050, 44100};

/* Works only on true arrays; applied to a pointer it would give the wrong count. */
#define ROWS(table) ((int)(sizeof table / sizeof table[0]))

/* Returns the table and sets *rows; for an enum value with no case, it sets *rows to 0 and returns
   null. */
static const char *const *list_table(tnz_list list, int *rows) {
  switch (list) {
#define LIST(id, table)  \
  case id:               \
    *rows = ROWS(table); \
    return table;
    LIST(TNZ_LIST_WAVEBASE, WAVEBASE)
    LIST(TNZ_LIST_WAVEFUNCTION, WAVEFUNCTION)
    LIST(TNZ_LIST_WAVEFILTER, WAVEFILTER)
    LIST(TNZ_LIST_DEFORMSPEED, DEFORMSPEED)
    LIST(TNZ_LIST_DEFORMTYPE, DEFORMTYPE)
    LIST(TNZ_LIST_AMPVARTYPE, AMPVARTYPE)
    LIST(TNZ_LIST_FREVARTYPE, FREVARTYPE)
    LIST(TNZ_LIST_ZLINETYPE, ZLINETYPE)
    LIST(TNZ_LIST_ENVPITVARTYPE, ENVPITVARTYPE)
    LIST(TNZ_LIST_ENVPITVARVARTYPE, ENVPITVARVARTYPE)
    LIST(TNZ_LIST_ENVPITPOINTFORMTYPE, ENVPITPOINTFORMTYPE)
    LIST(TNZ_LIST_SETTINGBITRATE, SETTINGBITRATE)
    LIST(TNZ_LIST_SETTINGFREQUENCY, SETTINGFREQUENCY)
#undef LIST
  }
  *rows = 0;
  return NULL;
}

int tnz_list_rows(tnz_list list) {
  int rows;
  list_table(list, &rows);
  return rows;
}

const char *tnz_list_name(tnz_list list, int row) {
  int rows;
  const char *const *table = list_table(list, &rows);
  /* A null table, a negative row and a row past the end all give null. */
  return table && row >= 0 && row < rows ? table[row] : NULL;
}

int tnz_deformspeed_value(int row) {
  /* For example, row 3 gives 8 samples; rows outside 0..5 give 0. */
  return row >= 0 && row < 6 ? DEFORMSPEED_VALUE[row] : 0;
}

int tnz_frequency_value(int row) {
  /* Rows outside 0..2 give 0, which is not a valid frequency. */
  return row >= 0 && row < 3 ? FREQUENCY_VALUE[row] : 0;
}
