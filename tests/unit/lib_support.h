// Helpers of the library's tests: records built from a fixed seed, the
// record in the library's type, and checksums of rendered bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "internal.h"
#include "wave_test_support.h"

static_assert(sizeof(tnz_record) == sizeof(s_wave_parameter), "same layout");
static_assert(sizeof(tnz_cell) == sizeof(s_wave_cell), "same layout");

inline tnz_record to_lib(const s_wave_parameter &p) {
  tnz_record r;
  std::memcpy(&r, &p, sizeof r);
  return r;
}

// FNV-1a over the format and the data bytes.
inline uint64_t fnv1a(int bits, int frequency, uint32_t length, const void *data) {
  uint64_t h = 1469598103934665603ull;
  auto add = [&h](const unsigned char *b, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  const int32_t format[3] = {bits, frequency, static_cast<int32_t>(length)};
  add(reinterpret_cast<const unsigned char *>(format), sizeof format);
  add(static_cast<const unsigned char *>(data), length * (bits == 8 ? 1 : 2));
  return h;
}

// A record with every field drawn from its range (a few beyond it), short
// enough that a table of them renders quickly. mt19937's raw outputs are the
// same on every platform, unlike the standard distributions.
inline s_wave_parameter random_record(std::mt19937 &g) {
  auto pick = [&g](int lo, int hi) { return lo + static_cast<int>(g() % (hi - lo + 1)); };
  s_wave_parameter p = default_record();
  p.bitrate = static_cast<int8_t>(pick(0, 1) ? 16 : 8);
  p.frequency = static_cast<uint16_t>(FREQUENCY[pick(0, 2)]);
  p.length = static_cast<uint32_t>(pick(p.frequency / 10, p.frequency / 2));
  p.basewave = static_cast<uint8_t>(pick(0, 24));
  p.function = static_cast<uint8_t>(pick(0, 24));
  p.filter = static_cast<uint8_t>(pick(0, 10));
  p.deformlevel = static_cast<int8_t>(pick(-5, 100));
  p.deformspeed = DEFORMSPEED[pick(0, 5)];
  p.deformtype = static_cast<uint8_t>(pick(0, 2));
  p.wcutfreq = static_cast<uint16_t>(pick(0, 1) ? pick(1, 60) : 0);
  p.wcutlength = static_cast<uint16_t>(pick(0, 400));
  p.wavecuttype = static_cast<uint8_t>(pick(0, 6));
  p.ampvarprop = static_cast<int8_t>(pick(0, 100));
  p.ampvarzline = static_cast<int8_t>(pick(0, 1) ? -1 : 0);
  p.ampvartype = static_cast<uint8_t>(pick(0, 5));
  p.frevarprop = static_cast<int8_t>(pick(0, 1) ? pick(1, 40) : 0);
  p.frevartype = static_cast<int8_t>(pick(0, 3));
  p.zlinelevel = static_cast<int8_t>(pick(0, 1) ? pick(1, 127) : 0);
  p.zlinetype = static_cast<int8_t>(pick(0, 3));
  for (s_curve_parameter *c : {&p.envelope, &p.pitch}) {
    int x = pick(0, 10);
    for (int i = 0; i < 8; ++i) {
      c->point[i].x = static_cast<int16_t>(x);
      x += pick(0, 14);
      c->point[i].y = static_cast<int16_t>(c == &p.envelope ? pick(-50, 50) : pick(0, 200));
    }
    c->varfreq = static_cast<int16_t>(pick(0, 1) ? pick(1, 20) : 0);
    c->varprop = static_cast<int16_t>(pick(0, 100));
    c->vartype = static_cast<uint8_t>(pick(0, 3));
    c->varvartype = static_cast<uint8_t>(pick(0, 5));
    c->pointformtype = static_cast<uint8_t>(pick(0, 3));
  }
  return p;
}

inline std::vector<s_wave_parameter> random_records(int n, unsigned seed) {
  std::mt19937 g(seed);
  std::vector<s_wave_parameter> v;
  for (int i = 0; i < n; ++i) v.push_back(random_record(g));
  return v;
}
