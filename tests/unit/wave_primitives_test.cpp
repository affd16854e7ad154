// The random generator and the three wave primitives.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "wave.h"

namespace {

// Seeds the shared generator and takes n draws, so the result depends only on the seed. The
// generator is left advanced by n draws, which is why callers that go on drawing seed it again.
std::vector<int> draws(unsigned seed, int n) {
  wave_srand(seed);
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(wave_rand());
  return v;
}

// The last two checks show that a seed repeats its sequence and that neighbouring seeds give
// different sequences over 50 draws.
TEST(RandomGenerator, FollowsTheClassicRandRecurrence) {
  // The values the C standard's portable rand() gives after srand(1).
  EXPECT_EQ(draws(1, 5), (std::vector<int>{16838, 5758, 10113, 17515, 31051}));
  EXPECT_EQ(draws(77, 50), draws(77, 50));
  EXPECT_NE(draws(77, 50), draws(78, 50));
}

// A million draws reach both ends of the range. dblmaxval equal to 32767.0 is the divisor the
// random rows' expected formulas below use, so a draw of 32767 maps to 1.0 and a draw of 0 to
// -1.0.
TEST(RandomGenerator, CoversZeroTo32767) {
  const std::vector<int> v = draws(12345, 1000000);
  int lo = 99999, hi = -1;
  for (int r : v) {
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 32767);
  EXPECT_EQ(dblmaxval, 32767.0);
}

enum Primitive { BASE, FUNCTION, MODIFIER };

// Narrows kind to signed char before the call, so rows such as 127 or -128 reach the primitives as
// written. flag reaches only wave_modifier and defaults to 0.
double call(Primitive which, int kind, double x, int flag = 0) {
  const signed char k = static_cast<signed char>(kind);
  switch (which) {
    case BASE:
      return wave_base(k, x);
    case FUNCTION:
      return wave_function(k, x);
    default:
      return wave_modifier(k, x, static_cast<signed char>(flag));
  }
}

// One table row: which primitive, its row index, the input, the modifier flag and the value
// expected.
struct ValueCase {
  Primitive which;
  int kind;
  double x;
  int flag;
  double expected;
};

// The 1e-9 tolerance lets short decimal literals, such as 1.718281828 for base row 13 at 1, stand
// for values with more digits.
TEST(WavePrimitives, RowsGiveTheirFormula) {
  const ValueCase cases[] = {
      {BASE, 0, 1.0, 0, std::sin(1.0)},
      {BASE, 1, 6.28, 0, 1.0},
      {BASE, 1, 3.14, 0, 0.0},
      {BASE, 3, 1.0, 0, std::sinh(1.0)},
      {BASE, 4, 2.0, 0, std::atan(2.0)},
      {BASE, 5, 2.0, 0, 0.0},
      {BASE, 6, 1.0, 0, std::tan(1.0)},
      {BASE, 7, 0.5, 0, std::tanh(0.5)},
      {BASE, 8, 2.0, 0, j0(2.0)},
      {BASE, 9, 2.0, 0, j1(2.0)},
      {BASE, 10, 2.0, 0, y0(2.0)},
      {BASE, 11, 2.0, 0, y1(2.0)},
      {BASE, 12, 4.0, 0, 2.0},
      {BASE, 13, 0.0, 0, 0.0},
      {BASE, 13, 1.0, 0, 1.718281828},
      {BASE, 14, 2.7, 0, 2.0},
      {BASE, 15, 6.28, 0, 0.28},
      {BASE, 16, 2.0, 0, 0.0},
      {BASE, 17, 5.0, 0, 2.0},
      {BASE, 18, 3.0, 0, 6.0},
      {BASE, 19, std::exp(2.0), 0, 2.0},
      {BASE, 20, 1000.0, 0, 3.0},
      {BASE, 21, 2.0, 0, 8.0},
      {BASE, 22, 2.5, 0, 2.0},
      {BASE, 22, 3.5, 0, 4.0},
      {FUNCTION, 0, 0.3, 0, 0.3},
      {FUNCTION, 1, 0.3, 0, std::sin(0.3)},
      {FUNCTION, 2, 0.3, 0, std::cos(0.3)},
      {FUNCTION, 3, 0.3, 0, std::tan(0.3)},
      {FUNCTION, 4, 0.3, 0, std::asin(0.3)},
      {FUNCTION, 5, 0.3, 0, std::acos(0.3)},
      {FUNCTION, 6, 0.3, 0, std::atan(0.3)},
      {FUNCTION, 7, -0.3, 0, -1.0},
      {FUNCTION, 8, 0.25, 0, 0.5},
      {FUNCTION, 9, 0.25, 0, 1.0},
      {FUNCTION, 10, -0.5, 0, -0.125},
      {FUNCTION, 11, -0.5, 0, 0.0625},
      {FUNCTION, 12, 1.0, 0, 0.0},
      {FUNCTION, 13, 0.0, 0, 0.0},
      {FUNCTION, 15, 0.0, 0, 0.0},
      {FUNCTION, 16, 1.0, 0, std::exp(1.0)},
      {FUNCTION, 17, 0.5, 0, std::erf(0.5)},
      {FUNCTION, 18, -8.0, 0, -2.0},
      {FUNCTION, 19, 0.5, 0, j0(0.5)},
      {FUNCTION, 20, 0.5, 0, j1(0.5)},
      {FUNCTION, 21, 0.5, 0, y0(0.5)},
      {FUNCTION, 22, 0.5, 0, y1(0.5)},
      {MODIFIER, 0, -0.3, 0, -0.3},
      {MODIFIER, 1, -0.3, 0, 0.3},
      {MODIFIER, 2, -0.3, 0, 0.0},
      {MODIFIER, 2, 0.3, 0, 0.3},
      {MODIFIER, 3, 0.3, 0, 0.0},
      {MODIFIER, 3, -0.3, 0, -0.3},
      {MODIFIER, 4, 0.3, 1, -0.3},
      {MODIFIER, 4, 0.3, 0, 0.3},
      {MODIFIER, 5, 0.25, 0, -0.75},
      {MODIFIER, 5, -0.25, 1, 0.75},
      {MODIFIER, 5, 0.0, 0, 0.0},
      {MODIFIER, 6, 0.3, 0, 0.6},
      {MODIFIER, 7, 0.3, 0, 0.15},
      {MODIFIER, 9, 0.1, 0, 0.5},
      {MODIFIER, 9, -0.0001, 1, -0.5},
      {MODIFIER, 9, 0.7, 0, 0.7},
      {MODIFIER, 9, -0.5, 0, -0.5},
      {MODIFIER, 9, 0.0, 0, 0.0},
  };
  // The primitive prints as its enum number: 0 for BASE, 1 for FUNCTION, 2 for MODIFIER.
  for (const ValueCase &c : cases) {
    EXPECT_NEAR(call(c.which, c.kind, c.x, c.flag), c.expected, 1e-9)
        << "primitive " << c.which << " row " << c.kind << " x " << c.x;
  }
}

// NaN and infinity come back as the maths gives them. Function row 4 is asin in the table above,
// so 1.5 is out of its domain, and base row 10 is y0, which is infinite at 0.
TEST(WavePrimitives, ValuesOutsideTheDomainArePassedOn) {
  EXPECT_TRUE(std::isnan(wave_function(4, 1.5)));
  EXPECT_TRUE(std::isnan(wave_base(12, -1.0)));
  EXPECT_TRUE(std::isinf(wave_base(19, 0.0)));
  EXPECT_TRUE(std::isinf(wave_base(10, 0.0)));
  // The comparing filters let NaN through; "Invert" treats it as zero.
  for (int filter : {0, 2, 3, 9}) EXPECT_TRUE(std::isnan(wave_modifier(filter, NAN, 0))) << filter;
  // EXPECT_EQ compares exactly, so row 5 must turn NaN into a plain 0.0, not merely a small
  // number.
  EXPECT_EQ(wave_modifier(5, NAN, 0), 0.0);
}

// The rows lie past both ends of each list. Each case seeds 5 and checks that the next draw after
// the call is still the seed's first draw, which proves the call took no number.
TEST(WavePrimitives, UnknownRowsGiveZeroWithoutADraw) {
  const ValueCase cases[] = {
      {BASE, 23, 1.0, 0, 0},     {BASE, 127, 1.0, 0, 0},    {BASE, -1, 1.0, 0, 0},
      {BASE, -128, 1.0, 0, 0},   {FUNCTION, 23, 1.0, 0, 0}, {FUNCTION, -3, 1.0, 0, 0},
      {MODIFIER, 10, 1.0, 0, 0}, {MODIFIER, -1, 1.0, 1, 0},
  };
  for (const ValueCase &c : cases) {
    wave_srand(5);
    const int first = wave_rand();
    wave_srand(5);
    EXPECT_EQ(call(c.which, c.kind, c.x, c.flag), 0.0) << c.which << " row " << c.kind;
    EXPECT_EQ(wave_rand(), first) << "drew a number: " << c.which << " row " << c.kind;
  }
}

// Each case first records the first three draws of seed 99, then seeds 99 again. Two calls must
// match the formula fed with draws 0 and 1, and the next wave_rand must be draw 2. Base row 2
// ignores x, so its inputs 0.7 and 5.1 share one formula.
TEST(WavePrimitives, RandomRowsDrawExactlyOneNumber) {
  struct {
    Primitive which;
    int kind;
    double x;
    double (*expected)(int r, double x);
  } cases[] = {
      {BASE, 2, 0.7, [](int r, double) { return 2.0 * r / 32767.0 - 1.0; }},
      {BASE, 2, 5.1, [](int r, double) { return 2.0 * r / 32767.0 - 1.0; }},
      {FUNCTION, 14, 0.5, [](int r, double x) { return x * (2.0 * r / 32767.0 - 1.0); }},
      {MODIFIER, 8, 0.25, [](int r, double x) { return x + (2.0 * r / 32767.0 - 1.0); }},
  };
  for (const auto &c : cases) {
    const std::vector<int> seq = draws(99, 3);
    // Needed because draws() has already used up the seed's first three numbers.
    wave_srand(99);
    for (int i = 0; i < 2; ++i) {
      EXPECT_DOUBLE_EQ(call(c.which, c.kind, c.x), c.expected(seq[i], c.x)) << c.kind;
    }
    EXPECT_EQ(wave_rand(), seq[2]) << "row " << c.kind << " drew more than one number per call";
  }
}

}  // namespace
