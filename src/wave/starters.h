// Sound starters: records made from a category and the program's random
// generator, and small mutations of a record. Every record made here is
// valid (validation changes nothing in it) and sounds (it is never silent).
#pragma once

#include "wave.h"

enum starter_kind {
  STARTER_PICKUP,     // short, bright, the pitch steps up once
  STARTER_LASER,      // the pitch falls fast
  STARTER_EXPLOSION,  // noise, loud start, long decay
  STARTER_POWERUP,    // the pitch rises, may warble
  STARTER_HIT,        // short, noisy or harsh, the pitch falls
  STARTER_JUMP,       // the pitch rises
  STARTER_BLIP,       // very short, steady pitch
  STARTER_RANDOM,     // anything the model can make, neither silent nor mostly clipped
  STARTER_KINDS
};

// "pickup", "laser", ... as tnzrender's --preset takes them.
extern const char *const STARTER_NAMES[STARTER_KINDS];
// "Pickup/Coin", "Laser/Shoot", ... as the Create menu shows them.
extern const char *const STARTER_CAPTIONS[STARTER_KINDS];

// The kind of a name of STARTER_NAMES; -1 for any other text.
int starter_kind_by_name(const char *name);

// Seeds the program's random generator for making starters. The generator
// is a plain linear congruential one, whose first draws after neighbouring
// seeds lie close together; the seed is scrambled first so that seeds 1, 2,
// 3... give unrelated sounds.
void seed_starters(unsigned int seed);

// A new record of the kind with the given bit depth (8, 16) and frequency
// (11025, 22050, 44100 Hz; other values are validated to the defaults).
// Each call draws from the program's random generator, so each gives a new
// variation; the same generator state gives the same record.
void make_starter(starter_kind kind, int bitrate, int frequency, s_wave_parameter *p);

// A copy of the (validated) source with a few values changed by small
// amounts: curve points, levels, frequencies, the length, and now and then a
// list row. Keeps the bit depth, the frequency and the filler bytes; the
// result differs from the validated source and, unless the source is
// silent, is not much quieter than it.
void mutate_record(const s_wave_parameter &source, s_wave_parameter *p);
