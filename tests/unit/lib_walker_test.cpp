// The library's line walker against Allegro's do_line: the same points in
// the same order over every short segment around the origin, and over
// random segments of the sizes the curves draw (x up to ten seconds of
// samples, y up to a 16-bit level or 1010 Hz).
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "lib_support.h"

namespace {

typedef std::vector<std::pair<int, int>> points_t;

points_t *allegro_points = nullptr;
void collect_allegro(BITMAP *, int x, int y, int) {
  allegro_points->emplace_back(x, y);
}
void collect_library(void *user, int x, int y) {
  static_cast<points_t *>(user)->emplace_back(x, y);
}

// Returns true when both walks agree; reports the segment otherwise.
bool same_walk(int x1, int y1, int x2, int y2) {
  points_t expected, got;
  allegro_points = &expected;
  do_line(nullptr, x1, y1, x2, y2, 0, collect_allegro);
  tnz_walk_line(x1, y1, x2, y2, collect_library, &got);
  EXPECT_EQ(got, expected) << "segment (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
  return got == expected;
}

TEST(LineWalker, EveryShortSegmentStepsAsDoLine) {
  // 13^4 = 28561 segments: every octant, every slope and both directions.
  for (int x1 = -6; x1 <= 6; ++x1)
    for (int y1 = -6; y1 <= 6; ++y1)
      for (int x2 = -6; x2 <= 6; ++x2)
        for (int y2 = -6; y2 <= 6; ++y2)
          if (!same_walk(x1, y1, x2, y2)) return;
}

TEST(LineWalker, CurveSizedSegmentsStepAsDoLine) {
  std::mt19937 g(17);
  struct s_range {
    int x, y;   // largest |x| and |y|
    int count;  // segments
  };
  const s_range ranges[] = {{441000, 32767, 20},
                            {441000, 1010, 20},
                            {4410, 127, 3000},
                            {300, 3000, 3000},
                            {50, 50, 4000}};
  for (const s_range &r : ranges) {
    for (int i = 0; i < r.count; ++i) {
      auto coord = [&g](int limit) { return static_cast<int>(g() % (2u * limit + 1)) - limit; };
      if (!same_walk(coord(r.x) / 4, coord(r.y), coord(r.x), coord(r.y))) return;
    }
  }
}

}  // namespace
