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

#include "golden_records.h"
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
