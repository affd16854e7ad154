// The dialog toolkit over Allegro 4's GUI. Every component is one DIALOG
// entry whose proc is a trampoline to the component's handle(); where Allegro
// has a proc with the right behaviour (edit field, check box, slider, menu
// bar) the component delegates to it and only keeps its own state in step.
#include "toolkit.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

object_colors default_object_colors = {0, 0, 0, 0, 0, 0, 0, 0};

void set_default_object_colors(int fore, int mid, int back, int light_shad, int dark_shad,
                               int select, int deselect, int disable) {
  default_object_colors = {fore, mid, back, light_shad, dark_shad, select, deselect, disable};
  // Allegro's own alert, file selector and menus take these three.
  gui_fg_color = fore;
  gui_mg_color = mid;
  gui_bg_color = back;
}

namespace {

const object_colors &colors() {
  return default_object_colors;
}

// The entry's object travels in dp3, which none of the delegated Allegro
// procs reads (the slider reads it only for a callback, which we never set).
int object_proc(int msg, DIALOG *d, int c) {
  dialog_object *o = static_cast<dialog_object *>(d->dp3);
  return o ? o->handle(msg, d, c) : D_O_K;
}

bool mouse_inside(const DIALOG *d) {
  int mx = gui_mouse_x(), my = gui_mouse_y();
  return mx >= d->x && my >= d->y && mx < d->x + d->w && my < d->y + d->h;
}

// Raised (light top-left) or sunken (dark top-left) 1-pixel bevel.
void bevel(BITMAP *b, int x1, int y1, int x2, int y2, bool raised) {
  int tl = raised ? colors().light_shad : colors().dark_shad;
  int br = raised ? colors().dark_shad : colors().light_shad;
  hline(b, x1, y1, x2, tl);
  vline(b, x1, y1, y2, tl);
  hline(b, x1, y2, x2, br);
  vline(b, x2, y1, y2, br);
}

void wait_mouse_release() {
  while (gui_mouse_b()) rest(1);
}

}  // namespace

// ---------------------------------------------------------------------------

void dialog_object::redraw() {
  if (entry_) entry_->flags |= D_DIRTY;
}

int dialog_object::send_message(int msg, int c) {
  return entry_ ? object_message(entry_, msg, c) : D_O_K;
}

void dialog_object::bind(DIALOG *d) {
  entry_ = d;
}
void dialog_object::unbind() {
  entry_ = nullptr;
}

// ---------------------------------------------------------------------------

window_object::window_object(const char *title)
    : title_(title ? title : ""), has_title_(title != nullptr) {}

int window_object::handle(int msg, DIALOG *d, int) {
  if (msg != MSG_DRAW) return D_O_K;
  BITMAP *b = gui_get_screen();
  int x2 = d->x + d->w - 1, y2 = d->y + d->h - 1;
  rectfill(b, d->x, d->y, x2, y2, colors().back);
  rect(b, d->x, d->y, x2, y2, colors().fore);
  bevel(b, d->x + 1, d->y + 1, x2 - 1, y2 - 1, true);
  if (has_title_) {
    rectfill(b, d->x + 3, d->y + 3, x2 - 3, d->y + 14, colors().mid);
    textout_ex(b, font, title_.c_str(), d->x + 6, d->y + 5, colors().deselect, -1);
  }
  return D_O_K;
}

text_object::text_object(const char *text) : text_(text ? text : "") {}

int text_object::handle(int msg, DIALOG *d, int) {
  if (msg == MSG_DRAW)
    textout_ex(gui_get_screen(), font, text_.c_str(), d->x, d->y, colors().fore, -1);
  return D_O_K;
}

centerd_text_object::centerd_text_object(const char *text) : text_object(text) {}

int centerd_text_object::handle(int msg, DIALOG *d, int) {
  if (msg == MSG_DRAW)
    textout_centre_ex(gui_get_screen(), font, text_.c_str(), d->x, d->y, colors().fore, -1);
  return D_O_K;
}

int panel_groove_object::handle(int msg, DIALOG *d, int) {
  if (msg != MSG_DRAW) return D_O_K;
  BITMAP *b = gui_get_screen();
  int x2 = d->x + d->w - 1, y2 = d->y + d->h - 1;
  rect(b, d->x + 1, d->y + 1, x2, y2, colors().light_shad);
  rect(b, d->x, d->y, x2 - 1, y2 - 1, colors().dark_shad);
  return D_O_K;
}

int panel_sunken_object::handle(int msg, DIALOG *d, int) {
  if (msg != MSG_DRAW) return D_O_K;
  BITMAP *b = gui_get_screen();
  int x2 = d->x + d->w - 1, y2 = d->y + d->h - 1;
  rectfill(b, d->x, d->y, x2, y2, colors().back);
  bevel(b, d->x, d->y, x2, y2, false);
  return D_O_K;
}

int clear_screen_object::handle(int msg, DIALOG *d, int) {
  if (msg == MSG_DRAW)
    rectfill(gui_get_screen(), d->x, d->y, d->x + d->w - 1, d->y + d->h - 1, colors().back);
  return D_O_K;
}

// ---------------------------------------------------------------------------

winbutton_object::winbutton_object(const char *caption, int key, bool closes)
    : caption_(caption ? caption : ""), key_(key), closes_(closes) {}

void winbutton_object::bind(DIALOG *d) {
  dialog_object::bind(d);
  d->key = key_;
}

int winbutton_object::activate() {
  int result = handler_ ? handler_() : 0;
  return (closes_ || result == 1) ? D_CLOSE : D_O_K;
}

int winbutton_object::handle(int msg, DIALOG *d, int) {
  switch (msg) {
    case MSG_WANTFOCUS:
      return D_WANTFOCUS;
    case MSG_GOTFOCUS:
    case MSG_LOSTFOCUS:
      return D_REDRAWME;
    case MSG_KEY:  // its shortcut, or Enter / Space while it has the focus
      return activate();
    case MSG_CLICK: {
      // Pressed while the pointer stays on it; runs only if released there.
      bool inside = true;
      d->flags |= D_SELECTED;
      object_message(d, MSG_DRAW, 0);
      while (gui_mouse_b()) {
        bool now = mouse_inside(d);
        if (now != inside) {
          inside = now;
          d->flags ^= D_SELECTED;
          object_message(d, MSG_DRAW, 0);
        }
        rest(1);
      }
      d->flags &= ~D_SELECTED;
      object_message(d, MSG_DRAW, 0);
      return inside ? activate() : D_O_K;
    }
    case MSG_DRAW: {
      BITMAP *b = gui_get_screen();
      bool down = d->flags & D_SELECTED;
      int x2 = d->x + d->w - 1, y2 = d->y + d->h - 1;
      rectfill(b, d->x, d->y, x2, y2, down ? colors().select : colors().back);
      rect(b, d->x, d->y, x2, y2, colors().fore);
      bevel(b, d->x + 1, d->y + 1, x2 - 1, y2 - 1, !down);
      int shift = down ? 1 : 0;
      int fg = (d->flags & D_DISABLED) ? colors().disable : colors().fore;
      textout_centre_ex(b, font, caption_.c_str(), d->x + d->w / 2 + shift,
                        d->y + (d->h - text_height(font)) / 2 + shift, fg, -1);
      if (d->flags & D_GOTFOCUS) rect(b, d->x + 3, d->y + 3, x2 - 3, y2 - 3, colors().mid);
      return D_O_K;
    }
  }
  return D_O_K;
}

// ---------------------------------------------------------------------------

hidden_list_object::hidden_list_object(char *(*getter)(int, int *), int rows)
    : getter_(getter), rows_(rows > 0 ? rows : 1) {}

int hidden_list_object::count() const {
  int n = 0;
  if (getter_) getter_(-1, &n);
  return n;
}

const char *hidden_list_object::shown_text() const {
  if (!getter_ || selected_ < 0 || selected_ >= count()) return "";
  const char *s = getter_(selected_, nullptr);
  return s ? s : "";
}

void hidden_list_object::select(int index) {
  selected_ = index;
  redraw();
}

namespace {

bool list_cancelled;     // the open list was left without a choice
int list_bar_width = 0;  // pixels of the open list's scroll bar, 0 without

// Behind the open list, over the whole screen: a click outside the list
// closes it without a choice.
int list_outside_proc(int msg, DIALOG *, int) {
  if (msg == MSG_CLICK) {
    list_cancelled = true;
    return D_CLOSE;
  }
  return D_O_K;
}

// Allegro's list box, closing on a single click on a row (a click on its
// scroll bar only scrolls).
int list_rows_proc(int msg, DIALOG *d, int c) {
  bool on_rows = msg == MSG_CLICK && gui_mouse_x() < d->x + d->w - list_bar_width;
  int r = d_list_proc(msg, d, c);
  return on_rows ? (r | D_CLOSE) : r;
}

}  // namespace

void hidden_list_object::open_list() {
  if (!entry_) return;
  int n = count();
  int lh = rows_ * text_height(font) + 4;
  int lx = entry_->x, lw = entry_->w;
  int ly = entry_->y + entry_->h;
  if (ly + lh > SCREEN_H) ly = std::max(0, entry_->y - lh);
  list_bar_width = n > rows_ ? 12 : 0;

  int sel = (selected_ >= 0 && selected_ < n) ? selected_ : 0;
  int top = std::max(0, std::min(sel - rows_ / 2, n - rows_));
  DIALOG list[] = {
      {list_outside_proc, 0, 0, SCREEN_W, SCREEN_H, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
      {list_rows_proc, lx, ly, lw, lh, colors().fore, colors().deselect, 0, D_EXIT, sel, top,
       reinterpret_cast<void *>(getter_), nullptr, nullptr},
      {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr}};

  BITMAP *saved = create_bitmap(lw, lh);
  if (saved) {
    scare_mouse();
    blit(screen, saved, lx, ly, 0, 0, lw, lh);
    unscare_mouse();
  }
  list_cancelled = false;
  DIALOG_PLAYER *player = init_dialog(list, 1);
  while (update_dialog(player)) rest(1);
  int closed_by = shutdown_dialog(player);
  wait_mouse_release();  // the closing click must not reach the dialog below
  if (saved) {
    scare_mouse();
    blit(saved, screen, 0, 0, lx, ly, lw, lh);
    unscare_mouse();
    destroy_bitmap(saved);
  }
  if (closed_by == 1 && !list_cancelled && n > 0) selected_ = list[1].d1;
  object_message(entry_, MSG_DRAW, 0);
}

int hidden_list_object::handle(int msg, DIALOG *d, int) {
  switch (msg) {
    case MSG_WANTFOCUS:
      return D_WANTFOCUS;
    case MSG_GOTFOCUS:
    case MSG_LOSTFOCUS:
      return D_REDRAWME;
    case MSG_CLICK:
      wait_mouse_release();
      open_list();
      return D_O_K;
    case MSG_KEY:
      open_list();
      return D_O_K;
    case MSG_DRAW: {
      BITMAP *b = gui_get_screen();
      int x2 = d->x + d->w - 1, y2 = d->y + d->h - 1;
      int arrow_x = x2 - d->h + 1;  // a square arrow button at the right end
      bool focused = d->flags & D_GOTFOCUS;
      rectfill(b, d->x, d->y, arrow_x - 1, y2, focused ? colors().select : colors().deselect);
      bevel(b, d->x, d->y, arrow_x - 1, y2, false);
      int cl, ct, cr, cb;
      get_clip_rect(b, &cl, &ct, &cr, &cb);
      add_clip_rect(b, d->x + 1, d->y + 1, arrow_x - 2, y2 - 1);
      textout_ex(b, font, shown_text(), d->x + 3, d->y + (d->h - text_height(font)) / 2,
                 colors().fore, -1);
      set_clip_rect(b, cl, ct, cr, cb);
      rectfill(b, arrow_x, d->y, x2, y2, colors().back);
      rect(b, arrow_x, d->y, x2, y2, colors().fore);
      bevel(b, arrow_x + 1, d->y + 1, x2 - 1, y2 - 1, true);
      int cx = arrow_x + d->h / 2, cy = d->y + d->h / 2;
      triangle(b, cx - 3, cy - 1, cx + 3, cy - 1, cx, cy + 2, colors().fore);
      return D_O_K;
    }
  }
  return D_O_K;
}

// ---------------------------------------------------------------------------

edittext_object::edittext_object(const char *text, int max_chars)
    : max_chars_(max_chars > 0 ? max_chars : 0) {
  set_text(text);
}

void edittext_object::set_text(const char *text) {
  if (!text) text = "";
  // Allegro's editor needs (limit + 1) * 4 bytes whatever the encoding.
  size_t need = std::max(std::strlen(text) + 1, static_cast<size_t>(max_chars_ + 1) * 4);
  if (buffer_.size() < need) buffer_.resize(need);
  std::strcpy(buffer_.data(), text);
  if (entry_) {
    entry_->dp = buffer_.data();
    entry_->d2 = static_cast<int>(std::strlen(text));
    redraw();
  }
}

void edittext_object::bind(DIALOG *d) {
  dialog_object::bind(d);
  d->dp = buffer_.data();
  d->d1 = max_chars_;
  d->d2 = static_cast<int>(std::strlen(buffer_.data()));
}

int edittext_object::handle(int msg, DIALOG *d, int c) {
  if (msg == MSG_DRAW) {
    BITMAP *b = gui_get_screen();
    rectfill(b, d->x, d->y, d->x + d->w - 1, d->y + d->h - 1, colors().deselect);
    bevel(b, d->x, d->y, d->x + d->w - 1, d->y + d->h - 1, false);
  }
  // Allegro's editor works inside the bevel; its state (text, cursor) stays
  // in the entry.
  int x = d->x, y = d->y, w = d->w, h = d->h;
  d->x += 2;
  d->y += 2;
  d->w = std::max(1, w - 4);
  d->h = std::max(1, h - 4);
  d->fg = colors().fore;
  d->bg = colors().deselect;
  // Allegro's editor scrolls to keep room for a cursor after the last
  // character; a field sized to its limit then hides its first character even
  // without the focus. Unfocused, it is drawn from its start.
  const bool from_start = msg == MSG_DRAW && !(d->flags & D_GOTFOCUS);
  const int cursor = d->d2;
  if (from_start) d->d2 = 0;
  int r = d_edit_proc(msg, d, c);
  if (from_start) d->d2 = cursor;
  d->x = x;
  d->y = y;
  d->w = w;
  d->h = h;
  return r;
}

// ---------------------------------------------------------------------------

checkbox_object::checkbox_object(const char *caption) : caption_(caption ? caption : "") {}

void checkbox_object::set_checked(bool on) {
  checked_ = on;
  if (entry_) {
    if (on)
      entry_->flags |= D_SELECTED;
    else
      entry_->flags &= ~D_SELECTED;
    redraw();
  }
}

void checkbox_object::bind(DIALOG *d) {
  dialog_object::bind(d);
  d->dp = const_cast<char *>(caption_.c_str());
  d->d1 = 1;  // box first, caption on its right
  d->bg = colors().back;
  if (checked_) d->flags |= D_SELECTED;
}

void checkbox_object::unbind() {
  if (entry_) checked_ = entry_->flags & D_SELECTED;
  dialog_object::unbind();
}

int checkbox_object::handle(int msg, DIALOG *d, int c) {
  int r = d_check_proc(msg, d, c);
  checked_ = d->flags & D_SELECTED;  // the user may have toggled it
  return r;
}

// ---------------------------------------------------------------------------

slider_object::slider_object(int position, int max) : position_(position), max_(max) {}

void slider_object::set_position(int p) {
  position_ = std::max(0, std::min(p, max_));
  if (entry_) {
    entry_->d2 = position_;
    redraw();
  }
}

void slider_object::bind(DIALOG *d) {
  dialog_object::bind(d);
  d->d1 = max_;
  d->d2 = position_;
  d->bg = colors().back;
}

void slider_object::unbind() {
  if (entry_) position_ = entry_->d2;
  dialog_object::unbind();
}

int slider_object::handle(int msg, DIALOG *d, int c) {
  int r = d_slider_proc(msg, d, c);
  position_ = d->d2;  // the user may have moved it
  return r;
}

// ---------------------------------------------------------------------------

int bitmap_object::handle(int msg, DIALOG *d, int c) {
  if (msg == MSG_DRAW && surface_)
    blit(surface_, gui_get_screen(), 0, 0, d->x, d->y, std::min(d->w, surface_->w),
         std::min(d->h, surface_->h));
  if (msg == MSG_CLICK && press_ && (c & 1)) {
    press_(gui_mouse_x() - d->x, gui_mouse_y() - d->y);
    wait_mouse_release();  // the release belongs to this press
  }
  return D_O_K;
}

// ---------------------------------------------------------------------------

namespace {
// Allegro calls an entry's proc with active_menu pointing at the entry; its
// dp holds the address of our handler. Menu entries never close the dialog.
int menu_entry_proc() {
  if (active_menu && active_menu->dp) {
    menu_handler h = *static_cast<menu_handler *>(active_menu->dp);
    if (h) h();
  }
  return D_O_K;
}
}  // namespace

void menu::add_item(const char *caption, menu_handler handler, menu_enabled enabled) {
  entries_.push_back({caption ? caption : "", handler, nullptr, enabled});
}

void menu::add_submenu(const char *caption, menu &child) {
  entries_.push_back({caption ? caption : "", nullptr, &child, nullptr});
}

void menu::update_enabled() {
  for (size_t i = 0; i < entries_.size() && i < allegro_.size(); ++i) {
    const entry &e = entries_[i];
    if (e.enabled) {
      if (e.enabled())
        allegro_[i].flags &= ~D_DISABLED;
      else
        allegro_[i].flags |= D_DISABLED;
    }
    if (e.child) e.child->update_enabled();
  }
}

MENU *menu::items() {
  allegro_.clear();
  for (entry &e : entries_) {
    MENU m = {};
    m.text = const_cast<char *>(e.caption.c_str());
    m.proc = e.handler ? menu_entry_proc : nullptr;
    m.child = e.child ? e.child->items() : nullptr;
    m.dp = &e.handler;
    allegro_.push_back(m);
  }
  allegro_.push_back(MENU{});
  return allegro_.data();
}

void menu_object::bind(DIALOG *d) {
  dialog_object::bind(d);
  d->dp = menu_.items();
  // Allegro takes w and h as a minimum; the bar is as high as its text.
  d->h = 0;
}

int menu_object::handle(int msg, DIALOG *d, int c) {
  // Every way into the menus (the pointer reaching the bar, a click, Alt and
  // a letter) starts here.
  if (msg == MSG_GOTMOUSE || msg == MSG_CLICK || msg == MSG_XCHAR || msg == MSG_KEY)
    menu_.update_enabled();
  // Alt and the first letter of a title drops its menu down from the
  // keyboard; the captions carry no shortcut marks of their own. A letter key
  // without a character is Alt+letter (the Alt key may be up by now).
  int scan = c >> 8;
  if (msg == MSG_XCHAR && (c & 0xff) == 0 && scan >= KEY_A && scan <= KEY_Z) {
    MENU *bar = static_cast<MENU *>(d->dp);
    int x = d->x + 7;  // where the bar's own drop-downs open
    for (int i = 0; bar && bar[i].text; ++i) {
      if (bar[i].child && utolower(ugetc(bar[i].text)) == 'a' + (scan - KEY_A)) {
        do_menu(bar[i].child, x, d->y + d->h + 2);
        return D_USED_CHAR;
      }
      x += text_length(font, bar[i].text) + 16;
    }
  }
  return d_menu_proc(msg, d, c);
}

// ---------------------------------------------------------------------------

void shortcut_object::add(int scancode, bool ctrl, click_handler handler) {
  bindings_.push_back({scancode, ctrl, handler});
}

click_handler shortcut_object::find(int key) const {
  int scan = key >> 8, ascii = key & 0xff;
  // Ctrl with a letter gives its control character (Ctrl+A is 1). The Ctrl
  // key itself may be up again by the time the key is read, so the character
  // tells; a key without one (an F key) falls back to the held modifiers.
  bool control_char = scan >= KEY_A && scan <= KEY_Z && ascii == scan - KEY_A + 1;
  bool ctrl = control_char || (ascii == 0 && (key_shifts & KB_CTRL_FLAG));
  for (const binding &b : bindings_)
    if (b.scancode == scan && b.ctrl == ctrl) return b.handler;
  return nullptr;
}

int shortcut_object::handle(int msg, DIALOG *, int c) {
  if (msg != MSG_XCHAR) return D_O_K;
  click_handler h = find(c);
  if (!h) return D_O_K;
  return h() == 1 ? (D_USED_CHAR | D_CLOSE) : D_USED_CHAR;
}

// ---------------------------------------------------------------------------

dialog::dialog(int capacity) : capacity_(capacity > 0 ? capacity : 0) {
  objects_.reserve(capacity_);
  entries_.reserve(capacity_ + 1);  // + terminator; never reallocates while running
}

dialog::~dialog() {
  for (dialog_object *o : objects_)
    if (o->entry_ && o->entry_ >= entries_.data() && o->entry_ < entries_.data() + entries_.size())
      o->unbind();
}

bool dialog::add(dialog_object &o, int x, int y, int w, int h) {
  if (count() >= capacity_) return false;
  objects_.push_back(&o);
  DIALOG e = {};
  e.x = x;
  e.y = y;
  e.w = w;
  e.h = h;
  entries_.push_back(e);
  o.x_ = x;
  o.y_ = y;
  o.w_ = w;
  o.h_ = h;
  return true;
}

void dialog::center() {
  center_in(SCREEN_W, SCREEN_H);
}

void dialog::center_in(int screen_w, int screen_h) {
  if (objects_.empty()) return;
  int x1 = entries_[0].x, y1 = entries_[0].y;
  int x2 = x1 + entries_[0].w, y2 = y1 + entries_[0].h;
  for (const DIALOG &e : entries_) {
    x1 = std::min(x1, e.x);
    y1 = std::min(y1, e.y);
    x2 = std::max(x2, e.x + e.w);
    y2 = std::max(y2, e.y + e.h);
  }
  // Integer division truncates toward zero: an odd remainder is dropped.
  int dx = (screen_w - x1 - x2) / 2;
  int dy = (screen_h - y1 - y2) / 2;
  for (int i = 0; i < count(); ++i) {
    entries_[i].x += dx;
    entries_[i].y += dy;
    objects_[i]->x_ = entries_[i].x;
    objects_[i]->y_ = entries_[i].y;
  }
}

int dialog::run(int focus) {
  int n = count();
  // A component may already be bound in a dialog below this one; and procs
  // may resize their entry (the menu bar does), so the placement is kept.
  std::vector<DIALOG *> outer(n);
  std::vector<DIALOG> placed(entries_.begin(), entries_.end());
  for (int i = 0; i < n; ++i) {
    DIALOG &e = entries_[i];
    dialog_object *o = objects_[i];
    e.proc = object_proc;
    e.fg = default_object_colors.fore;
    e.bg = default_object_colors.back;
    e.key = 0;
    e.flags = 0;
    e.d1 = e.d2 = 0;
    e.dp = e.dp2 = nullptr;
    e.dp3 = o;
    outer[i] = o->entry_;
    o->bind(&e);
  }
  entries_.push_back(DIALOG{});
  if (focus >= n) focus = -1;

  DIALOG_PLAYER *player = init_dialog(entries_.data(), focus);
  while (update_dialog(player)) rest(1);  // rest: share the processor while idle
  int result = shutdown_dialog(player);

  entries_.pop_back();
  for (int i = 0; i < n; ++i) {
    objects_[i]->unbind();
    objects_[i]->entry_ = outer[i];
    entries_[i] = placed[i];
  }
  return result;
}

int dialog::execute(int focus) {
  return run(focus);
}

int dialog::popup(int focus) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (int i = 0; i < count(); ++i) {
    const DIALOG &e = entries_[i];
    if (i == 0 || e.x < x1) x1 = e.x;
    if (i == 0 || e.y < y1) y1 = e.y;
    if (i == 0 || e.x + e.w > x2) x2 = e.x + e.w;
    if (i == 0 || e.y + e.h > y2) y2 = e.y + e.h;
  }
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, SCREEN_W);
  y2 = std::min(y2, SCREEN_H);
  BITMAP *saved = (x2 > x1 && y2 > y1) ? create_bitmap(x2 - x1, y2 - y1) : nullptr;
  if (saved) {
    scare_mouse();
    blit(screen, saved, x1, y1, 0, 0, x2 - x1, y2 - y1);
    unscare_mouse();
  }
  int result = run(focus);
  if (saved) {
    scare_mouse();
    blit(saved, screen, 0, 0, x1, y1, x2 - x1, y2 - y1);
    unscare_mouse();
    destroy_bitmap(saved);
  }
  return result;
}

// ---------------------------------------------------------------------------

int alert_box(const char *line1, const char *line2, const char *line3, const char *button,
              int key) {
  return alert(line1, line2, line3, button, nullptr, key, 0);
}

int alert_box3(const char *line1, const char *line2, const char *line3, const char *button1,
               const char *button2, const char *button3, int key1, int key2, int key3) {
  return alert3(line1, line2, line3, button1, button2, button3, key1, key2, key3);
}

bool append_default_extension(char *path, const char *ext, int size) {
  if (!path) return false;
  const char *slash = std::strrchr(path, '/');
  const char *name = slash ? slash + 1 : path;
  if (*name == '\0') return false;
  size_t len = std::strlen(path);
  if (ext && *ext && !std::strchr(name, '.') &&
      len + 1 + std::strlen(ext) < static_cast<size_t>(size)) {
    path[len] = '.';
    std::strcpy(path + len + 1, ext);
  }
  return true;
}

int select_file(const char *prompt, char *path, const char *ext, int size) {
  if (!path || size < 2) return 0;
  if (path[0] == '\0') {
    // Start in the current directory: the selector lists the folder of path.
    if (getcwd(path, size - 1)) {
      size_t len = std::strlen(path);
      if (len == 0 || path[len - 1] != '/') std::strcat(path, "/");
    } else {
      path[0] = '\0';
    }
  }
  if (!file_select_ex(prompt, path, ext, size, 400, 300)) return 0;
  return append_default_extension(path, ext, size) ? 1 : 0;
}
