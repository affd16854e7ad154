// The library renders what the program renders, byte for byte: the golden
// records, the parameter files of the fuzz corpus and a table of random
// records, each with several seeds; the previews, the curves, the WAV and
// .tnz bytes too. Every render is also checked against a checksum the
// program produced before it was built on the library
// (tests/unit/golden/library_renders.txt); after an intended change:
//   TNZ_REGENERATE_GOLDEN=1 build/tests/lib_tests --gtest_filter='LibraryEquivalence.Renders*'
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "golden_records.h"
#include "lib_support.h"

namespace {

// The stored checksum file, read by default and rewritten when TNZ_REGENERATE_GOLDEN is set.
const char *STORED = TNZ_TEST_DATA "/unit/golden/library_renders.txt";
const std::string CORPUS = TNZ_TEST_DATA "/fuzz_corpus/tnzfile";
// The last seed is the largest 32-bit unsigned value.
const unsigned SEEDS[] = {1, 7, 4294967295u};

// Lets unique_ptr free a context through tnz_context_destroy when a test returns, including an
// early return from a failed ASSERT.
struct ContextDeleter {
  void operator()(tnz_context *c) const { tnz_context_destroy(c); }
};
using ContextPtr = std::unique_ptr<tnz_context, ContextDeleter>;

struct s_case {
  std::string name;
  s_wave_parameter record;
};

// Lists the corpus file names, skipping every entry whose name starts with a dot, and sorts them
// so the case names and their order do not depend on the order readdir gives. A directory that
// cannot be opened gives no names.
std::vector<std::string> corpus_files() {
  std::vector<std::string> names;
  if (DIR *d = opendir(CORPUS.c_str())) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The golden records first, then each corpus file the program loads without error (a return of 0),
// then 40 random records from seed 2026, named random0 to random39.
std::vector<s_case> cases() {
  std::vector<s_case> v = {{"default", default_record()},
                           {"busy16", busy16()},
                           {"noise", noise()},
                           {"forms44", forms44()}};
  for (const std::string &name : corpus_files()) {
    s_wave_parameter p{};
    std::string path = CORPUS + "/" + name;
    if (load_from_tnz(&p, &path[0]) == 0) v.push_back({"corpus/" + name, p});
  }
  int i = 0;
  for (const s_wave_parameter &p : random_records(40, 2026))
    v.push_back({"random" + std::to_string(i++), p});
  return v;
}

// One render as the test compares it: the raw value bytes, the curve cells and the header fields
// that the checksum covers along with the bytes.
struct s_render {
  std::vector<unsigned char> bytes;
  std::vector<s_wave_cell> cells;
  int bits = 0, frequency = 0;
  uint32_t length = 0;
  uint64_t sum() const { return fnv1a(bits, frequency, length, bytes.data()); }
};

// Takes ownership of the sample and destroys it after copying. A null sample gives an empty
// render. The bytes are len times bits/8, so 30000 16-bit values give 60000 bytes. The cells come
// from the first len entries of wcontain.
s_render program_render(SAMPLE *s) {
  s_render r;
  if (!s) return r;
  r.bits = s->bits;
  r.frequency = s->freq;
  r.length = static_cast<uint32_t>(s->len);
  const unsigned char *d = static_cast<const unsigned char *>(s->data);
  r.bytes.assign(d, d + s->len * (s->bits / 8));
  r.cells.assign(wcontain, wcontain + s->len);
  destroy_sample(s);
  return r;
}

// Renders in the stored format so the bytes compare with the program's. If tnz_render fails, the
// render comes back empty.
s_render library_render(tnz_context *ctx, tnz_random *rng, const tnz_record &rec) {
  s_render r;
  std::vector<unsigned char> buffer(tnz_render_bytes(&rec));
  tnz_sound sound;
  if (tnz_render(ctx, rng, &rec, TNZ_UNSIGNED, buffer.data(), buffer.size(), &sound) != TNZ_OK)
    return r;
  r.bits = sound.bits;
  r.frequency = static_cast<int>(sound.frequency);
  r.length = sound.length;
  r.bytes = buffer;
  const tnz_cell *cells = tnz_context_cells(ctx);
  for (uint32_t i = 0; i < sound.length; ++i)
    r.cells.push_back(s_wave_cell{cells[i].hz, cells[i].level});
  return r;
}

// Compares the sizes, then hz and level field by field.
bool same_cells(const std::vector<s_wave_cell> &a, const std::vector<s_wave_cell> &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].hz != b[i].hz || a[i].level != b[i].level) return false;
  return true;
}

// Renders every case with every seed, and the three previews of each with the
// generator as the render left it, through the program and the library.
TEST(LibraryEquivalence, RendersMatchTheProgramAndTheStoredChecksums) {
  // program_render copies from wcontain, so it must be allocated before any program render.
  ASSERT_TRUE(allocate_wcontain());
  ContextPtr ctx(tnz_context_create());
  ASSERT_TRUE(ctx);
  std::map<std::string, uint64_t> sums;
  for (const s_case &c : cases()) {
    const tnz_record rec = to_lib(c.record);
    for (unsigned seed : SEEDS) {
      const std::string name = c.name + "/" + std::to_string(seed);
      tnz_random rng;
      // The library generator and the program's global generator get the same seed, so both
      // renders start from the same draws.
      tnz_random_seed(&rng, seed);
      wave_srand(seed);
      const s_render want = program_render(generate_sound(c.record));
      const s_render got = library_render(ctx.get(), &rng, rec);
      // A program render that failed would give empty bytes, and an empty library render would
      // then match it; this assertion stops that.
      ASSERT_FALSE(want.bytes.empty()) << name;
      EXPECT_EQ(got.bytes, want.bytes) << name;
      EXPECT_TRUE(same_cells(got.cells, want.cells)) << name << ": cells";
      EXPECT_EQ(got.sum(), want.sum()) << name;
      // Only the program's checksum is stored, so the stored file records the program's output.
      sums[name] = want.sum();

      struct s_preview {
        const char *name;
        tnz_preview kind;
        SAMPLE *(*make)(s_wave_parameter);
      };
      const s_preview previews[] = {{"waveform", TNZ_PREVIEW_WAVEFORM, make_test_waveform},
                                    {"envelope", TNZ_PREVIEW_ENVELOPE, make_test_envelope},
                                    {"pitch", TNZ_PREVIEW_PITCH, make_test_pitch}};
      for (const s_preview &pv : previews) {
        tnz_record preview;
        // The preview record is built from the full record. The library preview then continues
        // with the generator the render left behind, just as the program preview continues with
        // the global one.
        ASSERT_EQ(tnz_preview_record(pv.kind, &rec, &preview), TNZ_OK);
        const s_render pw = program_render(pv.make(c.record));
        const s_render pg = library_render(ctx.get(), &rng, preview);
        EXPECT_EQ(pg.bytes, pw.bytes) << name << " preview " << pv.name;
        sums[name + "/" + pv.name] = pw.sum();
      }
      // Both generators went through the same draws.
      EXPECT_EQ(tnz_random_next(&rng), wave_rand()) << name;
    }
  }

  // When regenerating, the sums are written in the map's key order as name and hex pairs, and the
  // test is skipped rather than compared against what it just wrote.
  if (std::getenv("TNZ_REGENERATE_GOLDEN")) {
    std::ofstream out(STORED);
    for (const auto &kv : sums) out << kv.first << ' ' << std::hex << kv.second << '\n';
    ASSERT_TRUE(out.good()) << STORED;
    GTEST_SKIP() << "regenerated " << STORED;
  }
  std::ifstream in(STORED);
  ASSERT_TRUE(in.good()) << "missing " << STORED;
  std::map<std::string, uint64_t> stored;
  std::string name;
  uint64_t sum;
  while (in >> name >> std::hex >> sum) stored[name] = sum;
  // Comparing whole maps means a missing case, an extra case or a changed sum all fail.
  EXPECT_EQ(stored, sums);
}

// Validation, the .tnz bytes and loading agree on every case and on every
// corpus file, including the ones both refuse.
TEST(LibraryEquivalence, RecordsAndFilesMatchTheProgram) {
  for (const s_case &c : cases()) {
    s_wave_parameter p = c.record;
    tnz_record r = to_lib(p);
    // Both validations run on the same input, and the memcmp over sizeof r requires the two
    // structs to end up byte-identical.
    validate_wave_parameter(&p);
    tnz_record_validate(&r);
    EXPECT_EQ(std::memcmp(&p, &r, sizeof r), 0) << c.name;

    const std::string path = ::testing::TempDir() + "lib_equivalence.tnz";
    // The program's save, the library's encode and the library's file write must all give the same
    // bytes, all at one temporary path.
    ASSERT_EQ(save_to_tnz(c.record, const_cast<char *>(path.c_str())), 0);
    unsigned char bytes[TNZ_RECORD_BYTES];
    const tnz_record original = to_lib(c.record);
    tnz_record_encode(&original, bytes);
    EXPECT_EQ(read_file(path), bytes_t(bytes, bytes + sizeof bytes)) << c.name;
    ASSERT_EQ(tnz_record_write_file(&original, path.c_str(), nullptr), TNZ_OK);
    EXPECT_EQ(read_file(path), bytes_t(bytes, bytes + sizeof bytes)) << c.name;
    std::remove(path.c_str());
  }
  for (const std::string &name : corpus_files()) {
    std::string path = CORPUS + "/" + name;
    s_wave_parameter p;
    tnz_record r;
    // Both structs are filled with the same byte first, so any field a loader leaves untouched
    // compares equal only if both loaders leave it untouched.
    std::memset(&p, 0x5a, sizeof p);
    std::memset(&r, 0x5a, sizeof r);
    const int program = load_from_tnz(&p, &path[0]);
    const tnz_result library = tnz_record_read_file(&r, path.c_str(), nullptr);
    // The program's loader must return exactly 0 for a file the library accepts and exactly 1 for
    // one it refuses.
    EXPECT_EQ(library == TNZ_OK ? 0 : 1, program) << name;
    // The structs are compared even for refused files, so whatever a failed load wrote must match
    // too.
    EXPECT_EQ(std::memcmp(&p, &r, sizeof r), 0) << name;
  }
}

// The WAV bytes, to memory and to a file, are the program's export for both
// bit depths and for an odd number of data bytes.
TEST(LibraryEquivalence, WavBytesMatchTheProgramsExport) {
  ASSERT_TRUE(allocate_wcontain());
  ContextPtr ctx(tnz_context_create());
  ASSERT_TRUE(ctx);
  for (const s_case &c : cases()) {
    // The program render uses seed 3 on the global generator, and each library render starts again
    // from {3}.
    wave_srand(3);
    SamplePtr sample(generate_sound(c.record));
    ASSERT_TRUE(sample);
    std::string want_path = ::testing::TempDir() + "lib_program.wav";
    ASSERT_EQ(export_to_wav(sample.get(), &want_path[0]), 0);
    const bytes_t want = read_file(want_path);

    const tnz_record rec = to_lib(c.record);
    // The WAV must equal the program's export whether the buffer was rendered signed or unsigned,
    // so the render format must not change the exported file.
    for (tnz_format format : {TNZ_UNSIGNED, TNZ_SIGNED}) {
      std::vector<unsigned char> buffer(tnz_render_bytes(&rec));
      tnz_sound sound;
      tnz_random again = {3};
      ASSERT_EQ(tnz_render(ctx.get(), &again, &rec, format, buffer.data(), buffer.size(), &sound),
                TNZ_OK);
      bytes_t memory(tnz_wav_bytes(&sound));
      size_t written = 0;
      ASSERT_EQ(tnz_wav_to_memory(&sound, memory.data(), memory.size(), &written), TNZ_OK);
      EXPECT_EQ(written, memory.size());
      EXPECT_EQ(memory, want) << c.name << " format " << format;
      const std::string path = ::testing::TempDir() + "lib_library.wav";
      ASSERT_EQ(tnz_wav_to_file(&sound, path.c_str(), nullptr), TNZ_OK);
      EXPECT_EQ(read_file(path), want) << c.name << " format " << format;
      std::remove(path.c_str());
    }
    std::remove(want_path.c_str());
  }
}

}  // namespace
