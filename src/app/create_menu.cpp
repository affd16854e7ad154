// The Create menu: each item replaces the record with a new sound of a
// category, a random one or a mutation of the current one (bit depth and
// frequency kept), refreshes the main form and plays the new sound once at
// the volume slider's level, without a window.
#include "app.h"
#include "starters.h"

namespace {

// The sound last played by a Create item. It must outlive its playback, so
// it is released when the next one replaces it or when the main form closes.
SAMPLE *created_sample = nullptr;

void play_wparam() {
  release_created_sample();
  created_sample = generate_sound(wparam);
  // Without memory for the sample the new record stays, unheard.
  if (created_sample) play_sample(created_sample, gsld_main_volume.position(), 128, 1000, 0);
}

void create(starter_kind kind) {
  s_wave_parameter record;
  make_starter(kind, wparam.bitrate, wparam.frequency, &record);
  apply_new_record(record);
  play_wparam();
}

}  // namespace

void apply_new_record(const s_wave_parameter &record) {
  wparam = record;
  draw_main_property(wparam);
  draw_main_bitmap(wparam);
}

void release_created_sample() {
  // Destroying the sample also stops it if it is still sounding.
  if (created_sample) destroy_sample(created_sample);
  created_sample = nullptr;
}

void mnu_create_pickup() {
  create(STARTER_PICKUP);
}
void mnu_create_laser() {
  create(STARTER_LASER);
}
void mnu_create_explosion() {
  create(STARTER_EXPLOSION);
}
void mnu_create_powerup() {
  create(STARTER_POWERUP);
}
void mnu_create_hit() {
  create(STARTER_HIT);
}
void mnu_create_jump() {
  create(STARTER_JUMP);
}
void mnu_create_blip() {
  create(STARTER_BLIP);
}
void mnu_create_randomize() {
  create(STARTER_RANDOM);
}

void mnu_create_mutate() {
  s_wave_parameter record;
  mutate_record(wparam, &record);
  apply_new_record(record);
  play_wparam();
}
