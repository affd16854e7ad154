// The Create menu: each item replaces the record with a new sound of a
// category, a random one or a mutation of the current one (bit depth and
// frequency kept), refreshes the main form and plays the new sound once at
// the volume slider's level, without a window.
#include "app.h"
#include "starters.h"

namespace {

void create(starter_kind kind) {
  s_wave_parameter record;
  make_starter(kind, wparam.bitrate, wparam.frequency, &record);
  apply_new_record(record);
  play_current_sound();
}

}  // namespace

void apply_new_record(const s_wave_parameter &record) {
  const s_wave_parameter before = wparam;
  wparam = record;
  refresh_main_form();
  record_change(before);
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
  play_current_sound();
}
