// The settings dialog: bits per sample, sampling frequency and length of
// wparam. The length is edited in seconds and kept in samples, converted with
// the record's frequency both ways.
#include <cctype>
#include <cstdint>
#include <string>

#include "app.h"

namespace {

// Reads the seconds text: leading blanks, optional sign, digits with an
// optional fraction, an optional exponent; stops at the first other
// character; no number reads as 0. Only this decimal form is accepted, so
// texts like "inf", "nan" or "0x10" never reach the length.
double read_seconds(const char *text) {
  const char *s = text;
  while (isspace(static_cast<unsigned char>(*s))) s++;
  const char *start = s;
  if (*s == '+' || *s == '-') s++;
  int digits = 0;
  while (isdigit(static_cast<unsigned char>(*s))) s++, digits++;
  if (*s == '.') {
    s++;
    while (isdigit(static_cast<unsigned char>(*s))) s++, digits++;
  }
  if (digits == 0) return 0.0;
  if (*s == 'e' || *s == 'E') {
    const char *e = s + 1;
    if (*e == '+' || *e == '-') e++;
    if (isdigit(static_cast<unsigned char>(*e))) {
      while (isdigit(static_cast<unsigned char>(*e))) e++;
      s = e;
    }
  }
  return read_number(std::string(start, s).c_str(), nullptr);
}

// What the dialog showed when loaded: the length text shows one decimal, so
// reading it back would move a length the user did not touch.
std::string shown_length;
uint16_t shown_frequency = 0;

}  // namespace

void mnu_param_setting() {
  get_setting_property(wparam);
  show_setting_property();
}

void show_setting_property() {
  window_object window("Sound Sample Settings");
  text_object bitrate_label("Bitrate");
  text_object frequency_label("Sampling Frequency");
  text_object length_label("Length in Seconds");
  panel_sunken_object button_bar;
  winbutton_object accept_button("Accept", 0, true);
  winbutton_object cancel_button("Cancel", 0, true);
  accept_button.set_handler(gc_setting_accept_click);

  dialog form(50);
  form.add(window, 190, 120, 270, 160);
  form.add(bitrate_label, 200, 150, 56, 8);
  form.add(ghls_winset_bitrate, 380, 140, 70, 20);
  form.add(frequency_label, 200, 170, 144, 8);
  form.add(ghls_winset_samfreq, 350, 160, 100, 20);
  form.add(length_label, 200, 190, 136, 8);
  form.add(getx_winset_length, 390, 190, 48, 13);
  form.add(button_bar, 200, 230, 250, 40);
  form.add(accept_button, 370, 230, 80, 40);
  form.add(cancel_button, 290, 230, 80, 40);

  form.center();
  form.popup();
}

void get_setting_property(s_wave_parameter p) {
  ghls_winset_bitrate.select(p.bitrate == 8 ? 0 : 1);

  // An unknown frequency keeps the list as it was.
  for (int row = 0; row < 3; row++) {
    if (FREQUENCY[row] == p.frequency) {
      ghls_winset_samfreq.select(row);
      break;
    }
  }

  shown_length = format_number("%3.1f", static_cast<double>(p.length) / p.frequency);
  shown_frequency = p.frequency;
  getx_winset_length.set_text(shown_length.c_str());
}

void set_setting_property(s_wave_parameter *p) {
  switch (ghls_winset_bitrate.selected()) {
    case 0:
      p->bitrate = 8;
      break;
    case 1:
      p->bitrate = 16;
      break;
  }
  const uint16_t old_frequency = p->frequency;
  int row = ghls_winset_samfreq.selected();
  if (row >= 0 && row < 3) p->frequency = static_cast<uint16_t>(FREQUENCY[row]);
  // Neither the length text nor the frequency edited: the length stays.
  if (p->frequency == old_frequency && old_frequency == shown_frequency &&
      shown_length == getx_winset_length.get_text())
    return;
  // The field holds a duration: the count follows the frequency just stored.
  p->length = seconds_to_samples(read_seconds(getx_winset_length.get_text()), p->frequency);
}

int gc_setting_accept_click() {
  const s_wave_parameter before = wparam;
  set_setting_property(&wparam);
  validate_wave_parameter(&wparam);
  refresh_main_form();
  record_change(before);
  return 0;
}
