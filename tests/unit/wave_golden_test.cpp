// Golden renders: records built in code, rendered with a fixed seed, and the
// sample bytes compared with checksums kept in tests/unit/golden/renders.txt.
// Any change to what the renderer produces fails here. After an intended
// change, regenerate the file and review the diff:
//   TNZ_REGENERATE_GOLDEN=1 build/tests/wave_tests --gtest_filter='Golden*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "wave_test_support.h"

namespace {

const char *GOLDEN_FILE = TNZ_TEST_DATA "/unit/golden/renders.txt";

// FNV-1a over the format and the data bytes.
uint64_t checksum(const SAMPLE *s) {
  uint64_t h = 1469598103934665603ull;
  auto add = [&h](const unsigned char *b, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  const int32_t format[3] = {s->bits, s->freq, static_cast<int32_t>(s->len)};
  add(reinterpret_cast<const unsigned char *>(format), sizeof format);
  add(static_cast<const unsigned char *>(s->data), s->len * (s->bits == 8 ? 1 : 2));
  return h;
}

s_wave_parameter busy16() {
  s_wave_parameter p = default_record();
  p.bitrate = 16;
  p.frequency = 22050;
  p.length = 30000;
  p.basewave = 1;
  p.function = 1;
  p.filter = 4;
  p.deformlevel = 30;
  p.deformspeed = 8;
  p.deformtype = 1;
  p.wcutfreq = 12;
  p.wcutlength = 90;
  p.wavecuttype = 3;
  p.ampvarprop = 30;
  p.ampvartype = 3;
  p.frevarprop = 7;
  p.frevartype = 1;
  p.zlinelevel = 15;
  p.zlinetype = 1;
  const int16_t env[8] = {0, 50, 30, 45, -20, 35, 10, 0};
  const int16_t pit[8] = {40, 90, 60, 120, 20, 70, 30, 50};
  for (int i = 0; i < 8; ++i) {
    p.envelope.point[i].y = env[i];
    p.pitch.point[i].y = pit[i];
  }
  p.envelope.varfreq = 6;
  p.envelope.varprop = 45;
  p.envelope.varvartype = 3;
  p.pitch.varfreq = 3;
  p.pitch.varprop = 60;
  p.pitch.vartype = 2;
  p.pitch.varvartype = 1;
  return p;
}

s_wave_parameter noise() {
  s_wave_parameter p = default_record();
  p.basewave = 2;
  p.function = 14;
  p.filter = 8;
  p.deformlevel = 50;
  p.deformspeed = 2;
  p.deformtype = 2;
  p.wcutfreq = 9;
  p.wcutlength = 120;
  p.wavecuttype = 5;
  p.ampvarprop = 20;
  p.ampvarzline = -1;
  p.ampvartype = 1;
  p.frevarprop = 12;
  p.frevartype = 0;
  p.zlinelevel = 25;
  p.zlinetype = 0;
  p.envelope.varfreq = 9;
  p.envelope.varprop = 70;
  p.envelope.varvartype = 5;
  p.pitch.varfreq = 4;
  p.pitch.varprop = 40;
  p.pitch.vartype = 1;
  p.pitch.varvartype = 5;
  return p;
}

s_wave_parameter forms44() {
  s_wave_parameter p = default_record();
  p.bitrate = 16;
  p.frequency = 44100;
  p.length = 44100;
  p.basewave = 19;  // log of the phase, then the square root: NaN samples too
  p.function = 8;
  p.filter = 9;
  p.ampvarprop = 60;
  p.ampvartype = 4;
  p.frevarprop = 20;
  p.frevartype = 2;
  p.zlinelevel = 120;
  p.zlinetype = 2;
  p.wcutfreq = 3;
  p.wcutlength = 300;
  p.wavecuttype = 4;
  p.envelope.pointformtype = 2;
  p.pitch.pointformtype = 3;
  const int16_t env[8] = {50, -50, 25, 50, 40, -30, 50, 10};
  const int16_t pit[8] = {200, 0, 100, 150, 10, 60, 180, 5};
  for (int i = 0; i < 8; ++i) {
    p.envelope.point[i].y = env[i];
    p.pitch.point[i].y = pit[i];
  }
  p.envelope.varfreq = 2;
  p.envelope.varprop = 80;
  p.envelope.vartype = 3;
  p.envelope.varvartype = 2;
  p.pitch.varfreq = 5;
  p.pitch.varprop = 100;
  p.pitch.vartype = 0;
  p.pitch.varvartype = 4;
  return p;
}

std::map<std::string, uint64_t> render_all() {
  std::map<std::string, uint64_t> sums;
  auto put = [&sums](const char *name, SAMPLE *s) {
    EXPECT_NE(s, nullptr) << name;
    if (!s) return;
    sums[name] = checksum(s);
    destroy_sample(s);
  };
  wave_srand(1);
  put("default", generate_sound(default_record()));
  wave_srand(2);
  put("busy16", generate_sound(busy16()));
  wave_srand(12345);
  put("noise", generate_sound(noise()));
  wave_srand(3);
  put("forms44", generate_sound(forms44()));
  wave_srand(4);
  put("preview_waveform", make_test_waveform(busy16()));
  put("preview_envelope", make_test_envelope(noise()));
  put("preview_pitch", make_test_pitch(forms44()));
  return sums;
}

TEST(Golden, RendersMatchTheStoredChecksums) {
  const std::map<std::string, uint64_t> sums = render_all();
  if (std::getenv("TNZ_REGENERATE_GOLDEN")) {
    std::ofstream out(GOLDEN_FILE);
    for (const auto &kv : sums) out << kv.first << ' ' << std::hex << kv.second << '\n';
    ASSERT_TRUE(out.good()) << GOLDEN_FILE;
    GTEST_SKIP() << "regenerated " << GOLDEN_FILE;
  }
  std::ifstream in(GOLDEN_FILE);
  ASSERT_TRUE(in.good()) << "missing " << GOLDEN_FILE;
  std::map<std::string, uint64_t> stored;
  std::string name;
  uint64_t sum;
  while (in >> name >> std::hex >> sum) stored[name] = sum;
  EXPECT_EQ(stored.size(), sums.size());
  for (const auto &kv : sums) {
    ASSERT_TRUE(stored.count(kv.first)) << kv.first << " is not in " << GOLDEN_FILE;
    EXPECT_EQ(stored[kv.first], kv.second) << kv.first << " renders differently";
  }
}

}  // namespace
