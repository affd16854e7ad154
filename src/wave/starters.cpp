// The sound starters: the library's, drawing from the program's generator
// and checking what they make with its work buffer.
#include "starters.h"

const char *const STARTER_NAMES[STARTER_KINDS] = {
    tnz_starter_name(TNZ_STARTER_PICKUP),    tnz_starter_name(TNZ_STARTER_LASER),
    tnz_starter_name(TNZ_STARTER_EXPLOSION), tnz_starter_name(TNZ_STARTER_POWERUP),
    tnz_starter_name(TNZ_STARTER_HIT),       tnz_starter_name(TNZ_STARTER_JUMP),
    tnz_starter_name(TNZ_STARTER_BLIP),      tnz_starter_name(TNZ_STARTER_RANDOM)};
const char *const STARTER_CAPTIONS[STARTER_KINDS] = {
    tnz_starter_caption(TNZ_STARTER_PICKUP),    tnz_starter_caption(TNZ_STARTER_LASER),
    tnz_starter_caption(TNZ_STARTER_EXPLOSION), tnz_starter_caption(TNZ_STARTER_POWERUP),
    tnz_starter_caption(TNZ_STARTER_HIT),       tnz_starter_caption(TNZ_STARTER_JUMP),
    tnz_starter_caption(TNZ_STARTER_BLIP),      tnz_starter_caption(TNZ_STARTER_RANDOM)};

static_assert(static_cast<int>(STARTER_KINDS) == static_cast<int>(TNZ_STARTER_KINDS),
              "the program's kinds are the library's");

int starter_kind_by_name(const char *name) {
  return tnz_starter_by_name(name);
}

void seed_starters(unsigned int seed) {
  tnz_starter_seed(wave_random(), seed);
}

void make_starter(starter_kind kind, int bitrate, int frequency, s_wave_parameter *p) {
  // Without a work buffer the records are made all the same, unchecked.
  allocate_wcontain();
  tnz_starter_make(wave_context(), wave_random(), static_cast<tnz_starter>(kind), bitrate,
                   frequency, p);
}

void mutate_record(const s_wave_parameter &source, s_wave_parameter *p) {
  allocate_wcontain();
  tnz_record_mutate(wave_context(), wave_random(), &source, p);
}
