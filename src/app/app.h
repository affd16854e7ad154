// The program: start-up, the global record and surfaces, the global dialog
// components, and every window's entry points and handlers.
#pragma once

#include <allegro.h>

#include <functional>
#include <vector>
#include <string>

#include "toolkit.h"
#include "wave.h"

// ---------------------------------------------------------------------------
// Program-wide state (startup.cpp).

extern s_wave_parameter wparam;  // the sound being edited
extern SAMPLE *mainsample;       // the generated sound while its window is open

extern BITMAP *bbmp_waveform;  // 200 x 100 preview graphs
extern BITMAP *bbmp_envelope;
extern BITMAP *bbmp_pitch;
extern BITMAP *bbmp_generate;      // 600 x 300 graph of the generated sound
extern BITMAP *bbmp_waveforminfo;  // 220 x 110 text panels
extern BITMAP *bbmp_envelopeinfo;
extern BITMAP *bbmp_pitchinfo;
extern BITMAP *bbmp_generalinfo;  // 140 x 350

// The 42 global components, constructed in this order before main runs.
extern hidden_list_object ghls_winwav_basewave;
extern hidden_list_object ghls_winwav_function;
extern hidden_list_object ghls_winwav_filter;
extern hidden_list_object ghls_winwav_deformspeed;
extern hidden_list_object ghls_winwav_deformtype;
extern hidden_list_object ghls_winwav_wavecuttype;
extern hidden_list_object ghls_winwav_ampvartype;
extern hidden_list_object ghls_winwav_frevartype;
extern hidden_list_object ghls_winwav_zlinetype;
extern edittext_object getx_winwav_deformlevel;
extern edittext_object getx_winwav_wcutfreq;
extern edittext_object getx_winwav_wcutlength;
extern edittext_object getx_winwav_ampvarprop;
extern edittext_object getx_winwav_frevarprop;
extern edittext_object getx_winwav_zlinelevel;
extern bitmap_object gbmp_winwav_waveform;
extern checkbox_object gchk_winwav_ampvarzline;
extern bitmap_object gbmp_main_waveform;
extern bitmap_object gbmp_main_envelope;
extern bitmap_object gbmp_main_pitch;
extern bitmap_object gbmp_main_waveforminfo;
extern bitmap_object gbmp_main_envelopeinfo;
extern bitmap_object gbmp_main_pitchinfo;
extern bitmap_object gbmp_main_generalinfo;
extern slider_object gsld_main_volume;
extern winbutton_object gbtn_exit;
extern bitmap_object gbmp_winenv_envelope;
extern edittext_object getx_winenv_varfreq;
extern edittext_object getx_winenv_varprop;
extern hidden_list_object ghls_winenv_vartype;
extern hidden_list_object ghls_winenv_varvartype;
extern hidden_list_object ghls_winenv_pointformtype;
extern bitmap_object gbmp_winpit_pitch;
extern edittext_object getx_winpit_freq;
extern edittext_object getx_winpit_prop;
extern hidden_list_object ghls_winpit_vartype;
extern hidden_list_object ghls_winpit_varvartype;
extern hidden_list_object ghls_winpit_pointformtype;
extern hidden_list_object ghls_winset_bitrate;
extern hidden_list_object ghls_winset_samfreq;
extern edittext_object getx_winset_length;
extern bitmap_object gbmp_wingen_generate;

// Dialog colours, focus rule, surfaces, work buffer, seed. Returns false
// (after a message on stderr) when a surface or the work buffer cannot be had.
bool init_gui();

// Reads a decimal integer as the edit fields do: leading blanks, optional
// sign, digits; stops at the first other character; no number reads as 0.
long read_decimal(const char *text);
// Shows a whole number in an edit field, as read_decimal reads it back.
void show_number(edittext_object &field, long value);
// Reads an edit field as read_decimal does, cut to `high` above it; a value
// below `low` reads as `under`.
long read_clamped(const edittext_object &field, long low, long high, long under);

// ---------------------------------------------------------------------------
// Main form (main_form.cpp) and preview graphs (graphs.cpp).

void show_mainform();
void draw_main_property(s_wave_parameter p);
void draw_main_bitmap(s_wave_parameter p);
// The panels, then the graphs, of wparam: after anything that changed it.
void refresh_main_form();

void draw_waveform(SAMPLE *s);
void draw_envelopeform(SAMPLE *s);
void draw_envelope(s_wave_parameter p);
void draw_pitchform(SAMPLE *s);
void draw_pitch(s_wave_parameter p);

// The Preview of a parameter dialog: renders `scratch` with `render`, draws
// the sample with `draw` into the graph `view` shows and paints it at once
// (the handler then blocks), plays it for its second and releases it. False
// when the sample cannot be made: nothing is shown or played.
bool play_preview(const s_wave_parameter &scratch, SAMPLE *(*render)(s_wave_parameter),
                  const std::function<void(SAMPLE *)> &draw, bitmap_object &view);
// After a parameter dialog closes, however: a preview drew into the graphs it
// shares with the main form, so they show wparam again.
void end_preview();

// ---------------------------------------------------------------------------
// File menu (file_menu.cpp).

void mnu_file_new();
void mnu_file_open();
void mnu_file_save();
// The Save Tnz flow: the selector, then the file; true when it was written.
bool save_tnz_flow();
// Renders wparam and writes it as a WAV file chosen in the export selector.
void mnu_file_export();
// The alert of a failed save or export, naming the path.
void alert_save_failed(const char *path);

// ---------------------------------------------------------------------------
// Create menu (create_menu.cpp).

// Replaces wparam with a new record, refreshes the main form and records the
// step for Undo: the one way the Create items change the record.
void apply_new_record(const s_wave_parameter &record);
void mnu_create_pickup();
void mnu_create_laser();
void mnu_create_explosion();
void mnu_create_powerup();
void mnu_create_hit();
void mnu_create_jump();
void mnu_create_blip();
void mnu_create_randomize();
void mnu_create_mutate();

// ---------------------------------------------------------------------------
// Edit history of wparam, its unsaved state and the window title (edit_menu.cpp).

extern s_edit_history whistory;

// Call after wparam changed from `before`: records the step (none when
// nothing changed) and updates the title. The caller refreshes the form.
void record_change(const s_wave_parameter &before);
// wparam was opened from or saved to path (null: reset by New): it has no
// unsaved changes, and the title and the selectors' folder follow the file.
void mark_saved(const char *path);
// Start of the main form: no steps, wparam as saved, no file.
void start_history();
bool wparam_unsaved();
bool can_undo();
bool can_redo();
void mnu_edit_undo();
void mnu_edit_redo();
// "Tonzeka", or "Tonzeka - NAME" with "*" while there are unsaved changes.
std::string window_title(const std::string &file_name, bool unsaved);
// Sets the window title from the current file and the unsaved state.
void update_window_title();
// Folder of the file last opened or saved, with a trailing '/'; "" before any.
const char *last_tnz_folder();
// Before leaving the main form: 1 to leave, 0 to stay. With unsaved changes
// it asks Save (leaves once written), Discard or Cancel.
int confirm_leave();

// ---------------------------------------------------------------------------
// Generated-sample window (generate_window.cpp).

int gc_main_generate_click();
void draw_generate(SAMPLE *s);
void show_generated_sample();
int gc_generate_play_click();
int gc_generate_export_click();
int gc_generate_close_click();
// Renders wparam and plays it at the volume slider's level, without a window.
void play_current_sound();
// Releases the sound play_current_sound made, stopping it.
void release_played_sound();

// ---------------------------------------------------------------------------
// Waveform dialog (waveform_dialog.cpp).

void mnu_param_waveform();
void show_waveform_property();
void get_waveform_property(s_wave_parameter p);
void set_waveform_property(s_wave_parameter *p);
int gc_waveform_preview_click();
int gc_waveform_accept_click();
int gc_waveform_cancel_click();

// ---------------------------------------------------------------------------
// Settings dialog (settings_dialog.cpp).

void mnu_param_setting();
void show_setting_property();
void get_setting_property(s_wave_parameter p);
void set_setting_property(s_wave_parameter *p);
int gc_setting_accept_click();

// ---------------------------------------------------------------------------
// Envelope and pitch dialogs (curve_dialog.cpp): twins over one piece of code.

extern s_curve_point winenvvar[8];  // the dialogs' working copies of the points, A first
extern s_curve_point winpitvar[8];

// Which of the twins a piece of curve-dialog code serves.
enum curve_kind { CURVE_ENVELOPE, CURVE_PITCH };

// One key of the point editor on points[index], by scan code: an arrow moves
// the point one unit where the rules allow (x 0..100 with neighbours at least
// 1 apart, y 0..50 for the envelope, 0..200 for the pitch), ten with shift;
// Page Up and Page Down move it ten up or down; other keys change nothing.
// A ten-unit move stops where single steps would. True when the key ends the
// editing: the main Enter key only.
bool step_curve_point(curve_kind kind, s_curve_point points[8], int index, int scancode,
                      bool shift = false);
// The character byte that marks an arrow key pressed with Shift among the
// keys the point editor reads (arrows have no character of their own).
const int SHIFT_MARK = 0x01;
// The point editor on the block's point `index` of *p: draws the curve, the
// diamond and the coordinates into the block's surface before every key it
// reads from read_key (readkey's format, SHIFT_MARK for Shift with an arrow),
// until the main Enter key.
void move_curve_point(curve_kind kind, int index, s_wave_parameter *p, int (*read_key)());
// The point whose column (2x) is nearest to picture column col; the first of
// equally near ones.
int nearest_curve_point(const s_curve_point points[8], int col);
// Moves points[index] to follow the pointer at picture column col, row row,
// within the editor's limits (the envelope's lower half mirrors its upper).
void drag_curve_point(curve_kind kind, s_curve_point points[8], int index, int col, int row);

void mnu_param_envelope();
void show_envelope_property();
void get_envelope_property(s_wave_parameter p);
void set_envelope_property(s_wave_parameter *p);
void move_envelope_point(int index, s_wave_parameter *p);
int gc_envelope_pointgeneric_click(int index);
int gc_envelope_pointA_click();
int gc_envelope_pointB_click();
int gc_envelope_pointC_click();
int gc_envelope_pointD_click();
int gc_envelope_pointE_click();
int gc_envelope_pointF_click();
int gc_envelope_pointG_click();
int gc_envelope_pointH_click();
int gc_envelope_preview_click();
int gc_envelope_accept_click();
int gc_envelope_cancel_click();

void mnu_param_pitch();
void show_pitch_property();
void get_pitch_property(s_wave_parameter p);
void set_pitch_property(s_wave_parameter *p);
void move_pitch_point(int index, s_wave_parameter *p);
int gc_pitch_pointgeneric_click(int index);
int gc_pitch_pointA_click();
int gc_pitch_pointB_click();
int gc_pitch_pointC_click();
int gc_pitch_pointD_click();
int gc_pitch_pointE_click();
int gc_pitch_pointF_click();
int gc_pitch_pointG_click();
int gc_pitch_pointH_click();
int gc_pitch_preview_click();
int gc_pitch_accept_click();
int gc_pitch_cancel_click();

// ---------------------------------------------------------------------------
// Intro and about screens (intro_about.cpp).

void show_intro();
// True when `bytes` are a whole, uncompressed Allegro datafile whose every
// object Allegro's loader reads safely: a nested datafile, a bitmap (or
// sprite) with a known depth and exactly its pixels, a palette or plain data.
bool datafile_structure_ok(const std::vector<unsigned char> &bytes);
// The intro's datafile, checked before Allegro reads it; null when it is
// missing, damaged, truncated, empty or foreign (the intro then shows no
// pictures).
DATAFILE *load_intro_datafile(const char *path);
void do_dissolve_animation(BITMAP *shown, BITMAP *next);
// The dissolve's steps: frame 0..15 copies the pixels whose position in
// every 4 x 4 cell is phase (column phase % 4, row phase / 4).
int dissolve_phase(int frame);
void dissolve_frame(BITMAP *shown, BITMAP *next, int phase);
void show_about();
void mnu_help_about();
