// The library's starters and mutation make the records the program made
// (checksums in tests/unit/golden/library_starters.txt, written by the
// program's own starters before they were moved into the library: kind/seed,
// bit depth, frequency, record, its mutation, and the generator's next draw).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "lib_support.h"

namespace {

// Hashes the record's encoded bytes by an xor and then a multiply for each byte, so a change to
// any byte of the encoding changes the sum.
uint64_t record_sum(const tnz_record &r) {
  unsigned char bytes[TNZ_RECORD_BYTES];
  tnz_record_encode(&r, bytes);
  uint64_t h = 1469598103934665603ull;
  for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

TEST(LibraryStarters, MakeAndMutateTheProgramsRecords) {
  std::ifstream in(TNZ_TEST_DATA "/unit/golden/library_starters.txt");
  ASSERT_TRUE(in.good());
  tnz_context *ctx = tnz_context_create();
  ASSERT_NE(ctx, nullptr);
  int lines = 0;
  std::string name;
  int bits, frequency, next;
  uint64_t made_sum, mutated_sum;
  // Each line holds a kind/seed name, the decimal bit depth and frequency, two hex checksums and a
  // decimal next draw; the stream switches between dec and hex to read them.
  while (in >> name >> std::dec >> bits >> frequency >> std::hex >> made_sum >> mutated_sum >>
         std::dec >> next) {
    // A name such as "kind/12" is split at the slash into the starter name and the seed 12.
    const size_t slash = name.find('/');
    const int kind = tnz_starter_by_name(name.substr(0, slash).c_str());
    ASSERT_GE(kind, 0) << name;
    tnz_random rng;
    tnz_starter_seed(&rng, static_cast<uint32_t>(std::stoul(name.substr(slash + 1))));
    tnz_record made, mutated;
    ASSERT_EQ(tnz_starter_make(ctx, &rng, static_cast<tnz_starter>(kind), bits, frequency, &made),
              TNZ_OK);
    // The mutation draws from the generator as tnz_starter_make left it, so both checksums depend
    // on the draws made before them.
    ASSERT_EQ(tnz_record_mutate(ctx, &rng, &made, &mutated), TNZ_OK);
    EXPECT_EQ(record_sum(made), made_sum) << name;
    EXPECT_EQ(record_sum(mutated), mutated_sum) << name;
    // The next draw checks that making and mutating together consumed as many draws as the program
    // did.
    EXPECT_EQ(tnz_random_next(&rng), next) << name;
    // Valid, and heard.
    tnz_record valid = made;
    tnz_record_validate(&valid);
    // Validation must leave the made record unchanged, meaning the starter already produced a
    // valid record.
    EXPECT_EQ(std::memcmp(&valid, &made, sizeof made), 0) << name;
    tnz_levels levels;
    tnz_random any = {1};
    // The mutated record, measured with any seed, must have a peak above zero.
    ASSERT_EQ(tnz_measure(ctx, &any, &mutated, &levels), TNZ_OK);
    EXPECT_GT(levels.peak, 0.0) << name;
    ++lines;
  }
  // The file must hold 96 lines, so a file that ends early fails here even if every line that was
  // read passed.
  EXPECT_EQ(lines, 8 * 12);
  tnz_context_destroy(ctx);
}

TEST(LibraryStarters, NamesAndCaptions) {
  // Each kind's name must map back to the same kind and have a caption.
  for (int k = 0; k < TNZ_STARTER_KINDS; ++k) {
    const tnz_starter kind = static_cast<tnz_starter>(k);
    ASSERT_NE(tnz_starter_name(kind), nullptr);
    EXPECT_EQ(tnz_starter_by_name(tnz_starter_name(kind)), k);
    EXPECT_NE(tnz_starter_caption(kind), nullptr);
  }
  // A kind past the last one has no name, and both an unknown name and a null name give -1.
  EXPECT_EQ(tnz_starter_name(TNZ_STARTER_KINDS), nullptr);
  EXPECT_EQ(tnz_starter_by_name("Pickup"), -1);
  EXPECT_EQ(tnz_starter_by_name(nullptr), -1);
}

// The levels are those of the rendered bytes, whichever way they are read.
TEST(LibraryStarters, MeasureReadsTheRenderedValues) {
  tnz_context *ctx = tnz_context_create();
  ASSERT_NE(ctx, nullptr);
  for (const s_wave_parameter &p : random_records(10, 5)) {
    const tnz_record r = to_lib(p);
    std::vector<unsigned char> buffer(tnz_render_bytes(&r));
    tnz_random a = {3}, b = {3};
    tnz_sound s;
    ASSERT_EQ(tnz_render(ctx, &a, &r, TNZ_SIGNED, buffer.data(), buffer.size(), &s), TNZ_OK);
    double peak = 0;
    for (uint32_t i = 0; i < s.length; ++i) {
      // The signed values are scaled by 127 or 32767, so the most negative value reads a little
      // above 1. For example, an 8-bit -128 gives about 1.0079.
      const double v = s.bits == 8 ? static_cast<int8_t *>(s.data)[i] / 127.0
                                   : static_cast<int16_t *>(s.data)[i] / 32767.0;
      peak = std::max(peak, std::fabs(v));
    }
    tnz_levels levels;
    ASSERT_EQ(tnz_measure(ctx, &b, &r, &levels), TNZ_OK);
    EXPECT_DOUBLE_EQ(levels.peak, peak);
    // Rendering and measuring must consume the same number of draws from equal starting states.
    EXPECT_EQ(tnz_random_next(&a), tnz_random_next(&b));  // the same draws
  }
  tnz_context_destroy(ctx);
}

}  // namespace
