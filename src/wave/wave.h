// The sound model: the record that describes a sound, its display lists and
// value tables, the program's random generator, the wave primitives, the
// envelope and pitch curves in the work buffer, the renderer, the previews and
// the parameter and WAV files. Needs no screen. The model itself is
// libtonzeka (src/lib); these are the program's operations over it, with the
// program's one generator and one work buffer, and Allegro's SAMPLE.
#pragma once

#include <allegro.h>
#include <tonzeka.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// The record. Its layout is also the body of a .tnz file: little-endian,
// offsets binding (see docs/tnz-format.md).

// The record is the library's (tonzeka.h): the same fields under the
// program's names.
typedef tnz_point s_curve_point;
typedef tnz_curve s_curve_parameter;
typedef tnz_record s_wave_parameter;

static_assert(sizeof(s_curve_point) == 4, "curve point is 4 bytes");
static_assert(sizeof(s_curve_parameter) == 40, "curve block is 40 bytes");
static_assert(offsetof(s_curve_parameter, point) == 0, "layout");
static_assert(offsetof(s_curve_parameter, varfreq) == 32, "layout");
static_assert(offsetof(s_curve_parameter, varprop) == 34, "layout");
static_assert(offsetof(s_curve_parameter, vartype) == 36, "layout");
static_assert(offsetof(s_curve_parameter, varvartype) == 37, "layout");
static_assert(offsetof(s_curve_parameter, pointformtype) == 38, "layout");
static_assert(offsetof(s_curve_parameter, filler) == 39, "layout");

static_assert(sizeof(s_wave_parameter) == 112, "record is 112 bytes");
static_assert(offsetof(s_wave_parameter, signature) == 0, "layout");
static_assert(offsetof(s_wave_parameter, bitrate) == 4, "layout");
static_assert(offsetof(s_wave_parameter, stereo) == 5, "layout");
static_assert(offsetof(s_wave_parameter, frequency) == 6, "layout");
static_assert(offsetof(s_wave_parameter, length) == 8, "layout");
static_assert(offsetof(s_wave_parameter, basewave) == 12, "layout");
static_assert(offsetof(s_wave_parameter, filter) == 13, "layout");
static_assert(offsetof(s_wave_parameter, function) == 14, "layout");
static_assert(offsetof(s_wave_parameter, deformlevel) == 15, "layout");
static_assert(offsetof(s_wave_parameter, deformspeed) == 16, "layout");
static_assert(offsetof(s_wave_parameter, deformtype) == 17, "layout");
static_assert(offsetof(s_wave_parameter, wcutfreq) == 18, "layout");
static_assert(offsetof(s_wave_parameter, wcutlength) == 20, "layout");
static_assert(offsetof(s_wave_parameter, wavecuttype) == 22, "layout");
static_assert(offsetof(s_wave_parameter, ampvarprop) == 23, "layout");
static_assert(offsetof(s_wave_parameter, ampvarzline) == 24, "layout");
static_assert(offsetof(s_wave_parameter, ampvartype) == 25, "layout");
static_assert(offsetof(s_wave_parameter, frevarprop) == 26, "layout");
static_assert(offsetof(s_wave_parameter, frevartype) == 27, "layout");
static_assert(offsetof(s_wave_parameter, zlinelevel) == 28, "layout");
static_assert(offsetof(s_wave_parameter, zlinetype) == 29, "layout");
static_assert(offsetof(s_wave_parameter, envelope) == 30, "layout");
static_assert(offsetof(s_wave_parameter, pitch) == 70, "layout");
static_assert(offsetof(s_wave_parameter, filler) == 110, "layout");

// ---------------------------------------------------------------------------
// Display lists: fixed-width, zero-terminated rows; trailing blanks belong to
// the row. Getters follow the list-box protocol: a negative index stores the
// row count into *count (result unused), 0..count-1 returns the row.

extern char SLST_WAVEBASE[23][26];
extern char SLST_WAVEFUNCTION[23][26];
extern char SLST_WAVEFILTER[10][26];
extern char SLST_DEFORMSPEED[6][11];
extern char SLST_DEFORMTYPE[3][11];
extern char SLST_AMPVARTYPE[5][16];
extern char SLST_FREVARTYPE[3][16];
extern char SLST_ZLINETYPE[3][16];
extern char SLST_ENVPITVARTYPE[4][16];
extern char SLST_ENVPITVARVARTYPE[6][11];
extern char SLST_ENVPITPOINTFORMTYPE[4][16];
extern char SLST_SETTINGBITRATE[2][9];
extern char SLST_SETTINGFREQUENCY[3][9];

typedef char *(*list_getter)(int index, int *count);

char *flst_wavebase(int index, int *count);
char *flst_wavefunction(int index, int *count);
char *flst_wavefilter(int index, int *count);
char *flst_deformspeed(int index, int *count);
char *flst_deformtype(int index, int *count);
char *flst_ampvartype(int index, int *count);
char *flst_frevartype(int index, int *count);
char *flst_zlinetype(int index, int *count);
char *flst_envpitvartype(int index, int *count);
char *flst_envpitvarvartype(int index, int *count);
char *flst_envpitpointformtype(int index, int *count);
char *flst_settingbitrate(int index, int *count);
char *flst_settingfrequency(int index, int *count);

// Row r of SLST_DEFORMSPEED stands for DEFORMSPEED[r] samples.
extern const unsigned char DEFORMSPEED[6];
// Row r of SLST_SETTINGFREQUENCY stands for FREQUENCY[r] Hz.
extern const int FREQUENCY[3];

void reset_wave_parameter(s_wave_parameter *p);
void validate_wave_parameter(s_wave_parameter *p);
// A length in seconds as samples at `frequency` Hz, truncated toward zero:
// one rule wherever a user gives seconds (the settings dialog, tnzrender).
uint32_t seconds_to_samples(double seconds, int frequency);

// ---------------------------------------------------------------------------
// Numbers as text, always with a decimal point: the program keeps the user's
// locale for the keyboard's characters, and that locale may use a comma.

// snprintf's formatting in the C locale.
std::string format_number(const char *format, ...) __attribute__((format(printf, 1, 2)));
// strtod in the C locale.
double read_number(const char *text, char **end);

// ---------------------------------------------------------------------------
// The main form's four text panels, worded for any record (a list value
// outside its list shows as "?" and the value): one string per 8-pixel text
// row, an empty string for a row left empty. The form draws them and
// tnzrender --info prints them.

struct s_panel_lines {
  std::vector<std::string> general, waveform, envelope, pitch;
};
s_panel_lines panel_lines(const s_wave_parameter &p);

// ---------------------------------------------------------------------------
// The program's random generator: 0..32767 like the C library's rand() with
// RAND_MAX 32767, seeded once. Every random draw of the model goes through it.

extern const double dblmaxval;  // 32767.0
void wave_srand(unsigned int seed);
int wave_rand();

// ---------------------------------------------------------------------------
// Wave primitives. The index is tested as an unsigned byte; an unknown row
// yields 0.0 without drawing a random number.

double wave_base(signed char kind, double x);
double wave_function(signed char kind, double x);
double wave_modifier(signed char kind, double x, signed char flag);

// ---------------------------------------------------------------------------
// The work buffer: one cell per sample, filled by every render, read by the
// envelope and pitch graphs right after a render.

typedef tnz_cell s_wave_cell;  // hz: tone frequency, Hz; level: envelope, output units
static_assert(sizeof(s_wave_cell) == 4, "cell is two 16-bit words");

const int WCONTAIN_CELLS = TNZ_MAX_LENGTH;  // ten seconds at 44100 Hz
extern s_wave_cell *wcontain;

// Allocates wcontain once; returns false when there is no memory.
bool allocate_wcontain();
// The program's context (its cells are wcontain) and generator, for callers
// of the library; null until allocate_wcontain succeeded.
tnz_context *wave_context();
tnz_random *wave_random();

// do_line point callbacks; store nothing outside the sound being filled.
void envelope_callback(BITMAP *bmp, int x, int y, int d);
void pitch_callback(BITMAP *bmp, int x, int y, int d);

// Curve expansion of a (valid) record into cells 0..length-1: initial values,
// then the envelope's and the pitch's segments; then their variations.
// With `cells` below the length only the first cells are filled and varied,
// each to what the whole expansion gives it, and the variations draw the
// same random numbers as over the whole length. With a `stride` above 1 only
// the cells 0, stride, 2 stride, ... are: the others may hold anything.
void fill_curves(const s_wave_parameter &p, int cells = WCONTAIN_CELLS, int stride = 1);
void vary_curves(const s_wave_parameter &p, int cells = WCONTAIN_CELLS, int stride = 1);

// ---------------------------------------------------------------------------
// Rendering. The caller owns the result and releases it with destroy_sample;
// null when the sample cannot be made.

SAMPLE *generate_sound(s_wave_parameter p);
SAMPLE *make_test_waveform(s_wave_parameter p);
SAMPLE *make_test_envelope(s_wave_parameter p);
SAMPLE *make_test_pitch(s_wave_parameter p);

// What the graphs show of a sound, computed without the rest of it.
// The first `count` values of generate_sound(p), into `out` in the sample's
// format (bytes at 8 bits, 16-bit words at 16), with the same computation
// and, from the same generator state, the same random draws as the whole
// render makes for them. Returns the values written: at most the length.
int generate_sound_head(s_wave_parameter p, void *out, int count);
// The first `count` values of make_test_waveform(p), unsigned 8-bit.
int make_test_waveform_head(s_wave_parameter p, unsigned char *out, int count);
// Length in samples of the previews of p.
int make_test_length(s_wave_parameter p);
// The cells 0, stride, 2 stride, ... of the work buffer as
// make_test_envelope(p) or make_test_pitch(p) leaves them, from the curve
// filling and variation alone: no sample is synthesised, so the per-sample
// random draws of those renders are not made. Return the preview's length
// in samples; 0 without a work buffer.
int make_test_envelope_curves(s_wave_parameter p, int stride = 1);
int make_test_pitch_curves(s_wave_parameter p, int stride = 1);

// What a render of the record sounds like, for code that builds records and
// must not hand the user silence: levels as fractions of full scale.
struct s_sound_levels {
  double peak;     // largest magnitude, 0..1
  double rms;      // root mean square around the mean (a constant offset is no sound), 0..1
  double clipped;  // fraction of samples at 99 % of full scale or more, 0..1
};
// Renders the record (drawing from the random generator as any render does)
// and measures it; false when the sample cannot be made.
bool measure_sound(const s_wave_parameter &p, s_sound_levels *levels);

// ---------------------------------------------------------------------------
// Files: 0 on success, 1 on failure.

int save_to_tnz(s_wave_parameter record, char *path);
int load_from_tnz(s_wave_parameter *record, char *path);
int export_to_wav(SAMPLE *sample, char *path);

// After a failed save or export, errno holds the cause: an errno value, or
// this one when the path is a link that may have been planted by another
// user (in a sticky folder everyone may write to, a link owned neither by
// the user nor by the folder's owner), which is never written through.
const int FILE_REFUSED_LINK = 4096;
// The cause in a user's words.
const char *file_error_text(int cause);

// ---------------------------------------------------------------------------
// Edit history of one record: each change is a step holding the record
// before and after it, undone and redone in order. It also keeps the record
// last opened, saved or reset, against which the record counts as unsaved.

const int HISTORY_STEPS = 1000;  // steps kept; beyond that the oldest goes

struct s_edit_step {
  s_wave_parameter before, after;
};

struct s_edit_history {
  std::vector<s_edit_step> steps;  // oldest first
  size_t done = 0;                 // steps[0..done-1] are applied; the rest can be redone
  s_wave_parameter saved{};        // the record as last opened, saved or reset
};

// True when the two records are the same byte for byte.
bool same_record(const s_wave_parameter &a, const s_wave_parameter &b);
// Forgets every step; `saved` becomes the record without unsaved changes.
void history_clear(s_edit_history *h, const s_wave_parameter &saved);
// Records the change from `before` to `after` and drops the steps that could
// be redone. A change that changes nothing is not recorded: false then.
bool history_record(s_edit_history *h, const s_wave_parameter &before,
                    const s_wave_parameter &after);
// Puts the record as it was before the last applied step (undo) or after the
// next undone one (redo) into *record; false, record untouched, when none.
bool history_undo(s_edit_history *h, s_wave_parameter *record);
bool history_redo(s_edit_history *h, s_wave_parameter *record);
bool history_can_undo(const s_edit_history &h);
bool history_can_redo(const s_edit_history &h);
// The record was opened, saved or reset: it has no unsaved changes now.
void history_mark_saved(s_edit_history *h, const s_wave_parameter &record);
// True when the record differs from the one last opened, saved or reset.
bool history_unsaved(const s_edit_history &h, const s_wave_parameter &record);
