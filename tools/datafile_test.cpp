// The built picture datafile, read back with the library's own loader.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>

namespace {

class DatafileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    // The program loads it in 16-bit mode; keep the stored pixels as they are.
    set_color_depth(16);
    set_color_conversion(COLORCONV_NONE);
  }
};

int channel_distance(int a, int b) {
  return a > b ? a - b : b - a;
}

TEST_F(DatafileTest, HoldsThreeDistinctBitmapsOfTheIntroSize) {
  DATAFILE *d = load_datafile(TNZ_DATAFILE);
  ASSERT_NE(d, nullptr) << TNZ_DATAFILE;
  int count = 0;
  while (d[count].type != DAT_END) count++;
  EXPECT_EQ(count, 3);
  std::set<std::string> names;
  for (int i = 0; i < count && i < 3; i++) {
    SCOPED_TRACE(i);
    ASSERT_EQ(d[i].type, DAT_BITMAP);
    BITMAP *b = static_cast<BITMAP *>(d[i].dat);
    EXPECT_EQ(b->w, 320);
    EXPECT_EQ(b->h, 240);
    EXPECT_EQ(bitmap_color_depth(b), 16);
    // A drawn picture, not a flat fill: many colours.
    std::set<int> colours;
    for (int y = 0; y < b->h; y += 3)
      for (int x = 0; x < b->w; x += 3) colours.insert(getpixel(b, x, y));
    EXPECT_GT(colours.size(), 20u);
    names.insert(get_datafile_property(&d[i], DAT_NAME));
  }
  EXPECT_EQ(names.size(), 3u);
  // The title picture's frame is the dialogs' mid-ground green (89,151,100):
  // a wrong pixel byte order or channel packing would show another colour.
  if (count == 3) {
    int c = getpixel(static_cast<BITMAP *>(d[2].dat), 0, 0);
    EXPECT_LE(channel_distance(getr16(c), 89), 8);
    EXPECT_LE(channel_distance(getg16(c), 151), 4);
    EXPECT_LE(channel_distance(getb16(c), 100), 8);
  }
  unload_datafile(d);
}

TEST_F(DatafileTest, ToolFailsOnAnUnwritablePath) {
  std::string cmd = std::string(TNZ_MAKE_DATAFILE) + " /nonexistent-dir/x.dat 2>/dev/null";
  int rc = std::system(cmd.c_str());
  EXPECT_NE(rc, 0);
  EXPECT_EQ(exists("/nonexistent-dir/x.dat"), 0);
}

}  // namespace
