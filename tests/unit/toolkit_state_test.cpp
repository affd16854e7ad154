// The toolkit's parts that need no screen: placement and centring, and the
// state that components keep between runs of their dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app.h"
#include "toolkit.h"

namespace {

// Row source for the hidden list. A negative index asks for the row count, which goes through
// count, and returns null. Any other index returns the row text unchecked, so only 0 to 2 are
// valid. The rows are static, so the returned pointers stay valid after the call.
char *three_rows(int index, int *count) {
  static char rows[3][8] = {"one", "two", "three"};
  if (index < 0) {
    *count = 3;
    return nullptr;
  }
  return rows[index];
}

// Each case's offset is half of the doubled offset (free space minus twice the box's start),
// truncated toward zero. In the first row, the free width is 640 - 420 = 220, so 220 - 2 × 100 =
// 20 halves to 10. The free height is 480 - 420 = 60, so 60 - 2 × 30 = 0.
TEST(DialogCentring, MovesEveryComponentByOneOffsetHalvedTowardZero) {
  struct centring_case {
    int x, y, w, h;  // the first component; a second one sits 10 px inside it
    int screen_w, screen_h;
    int want_dx, want_dy;
  } cases[] = {
      {100, 30, 420, 420, 640, 480, 10, 0},   // box 100..520 x 30..450
      {120, 80, 370, 280, 640, 480, 15, 20},  // box 120..490 x 80..360
      {190, 120, 270, 160, 640, 480, -5, 40},
      {10, 20, 620, 380, 640, 480, 0, 30},
      {0, 0, 5, 6, 10, 10, 2, 2},    // odd free width: +2.5 -> 2
      {3, 0, 5, 4, 10, 9, -0, 2},    // doubled offset -1 -> 0 (toward zero), 5 -> 2
      {4, 4, 3, 3, 10, 10, -0, -0},  // -1 -> 0 both ways
      {9, 7, 3, 3, 10, 10, -5, -3},  // -11 -> -5, -7 -> -3
  };
  for (const centring_case &c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) + "x" +
                 std::to_string(c.h));
    panel_groove_object frame;
    text_object label("label");
    dialog d(2);
    ASSERT_TRUE(d.add(frame, c.x, c.y, c.w, c.h));
    // The label is 1 × 1 at one pixel inside the frame, so the bounding box is the frame's own,
    // and both components must move by the same offset.
    ASSERT_TRUE(d.add(label, c.x + 1, c.y + 1, 1, 1));
    d.center_in(c.screen_w, c.screen_h);
    EXPECT_EQ(frame.x(), c.x + c.want_dx);
    EXPECT_EQ(frame.y(), c.y + c.want_dy);
    EXPECT_EQ(label.x(), c.x + 1 + c.want_dx);
    EXPECT_EQ(label.y(), c.y + 1 + c.want_dy);
    // Centring moves components only; their sizes stay as given.
    EXPECT_EQ(frame.w(), c.w);
    EXPECT_EQ(frame.h(), c.h);
  }
}

// The box runs from 0 to 100 on both axes. On 200 × 300 that gives (200 - 100) / 2 = 50 and (300 -
// 100) / 2 = 100, and the right component moves from 90 to 140.
TEST(DialogCentring, BoundingBoxSpansAllComponentsNotOnlyTheFirst) {
  text_object left("l"), right("r");
  dialog d(2);
  d.add(left, 0, 0, 10, 10);
  d.add(right, 90, 90, 10, 10);  // box 0..100 x 0..100
  d.center_in(200, 300);
  EXPECT_EQ(left.x(), 50);
  EXPECT_EQ(left.y(), 100);
  EXPECT_EQ(right.x(), 140);
}

// A dialog built with 2 takes two components. The third add is refused and not stored, and at()
// returns the added objects in the order they were added.
TEST(DialogAdding, KeepsOrderAndRefusesBeyondCapacity) {
  text_object a("a"), b("b"), c("c");
  dialog d(2);
  EXPECT_TRUE(d.add(a, 1, 2, 3, 4));
  EXPECT_TRUE(d.add(b, 5, 6, 7, 8));
  EXPECT_FALSE(d.add(c, 0, 0, 1, 1));
  ASSERT_EQ(d.count(), 2);
  EXPECT_EQ(d.at(0), &a);
  EXPECT_EQ(d.at(1), &b);
}

// The limit of 3 given to the field is kept by max_chars, yet set_text stores longer texts whole.
// A null text reads back as empty.
TEST(EditText, KeepsAnyTextItIsGiven) {
  edittext_object field("0", 3);
  EXPECT_STREQ(field.get_text(), "0");
  const char *texts[] = {"", "-99", "999", "a much longer text than the limit of three", "7"};
  for (const char *t : texts) {
    field.set_text(t);
    EXPECT_STREQ(field.get_text(), t);
  }
  EXPECT_EQ(field.max_chars(), 3);
  field.set_text(nullptr);
  EXPECT_STREQ(field.get_text(), "");
}

// The count of 3 comes from the negative-index call to three_rows. A selection outside 0 to 2 is
// kept as given but shows an empty string.
TEST(HiddenList, SelectionIsAnyIntAndShowsOnlyRowsInRange) {
  hidden_list_object list(three_rows, 2);
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.selected(), 0);
  EXPECT_STREQ(list.shown_text(), "one");
  struct {
    int index;
    const char *shown;
  } cases[] = {{2, "three"}, {1, "two"}, {3, ""}, {-1, ""}, {1000, ""}, {0, "one"}};
  for (const auto &c : cases) {
    list.select(c.index);
    EXPECT_EQ(list.selected(), c.index);
    EXPECT_STREQ(list.shown_text(), c.shown) << c.index;
  }
}

TEST(CheckboxAndSlider, KeepTheirStateWithoutAScreen) {
  checkbox_object box("Zeroline Busting");
  EXPECT_FALSE(box.checked());
  box.set_checked(true);
  EXPECT_TRUE(box.checked());
  box.set_checked(false);
  EXPECT_FALSE(box.checked());

  // The slider starts at 128 and clamps each set position to 0..255, so 256 gives 255 and -1 gives
  // 0.
  slider_object slider(128, 255);
  EXPECT_EQ(slider.position(), 128);
  EXPECT_EQ(slider.max(), 255);
  struct {
    int set, want;
  } cases[] = {{0, 0}, {255, 255}, {256, 255}, {-1, 0}, {77, 77}};
  for (const auto &c : cases) {
    slider.set_position(c.set);
    EXPECT_EQ(slider.position(), c.want) << c.set;
  }
}

TEST(WinButton, ClosesWhenBuiltToCloseOrWhenItsHandlerSaysSo) {
  // The counter is static, so the capture-less lambdas below can reach it and still convert to
  // click_handler.
  static int runs;
  runs = 0;
  struct {
    bool closes;
    click_handler handler;
    int want;
    int want_runs;
  } cases[] = {
      {false, nullptr, D_O_K, 0},
      {true, nullptr, D_CLOSE, 0},
      {false,
       [] {
         ++runs;
         return 0;
       },
       D_O_K, 1},
      {false,
       [] {
         ++runs;
         return 1;
       },
       D_CLOSE, 1},
      {true,
       [] {
         ++runs;
         return 0;
       },
       D_CLOSE, 1},
  };
  // activate returns D_CLOSE when the button was built to close or when its handler returns
  // non-zero. A handler runs even on a closing button, and a null handler is skipped.
  for (const auto &c : cases) {
    runs = 0;
    winbutton_object button("Accept", 0, c.closes);
    button.set_handler(c.handler);
    EXPECT_EQ(button.activate(), c.want);
    EXPECT_EQ(runs, c.want_runs);
  }
}

// The size counts the terminator. "/tmp/sound.WAV" needs 14 + 1 = 15, so 14 leaves the path as
// typed, yet the call still reports true because a name was given. A trailing slash or an empty
// path gives false.
TEST(SelectFileNaming, AppendsTheExtensionOnlyToANameWithout) {
  struct {
    const char *path;
    int size;
    bool named;
    const char *want;
  } cases[] = {
      {"/tmp/sound", 64, true, "/tmp/sound.WAV"},
      {"/tmp/sound.wav", 64, true, "/tmp/sound.wav"},
      {"/tmp/sound.tnz", 64, true, "/tmp/sound.tnz"},  // any extension is kept
      {"/tmp.d/sound", 64, true, "/tmp.d/sound.WAV"},  // a dot in a folder is not one
      {"sound", 64, true, "sound.WAV"},
      {"/tmp/", 64, false, "/tmp/"},  // no name was given
      {"", 64, false, ""},
      {"/tmp/sound", 14, true, "/tmp/sound"},  // no room: left as typed
      {"/tmp/sound", 15, true, "/tmp/sound.WAV"},
  };
  for (const auto &c : cases) {
    // 64 bytes hold every case's path for strcpy, whatever size the case claims.
    char path[64];
    std::strcpy(path, c.path);
    EXPECT_EQ(append_default_extension(path, "WAV", c.size), c.named) << c.path;
    EXPECT_STREQ(path, c.want) << c.path;
  }
}

// The cases expect leading blanks and one sign to be skipped and reading to stop at the first
// non-digit. They expect 0 with no digits, including after a lone or doubled sign, and clamping to
// LONG_MAX or LONG_MIN on overflow.
TEST(ReadDecimal, ReadsAsTheEditFieldsDo) {
  struct {
    const char *text;
    long want;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-99", -99},
      {"+7", 7},
      {"  12", 12},
      {"\t5", 5},
      {"12ab", 12},
      {"1 2", 1},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"- 5", 0},
      {"--5", 0},
      {"007", 7},
      {"99999", 99999},
      {"99999999999999999999999", LONG_MAX},
      {"-99999999999999999999999", LONG_MIN},
  };
  for (const auto &c : cases) EXPECT_EQ(read_decimal(c.text), c.want) << '"' << c.text << '"';
  EXPECT_EQ(read_decimal(nullptr), 0);
}

}  // namespace
