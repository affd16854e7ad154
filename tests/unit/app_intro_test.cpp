// The intro's dissolve on memory images and its datafile, headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app_test_support.h"

namespace {

class DissolveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(start_headless_allegro()); }
  void SetUp() override {
    shown = create_bitmap(640, 480);
    next = create_bitmap(640, 480);
    ASSERT_TRUE(shown && next);
  }
  void TearDown() override {
    destroy_bitmap(shown);
    destroy_bitmap(next);
  }
  // A different colour at nearly every pixel, never black, so any pixel
  // taken from the wrong place or not taken at all shows.
  static void fill_pattern(BITMAP *b, int salt) {
    for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++)
        putpixel(b, x, y, makecol((x + salt) % 256, (y * 3 + salt) % 256, 8 + (x ^ y) % 240));
  }
  static long differing_pixels(BITMAP *a, BITMAP *b) {
    long n = 0;
    for (int y = 0; y < a->h; y++)
      for (int x = 0; x < a->w; x++) n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
  }

  BITMAP *shown = nullptr;
  BITMAP *next = nullptr;
};

TEST_F(DissolveTest, PhasesVisitEveryCellPositionOnceInTheStatedOrder) {
  const int expected[16] = {0, 7, 14, 5, 12, 3, 10, 1, 8, 15, 6, 13, 4, 11, 2, 9};
  std::set<int> seen;
  for (int frame = 0; frame < 16; frame++) {
    EXPECT_EQ(dissolve_phase(frame), expected[frame]) << "frame " << frame;
    seen.insert(dissolve_phase(frame));
  }
  EXPECT_EQ(seen.size(), 16u);
}

TEST_F(DissolveTest, EachFrameCopiesExactlyItsPositionOfEveryCell) {
  fill_pattern(next, 0);
  for (int phase = 0; phase < 16; phase++) {
    SCOPED_TRACE(phase);
    clear_to_color(shown, 0);
    dissolve_frame(shown, next, phase);
    long copied = 0, wrong = 0;
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++) {
        bool mine = x % 4 == phase % 4 && y % 4 == phase / 4;
        int got = getpixel(shown, x, y);
        if (mine ? got != getpixel(next, x, y) : got != 0) wrong++;
        copied += got != 0;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(copied, 19200);  // one sixteenth of the picture
  }
}

TEST_F(DissolveTest, AnimationEndsWithShownAndScreenEqualToNext) {
  // The frames go to the screen; a memory image stands in for it here.
  BITMAP *real_screen = screen;
  BITMAP *fake_screen = create_bitmap(640, 480);
  ASSERT_NE(fake_screen, nullptr);
  clear_to_color(fake_screen, 0);
  screen = fake_screen;

  fill_pattern(shown, 17);
  fill_pattern(next, 101);
  BITMAP *before = create_bitmap(640, 480);
  ASSERT_NE(before, nullptr);
  blit(next, before, 0, 0, 0, 0, 640, 480);
  ASSERT_GT(differing_pixels(shown, next), 300000);

  do_dissolve_animation(shown, next);
  screen = real_screen;

  EXPECT_EQ(differing_pixels(shown, next), 0);
  EXPECT_EQ(differing_pixels(fake_screen, next), 0);
  EXPECT_EQ(differing_pixels(next, before), 0);  // the target is only read
  destroy_bitmap(before);
  destroy_bitmap(fake_screen);
}

}  // namespace

// --- The intro's datafile, checked before Allegro reads it. --------------------

namespace {

using bytes_t = std::vector<unsigned char>;

bytes_t read_bytes(const char *path) {
  std::ifstream in(path, std::ios::binary);
  return bytes_t(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class IntroDatafile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(start_headless_allegro()); }
  void SetUp() override {
    good = read_bytes(TNZ_DATAFILE);
    ASSERT_GT(good.size(), 300000u);
    char name[] = "/tmp/tnz-datafile.XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    path = name;
  }
  void TearDown() override { std::remove(path.c_str()); }
  // Writes the bytes as the datafile and loads it as the intro does; true
  // when pictures came back (released again).
  bool loads(const bytes_t &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    DATAFILE *data = load_intro_datafile(path.c_str());
    if (!data) return false;
    unload_datafile(data);
    return true;
  }

  bytes_t good;
  std::string path;
};

TEST_F(IntroDatafile, TheBuiltFileLoadsWithItsThreePictures) {
  EXPECT_TRUE(datafile_structure_ok(good));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char *>(good.data()), good.size());
  DATAFILE *data = load_intro_datafile(path.c_str());
  ASSERT_NE(data, nullptr);
  for (int i = 0; i < 3; i++) EXPECT_EQ(data[i].type, DAT_BITMAP) << i;
  EXPECT_EQ(data[3].type, DAT_END);
  unload_datafile(data);
  EXPECT_EQ(load_intro_datafile("/nonexistent/tnzdata.dat"), nullptr);
}

TEST_F(IntroDatafile, TruncatedEmptyAndForeignFilesGiveNoPictures) {
  // Sizes that crashed Allegro's loader, the edges of the headers, and a
  // spread over the whole file.
  std::vector<size_t> sizes = {
      0, 1, 3, 4, 7, 8, 11, 12, 16, 20, 24, 100, 1000, 20000, 150000, 300000, good.size() - 1};
  for (size_t s = 13; s < good.size(); s += good.size() / 157) sizes.push_back(s);
  for (size_t s : sizes) {
    EXPECT_FALSE(loads(bytes_t(good.begin(), good.begin() + s))) << "truncated to " << s;
  }
  const std::string text = "This is not a datafile at all.\n";
  bytes_t packed = good;  // marked LZSS-packed: not read
  packed[3] = '!';
  bytes_t longer = good;  // trailing bytes after the last object
  longer.push_back(0);
  const bytes_t foreign[] = {bytes_t(text.begin(), text.end()), packed, longer, bytes_t(112, 0),
                             bytes_t(good.size(), 0xFF)};
  for (const bytes_t &f : foreign) EXPECT_FALSE(loads(f)) << f.size() << " bytes";
}

TEST_F(IntroDatafile, RandomByteChangesNeverCrashTheLoad) {
  // Object headers start where a "prop" chunk does: changes are aimed there
  // half of the time, anywhere the other half.
  std::vector<size_t> headers = {0};
  for (size_t i = 0; i + 4 <= good.size(); i++)
    if (std::memcmp(&good[i], "prop", 4) == 0) headers.push_back(i);
  ASSERT_EQ(headers.size(), 4u);
  std::mt19937 random(20261216);
  int refused = 0, loaded = 0;
  for (int trial = 0; trial < 300; trial++) {
    bytes_t damaged = good;
    const int changes = 1 + trial % 4;
    for (int c = 0; c < changes; c++) {
      size_t at = random() % 2 ? headers[random() % headers.size()] + random() % 48
                               : random() % good.size();
      damaged[at] = static_cast<unsigned char>(random());
    }
    const bool ok = datafile_structure_ok(damaged);
    // The check's word is what the loader then gets: a file passed is read.
    EXPECT_EQ(loads(damaged), ok) << "trial " << trial;
    (ok ? loaded : refused)++;
  }
  // Both outcomes occur, so the changes reach the structure and the pixels.
  EXPECT_GT(refused, 60);
  EXPECT_GT(loaded, 60);
}

}  // namespace
