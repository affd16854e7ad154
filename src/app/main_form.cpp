// The main form: menu bar, the three preview graphs, the four text panels
// that spell out wparam, the volume slider, Generate and Exit.
#include <string>
#include <vector>

#include "app.h"
#include "starters.h"

namespace {

// One panel line per 8-pixel text row, on a transparent background (bg -1).
void draw_panel(BITMAP *b, const std::vector<std::string> &lines, int paper, int black) {
  // The lines are drawn with a transparent background, so the old text must be cleared first or it
  // would show through.
  clear_to_color(b, paper);
  int y = 0;
  for (const std::string &line : lines) {
    textout_ex(b, font, line.c_str(), 0, y, black, -1);
    y += 8;
  }
}

// Ctrl+Shift+Z is Redo as Ctrl+Y is. Taken as the key is pressed: by the
// time the form reads it the Shift key may be up again.
int redo_alias(int key) {
  // These read Allegro's global key-state array, qualified because the parameter is also named
  // key.
  bool ctrl = ::key[KEY_LCONTROL] || ::key[KEY_RCONTROL];
  bool shift = ::key[KEY_LSHIFT] || ::key[KEY_RSHIFT];
  // The value holds the scancode in the high byte and the character in the low one; 'y' - 'a' + 1
  // is 25, the control character Ctrl+Y itself produces, so the result is (KEY_Y << 8) | 25.
  if ((key >> 8) == KEY_Z && ctrl && shift) return (KEY_Y << 8) | ('y' - 'a' + 1);
  return key;
}

// A key handler runs like a click handler: 0 keeps the form open.
template <void (*handler)()>
int run_handler() {
  // Each instantiation adapts one void() menu handler to the int() form the shortcut table takes.
  handler();
  return 0;
}

// Menu items take void() handlers, so this wraps the int-returning click handler and drops its
// result.
void mnu_edit_generate() {
  gc_main_generate_click();
}

}  // namespace

void draw_main_property(s_wave_parameter p) {
  // Returns without drawing while any info surface is missing, as before init_gui has created
  // them.
  if (!bbmp_generalinfo || !bbmp_waveforminfo || !bbmp_envelopeinfo || !bbmp_pitchinfo) return;
  int paper = makecol(255, 225, 225), black = makecol(0, 0, 0);
  // p is a copy, so building the line lists never alters the caller's record.
  const s_panel_lines lines = panel_lines(p);
  draw_panel(bbmp_generalinfo, lines.general, paper, black);
  draw_panel(bbmp_waveforminfo, lines.waveform, paper, black);
  draw_panel(bbmp_envelopeinfo, lines.envelope, paper, black);
  draw_panel(bbmp_pitchinfo, lines.pitch, paper, black);
  // The surfaces are drawn into directly; each bound view must be repainted to show the new text.
  gbmp_main_generalinfo.redraw();
  gbmp_main_waveforminfo.redraw();
  gbmp_main_envelopeinfo.redraw();
  gbmp_main_pitchinfo.redraw();
}

// Called after each change to wparam to bring both the text panels and the graphs up to date.
void refresh_main_form() {
  draw_main_property(wparam);
  draw_main_bitmap(wparam);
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
  menu file_menu, edit_menu, parameter_menu, create_menu, help_menu, menu_tree;
  shortcut_object shortcuts;

  // A reference member, so set_bitmap acts on the global view itself.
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
  // The views are globals and the surfaces are made in init_gui, so each view is bound here as the
  // form opens.
  for (const view_binding &v : views) {
    v.view.set_bitmap(v.surface);
    v.view.redraw();
  }

  file_menu.add_item("New\tCtrl+N", mnu_file_new);
  file_menu.add_item("Open Tnz\tCtrl+O", mnu_file_open);
  file_menu.add_item("Save Tnz\tCtrl+S", mnu_file_save);
  file_menu.add_item("Export WAV\tCtrl+E", mnu_file_export);
  edit_menu.add_item("Undo\tCtrl+Z", mnu_edit_undo, can_undo);
  edit_menu.add_item("Redo\tCtrl+Y", mnu_edit_redo, can_redo);
  edit_menu.add_item("", nullptr);
  edit_menu.add_item("Generate\tF5", mnu_edit_generate);
  edit_menu.add_item("Play\tCtrl+P", play_current_sound);
  parameter_menu.add_item("Settings ", mnu_param_setting);
  parameter_menu.add_item("Waveform", mnu_param_waveform);
  parameter_menu.add_item("Envelope", mnu_param_envelope);
  parameter_menu.add_item("Pitch Gradient", mnu_param_pitch);
  // Row k pairs STARTER_CAPTIONS[k] with create_handlers[k], so both must keep the same order.
  const menu_handler create_handlers[STARTER_KINDS] = {
      mnu_create_pickup, mnu_create_laser, mnu_create_explosion, mnu_create_powerup,
      mnu_create_hit,    mnu_create_jump,  mnu_create_blip,      mnu_create_randomize};
  for (int k = 0; k < STARTER_KINDS; ++k)
    create_menu.add_item(STARTER_CAPTIONS[k], create_handlers[k]);
  create_menu.add_item("Mutate", mnu_create_mutate);
  help_menu.add_item("About", mnu_help_about);
  menu_tree.add_submenu("File", file_menu);
  menu_tree.add_submenu("Edit", edit_menu);
  menu_tree.add_submenu("Parameter", parameter_menu);
  menu_tree.add_submenu("Create", create_menu);
  menu_tree.add_submenu("Help", help_menu);
  menu_object menu_bar(menu_tree);

  // The true flag marks a Ctrl shortcut, matching the menu captions; F5 and Esc take false.
  shortcuts.add(KEY_N, true, run_handler<mnu_file_new>);
  shortcuts.add(KEY_O, true, run_handler<mnu_file_open>);
  shortcuts.add(KEY_S, true, run_handler<mnu_file_save>);
  shortcuts.add(KEY_E, true, run_handler<mnu_file_export>);
  // Ctrl+Shift+Z also arrives here, turned into Ctrl+Y by redo_alias.
  shortcuts.add(KEY_Z, true, run_handler<mnu_edit_undo>);
  shortcuts.add(KEY_Y, true, run_handler<mnu_edit_redo>);
  shortcuts.add(KEY_P, true, run_handler<play_current_sound>);
  shortcuts.add(KEY_F5, false, gc_main_generate_click);
  // Esc and Exit leave only once unsaved changes are saved or given up.
  shortcuts.add(KEY_ESC, false, confirm_leave);
  gbtn_exit.set_handler(confirm_leave);
  // Clicking Exit does not close the form by itself, leaving the outcome to confirm_leave.
  gbtn_exit.set_closes(false);

  dialog form(50);
  // Objects are drawn in the order added, so the background must come first.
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
  // Generate sits over the left end of the button bar added before it.
  form.add(generate_button, 10, 440, 90, 30);
  form.add(gbtn_exit, 550, 440, 80, 30);
  form.add(gbmp_main_waveforminfo, 230, 30, 220, 110);
  form.add(gbmp_main_envelopeinfo, 230, 170, 220, 110);
  form.add(gbmp_main_pitchinfo, 230, 310, 220, 110);
  form.add(gbmp_main_generalinfo, 480, 40, 140, 350);
  form.add(volume_title, 480, 392, 140, 8);
  form.add(gsld_main_volume, 480, 404, 140, 16);
  // Zero-sized: the shortcut table only handles keys and takes no space on the form.
  form.add(shortcuts, 0, 0, 0, 0);
  form.add(menu_bar, 0, 0, 300, 100);  // last, so it is drawn over the rest

  // Fills the panels and graphs from wparam before the form first paints.
  refresh_main_form();
  start_history();
  // Allegro calls keyboard_callback for each key press; the hook in place before is kept and put
  // back after execute, so the Redo alias works only while this form runs.
  int (*outer_callback)(int) = keyboard_callback;
  keyboard_callback = redo_alias;
  form.execute(-1);
  keyboard_callback = outer_callback;
  // Runs after the form has closed, once no further Play can be chosen.
  release_played_sound();
}
