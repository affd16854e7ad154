// A small object-oriented dialog toolkit over Allegro 4's GUI routines.
// Components are long-lived objects that keep their state (text, selection,
// position) between runs of the dialogs that place them; a dialog places
// components at a position and size, in drawing and focus order, and runs
// them full-screen or as a pop-up that saves and restores the screen under it.
// Knows nothing about sounds.
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

// The eight colour roles of every component (pixel values from makecol).
struct object_colors {
  int fore, mid, back, light_shad, dark_shad, select, deselect, disable;
};
extern object_colors default_object_colors;
void set_default_object_colors(int fore, int mid, int back, int light_shad, int dark_shad,
                               int select, int deselect, int disable);

typedef int (*click_handler)();               // 0: the dialog runs on, 1: it closes
typedef void (*menu_handler)();               // menu entries never close their dialog
typedef bool (*menu_enabled)();               // whether a menu entry can be chosen now
typedef void (*press_handler)(int x, int y);  // a mouse press at x, y inside a view

class dialog;

// Base of every component. While a dialog runs, the component is bound to
// its DIALOG entry; between runs it only holds its own state.
class dialog_object {
 public:
  dialog_object() = default;
  virtual ~dialog_object() = default;
  dialog_object(const dialog_object &) = delete;
  dialog_object &operator=(const dialog_object &) = delete;

  // Repaint at the running dialog's next pass (nothing when not running).
  void redraw();
  // Deliver an Allegro GUI message now, e.g. MSG_DRAW to paint at once.
  int send_message(int msg, int c = 0);

  int x() const { return x_; }
  int y() const { return y_; }
  int w() const { return w_; }
  int h() const { return h_; }

  // Internal: Allegro's message entry for this component.
  virtual int handle(int msg, DIALOG *d, int c) = 0;
  virtual void bind(DIALOG *d);  // a dialog starts running with this entry
  virtual void unbind();         // the dialog ended
  DIALOG *entry() const { return entry_; }

 protected:
  friend class dialog;
  DIALOG *entry_ = nullptr;
  int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

// Raised frame with an optional title bar.
class window_object : public dialog_object {
 public:
  explicit window_object(const char *title = nullptr);
  int handle(int msg, DIALOG *d, int c) override;

 private:
  std::string title_;
  bool has_title_;
};

// Plain label, drawn from its x.
class text_object : public dialog_object {
 public:
  explicit text_object(const char *text);
  int handle(int msg, DIALOG *d, int c) override;

 protected:
  std::string text_;
};

// Label centred on its x.
class centerd_text_object : public text_object {
 public:
  explicit centerd_text_object(const char *text);
  int handle(int msg, DIALOG *d, int c) override;
};

class panel_groove_object : public dialog_object {
 public:
  int handle(int msg, DIALOG *d, int c) override;
};

class panel_sunken_object : public dialog_object {
 public:
  int handle(int msg, DIALOG *d, int c) override;
};

// Fills its area with the background colour.
class clear_screen_object : public dialog_object {
 public:
  int handle(int msg, DIALOG *d, int c) override;
};

// Push button. Its handler runs on a click, and on Enter or Space while it
// has the focus; a closing button ends the dialog after its handler ran.
class winbutton_object : public dialog_object {
 public:
  explicit winbutton_object(const char *caption, int key = 0, bool closes = false);
  void set_handler(click_handler h) { handler_ = h; }
  void set_closes(bool closes) { closes_ = closes; }
  bool closes() const { return closes_; }
  int handle(int msg, DIALOG *d, int c) override;
  void bind(DIALOG *d) override;
  // Runs the handler as a click would; returns D_O_K or D_CLOSE.
  int activate();

 private:
  std::string caption_;
  int key_;
  bool closes_;
  click_handler handler_ = nullptr;
};

// Drop-down list: shows the selected row; a click opens a list of `rows`
// rows below it, which scrolls when the list is longer.
class hidden_list_object : public dialog_object {
 public:
  hidden_list_object(char *(*getter)(int, int *), int rows);
  int selected() const { return selected_; }
  void select(int index);          // any int is kept; out-of-range shows no row
  int count() const;               // rows of the list, from its getter
  const char *shown_text() const;  // the selected row, "" when out of range
  int handle(int msg, DIALOG *d, int c) override;

 private:
  void open_list();
  char *(*getter_)(int, int *);
  int rows_;
  int selected_ = 0;
};

// Single-line text field holding at most max_chars characters.
class edittext_object : public dialog_object {
 public:
  edittext_object(const char *text, int max_chars);
  void set_text(const char *text);  // replaces the text whatever its length
  const char *get_text() const { return buffer_.data(); }
  int max_chars() const { return max_chars_; }
  int handle(int msg, DIALOG *d, int c) override;
  void bind(DIALOG *d) override;

 private:
  int max_chars_;
  std::vector<char> buffer_;  // text + terminator, room for any set_text
};

class checkbox_object : public dialog_object {
 public:
  explicit checkbox_object(const char *caption);
  bool checked() const { return checked_; }
  void set_checked(bool on);
  int handle(int msg, DIALOG *d, int c) override;
  void bind(DIALOG *d) override;
  void unbind() override;

 private:
  std::string caption_;
  bool checked_ = false;
};

// Horizontal slider, 0..max.
class slider_object : public dialog_object {
 public:
  slider_object(int position, int max);
  int position() const { return position_; }
  void set_position(int p);
  int max() const { return max_; }
  int handle(int msg, DIALOG *d, int c) override;
  void bind(DIALOG *d) override;
  void unbind() override;

 private:
  int position_;
  int max_;
};

// Shows a surface 1:1 from its top-left corner. With a press handler, a
// press of the left mouse button on it calls the handler with the pointer's
// place in the view; the handler may follow the mouse until the release.
class bitmap_object : public dialog_object {
 public:
  explicit bitmap_object(BITMAP *surface = nullptr) : surface_(surface) {}
  void set_bitmap(BITMAP *surface) { surface_ = surface; }
  BITMAP *bitmap() const { return surface_; }
  void set_press_handler(press_handler h) { press_ = h; }
  int handle(int msg, DIALOG *d, int c) override;

 private:
  BITMAP *surface_;
  press_handler press_ = nullptr;
};

// A menu: entries with handlers, or submenus. Text after a tab in a caption
// is shown right-aligned (a shortcut); an empty caption is a separator line.
class menu {
 public:
  menu() = default;
  menu(const menu &) = delete;
  menu &operator=(const menu &) = delete;
  // `enabled`, when given, is asked each time the menu is about to open; the
  // entry is greyed and cannot be chosen while it answers false.
  void add_item(const char *caption, menu_handler handler, menu_enabled enabled = nullptr);
  void add_submenu(const char *caption, menu &child);
  MENU *items();          // Allegro's zero-terminated MENU array
  void update_enabled();  // asks every entry's `enabled`, in submenus too
 private:
  struct entry {
    std::string caption;
    menu_handler handler;
    menu *child;
    menu_enabled enabled;
  };
  std::vector<entry> entries_;
  std::vector<MENU> allegro_;
};

// Menu bar over a menu tree.
class menu_object : public dialog_object {
 public:
  explicit menu_object(menu &m) : menu_(m) {}
  int handle(int msg, DIALOG *d, int c) override;
  void bind(DIALOG *d) override;

 private:
  menu &menu_;
};

// An invisible component that runs a handler for a key pressed while its
// dialog runs and no other component took the key (Esc included, before it
// closes the dialog). A handler's result is a click handler's: 1 closes.
class shortcut_object : public dialog_object {
 public:
  // scancode: KEY_...; ctrl: the key is taken only with Ctrl held.
  void add(int scancode, bool ctrl, click_handler handler);
  int handle(int msg, DIALOG *d, int c) override;
  // The handler for a key as the dialog passes it ((scancode << 8) | ascii),
  // null when none is bound to it.
  click_handler find(int key) const;

 private:
  struct binding {
    int scancode;
    bool ctrl;
    click_handler handler;
  };
  std::vector<binding> bindings_;
};

// A dialog with room for `capacity` components.
class dialog {
 public:
  explicit dialog(int capacity);
  ~dialog();
  dialog(const dialog &) = delete;
  dialog &operator=(const dialog &) = delete;

  // Adds in drawing and focus order; false when the dialog is full.
  bool add(dialog_object &o, int x, int y, int w, int h);
  // Moves every component by one offset so that their bounding box is centred
  // on the screen (SCREEN_W x SCREEN_H), each offset halved toward zero.
  void center();
  void center_in(int screen_w, int screen_h);
  // Runs as the whole screen; returns the index of the closing component or -1 (Esc).
  int execute(int focus = -1);
  // Runs as a pop-up: saves the screen under the bounding box and restores it.
  int popup(int focus = -1);

  int count() const { return static_cast<int>(objects_.size()); }
  dialog_object *at(int i) const { return objects_[i]; }

 private:
  int run(int focus);
  int capacity_;
  std::vector<dialog_object *> objects_;
  std::vector<DIALOG> entries_;
};

// Alert box with three lines and one button (key: its shortcut letter).
int alert_box(const char *line1, const char *line2, const char *line3, const char *button, int key);

// Alert box with three lines and three buttons; 1, 2 or 3 for the button
// chosen (Esc chooses the third).
int alert_box3(const char *line1, const char *line2, const char *line3, const char *button1,
               const char *button2, const char *button3, int key1, int key2, int key3);

// File selector: prompt, path buffer of `size` bytes, extension without dot.
// Starts in the current directory when the buffer is empty; appends "." and
// the extension to a confirmed name without one. Non-zero when a name was
// confirmed (full path in the buffer); 0 on cancel or an empty name.
int select_file(const char *prompt, char *path, const char *ext, int size);

// The naming rule of select_file on its own: appends "." and ext when the file
// name part of path has no dot and the result fits in size bytes. True when
// path now names a file (a non-empty name after the last '/').
bool append_default_extension(char *path, const char *ext, int size);
