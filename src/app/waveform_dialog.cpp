// The waveform dialog: edits the waveform block of wparam (base wave,
// modifiers, deformation, wave cut, amplitude, frequency and zero-line
// variations), previews it for one second and stores it on Accept.
#include <climits>
#include <cstdint>
#include <cstdio>

#include "app.h"

namespace {

// The percentage fields are signed bytes: above 100 is cut to 100; the
// lower bound only guards against a wrap (the 3-character field stops at -99).
int8_t read_percent(const edittext_object &field) {
  return static_cast<int8_t>(read_clamped(field, INT8_MIN, 100, INT8_MIN));
}

// The wave cut fields are unsigned 16-bit; a negative text would otherwise
// wrap to a huge count, so it is limited like a too large one.
uint16_t read_cut(const edittext_object &field) {
  return static_cast<uint16_t>(read_clamped(field, 0, 30000, 30000));
}

// The controls that a reload may change.
dialog_object *const RELOADED_CONTROLS[] = {
    &ghls_winwav_basewave,    &ghls_winwav_function,   &ghls_winwav_filter,
    &ghls_winwav_deformspeed, &ghls_winwav_deformtype, &ghls_winwav_wavecuttype,
    &ghls_winwav_ampvartype,  &ghls_winwav_frevartype, &ghls_winwav_zlinetype,
    &getx_winwav_deformlevel, &getx_winwav_wcutfreq,   &getx_winwav_wcutlength,
    &getx_winwav_ampvarprop,  &getx_winwav_frevarprop, &getx_winwav_zlinelevel};

}  // namespace

void mnu_param_waveform() {
  get_waveform_property(wparam);
  show_waveform_property();
}

void show_waveform_property() {
  // The global view exists before the surfaces, so it is bound at each opening.
  gbmp_winwav_waveform.set_bitmap(bbmp_waveform);
  gbmp_winwav_waveform.redraw();

  window_object window("Wave Form Parameters");
  centerd_text_object graph_title("Generated Wave Form");
  centerd_text_object basewave_title("Base Wave");
  centerd_text_object function_title("Function Modifier");
  centerd_text_object filter_title("Filter Modifier");
  panel_groove_object deform_frame;
  centerd_text_object deform_title("Wave Deformation");
  text_object deform_level_label("Level %");
  text_object deform_speed_label("Speed");
  panel_groove_object cut_frame;
  centerd_text_object cut_title("Wave Cut");
  text_object cut_freq_label("Frequency");
  text_object cut_length_label("Length");
  panel_sunken_object button_bar;
  winbutton_object accept_button("Accept", 0, true);
  winbutton_object preview_button("Preview", 0, false);
  winbutton_object cancel_button("Cancel", 0, true);
  text_object deform_type_label("Type");
  text_object cut_type_label("Type");
  panel_groove_object frevar_frame;
  panel_groove_object zline_frame;
  panel_groove_object ampvar_frame;
  centerd_text_object ampvar_title("Amplitude Variation");
  text_object ampvar_prop_label("Min Prop. %");
  text_object ampvar_type_label("Type");
  text_object frevar_title("Frequency Variation");
  text_object frevar_prop_label("Max Increment");
  text_object frevar_type_label("Type");
  text_object zline_title("Zero Line Movement");
  text_object zline_level_label("Level %");
  text_object zline_type_label("Type");
  accept_button.set_handler(gc_waveform_accept_click);
  preview_button.set_handler(gc_waveform_preview_click);
  cancel_button.set_handler(gc_waveform_cancel_click);

  dialog form(50);
  form.add(window, 100, 30, 420, 420);
  form.add(gbmp_winwav_waveform, 110, 60, 200, 100);
  form.add(graph_title, 210, 50, 76, 8);
  form.add(ghls_winwav_basewave, 328, 66, 180, 16);
  form.add(ghls_winwav_function, 328, 106, 178, 16);
  form.add(ghls_winwav_filter, 328, 146, 178, 16);
  form.add(basewave_title, 408, 50, 36, 8);
  form.add(function_title, 416, 90, 68, 8);
  form.add(filter_title, 416, 130, 60, 8);
  form.add(deform_frame, 110, 170, 190, 82);
  form.add(deform_title, 210, 180, 64, 8);
  form.add(deform_level_label, 120, 192, 56, 8);
  form.add(deform_speed_label, 120, 212, 40, 8);
  form.add(ghls_winwav_deformspeed, 192, 208, 96, 16);
  form.add(getx_winwav_deformlevel, 256, 188, 32, 16);
  form.add(cut_frame, 320, 170, 188, 82);
  form.add(cut_title, 420, 180, 32, 8);
  form.add(cut_freq_label, 328, 192, 72, 8);
  form.add(cut_length_label, 328, 212, 48, 8);
  form.add(getx_winwav_wcutfreq, 448, 188, 48, 16);
  form.add(getx_winwav_wcutlength, 456, 208, 40, 16);
  form.add(button_bar, 110, 400, 400, 40);
  form.add(accept_button, 430, 400, 80, 40);
  form.add(preview_button, 110, 400, 80, 40);
  form.add(cancel_button, 350, 400, 80, 40);
  form.add(ghls_winwav_deformtype, 192, 228, 96, 16);
  form.add(deform_type_label, 120, 232, 32, 8);
  form.add(ghls_winwav_wavecuttype, 400, 228, 96, 16);
  form.add(cut_type_label, 328, 232, 32, 8);
  form.add(frevar_frame, 320, 260, 188, 60);
  form.add(zline_frame, 320, 328, 188, 64);
  form.add(ampvar_frame, 108, 260, 192, 72);
  form.add(ampvar_title, 204, 268, 76, 8);
  form.add(ampvar_prop_label, 120, 284, 88, 8);
  form.add(getx_winwav_ampvarprop, 256, 280, 32, 13);
  form.add(gchk_winwav_ampvarzline, 116, 316, 152, 12);
  form.add(ghls_winwav_ampvartype, 168, 296, 120, 16);
  form.add(ampvar_type_label, 120, 300, 32, 8);
  form.add(frevar_title, 340, 268, 152, 8);
  form.add(frevar_prop_label, 328, 284, 104, 8);
  form.add(getx_winwav_frevarprop, 464, 280, 32, 13);
  form.add(ghls_winwav_frevartype, 380, 300, 116, 12);
  form.add(frevar_type_label, 328, 304, 32, 8);
  form.add(zline_title, 340, 336, 144, 8);
  form.add(zline_level_label, 328, 352, 56, 8);
  form.add(getx_winwav_zlinelevel, 464, 348, 32, 13);
  form.add(ghls_winwav_zlinetype, 376, 368, 120, 16);
  form.add(zline_type_label, 328, 372, 32, 8);

  form.center();
  form.popup();
  end_preview();
  // The locals go in reverse order of construction as the scope ends.
}

void get_waveform_property(s_wave_parameter p) {
  ghls_winwav_basewave.select(static_cast<int8_t>(p.basewave));
  ghls_winwav_filter.select(static_cast<int8_t>(p.filter));
  ghls_winwav_function.select(static_cast<int8_t>(p.function));
  ghls_winwav_deformtype.select(static_cast<int8_t>(p.deformtype));
  ghls_winwav_wavecuttype.select(static_cast<int8_t>(p.wavecuttype));
  ghls_winwav_ampvartype.select(static_cast<int8_t>(p.ampvartype));
  ghls_winwav_frevartype.select(p.frevartype);
  ghls_winwav_zlinetype.select(p.zlinetype);

  show_number(getx_winwav_deformlevel, p.deformlevel);
  show_number(getx_winwav_wcutfreq, p.wcutfreq);
  show_number(getx_winwav_wcutlength, p.wcutlength);
  show_number(getx_winwav_ampvarprop, p.ampvarprop);
  show_number(getx_winwav_frevarprop, p.frevarprop);
  show_number(getx_winwav_zlinelevel, p.zlinelevel);

  // The record holds the speed itself; an unknown speed keeps the list as it was.
  for (int row = 0; row < 6; row++) {
    if (DEFORMSPEED[row] == p.deformspeed) {
      ghls_winwav_deformspeed.select(row);
      break;
    }
  }

  gchk_winwav_ampvarzline.set_checked(p.ampvarzline == -1);
  gchk_winwav_ampvarzline.redraw();
}

void set_waveform_property(s_wave_parameter *p) {
  p->basewave = static_cast<uint8_t>(ghls_winwav_basewave.selected());
  p->filter = static_cast<uint8_t>(ghls_winwav_filter.selected());
  p->function = static_cast<uint8_t>(ghls_winwav_function.selected());
  p->deformtype = static_cast<uint8_t>(ghls_winwav_deformtype.selected());
  p->wavecuttype = static_cast<uint8_t>(ghls_winwav_wavecuttype.selected());
  p->ampvartype = static_cast<uint8_t>(ghls_winwav_ampvartype.selected());
  p->frevartype = static_cast<int8_t>(ghls_winwav_frevartype.selected());
  p->zlinetype = static_cast<int8_t>(ghls_winwav_zlinetype.selected());

  int speed_row = ghls_winwav_deformspeed.selected();
  if (speed_row >= 0 && speed_row < 6) p->deformspeed = DEFORMSPEED[speed_row];

  p->deformlevel = read_percent(getx_winwav_deformlevel);
  p->ampvarprop = read_percent(getx_winwav_ampvarprop);
  p->frevarprop = read_percent(getx_winwav_frevarprop);
  p->zlinelevel = read_percent(getx_winwav_zlinelevel);
  p->wcutfreq = read_cut(getx_winwav_wcutfreq);
  p->wcutlength = read_cut(getx_winwav_wcutlength);

  p->ampvarzline = gchk_winwav_ampvarzline.checked() ? -1 : 0;
}

int gc_waveform_preview_click() {
  // A scratch record at the defaults (11025 Hz, one second): wparam stays as it is.
  s_wave_parameter preview;
  reset_wave_parameter(&preview);
  set_waveform_property(&preview);

  // No memory: nothing to show or play, controls untouched.
  if (!play_preview(preview, make_test_waveform, draw_waveform, gbmp_winwav_waveform)) return 0;

  // Show the values as they were stored (limited, letters read as 0); the
  // reload itself only marks the check box, so the open form repaints the rest.
  get_waveform_property(preview);
  for (dialog_object *control : RELOADED_CONTROLS) control->redraw();
  return 0;
}

int gc_waveform_accept_click() {
  const s_wave_parameter before = wparam;
  set_waveform_property(&wparam);
  validate_wave_parameter(&wparam);
  refresh_main_form();
  record_change(before);
  return 0;
}

int gc_waveform_cancel_click() {
  return 0;
}
