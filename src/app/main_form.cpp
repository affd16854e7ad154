// The main form: menu bar, the three preview graphs, the four text panels
// that spell out wparam, the volume slider, Generate and Exit.
#include <cstdio>

#include "app.h"
#include "starters.h"

namespace {

// Name of a row of a display list. A record loaded from a file is shown
// unvalidated, so an index outside the list shows "?" and the raw value
// instead of reading past the list.
const char *list_name(list_getter getter, int index) {
  int rows = 0;
  getter(-1, &rows);
  if (index >= 0 && index < rows) return getter(index, nullptr);
  static char unknown[4][16];  // one per argument of a single panel line
  static int next = 0;
  char *buf = unknown[next];
  next = (next + 1) % 4;
  std::snprintf(buf, sizeof unknown[0], "? (%d)", index);
  return buf;
}

// Row of SLST_DEFORMSPEED whose value matches; every other value shows row 0.
int deformspeed_row(int speed) {
  for (int r = 1; r < 6; ++r)
    if (DEFORMSPEED[r] == speed) return r;
  return 0;
}

void draw_general_panel(const s_wave_parameter &p, int black) {
  BITMAP *b = bbmp_generalinfo;
  textprintf_ex(b, font, 0, 0, black, -1, "Bit Rate");
  textprintf_ex(b, font, 0, 8, black, -1, "%12d Bits", static_cast<int>(p.bitrate));
  textprintf_ex(b, font, 0, 16, black, -1, "Mono");
  textprintf_ex(b, font, 0, 32, black, -1, "Frequency");
  textprintf_ex(b, font, 0, 40, black, -1, "%14d Hz", static_cast<int>(p.frequency));
  textprintf_ex(b, font, 0, 48, black, -1, "Length");
  textprintf_ex(b, font, 0, 56, black, -1, "%17lu", static_cast<unsigned long>(p.length));
  // A loaded record may hold frequency 0: no seconds can be told then.
  if (p.frequency != 0)
    textprintf_ex(b, font, 0, 64, black, -1, "%9.1f Seconds",
                  static_cast<double>(p.length) / p.frequency);
  else
    textprintf_ex(b, font, 0, 64, black, -1, "%9s Seconds", "?");
  long long bytes = static_cast<long long>(p.bitrate / 8) * p.length;
  textprintf_ex(b, font, 0, 72, black, -1, "%11lld Bytes", bytes);
}

void draw_waveform_panel(const s_wave_parameter &p, int black) {
  BITMAP *b = bbmp_waveforminfo;
  textprintf_ex(b, font, 0, 0, black, -1, "Base     %s", list_name(flst_wavebase, p.basewave));
  textprintf_ex(b, font, 0, 8, black, -1, "Function %s", list_name(flst_wavefunction, p.function));
  textprintf_ex(b, font, 0, 16, black, -1, "Filter   %s", list_name(flst_wavefilter, p.filter));
  textprintf_ex(b, font, 0, 24, black, -1, "Deformation :   %3d%% %6s",
                static_cast<int>(p.deformlevel),
                list_name(flst_deformspeed, deformspeed_row(p.deformspeed)));
  textprintf_ex(b, font, 0, 32, black, -1, "                %s",
                list_name(flst_deformtype, p.deformtype));
  textprintf_ex(b, font, 0, 40, black, -1, "Cutting : %5d Hz %5d", static_cast<int>(p.wcutfreq),
                static_cast<int>(p.wcutlength));
  textprintf_ex(b, font, 0, 48, black, -1, "                %s",
                list_name(flst_envpitvarvartype, p.wavecuttype));
  textprintf_ex(b, font, 0, 56, black, -1, "Ampl. Var.:%3d%% %s", static_cast<int>(p.ampvarprop),
                list_name(flst_ampvartype, p.ampvartype));
  textprintf_ex(b, font, 0, 64, black, -1, "%s",
                p.ampvarzline == -1 ? "   Bust the Zero line" : "   Don't bust Zero line");
  textprintf_ex(b, font, 0, 72, black, -1, "Freq. Var.:%3d  %s", static_cast<int>(p.frevarprop),
                list_name(flst_frevartype, p.frevartype));
  textprintf_ex(b, font, 0, 80, black, -1, "ZLine Move:%3d%% %s", static_cast<int>(p.zlinelevel),
                list_name(flst_zlinetype, p.zlinetype));
}

void draw_curve_panel(BITMAP *b, const s_curve_parameter &c, int black) {
  textprintf_ex(b, font, 0, 0, black, -1, "Mode : %s",
                list_name(flst_envpitpointformtype, c.pointformtype));
  textprintf_ex(b, font, 0, 8, black, -1, "Variation : %5d Hz %3d%%", static_cast<int>(c.varfreq),
                static_cast<int>(c.varprop));
  textprintf_ex(b, font, 0, 16, black, -1, "            %s",
                list_name(flst_envpitvartype, c.vartype));
  textprintf_ex(b, font, 0, 24, black, -1, "            %s",
                list_name(flst_envpitvarvartype, c.varvartype));
}

}  // namespace

void draw_main_property(s_wave_parameter p) {
  if (!bbmp_generalinfo || !bbmp_waveforminfo || !bbmp_envelopeinfo || !bbmp_pitchinfo) return;
  int paper = makecol(255, 225, 225), black = makecol(0, 0, 0);
  clear_to_color(bbmp_generalinfo, paper);
  clear_to_color(bbmp_waveforminfo, paper);
  clear_to_color(bbmp_envelopeinfo, paper);
  clear_to_color(bbmp_pitchinfo, paper);
  // Text goes on with a transparent background (bg -1 of the _ex calls).
  draw_general_panel(p, black);
  draw_waveform_panel(p, black);
  draw_curve_panel(bbmp_envelopeinfo, p.envelope, black);
  draw_curve_panel(bbmp_pitchinfo, p.pitch, black);
  gbmp_main_generalinfo.redraw();
  gbmp_main_waveforminfo.redraw();
  gbmp_main_envelopeinfo.redraw();
  gbmp_main_pitchinfo.redraw();
}

void show_mainform() {
  clear_screen_object background;
  panel_groove_object waveform_frame;
  panel_groove_object envelope_frame;
  panel_groove_object pitch_frame;
  panel_groove_object information_frame;
  panel_sunken_object button_bar;
  text_object waveform_title("Wave Form");
  text_object envelope_title("Sound Envelope");
  text_object pitch_title("Pitch Gradient");
  text_object information_title("General Info");
  text_object volume_title("Volume");
  winbutton_object generate_button("Generate", 0, false);
  generate_button.set_handler(gc_main_generate_click);
  menu file_menu, parameter_menu, create_menu, help_menu, menu_tree;

  struct view_binding {
    bitmap_object &view;
    BITMAP *surface;
  };
  const view_binding views[] = {{gbmp_main_waveform, bbmp_waveform},
                                {gbmp_main_envelope, bbmp_envelope},
                                {gbmp_main_pitch, bbmp_pitch},
                                {gbmp_main_waveforminfo, bbmp_waveforminfo},
                                {gbmp_main_envelopeinfo, bbmp_envelopeinfo},
                                {gbmp_main_pitchinfo, bbmp_pitchinfo},
                                {gbmp_main_generalinfo, bbmp_generalinfo}};
  for (const view_binding &v : views) {
    v.view.set_bitmap(v.surface);
    v.view.redraw();
  }

  file_menu.add_item("New", mnu_file_new);
  file_menu.add_item("Open Tnz", mnu_file_open);
  file_menu.add_item("Save Tnz", mnu_file_save);
  parameter_menu.add_item("Settings ", mnu_param_setting);
  parameter_menu.add_item("Waveform", mnu_param_waveform);
  parameter_menu.add_item("Envelope", mnu_param_envelope);
  parameter_menu.add_item("Pitch Gradient", mnu_param_pitch);
  const menu_handler create_handlers[STARTER_KINDS] = {
      mnu_create_pickup, mnu_create_laser, mnu_create_explosion, mnu_create_powerup,
      mnu_create_hit,    mnu_create_jump,  mnu_create_blip,      mnu_create_randomize};
  for (int k = 0; k < STARTER_KINDS; ++k)
    create_menu.add_item(STARTER_CAPTIONS[k], create_handlers[k]);
  create_menu.add_item("Mutate", mnu_create_mutate);
  help_menu.add_item("About", mnu_help_about);
  menu_tree.add_submenu("File", file_menu);
  menu_tree.add_submenu("Parameter", parameter_menu);
  menu_tree.add_submenu("Create", create_menu);
  menu_tree.add_submenu("Help", help_menu);
  menu_object menu_bar(menu_tree);

  dialog form(50);
  form.add(background, 0, 0, 640, 480);
  form.add(waveform_frame, 10, 20, 450, 130);
  form.add(gbmp_main_waveform, 20, 40, 200, 100);
  form.add(waveform_title, 20, 30, 72, 8);
  form.add(envelope_frame, 10, 160, 450, 130);
  form.add(gbmp_main_envelope, 20, 180, 200, 100);
  form.add(envelope_title, 20, 170, 112, 8);
  form.add(pitch_frame, 10, 300, 450, 130);
  form.add(gbmp_main_pitch, 20, 320, 200, 100);
  form.add(pitch_title, 20, 310, 112, 8);
  form.add(button_bar, 10, 440, 620, 30);
  form.add(information_frame, 470, 20, 160, 410);
  form.add(information_title, 480, 30, 152, 8);
  form.add(generate_button, 10, 440, 90, 30);
  form.add(gbtn_exit, 550, 440, 80, 30);
  form.add(gbmp_main_waveforminfo, 230, 30, 220, 110);
  form.add(gbmp_main_envelopeinfo, 230, 170, 220, 110);
  form.add(gbmp_main_pitchinfo, 230, 310, 220, 110);
  form.add(gbmp_main_generalinfo, 480, 40, 140, 350);
  form.add(volume_title, 480, 392, 140, 8);
  form.add(gsld_main_volume, 480, 404, 140, 16);
  form.add(menu_bar, 0, 0, 300, 100);  // last, so it is drawn over the rest

  draw_main_property(wparam);
  draw_main_bitmap(wparam);
  form.execute(-1);
  release_created_sample();
}
