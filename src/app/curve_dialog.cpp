// The envelope and pitch dialogs: twins that edit one curve block of wparam
// (the eight points A..H, the point form and the variation), with a keyboard
// point editor drawing into the shared 200 x 100 picture, a one-second
// preview, Accept and Cancel. One piece of code serves both; a `curve_form`
// says what differs, and the required names are thin entry points.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app.h"

s_curve_point winenvvar[8];  // the envelope dialog's points while it is open
s_curve_point winpitvar[8];  // the pitch dialog's points

namespace {

const int LAST_POINT = 7;   // H
const int COORDS_ROW = 92;  // the editor's "xy(...)" line in the picture
const int BIG_STEP = 10;    // units of Shift with an arrow, Page Up and Page Down

// The components of a curve dialog, named by what they are; a layout lists
// them in adding order with their places.
enum class part {
  window,
  picture,
  picture_title,
  point_a,
  point_b,
  point_c,
  point_d,
  point_e,
  point_f,
  point_g,
  point_h,
  hint,
  frame,
  group_title,
  freq_label,
  prop_label,
  button_bar,
  preview,
  accept,
  cancel,
  freq_field,
  prop_field,
  form_list,
  form_label,
  vartype_list,
  vartype_label,
  varvartype_list,
  varvartype_label,
};

struct placement {
  part what;
  int x, y, w, h;
};

const placement ENVELOPE_LAYOUT[] = {
    {part::window, 120, 80, 370, 280},      {part::picture, 130, 110, 200, 100},
    {part::picture_title, 130, 100, 64, 8}, {part::point_a, 344, 98, 64, 16},
    {part::point_b, 344, 122, 64, 16},      {part::point_c, 344, 146, 64, 16},
    {part::point_d, 344, 170, 64, 16},      {part::hint, 140, 220, 328, 8},
    {part::frame, 130, 230, 350, 70},       {part::freq_label, 140, 260, 72, 8},
    {part::group_title, 140, 240, 72, 8},   {part::prop_label, 140, 280, 96, 8},
    {part::button_bar, 130, 310, 350, 40},  {part::preview, 130, 310, 80, 40},
    {part::accept, 400, 310, 80, 40},       {part::cancel, 320, 310, 80, 40},
    {part::freq_field, 256, 256, 32, 16},   {part::prop_field, 256, 280, 32, 13},
    {part::point_e, 416, 98, 64, 16},       {part::point_f, 416, 122, 64, 16},
    {part::point_g, 416, 146, 64, 16},      {part::point_h, 416, 170, 64, 16},
    {part::form_list, 400, 192, 80, 16},    {part::form_label, 344, 200, 32, 8},
    {part::vartype_list, 384, 256, 88, 16}, {part::varvartype_list, 384, 280, 88, 8},
    {part::vartype_label, 304, 264, 32, 8}, {part::varvartype_label, 304, 280, 72, 8},
};

const placement PITCH_LAYOUT[] = {
    {part::window, 120, 90, 370, 280},         {part::picture, 130, 120, 200, 100},
    {part::picture_title, 130, 110, 104, 8},   {part::point_a, 344, 106, 64, 16},
    {part::point_b, 344, 130, 64, 16},         {part::point_c, 344, 154, 64, 16},
    {part::point_d, 344, 178, 64, 16},         {part::hint, 130, 230, 328, 8},
    {part::form_list, 400, 200, 82, 16},       {part::frame, 130, 240, 350, 70},
    {part::group_title, 140, 250, 72, 8},      {part::freq_label, 140, 270, 96, 8},
    {part::prop_label, 140, 290, 96, 8},       {part::freq_field, 248, 264, 32, 16},
    {part::prop_field, 248, 288, 32, 13},      {part::vartype_list, 384, 264, 88, 12},
    {part::varvartype_list, 384, 288, 88, 16}, {part::button_bar, 130, 320, 350, 40},
    {part::preview, 130, 320, 80, 40},         {part::accept, 400, 320, 80, 40},
    {part::cancel, 320, 320, 80, 40},          {part::point_e, 416, 106, 64, 16},
    {part::point_f, 416, 130, 64, 16},         {part::point_g, 416, 154, 64, 16},
    {part::point_h, 416, 178, 64, 16},         {part::form_label, 344, 208, 32, 8},
    {part::vartype_label, 296, 272, 32, 8},    {part::varvartype_label, 296, 296, 72, 8},
};

// Picture row of a level: the envelope's upper image, and the pitch's
// half-pixel rows (truncated toward zero).
int envelope_row(int y) {
  return 50 - y;
}
int pitch_row(int y) {
  return (200 - y) / 2;
}

void envelope_picture_press(int x, int y);
void pitch_picture_press(int x, int y);

// Everything in which the two twins differ.
struct curve_form {
  s_curve_parameter s_wave_parameter::*block;
  s_curve_point *points;  // winenvvar or winpitvar
  BITMAP **surface;       // shared with the main form's graph
  bitmap_object *picture;
  edittext_object *varfreq;
  edittext_object *varprop;
  hidden_list_object *vartype;
  hidden_list_object *varvartype;
  hidden_list_object *pointformtype;
  int y_top;  // the editor keeps y in 0..y_top
  int (*diamond_row)(int y);
  void (*draw_curve)(s_wave_parameter);
  void (*draw_rendered)(SAMPLE *);
  SAMPLE *(*make_test)(s_wave_parameter);
  const char *window_caption;
  const char *picture_caption;
  const char *hint_caption;
  const char *freq_caption;
  click_handler point_clicks[8];
  click_handler preview_click, accept_click, cancel_click;
  press_handler picture_press;
  const placement *layout;
  int layout_count;
};

const curve_form ENVELOPE_FORM = {
    &s_wave_parameter::envelope,
    winenvvar,
    &bbmp_envelope,
    &gbmp_winenv_envelope,
    &getx_winenv_varfreq,
    &getx_winenv_varprop,
    &ghls_winenv_vartype,
    &ghls_winenv_varvartype,
    &ghls_winenv_pointformtype,
    50,
    envelope_row,
    draw_envelope,
    draw_envelopeform,
    make_test_envelope,
    "Envelope Properties",
    "Envelope",
    "Choose a point, use arrows and press Enter",
    "Frequency",
    {gc_envelope_pointA_click, gc_envelope_pointB_click, gc_envelope_pointC_click,
     gc_envelope_pointD_click, gc_envelope_pointE_click, gc_envelope_pointF_click,
     gc_envelope_pointG_click, gc_envelope_pointH_click},
    gc_envelope_preview_click,
    gc_envelope_accept_click,
    gc_envelope_cancel_click,
    envelope_picture_press,
    ENVELOPE_LAYOUT,
    sizeof ENVELOPE_LAYOUT / sizeof ENVELOPE_LAYOUT[0],
};

const curve_form PITCH_FORM = {
    &s_wave_parameter::pitch,
    winpitvar,
    &bbmp_pitch,
    &gbmp_winpit_pitch,
    &getx_winpit_freq,
    &getx_winpit_prop,
    &ghls_winpit_vartype,
    &ghls_winpit_varvartype,
    &ghls_winpit_pointformtype,
    200,
    pitch_row,
    draw_pitch,
    draw_pitchform,
    make_test_pitch,
    "Pitch Gradient Parameters",
    "Pitch Gradien",
    "Click button, use arrows then press Enter",
    "Frequency Hz",
    {gc_pitch_pointA_click, gc_pitch_pointB_click, gc_pitch_pointC_click, gc_pitch_pointD_click,
     gc_pitch_pointE_click, gc_pitch_pointF_click, gc_pitch_pointG_click, gc_pitch_pointH_click},
    gc_pitch_preview_click,
    gc_pitch_accept_click,
    gc_pitch_cancel_click,
    pitch_picture_press,
    PITCH_LAYOUT,
    sizeof PITCH_LAYOUT / sizeof PITCH_LAYOUT[0],
};

const curve_form &form_of(curve_kind kind) {
  return kind == CURVE_PITCH ? PITCH_FORM : ENVELOPE_FORM;
}

// Above 100 is cut to 100 and there is no lower limit: the 3-character field
// stops at -99. The floor only keeps a longer loaded text from wrapping.
int16_t read_variation(const edittext_object &field) {
  return static_cast<int16_t>(read_clamped(field, INT16_MIN, 100, INT16_MIN));
}

// Paints a view at once, before a blocking wait; the pointer is hidden
// meanwhile so that it leaves no stale picture behind when it moves.
void paint_now(bitmap_object &view) {
  scare_mouse();
  view.send_message(MSG_DRAW);
  unscare_mouse();
}

// Draws the curve of *p alone, on black, into the block's surface.
void draw_bare_curve(const curve_form &f, const s_wave_parameter &p) {
  clear_to_color(*f.surface, makecol(0, 0, 0));
  f.draw_curve(p);
}

int readkey_source() {
  return readkey();
}

// Marks an arrow pressed with Shift, as the key is pressed: by the time the
// editor reads it the Shift key may be up again.
int mark_shifted_arrows(int key) {
  int scan = key >> 8;
  bool arrow = scan == KEY_LEFT || scan == KEY_RIGHT || scan == KEY_UP || scan == KEY_DOWN;
  if (arrow && (::key[KEY_LSHIFT] || ::key[KEY_RSHIFT])) return (scan << 8) | SHIFT_MARK;
  return key;
}

// The point editor on the keyboard.
void edit_point_with_keys(curve_kind kind, int index, s_wave_parameter *p) {
  int (*outer_callback)(int) = keyboard_callback;
  keyboard_callback = mark_shifted_arrows;
  move_curve_point(kind, index, p, readkey_source);
  keyboard_callback = outer_callback;
}

// One picture of the point editor: the curve, the chosen point's diamond and
// its coordinates, on screen at once.
void draw_point_editing(const curve_form &f, const s_wave_parameter &p, int index) {
  BITMAP *surface = *f.surface;
  draw_bare_curve(f, p);
  const s_curve_point &at = (p.*f.block).point[index];
  int col = 2 * at.x, row = f.diamond_row(at.y);
  int diamond[8] = {col, row - 5, col + 5, row, col, row + 5, col - 5, row};
  polygon(surface, 4, diamond, makecol(255, 255, 255));
  textprintf_ex(surface, font, 0, COORDS_ROW, makecol(225, 225, 225), -1, "xy(%d,%d)", at.x, at.y);
  paint_now(*f.picture);
}

// A press on the picture at column col picks the nearest point, which then
// follows the pointer until the button is released. Works on the dialog's
// points as the point buttons do.
void curve_picture_press(const curve_form &f, curve_kind kind, int col) {
  s_wave_parameter scratch;
  reset_wave_parameter(&scratch);
  s_curve_point *points = (scratch.*f.block).point;
  for (int i = 0; i < 8; ++i) points[i] = f.points[i];
  const int index = nearest_curve_point(points, col);
  draw_point_editing(f, scratch, index);
  // The point stays until the pointer moves: a press alone only picks it.
  int last_x = gui_mouse_x(), last_y = gui_mouse_y();
  while (gui_mouse_b() & 1) {
    int mx = gui_mouse_x(), my = gui_mouse_y();
    if (mx != last_x || my != last_y) {
      drag_curve_point(kind, points, index, mx - f.picture->x(), my - f.picture->y());
      draw_point_editing(f, scratch, index);
      last_x = mx;
      last_y = my;
    }
    rest(5);
  }
  for (int i = 0; i < 8; ++i) f.points[i] = points[i];
  draw_bare_curve(f, scratch);
  f.picture->redraw();
}

void envelope_picture_press(int x, int) {
  curve_picture_press(ENVELOPE_FORM, CURVE_ENVELOPE, x);
}
void pitch_picture_press(int x, int) {
  curve_picture_press(PITCH_FORM, CURVE_PITCH, x);
}

void get_curve_property(const curve_form &f, const s_wave_parameter &p) {
  const s_curve_parameter &c = p.*f.block;
  for (int i = 0; i < 8; ++i) f.points[i] = c.point[i];
  show_number(*f.varfreq, c.varfreq);
  show_number(*f.varprop, c.varprop);
  f.vartype->select(static_cast<int8_t>(c.vartype));
  f.varvartype->select(static_cast<int8_t>(c.varvartype));
  f.pointformtype->select(static_cast<int8_t>(c.pointformtype));
}

void set_curve_property(const curve_form &f, s_wave_parameter *p) {
  s_curve_parameter &c = p->*f.block;
  for (int i = 0; i < 8; ++i) c.point[i] = f.points[i];
  c.varfreq = read_variation(*f.varfreq);
  c.varprop = read_variation(*f.varprop);
  c.vartype = static_cast<uint8_t>(f.vartype->selected());
  c.varvartype = static_cast<uint8_t>(f.varvartype->selected());
  c.pointformtype = static_cast<uint8_t>(f.pointformtype->selected());
}

int curve_point_click(const curve_form &f, curve_kind kind, int index) {
  // Only the points go to the editor: its record keeps the default point
  // form, so the edited curve shows straight segments.
  s_wave_parameter scratch;
  reset_wave_parameter(&scratch);
  s_curve_parameter &c = scratch.*f.block;
  for (int i = 0; i < 8; ++i) c.point[i] = f.points[i];
  edit_point_with_keys(kind, index, &scratch);
  for (int i = 0; i < 8; ++i) f.points[i] = c.point[i];
  return 0;
}

int curve_preview_click(const curve_form &f) {
  // A scratch record at the defaults (11025 Hz, one second): wparam stays as it is.
  s_wave_parameter preview;
  reset_wave_parameter(&preview);
  set_curve_property(f, &preview);

  // The bars read the work buffer the render just filled; the curve goes over
  // them with the dialog's own point form.
  auto draw = [&f, &preview](SAMPLE *sound) {
    f.draw_rendered(sound);
    f.draw_curve(preview);
  };
  // No memory: nothing to show or play, controls untouched.
  if (!play_preview(preview, f.make_test, draw, *f.picture)) return 0;

  // Show the values as they were stored (100 for 150, 0 for letters).
  get_curve_property(f, preview);
  f.varfreq->redraw();
  f.varprop->redraw();
  return 0;
}

int curve_accept_click(const curve_form &f) {
  const s_wave_parameter before = wparam;
  set_curve_property(f, &wparam);
  validate_wave_parameter(&wparam);
  refresh_main_form();
  record_change(before);
  return 0;
}

void show_curve_property(const curve_form &f) {
  // The global view exists before the surfaces, so it is bound at each opening.
  f.picture->set_bitmap(*f.surface);
  f.picture->redraw();
  f.picture->set_press_handler(f.picture_press);

  window_object window(f.window_caption);
  text_object picture_title(f.picture_caption);
  winbutton_object point_buttons[8] = {winbutton_object("Point A"), winbutton_object("Point B"),
                                       winbutton_object("Point C"), winbutton_object("Point D"),
                                       winbutton_object("Point E"), winbutton_object("Point F"),
                                       winbutton_object("Point G"), winbutton_object("Point H")};
  text_object hint(f.hint_caption);
  panel_groove_object frame;
  text_object group_title("Variation");
  text_object freq_label(f.freq_caption);
  text_object prop_label("Proportion %");
  panel_sunken_object button_bar;
  winbutton_object preview_button("Preview", 0, false);
  winbutton_object accept_button("Accept", 0, true);
  winbutton_object cancel_button("Cancel", 0, true);
  text_object form_label("Type");
  text_object vartype_label("Type");
  text_object varvartype_label("Variation");
  for (int i = 0; i < 8; ++i) point_buttons[i].set_handler(f.point_clicks[i]);
  preview_button.set_handler(f.preview_click);
  accept_button.set_handler(f.accept_click);
  cancel_button.set_handler(f.cancel_click);

  auto component = [&](part what) -> dialog_object & {
    switch (what) {
      case part::window:
        return window;
      case part::picture:
        return *f.picture;
      case part::picture_title:
        return picture_title;
      case part::point_a:
        return point_buttons[0];
      case part::point_b:
        return point_buttons[1];
      case part::point_c:
        return point_buttons[2];
      case part::point_d:
        return point_buttons[3];
      case part::point_e:
        return point_buttons[4];
      case part::point_f:
        return point_buttons[5];
      case part::point_g:
        return point_buttons[6];
      case part::point_h:
        return point_buttons[7];
      case part::hint:
        return hint;
      case part::frame:
        return frame;
      case part::group_title:
        return group_title;
      case part::freq_label:
        return freq_label;
      case part::prop_label:
        return prop_label;
      case part::button_bar:
        return button_bar;
      case part::preview:
        return preview_button;
      case part::accept:
        return accept_button;
      case part::cancel:
        return cancel_button;
      case part::freq_field:
        return *f.varfreq;
      case part::prop_field:
        return *f.varprop;
      case part::form_list:
        return *f.pointformtype;
      case part::form_label:
        return form_label;
      case part::vartype_list:
        return *f.vartype;
      case part::vartype_label:
        return vartype_label;
      case part::varvartype_list:
        return *f.varvartype;
      case part::varvartype_label:
        return varvartype_label;
    }
    return window;  // not reached: every part is named above
  };

  dialog form(50);
  for (int i = 0; i < f.layout_count; ++i) {
    const placement &at = f.layout[i];
    form.add(component(at.what), at.x, at.y, at.w, at.h);
  }
  form.center();
  form.popup();
  f.picture->set_press_handler(nullptr);
  end_preview();
  // The locals go in reverse order of construction as the scope ends.
}

}  // namespace

bool step_curve_point(curve_kind kind, s_curve_point points[8], int index, int scancode,
                      bool shift) {
  s_curve_point &p = points[index];
  // A big step is ten single ones, so it stops where they would.
  const int steps = shift ? BIG_STEP : 1;
  for (int i = 0; i < steps; ++i) {
    switch (scancode) {
      case KEY_ENTER:
        return true;
      case KEY_LEFT:
        if (p.x > 0 && (index == 0 || p.x > points[index - 1].x + 1)) p.x--;
        break;
      case KEY_RIGHT:
        if (p.x <= 99 && (index == LAST_POINT || p.x < points[index + 1].x - 1)) p.x++;
        break;
      case KEY_UP:
        if (p.y <= form_of(kind).y_top - 1) p.y++;
        break;
      case KEY_DOWN:
        if (p.y > 0) p.y--;
        break;
      default:  // Esc and the keypad Enter included: the editor keeps the keyboard
        break;
    }
  }
  if (scancode == KEY_PGUP || scancode == KEY_PGDN)
    return step_curve_point(kind, points, index, scancode == KEY_PGUP ? KEY_UP : KEY_DOWN, true);
  return false;
}

int nearest_curve_point(const s_curve_point points[8], int col) {
  int best = 0;
  for (int i = 1; i < 8; ++i)
    if (std::abs(2 * points[i].x - col) < std::abs(2 * points[best].x - col)) best = i;
  return best;
}

void drag_curve_point(curve_kind kind, s_curve_point points[8], int index, int col, int row) {
  s_curve_point &p = points[index];
  const int top = form_of(kind).y_top;
  // The envelope shows each level twice, mirrored about row 49.5: the lower
  // half of the picture moves the point by its lower image.
  int y = kind == CURVE_PITCH ? 200 - 2 * row : (row < 50 ? 50 - row : row - 49);
  p.y = static_cast<int16_t>(std::min(std::max(y, 0), top));
  int lo = index == 0 ? 0 : points[index - 1].x + 1;
  int hi = index == LAST_POINT ? 100 : points[index + 1].x - 1;
  lo = std::max(lo, 0);
  hi = std::min(hi, 100);
  // Columns are 2x: the nearest x, halves rounded up. A loaded record may
  // leave no room between the neighbours: x then stays.
  int x = col >= 0 ? (col + 1) / 2 : 0;
  if (lo <= hi) p.x = static_cast<int16_t>(std::min(std::max(x, lo), hi));
}

void move_curve_point(curve_kind kind, int index, s_wave_parameter *p, int (*read_key)()) {
  const curve_form &f = form_of(kind);
  s_curve_point *points = (p->*f.block).point;
  bool done = false;
  while (!done) {
    draw_point_editing(f, *p, index);  // on screen before the wait
    const int key = read_key();
    done = step_curve_point(kind, points, index, key >> 8, (key & 0xff) == SHIFT_MARK);
  }
  draw_bare_curve(f, *p);
  f.picture->redraw();
}

// --- The envelope dialog. ---------------------------------------------------

void mnu_param_envelope() {
  get_envelope_property(wparam);
  show_envelope_property();
}
void show_envelope_property() {
  show_curve_property(ENVELOPE_FORM);
}
void get_envelope_property(s_wave_parameter p) {
  get_curve_property(ENVELOPE_FORM, p);
}
void set_envelope_property(s_wave_parameter *p) {
  set_curve_property(ENVELOPE_FORM, p);
}
void move_envelope_point(int index, s_wave_parameter *p) {
  edit_point_with_keys(CURVE_ENVELOPE, index, p);
}
int gc_envelope_pointgeneric_click(int index) {
  return curve_point_click(ENVELOPE_FORM, CURVE_ENVELOPE, index);
}
int gc_envelope_pointA_click() {
  return gc_envelope_pointgeneric_click(0);
}
int gc_envelope_pointB_click() {
  return gc_envelope_pointgeneric_click(1);
}
int gc_envelope_pointC_click() {
  return gc_envelope_pointgeneric_click(2);
}
int gc_envelope_pointD_click() {
  return gc_envelope_pointgeneric_click(3);
}
int gc_envelope_pointE_click() {
  return gc_envelope_pointgeneric_click(4);
}
int gc_envelope_pointF_click() {
  return gc_envelope_pointgeneric_click(5);
}
int gc_envelope_pointG_click() {
  return gc_envelope_pointgeneric_click(6);
}
int gc_envelope_pointH_click() {
  return gc_envelope_pointgeneric_click(7);
}
int gc_envelope_preview_click() {
  return curve_preview_click(ENVELOPE_FORM);
}
int gc_envelope_accept_click() {
  return curve_accept_click(ENVELOPE_FORM);
}
int gc_envelope_cancel_click() {
  return 1;
}

// --- The pitch dialog. ------------------------------------------------------

void mnu_param_pitch() {
  get_pitch_property(wparam);
  show_pitch_property();
}
void show_pitch_property() {
  show_curve_property(PITCH_FORM);
}
void get_pitch_property(s_wave_parameter p) {
  get_curve_property(PITCH_FORM, p);
}
void set_pitch_property(s_wave_parameter *p) {
  set_curve_property(PITCH_FORM, p);
}
void move_pitch_point(int index, s_wave_parameter *p) {
  edit_point_with_keys(CURVE_PITCH, index, p);
}
int gc_pitch_pointgeneric_click(int index) {
  return curve_point_click(PITCH_FORM, CURVE_PITCH, index);
}
int gc_pitch_pointA_click() {
  return gc_pitch_pointgeneric_click(0);
}
int gc_pitch_pointB_click() {
  return gc_pitch_pointgeneric_click(1);
}
int gc_pitch_pointC_click() {
  return gc_pitch_pointgeneric_click(2);
}
int gc_pitch_pointD_click() {
  return gc_pitch_pointgeneric_click(3);
}
int gc_pitch_pointE_click() {
  return gc_pitch_pointgeneric_click(4);
}
int gc_pitch_pointF_click() {
  return gc_pitch_pointgeneric_click(5);
}
int gc_pitch_pointG_click() {
  return gc_pitch_pointgeneric_click(6);
}
int gc_pitch_pointH_click() {
  return gc_pitch_pointgeneric_click(7);
}
int gc_pitch_preview_click() {
  return curve_preview_click(PITCH_FORM);
}
int gc_pitch_accept_click() {
  return curve_accept_click(PITCH_FORM);
}
int gc_pitch_cancel_click() {
  return 1;
}
