// The envelope and pitch dialogs without a screen: the point editor's key
// rules, its drawing into the shared surfaces with scripted keys, loading and
// storing of the controls, and Preview and Accept on memory surfaces.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "wave_test_support.h"

namespace {

s_curve_parameter &block(curve_kind kind, s_wave_parameter &p) {
  return kind == CURVE_PITCH ? p.pitch : p.envelope;
}

const char *name(curve_kind kind) {
  return kind == CURVE_PITCH ? "pitch" : "envelope";
}

// --- The key rules. ---------------------------------------------------------

struct StepCase {
  curve_kind kind;
  int index;
  s_curve_point self;  // the moved point; its neighbours stay the defaults
  int scancode;
  s_curve_point after;
  bool ends;
};

TEST(CurvePointEditor, ArrowKeysMoveWithinTheRangesAndOnlyMainEnterEnds) {
  const curve_kind E = CURVE_ENVELOPE, P = CURVE_PITCH;
  // Default neighbours: x 0, 14, 28, 43, 57, 71, 85, 100.
  const StepCase cases[] = {
      {E, 0, {0, 50}, KEY_LEFT, {0, 50}, false},       // A stops at 0
      {E, 0, {1, 50}, KEY_LEFT, {0, 50}, false},       //
      {P, 0, {0, 50}, KEY_LEFT, {0, 50}, false},       //
      {E, 7, {100, 50}, KEY_RIGHT, {100, 50}, false},  // H stops at 100
      {P, 7, {99, 50}, KEY_RIGHT, {100, 50}, false},   //
      {E, 2, {15, 50}, KEY_LEFT, {15, 50}, false},     // C cannot reach B at 14
      {E, 2, {16, 50}, KEY_LEFT, {15, 50}, false},     //
      {P, 2, {15, 50}, KEY_LEFT, {15, 50}, false},     //
      {E, 1, {27, 50}, KEY_RIGHT, {27, 50}, false},    // B cannot reach C at 28
      {P, 1, {26, 50}, KEY_RIGHT, {27, 50}, false},    //
      {E, 6, {99, 50}, KEY_RIGHT, {99, 50}, false},    // G cannot reach H at 100
      {E, 3, {43, 50}, KEY_UP, {43, 50}, false},       // envelope top is 50
      {E, 3, {43, 49}, KEY_UP, {43, 50}, false},       //
      {P, 3, {43, 50}, KEY_UP, {43, 51}, false},       // pitch goes on to 200
      {P, 3, {43, 199}, KEY_UP, {43, 200}, false},     //
      {P, 3, {43, 200}, KEY_UP, {43, 200}, false},     //
      {E, 4, {57, 0}, KEY_DOWN, {57, 0}, false},       // both stop at 0
      {E, 4, {57, 1}, KEY_DOWN, {57, 0}, false},       //
      {P, 4, {57, 0}, KEY_DOWN, {57, 0}, false},       //
      {E, 4, {57, 60}, KEY_UP, {57, 60}, false},       // a loaded value out of range
      {E, 4, {57, 60}, KEY_DOWN, {57, 59}, false},     // is only kept from growing
      {E, 4, {57, -10}, KEY_DOWN, {57, -10}, false},   //
      {E, 1, {14, 50}, KEY_ESC, {14, 50}, false},      // other keys change nothing
      {P, 1, {14, 50}, KEY_ENTER_PAD, {14, 50}, false},
      {E, 1, {14, 50}, KEY_A, {14, 50}, false},
      {P, 1, {14, 50}, KEY_SPACE, {14, 50}, false},
      {E, 1, {14, 50}, KEY_PGUP, {14, 50}, false},
      {E, 1, {14, 50}, KEY_ENTER, {14, 50}, true},
      {P, 7, {100, 200}, KEY_ENTER, {100, 200}, true},
  };
  for (const auto &c : cases) {
    s_wave_parameter p = default_record();
    s_curve_point *pts = block(c.kind, p).point;
    pts[c.index] = c.self;
    s_curve_point before[8];
    std::memcpy(before, pts, sizeof before);
    std::string label = std::string(name(c.kind)) + " point " + char('A' + c.index) + " at (" +
                        std::to_string(c.self.x) + "," + std::to_string(c.self.y) + ") key " +
                        std::to_string(c.scancode);
    EXPECT_EQ(step_curve_point(c.kind, pts, c.index, c.scancode), c.ends) << label;
    EXPECT_EQ(pts[c.index].x, c.after.x) << label;
    EXPECT_EQ(pts[c.index].y, c.after.y) << label;
    for (int i = 0; i < 8; ++i) {
      if (i == c.index) continue;
      EXPECT_EQ(pts[i].x, before[i].x) << label << ", point " << i;
      EXPECT_EQ(pts[i].y, before[i].y) << label << ", point " << i;
    }
  }
}

TEST(CurvePointEditor, HeldKeysStopAtEveryLimit) {
  // Many presses of one arrow from the default record end at the limit.
  struct {
    curve_kind kind;
    int index, scancode;
    s_curve_point end;
  } runs[] = {
      {CURVE_ENVELOPE, 2, KEY_LEFT, {15, 50}}, {CURVE_ENVELOPE, 2, KEY_RIGHT, {42, 50}},
      {CURVE_ENVELOPE, 2, KEY_DOWN, {28, 0}},  {CURVE_PITCH, 2, KEY_UP, {28, 200}},
      {CURVE_PITCH, 0, KEY_RIGHT, {13, 50}},   {CURVE_PITCH, 7, KEY_LEFT, {86, 50}},
  };
  for (const auto &r : runs) {
    s_wave_parameter p = default_record();
    s_curve_point *pts = block(r.kind, p).point;
    for (int i = 0; i < 300; ++i) step_curve_point(r.kind, pts, r.index, r.scancode);
    EXPECT_EQ(pts[r.index].x, r.end.x) << name(r.kind) << " " << r.index << " " << r.scancode;
    EXPECT_EQ(pts[r.index].y, r.end.y) << name(r.kind) << " " << r.index << " " << r.scancode;
  }
}

TEST(CurvePointEditor, BigStepsMoveTenAndStopWhereSingleStepsWould) {
  const curve_kind E = CURVE_ENVELOPE, P = CURVE_PITCH;
  struct {
    curve_kind kind;
    int index;
    s_curve_point self;
    int scancode;
    bool shift;
    s_curve_point after;
  } cases[] = {
      {E, 2, {28, 50}, KEY_LEFT, true, {18, 50}},     // Shift with the arrows: ten
      {E, 2, {20, 50}, KEY_LEFT, true, {15, 50}},     // stops beside B at 14
      {E, 1, {14, 50}, KEY_RIGHT, true, {24, 50}},    //
      {P, 1, {20, 50}, KEY_RIGHT, true, {27, 50}},    // stops beside C at 28
      {E, 0, {5, 50}, KEY_LEFT, true, {0, 50}},       // A stops at 0
      {P, 7, {95, 50}, KEY_RIGHT, true, {100, 50}},   // H stops at 100
      {E, 3, {43, 30}, KEY_UP, true, {43, 40}},       //
      {E, 3, {43, 45}, KEY_UP, true, {43, 50}},       // envelope top
      {P, 3, {43, 50}, KEY_UP, true, {43, 60}},       //
      {P, 3, {43, 5}, KEY_DOWN, true, {43, 0}},       //
      {E, 3, {43, 35}, KEY_PGUP, false, {43, 45}},    // Page Up and Down: ten
      {E, 3, {43, 45}, KEY_PGUP, false, {43, 50}},    //
      {P, 3, {43, 195}, KEY_PGUP, false, {43, 200}},  // pitch top
      {P, 3, {43, 195}, KEY_PGUP, true, {43, 200}},   // Shift changes nothing there
      {E, 3, {43, 30}, KEY_PGDN, false, {43, 20}},    //
      {E, 3, {43, 5}, KEY_PGDN, false, {43, 0}},      //
      {E, 3, {43, 60}, KEY_PGUP, false, {43, 60}},    // a loaded value out of range
      {E, 3, {43, 60}, KEY_PGDN, false, {43, 50}},    // is only kept from growing
      {E, 3, {43, 30}, KEY_ESC, true, {43, 30}},      // other keys still change nothing
      {E, 3, {43, 30}, KEY_HOME, false, {43, 30}},
  };
  for (const auto &c : cases) {
    s_wave_parameter p = default_record();
    s_curve_point *pts = block(c.kind, p).point;
    pts[c.index] = c.self;
    std::string label = std::string(name(c.kind)) + " point " + char('A' + c.index) + " at (" +
                        std::to_string(c.self.x) + "," + std::to_string(c.self.y) + ") key " +
                        std::to_string(c.scancode) + (c.shift ? " with shift" : "");
    EXPECT_FALSE(step_curve_point(c.kind, pts, c.index, c.scancode, c.shift)) << label;
    EXPECT_EQ(pts[c.index].x, c.after.x) << label;
    EXPECT_EQ(pts[c.index].y, c.after.y) << label;
  }
  s_wave_parameter p = default_record();
  EXPECT_TRUE(step_curve_point(E, p.envelope.point, 1, KEY_ENTER, true)) << "Shift+Enter ends";
}

TEST(CurvePointEditor, APressPicksTheNearestColumnAndADragFollowsWithinTheLimits) {
  s_wave_parameter p = default_record();  // x 0, 14, 28, 43, 57, 71, 85, 100
  const s_curve_point *pts = p.envelope.point;
  struct {
    int col, index;
  } picks[] = {{-5, 0}, {0, 0},  {14, 0}, {15, 1},  {28, 1},  {42, 1},  {43, 2},    // columns 2x;
               {71, 2}, {72, 3}, {99, 3}, {170, 6}, {185, 6}, {186, 7}, {250, 7}};  // ties: first
  for (const auto &k : picks) EXPECT_EQ(nearest_curve_point(pts, k.col), k.index) << k.col;

  const curve_kind E = CURVE_ENVELOPE, P = CURVE_PITCH;
  struct {
    curve_kind kind;
    int index, col, row;
    s_curve_point after;
  } drags[] = {
      {E, 2, 70, 20, {35, 30}},    // column 2x, upper image at row 50 - y
      {E, 2, 71, 20, {36, 30}},    // odd columns round up
      {E, 2, 70, 79, {35, 30}},    // lower image at row 49 + y: the same level
      {E, 2, 70, 49, {35, 1}},     //
      {E, 2, 70, 50, {35, 1}},     //
      {E, 2, 70, -30, {35, 50}},   // above the picture: the top
      {E, 2, 70, 130, {35, 50}},   // below it: the top of the lower image
      {E, 2, 10, 0, {15, 50}},     // not onto B at 14
      {E, 2, 200, 0, {42, 50}},    // not onto D at 43
      {E, 0, -40, 0, {0, 50}},     // A stops at 0
      {E, 7, 230, 0, {100, 50}},   // H stops at 100
      {P, 3, 100, 0, {50, 200}},   // pitch: row (200 - y) / 2
      {P, 3, 100, 75, {50, 50}},   //
      {P, 3, 100, 99, {50, 2}},    //
      {P, 3, 100, 100, {50, 0}},   //
      {P, 3, 100, 400, {50, 0}},   //
      {P, 3, 100, -9, {50, 200}},  //
  };
  for (const auto &d : drags) {
    s_wave_parameter q = default_record();
    s_curve_point *qp = block(d.kind, q).point;
    s_curve_point before[8];
    std::memcpy(before, qp, sizeof before);
    std::string label = std::string(name(d.kind)) + " point " + char('A' + d.index) + " to " +
                        std::to_string(d.col) + "," + std::to_string(d.row);
    drag_curve_point(d.kind, qp, d.index, d.col, d.row);
    EXPECT_EQ(qp[d.index].x, d.after.x) << label;
    EXPECT_EQ(qp[d.index].y, d.after.y) << label;
    for (int i = 0; i < 8; ++i) {
      if (i == d.index) continue;
      EXPECT_EQ(qp[i].x, before[i].x) << label << ", point " << i;
    }
  }
  // Neighbours of a loaded record may leave no room: x stays, y still follows.
  s_wave_parameter q = default_record();
  q.envelope.point[2].x = 14;
  q.envelope.point[3].x = 15;
  drag_curve_point(E, q.envelope.point, 2, 80, 40);
  EXPECT_EQ(q.envelope.point[2].x, 14);
  EXPECT_EQ(q.envelope.point[2].y, 10);
}

// --- Drawing, on the program's memory surfaces. -------------------------------

class CurveDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(start_headless_allegro());
    ASSERT_TRUE(make_preview_surfaces());
  }
  void SetUp() override {
    for (BITMAP *s : {bbmp_waveform, bbmp_envelope, bbmp_pitch}) clear_to_color(s, 0);
    script.clear();
    frames.clear();
    reads = 0;
  }
  void TearDown() override {
    for (BITMAP *b : frames) destroy_bitmap(b);
  }

  static BITMAP *surface(curve_kind kind) {
    return kind == CURVE_PITCH ? bbmp_pitch : bbmp_envelope;
  }
  static BITMAP *copy_of(BITMAP *s) {
    BITMAP *b = create_bitmap(s->w, s->h);
    blit(s, b, 0, 0, 0, 0, s->w, s->h);
    return b;
  }
  static bool same(BITMAP *a, BITMAP *b) {
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x)
        if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
  }
  static int count(BITMAP *s, int x0, int y0, int w, int h, int color) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += getpixel(s, x, y) == color;
    return n;
  }
  // The coordinates line as the editor must print it, on black.
  static BITMAP *expected_text(const char *text) {
    BITMAP *b = create_bitmap(200, 8);
    clear_to_color(b, 0);
    textout_ex(b, font, text, 0, 0, makecol(225, 225, 225), -1);
    return b;
  }
  // True when the editor's text rows show exactly this text in light grey.
  static bool shows_text(BITMAP *frame, const char *text) {
    BITMAP *want = expected_text(text);
    const int grey = makecol(225, 225, 225);
    bool ok = true;
    for (int y = 0; y < 8 && ok; ++y)
      for (int x = 0; x < 200 && ok; ++x)
        ok = (getpixel(want, x, y) == grey) == (getpixel(frame, x, 92 + y) == grey);
    destroy_bitmap(want);
    return ok;
  }

  // The scripted key source: keeps each frame shown before a key is read.
  static std::vector<int> script;
  static std::vector<BITMAP *> frames;
  static size_t reads;
  static curve_kind kind_shown;
  static int next_key() {
    frames.push_back(copy_of(surface(kind_shown)));
    if (reads >= script.size()) {
      ADD_FAILURE() << "the editor read a key after the script ended";
      return KEY_ENTER << 8;
    }
    return script[reads++] << 8 | 13;  // scan code high, an ASCII code low
  }
  void run_editor(curve_kind kind, int index, s_wave_parameter *p, std::vector<int> keys) {
    script = keys;
    kind_shown = kind;
    move_curve_point(kind, index, p, next_key);
  }
};
std::vector<int> CurveDialogTest::script;
std::vector<BITMAP *> CurveDialogTest::frames;
size_t CurveDialogTest::reads;
curve_kind CurveDialogTest::kind_shown;

TEST_F(CurveDialogTest, EditorDrawsDiamondAndCoordinatesAndEndsOnMainEnterOnly) {
  const int white = makecol(255, 255, 255);
  s_wave_parameter p = default_record();
  std::vector<int> keys(10, KEY_DOWN);  // B to (14, 40)
  for (int k : {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ESC, KEY_ENTER_PAD, KEY_A, KEY_ENTER})
    keys.push_back(k);
  run_editor(CURVE_ENVELOPE, 1, &p, keys);

  EXPECT_EQ(reads, keys.size()) << "Enter must end the editor at once";
  EXPECT_EQ(p.envelope.point[1].x, 17);
  EXPECT_EQ(p.envelope.point[1].y, 40);
  ASSERT_EQ(frames.size(), keys.size());

  // First frame: B of the default record, its diamond on row 0 (half clipped).
  EXPECT_TRUE(shows_text(frames[0], "xy(14,50)"));
  for (int y : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(getpixel(frames[0], 28, y), white) << y;
  // After ten Down: the diamond centred on (28, 10), corners included.
  BITMAP *f = frames[10];
  EXPECT_TRUE(shows_text(f, "xy(14,40)"));
  for (int d : {-5, 0, 5}) {
    EXPECT_EQ(getpixel(f, 28 + d, 10), white) << d;
    EXPECT_EQ(getpixel(f, 28, 10 + d), white) << d;
  }
  EXPECT_GE(count(f, 23, 5, 11, 11, white), 61);  // a filled diamond
  // Three Right: at (34, 10), printed as 17.
  EXPECT_TRUE(shows_text(frames[13], "xy(17,40)"));
  EXPECT_GE(count(frames[13], 29, 5, 11, 11, white), 61);
  // Esc, keypad Enter and a letter leave the picture as it was.
  for (int i : {14, 15, 16}) EXPECT_TRUE(same(frames[13], frames[i])) << i;

  // After Enter: only the curve of the record on black, no diamond, no text.
  BITMAP *after = copy_of(bbmp_envelope);
  frames.push_back(after);
  clear_to_color(bbmp_envelope, makecol(0, 0, 0));
  draw_envelope(p);
  EXPECT_TRUE(same(after, bbmp_envelope));
  EXPECT_EQ(count(after, 0, 92, 200, 8, makecol(225, 225, 225)), 0);
}

std::vector<int> raw_keys;
size_t raw_reads;
int next_raw_key() {
  return raw_reads < raw_keys.size() ? raw_keys[raw_reads++] : KEY_ENTER << 8;
}

TEST_F(CurveDialogTest, EditorTakesShiftMarkedArrowsAsTenUnits) {
  s_wave_parameter p = default_record();
  raw_keys = {KEY_LEFT << 8 | SHIFT_MARK,
              KEY_DOWN << 8 | SHIFT_MARK,
              KEY_DOWN << 8,
              KEY_PGDN << 8,
              KEY_PGUP << 8,
              KEY_RIGHT << 8,
              KEY_ENTER << 8 | 13};
  raw_reads = 0;
  move_curve_point(CURVE_ENVELOPE, 2, &p, next_raw_key);  // C from (28, 50)
  EXPECT_EQ(raw_reads, raw_keys.size());
  EXPECT_EQ(p.envelope.point[2].x, 19);
  EXPECT_EQ(p.envelope.point[2].y, 39);
}

TEST_F(CurveDialogTest, PitchDiamondSitsOnHalfRowsAndALevelZeroPointShowsOnlyItsTop) {
  const int white = makecol(255, 255, 255), black = makecol(0, 0, 0);
  s_wave_parameter p = default_record();
  p.pitch.point[4].y = 1;  // E at (57, 1): column 114, row (200 - 1) / 2 = 99
  run_editor(CURVE_PITCH, 4, &p, {KEY_DOWN, KEY_UP, KEY_UP, KEY_UP, KEY_ENTER});
  EXPECT_EQ(p.pitch.point[4].y, 3);
  ASSERT_EQ(frames.size(), 5u);

  // The diamond's top corner is five rows above its centre row.
  struct {
    int frame, y, top_row;
    const char *text;
  } shown[] = {{0, 1, 94, "xy(57,1)"},
               {1, 0, 95, "xy(57,0)"},
               {3, 2, 94, "xy(57,2)"},
               {4, 3, 93, "xy(57,3)"}};
  for (const auto &s : shown) {
    SCOPED_TRACE(s.y);
    EXPECT_TRUE(shows_text(frames[s.frame], s.text));
    EXPECT_EQ(getpixel(frames[s.frame], 114, s.top_row), white);
    EXPECT_EQ(getpixel(frames[s.frame], 114, s.top_row - 1), black);
  }
  // Level 0 lies on row 100, below the picture: the upper half shows, down
  // to nine pixels wide on the bottom row.
  for (int d = -4; d <= 4; ++d) EXPECT_EQ(getpixel(frames[1], 114 + d, 99), white) << d;
}

// --- Loading and storing. ---------------------------------------------------

struct Controls {
  curve_kind kind;
  s_curve_point *points;
  edittext_object *freq, *prop;
  hidden_list_object *vartype, *varvartype, *pointformtype;
  void (*get)(s_wave_parameter);
  void (*set)(s_wave_parameter *);
};

const Controls CONTROLS[] = {
    {CURVE_ENVELOPE, winenvvar, &getx_winenv_varfreq, &getx_winenv_varprop, &ghls_winenv_vartype,
     &ghls_winenv_varvartype, &ghls_winenv_pointformtype, get_envelope_property,
     set_envelope_property},
    {CURVE_PITCH, winpitvar, &getx_winpit_freq, &getx_winpit_prop, &ghls_winpit_vartype,
     &ghls_winpit_varvartype, &ghls_winpit_pointformtype, get_pitch_property, set_pitch_property},
};

// The record's bytes outside one curve block.
std::string outside_block(curve_kind kind, const s_wave_parameter &p) {
  const char *b = reinterpret_cast<const char *>(&p);
  size_t from = kind == CURVE_PITCH ? offsetof(s_wave_parameter, pitch)
                                    : offsetof(s_wave_parameter, envelope);
  size_t to = from + sizeof(s_curve_parameter);
  return std::string(b, from) + std::string(b + to, sizeof p - to);
}

TEST(CurveDialogProperties, BlockRoundTripsThroughTheControlsAndNothingElseIsTouched) {
  for (const Controls &c : CONTROLS) {
    SCOPED_TRACE(name(c.kind));
    s_wave_parameter source = default_record();
    s_curve_parameter &b = block(c.kind, source);
    const s_curve_point pts[8] = {{0, 3},   {9, 0},   {10, 50},  {40, 200},
                                  {41, -7}, {70, 60}, {99, 120}, {100, 1}};
    std::memcpy(b.point, pts, sizeof pts);
    b.varfreq = 37;
    b.varprop = -99;
    b.vartype = 3;
    b.varvartype = 5;
    b.pointformtype = 0xFF;  // out of the list, taken as -1
    b.filler = 0x77;
    c.get(source);
    EXPECT_EQ(0, std::memcmp(c.points, pts, sizeof pts));
    EXPECT_STREQ(c.freq->get_text(), "37");
    EXPECT_STREQ(c.prop->get_text(), "-99");
    EXPECT_EQ(c.vartype->selected(), 3);
    EXPECT_EQ(c.varvartype->selected(), 5);
    EXPECT_EQ(c.pointformtype->selected(), -1);

    // A target whose every other byte differs from the source's.
    s_wave_parameter target;
    std::memset(&target, 0x5A, sizeof target);
    const std::string before = outside_block(c.kind, target);
    c.set(&target);
    EXPECT_EQ(outside_block(c.kind, target), before);
    const s_curve_parameter &t = block(c.kind, target);
    EXPECT_EQ(0, std::memcmp(t.point, pts, sizeof pts));
    EXPECT_EQ(t.varfreq, 37);
    EXPECT_EQ(t.varprop, -99);
    EXPECT_EQ(t.vartype, 3);
    EXPECT_EQ(t.varvartype, 5);
    EXPECT_EQ(t.pointformtype, 0xFF);
    EXPECT_EQ(t.filler, 0x5A);  // not a control: left as it was
  }
}

TEST(CurveDialogProperties, TypedVariationIsCappedAt100WithNoLowerLimit) {
  struct {
    const char *typed;
    int stored;
  } cases[] = {{"150", 100}, {"101", 100}, {"100", 100},      {"999", 100},
               {"-5", -5},   {"-99", -99}, {"abc", 0},        {"", 0},
               {" 42x", 42}, {"+7", 7},    {"-30000", -30000}};  // a loaded record's text, longer
                                                                 // than typing allows
  for (const Controls &c : CONTROLS) {
    for (const auto &t : cases) {
      SCOPED_TRACE(std::string(name(c.kind)) + " typed \"" + t.typed + "\"");
      c.get(default_record());
      c.freq->set_text(t.typed);
      c.prop->set_text(t.typed);
      s_wave_parameter p = default_record();
      c.set(&p);
      EXPECT_EQ(block(c.kind, p).varfreq, t.stored);
      EXPECT_EQ(block(c.kind, p).varprop, t.stored);
    }
  }
}

// --- Preview, Accept and Cancel on memory surfaces (no sound installed). -----

TEST_F(CurveDialogTest, PreviewDrawsTheRenderedBarsAndShowsTheStoredValuesButLeavesWparam) {
  struct {
    const Controls &c;
    int (*preview)();
    int bar_color;  // a shade the default curve's bars show
    int bar_x, bar_y;
  } runs[] = {{CONTROLS[0], gc_envelope_preview_click, makecol(0, 0, 200), 100, 50},
              {CONTROLS[1], gc_pitch_preview_click, makecol(150, 50, 50), 100, 99}};
  for (const auto &r : runs) {
    SCOPED_TRACE(name(r.c.kind));
    wparam = default_record();
    const s_wave_parameter before = wparam;
    r.c.get(wparam);
    r.c.freq->set_text("150");
    r.c.prop->set_text("xy");
    r.c.pointformtype->select(1);  // "Platform": held levels
    r.c.points[3].y = 30;          // D lower: the curve holds 50 from C, then 30
    clear_to_color(surface(r.c.kind), makecol(0, 0, 0));
    EXPECT_EQ(r.preview(), 0);
    EXPECT_STREQ(r.c.freq->get_text(), "100");
    EXPECT_STREQ(r.c.prop->get_text(), "0");
    EXPECT_EQ(r.c.points[3].y, 30);
    EXPECT_EQ(r.c.pointformtype->selected(), 1);
    EXPECT_EQ(getpixel(surface(r.c.kind), r.bar_x, r.bar_y), r.bar_color);
    EXPECT_EQ(0, std::memcmp(&wparam, &before, sizeof wparam));
  }
  // The held levels of "Platform": the envelope's upper line is flat at row
  // 0 from C to D (columns 56..86) and at row 20 after D.
  const int white = makecol(255, 255, 255);
  EXPECT_EQ(count(bbmp_envelope, 58, 0, 26, 1, white), 26);
  EXPECT_EQ(count(bbmp_envelope, 90, 20, 20, 1, white), 20);
}

TEST_F(CurveDialogTest, AcceptStoresValidatesAndRedrawsTheMainGraphsCancelStoresNothing) {
  for (const Controls &c : CONTROLS) {
    SCOPED_TRACE(name(c.kind));
    wparam = default_record();
    c.get(wparam);
    c.points[7].y = 10;      // H low
    c.freq->set_text("-5");  // validation raises it to 0
    c.prop->set_text("150");
    c.vartype->select(2);
    int cancel = c.kind == CURVE_PITCH ? gc_pitch_cancel_click() : gc_envelope_cancel_click();
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(block(c.kind, wparam).point[7].y, 50);

    clear_to_color(surface(c.kind), makecol(0, 0, 0));
    int accept = c.kind == CURVE_PITCH ? gc_pitch_accept_click() : gc_envelope_accept_click();
    EXPECT_EQ(accept, 0);
    const s_curve_parameter &b = block(c.kind, wparam);
    EXPECT_EQ(b.point[7].y, 10);
    EXPECT_EQ(b.varfreq, 0);
    EXPECT_EQ(b.varprop, 100);
    EXPECT_EQ(b.vartype, 2);
    // The main graphs are drawn again from wparam: H's mark at its new level.
    const int white = makecol(255, 255, 255);
    int row = c.kind == CURVE_PITCH ? (200 - 10) / 2 : 50 - 10;
    EXPECT_EQ(getpixel(surface(c.kind), 198, row), white);  // left edge of the mark
  }
}

}  // namespace
