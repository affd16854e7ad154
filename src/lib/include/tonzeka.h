/* libtonzeka: the Tonzeka sound model as a small C library.
 *
 * A sound is described by a 112-byte record (a "TNZ1" parameter file). The
 * library reads, validates and writes records, renders them into caller-owned
 * buffers, builds the previews and writes WAV files. It depends on libc and
 * libm only, keeps no shared mutable state (every render takes its own
 * context and random generator), never prints and never exits: failures come
 * back as tnz_result values. See docs/library.md. */
#ifndef TONZEKA_H
#define TONZEKA_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(TNZ_BUILDING_LIBRARY) && defined(__GNUC__)
#define TNZ_API __attribute__((visibility("default")))
#else
#define TNZ_API
#endif

#define TNZ_VERSION "1.0.0"
#define TNZ_RECORD_BYTES 112 /* a .tnz file and the encoded record */
#define TNZ_WAV_HEADER_BYTES 44
#define TNZ_MAX_LENGTH 441000 /* samples: ten seconds at 44100 Hz */

/* ------------------------------------------------------------------------
 * Results. Every fallible call returns one; tnz_result_message words it. */

typedef enum tnz_result {
  TNZ_OK = 0,
  TNZ_ERR_ARGUMENT, /* a null pointer or a value out of its range */
  TNZ_ERR_FORMAT,   /* not a TNZ1 record: wrong signature or too short */
  TNZ_ERR_MEMORY,   /* an allocation failed */
  TNZ_ERR_BUFFER,   /* the caller's buffer is too small */
  TNZ_ERR_IO,       /* the file system refused; *os_error holds errno */
  TNZ_ERR_LINK      /* a link another user owns in a shared folder: not followed */
} tnz_result;

TNZ_API const char *tnz_result_message(tnz_result result);

/* ------------------------------------------------------------------------
 * The record, in memory. Its byte form (little-endian, field by field, in
 * declaration order) is the body of a .tnz file; use tnz_record_decode and
 * tnz_record_encode to move between the two, never memcpy. */

typedef struct tnz_point {
  int16_t x; /* percent of the sound, 0..100 */
  int16_t y; /* envelope -50..50 (50 = full scale); pitch 0..200 (5 y + 10 Hz) */
} tnz_point;

typedef struct tnz_curve {
  tnz_point point[8];    /* A..H */
  int16_t varfreq;       /* variation cycles per second; 0 = none */
  int16_t varprop;       /* variation depth, percent; 0 = none */
  uint8_t vartype;       /* TNZ_LIST_ENVPITVARTYPE */
  uint8_t varvartype;    /* TNZ_LIST_ENVPITVARVARTYPE */
  uint8_t pointformtype; /* TNZ_LIST_ENVPITPOINTFORMTYPE */
  uint8_t filler;        /* no meaning; kept as loaded */
} tnz_curve;

typedef struct tnz_record {
  char signature[4];   /* "TNZ1" */
  int8_t bitrate;      /* 8 or 16 */
  int8_t stereo;       /* always 0 */
  uint16_t frequency;  /* Hz: 11025, 22050, 44100 */
  uint32_t length;     /* samples, 0.1 to 10 seconds */
  uint8_t basewave;    /* TNZ_LIST_WAVEBASE */
  uint8_t filter;      /* TNZ_LIST_WAVEFILTER */
  uint8_t function;    /* TNZ_LIST_WAVEFUNCTION */
  int8_t deformlevel;  /* percent of full scale */
  uint8_t deformspeed; /* period in samples: 1, 2, 4, 8, 16, 32 */
  uint8_t deformtype;  /* TNZ_LIST_DEFORMTYPE */
  uint16_t wcutfreq;   /* cuts over the whole sound; 0 = none */
  uint16_t wcutlength; /* samples at 11025 Hz */
  uint8_t wavecuttype; /* TNZ_LIST_ENVPITVARVARTYPE */
  int8_t ampvarprop;   /* minimum proportion, percent */
  int8_t ampvarzline;  /* 0 = off, any other value = on */
  uint8_t ampvartype;  /* TNZ_LIST_AMPVARTYPE */
  int8_t frevarprop;   /* hundredths of a radian per sample; 0 = none */
  int8_t frevartype;   /* TNZ_LIST_FREVARTYPE */
  int8_t zlinelevel;   /* percent of full scale; 0 = none */
  int8_t zlinetype;    /* TNZ_LIST_ZLINETYPE */
  tnz_curve envelope;
  tnz_curve pitch;
  uint8_t filler[2]; /* no meaning; kept as loaded */
} tnz_record;

/* The default sound: a one-second 8-bit sine at 11025 Hz, flat curves. */
TNZ_API void tnz_record_reset(tnz_record *record);
/* Brings every field into its range; a valid record stays as it is. */
TNZ_API void tnz_record_validate(tnz_record *record);
/* TNZ_ERR_FORMAT unless size >= 112 and the bytes start with "TNZ1". The
 * record is taken as it is, not validated (rendering validates a copy). */
TNZ_API tnz_result tnz_record_decode(tnz_record *record, const void *bytes, size_t size);
TNZ_API void tnz_record_encode(const tnz_record *record, unsigned char bytes[TNZ_RECORD_BYTES]);

/* Files. On TNZ_ERR_IO, *os_error (when not null) holds the errno of the
 * first failure. Writing replaces the file safely: the new content goes to a
 * temporary file in its folder (unnamed where the file system allows) that
 * is renamed over it once complete and synced, so a failed write leaves the
 * old file in place. A symbolic link is followed (and stays a link), except
 * one that another user may have planted in a shared sticky folder such as
 * /tmp (TNZ_ERR_LINK); devices, streams and files with several names are
 * written in place. */
TNZ_API tnz_result tnz_record_read_file(tnz_record *record, const char *path, int *os_error);
TNZ_API tnz_result tnz_record_write_file(const tnz_record *record, const char *path, int *os_error);
/* Process-wide and off by default: while a file is written, a file-size
 * limit fails the write (EFBIG) instead of ending the process, and SIGINT,
 * SIGTERM and SIGHUP remove a named temporary file before they take their
 * course. For programs that write files from one thread at a time. */
TNZ_API void tnz_files_guard_signals(int on);

/* A length in seconds as samples at `frequency` Hz, truncated toward zero;
 * no duration (or NaN) is 0, beyond 32 bits saturates (validation then
 * limits it). */
TNZ_API uint32_t tnz_seconds_to_samples(double seconds, int frequency);

/* ------------------------------------------------------------------------
 * Display names of the list fields (row r of a field means name r). */

typedef enum tnz_list {
  TNZ_LIST_WAVEBASE,
  TNZ_LIST_WAVEFUNCTION,
  TNZ_LIST_WAVEFILTER,
  TNZ_LIST_DEFORMSPEED, /* row r stands for tnz_deformspeed_value(r) samples */
  TNZ_LIST_DEFORMTYPE,
  TNZ_LIST_AMPVARTYPE,
  TNZ_LIST_FREVARTYPE,
  TNZ_LIST_ZLINETYPE,
  TNZ_LIST_ENVPITVARTYPE,
  TNZ_LIST_ENVPITVARVARTYPE,
  TNZ_LIST_ENVPITPOINTFORMTYPE,
  TNZ_LIST_SETTINGBITRATE,
  TNZ_LIST_SETTINGFREQUENCY /* row r stands for tnz_frequency_value(r) Hz */
} tnz_list;

/* Rows of a list; 0 for an unknown list. */
TNZ_API int tnz_list_rows(tnz_list list);
/* The row's name, or null for an unknown list or row. */
TNZ_API const char *tnz_list_name(tnz_list list, int row);
TNZ_API int tnz_deformspeed_value(int row); /* 1..32; 0 for an unknown row */
TNZ_API int tnz_frequency_value(int row);   /* Hz; 0 for an unknown row */

/* ------------------------------------------------------------------------
 * The random generator: draws 0..32767. Each render draws from the one it is
 * given, so a seed fixes every random part of a sound. */

typedef struct tnz_random {
  uint32_t state;
} tnz_random;

#define TNZ_RANDOM_INIT \
  { 1u } /* the state before any seeding */

TNZ_API void tnz_random_seed(tnz_random *random, uint32_t seed);
TNZ_API int tnz_random_next(tnz_random *random);

/* ------------------------------------------------------------------------
 * The context: the work buffer a render expands the envelope and pitch
 * curves into (TNZ_MAX_LENGTH cells, about 1.7 MB). Create one per thread
 * and reuse it; a render allocates nothing. */

typedef struct tnz_cell {
  int16_t hz;    /* tone frequency at that sample, Hz */
  int16_t level; /* envelope level, output units (127 or 32767 = full scale) */
} tnz_cell;

typedef struct tnz_context tnz_context;

/* Null when there is no memory. */
TNZ_API tnz_context *tnz_context_create(void);
TNZ_API void tnz_context_destroy(tnz_context *context);
/* The cells of the last render (or curve expansion), one per sample:
 * TNZ_MAX_LENGTH cells, of which the last render's length are meaningful. */
TNZ_API tnz_cell *tnz_context_cells(tnz_context *context);

/* ------------------------------------------------------------------------
 * Rendering. A render first validates a copy of the record, so any record is
 * safe. The output is mono, one value per sample at the record's bit depth
 * (8 bits: one byte; 16 bits: one host-order word). */

typedef enum tnz_format {
  TNZ_SIGNED,  /* int8_t / int16_t, 0 = silence */
  TNZ_UNSIGNED /* uint8_t / uint16_t, 128 / 32768 = silence (the stored format) */
} tnz_format;

/* A rendered sound: a description of the caller's buffer. */
typedef struct tnz_sound {
  void *data; /* length values */
  tnz_format format;
  int bits;           /* 8 or 16 */
  uint32_t frequency; /* Hz */
  uint32_t length;    /* samples */
} tnz_sound;

/* Bytes a render of the record needs (after validation). */
TNZ_API size_t tnz_render_bytes(const tnz_record *record);

/* Renders the record into buffer (capacity bytes) and describes the result in
 * *sound. Draws from *random; fills the context's cells. */
TNZ_API tnz_result tnz_render(tnz_context *context, tnz_random *random, const tnz_record *record,
                              tnz_format format, void *buffer, size_t capacity, tnz_sound *sound);

/* The first `count` samples of tnz_render's result (all of them when the
 * sound is shorter; buffer needs room for those only), computed alone: the
 * curves only as far as they reach, with the same random draws as the whole
 * render makes for them. sound->length tells how many were written. */
TNZ_API tnz_result tnz_render_head(tnz_context *context, tnz_random *random,
                                   const tnz_record *record, tnz_format format, void *buffer,
                                   size_t capacity, uint32_t count, tnz_sound *sound);

/* Only the curves: fills the context's cells (and draws the variations'
 * random numbers) as tnz_render would, without the samples. With a stride
 * above 1 only the cells 0, stride, 2 stride... are filled (the others may
 * hold anything), as a graph of the curves reads them. */
TNZ_API tnz_result tnz_render_curves(tnz_context *context, tnz_random *random,
                                     const tnz_record *record, int stride);

/* The previews keep one block of the record and make the others neutral, at
 * 8 bits: the waveform over flat curves; the envelope, or the pitch, over a
 * steady wave and the other curve flat. */
typedef enum tnz_preview {
  TNZ_PREVIEW_WAVEFORM,
  TNZ_PREVIEW_ENVELOPE,
  TNZ_PREVIEW_PITCH
} tnz_preview;

/* The record a preview renders (validated). */
TNZ_API tnz_result tnz_preview_record(tnz_preview preview, const tnz_record *record,
                                      tnz_record *out);

/* How a render of the record sounds, as fractions of full scale: what the
 * starters check so that they never hand out silence. Renders (drawing from
 * *random as tnz_render does) without writing the samples anywhere. */
typedef struct tnz_levels {
  double peak;    /* largest magnitude, 0..1 */
  double rms;     /* root mean square around the mean (an offset is no sound), 0..1 */
  double clipped; /* share of the samples at 99 % of full scale or more, 0..1 */
} tnz_levels;

TNZ_API tnz_result tnz_measure(tnz_context *context, tnz_random *random, const tnz_record *record,
                               tnz_levels *levels);

/* ------------------------------------------------------------------------
 * Starters: new records of a category, and small mutations of a record.
 * Every record made is valid and, checked by a render, not silent. They draw
 * from *random and use the context for those checks (with a null context
 * the records are made unchecked). */

typedef enum tnz_starter {
  TNZ_STARTER_PICKUP,    /* short, bright, the pitch steps up once */
  TNZ_STARTER_LASER,     /* the pitch falls fast */
  TNZ_STARTER_EXPLOSION, /* noise, loud start, long decay */
  TNZ_STARTER_POWERUP,   /* the pitch rises, may warble */
  TNZ_STARTER_HIT,       /* short, noisy or harsh, the pitch falls */
  TNZ_STARTER_JUMP,      /* the pitch rises */
  TNZ_STARTER_BLIP,      /* very short, steady pitch */
  TNZ_STARTER_RANDOM,    /* anything the model can make, neither silent nor mostly clipped */
  TNZ_STARTER_KINDS
} tnz_starter;

/* "pickup", "laser", ...; null for an unknown kind. */
TNZ_API const char *tnz_starter_name(tnz_starter kind);
/* "Pickup/Coin", "Laser/Shoot", ...; null for an unknown kind. */
TNZ_API const char *tnz_starter_caption(tnz_starter kind);
/* The kind of a name; -1 for any other text. */
TNZ_API int tnz_starter_by_name(const char *name);
/* Seeds a generator for starters: the seed is scrambled first, so that seeds
 * 1, 2, 3... give unrelated sounds. */
TNZ_API void tnz_starter_seed(tnz_random *random, uint32_t seed);
/* A new record of the kind (an unknown kind makes a random one) at the bit
 * depth (8, 16) and frequency (11025, 22050, 44100 Hz; other values are
 * validated to the defaults). */
TNZ_API tnz_result tnz_starter_make(tnz_context *context, tnz_random *random, tnz_starter kind,
                                    int bitrate, int frequency, tnz_record *out);
/* A copy of the (validated) source with a few values changed by small
 * amounts; keeps the bit depth, the frequency and the filler bytes; differs
 * from the validated source and, unless it is silent, is not much quieter. */
TNZ_API tnz_result tnz_record_mutate(tnz_context *context, tnz_random *random,
                                     const tnz_record *source, tnz_record *out);

/* ------------------------------------------------------------------------
 * WAV: a 44-byte header, then the samples (8 bits unsigned, 16 bits signed
 * little-endian) and a pad byte after an odd number of data bytes. */

/* Bytes of the WAV file of a sound; 0 when it cannot be one. */
TNZ_API size_t tnz_wav_bytes(const tnz_sound *sound);
TNZ_API tnz_result tnz_wav_to_memory(const tnz_sound *sound, void *buffer, size_t capacity,
                                     size_t *written);
/* Replaces the file safely, as tnz_record_write_file does. */
TNZ_API tnz_result tnz_wav_to_file(const tnz_sound *sound, const char *path, int *os_error);

#ifdef __cplusplus
}
#endif

#endif
