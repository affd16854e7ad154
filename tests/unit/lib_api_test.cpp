// The library's own contract: failures come back as values, the signed and
// the stored formats hold the same sound, the curve-only expansion equals a
// render's, and the list names are the program's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "golden_records.h"
#include "lib_support.h"

namespace {

// Each failure is checked through its returned code, and through the OS error where one is
// reported, rather than through a crash or an abort.
TEST(LibraryErrors, FailuresComeBackAsValues) {
  tnz_record r;
  tnz_record_reset(&r);
  unsigned char bytes[TNZ_RECORD_BYTES];
  tnz_record_encode(&r, bytes);
  // The encoding is correct, but a size one byte short of TNZ_RECORD_BYTES is refused as a format
  // error.
  EXPECT_EQ(tnz_record_decode(&r, bytes, sizeof bytes - 1), TNZ_ERR_FORMAT);
  // Changing the fourth byte of an otherwise valid encoding must make it unreadable as a record.
  bytes[3] = '2';
  EXPECT_EQ(tnz_record_decode(&r, bytes, sizeof bytes), TNZ_ERR_FORMAT);
  EXPECT_EQ(tnz_record_decode(nullptr, bytes, sizeof bytes), TNZ_ERR_ARGUMENT);

  int os_error = 0;
  EXPECT_EQ(tnz_record_read_file(&r, "/nonexistent/a.tnz", &os_error), TNZ_ERR_IO);
  // The missing directory makes the open fail, and the errno value is handed back through
  // os_error.
  EXPECT_EQ(os_error, ENOENT);
  EXPECT_EQ(tnz_record_write_file(&r, "/nonexistent/a.tnz", &os_error), TNZ_ERR_IO);
  EXPECT_EQ(os_error, ENOENT);

  tnz_context *ctx = tnz_context_create();
  ASSERT_NE(ctx, nullptr);
  tnz_random rng = TNZ_RANDOM_INIT;
  // The buffer is sized from the reset record. The assertion fixes that record's render at 11025
  // bytes, which is also its value count if each value takes one byte.
  std::vector<unsigned char> buffer(tnz_render_bytes(&r));
  ASSERT_EQ(buffer.size(), 11025u);
  tnz_sound sound;
  // A buffer one byte short of tnz_render_bytes is refused instead of being written past its end.
  EXPECT_EQ(tnz_render(ctx, &rng, &r, TNZ_SIGNED, buffer.data(), buffer.size() - 1, &sound),
            TNZ_ERR_BUFFER);
  EXPECT_EQ(tnz_render(nullptr, &rng, &r, TNZ_SIGNED, buffer.data(), buffer.size(), &sound),
            TNZ_ERR_ARGUMENT);
  // A format value outside the enum is refused as an argument error.
  EXPECT_EQ(
      tnz_render(ctx, &rng, &r, static_cast<tnz_format>(7), buffer.data(), buffer.size(), &sound),
      TNZ_ERR_ARGUMENT);
  ASSERT_EQ(tnz_render(ctx, &rng, &r, TNZ_SIGNED, buffer.data(), buffer.size(), &sound), TNZ_OK);
  std::vector<unsigned char> wav(tnz_wav_bytes(&sound));
  EXPECT_EQ(wav.size(), 44u + 11025u + 1u);  // odd data: a pad byte
  // written starts at a nonzero value so the test can see that a failed write resets it to 0.
  size_t written = 99;
  EXPECT_EQ(tnz_wav_to_memory(&sound, wav.data(), wav.size() - 1, &written), TNZ_ERR_BUFFER);
  EXPECT_EQ(written, 0u);
  // Writing to /dev/full fails with ENOSPC, so the write error is reported from the write itself
  // and not only from the open.
  EXPECT_EQ(tnz_wav_to_file(&sound, "/dev/full", &os_error), TNZ_ERR_IO);
  EXPECT_EQ(os_error, ENOSPC);
  tnz_context_destroy(ctx);

  std::set<std::string> messages;
  // All seven result codes must have distinct messages; the set counts each message only once.
  for (tnz_result e : {TNZ_OK, TNZ_ERR_ARGUMENT, TNZ_ERR_FORMAT, TNZ_ERR_MEMORY, TNZ_ERR_BUFFER,
                       TNZ_ERR_IO, TNZ_ERR_LINK})
    messages.insert(tnz_result_message(e));
  EXPECT_EQ(messages.size(), 7u);
}

// The same record and seed are rendered once in the stored (unsigned) format and once in the
// signed format, and the two are compared value by value.
TEST(LibraryRender, SignedValuesAreTheStoredOnesWithoutTheBias) {
  tnz_context *ctx = tnz_context_create();
  ASSERT_NE(ctx, nullptr);
  for (const s_wave_parameter &p : {busy16(), noise(), forms44()}) {
    const tnz_record r = to_lib(p);
    std::vector<unsigned char> stored(tnz_render_bytes(&r)), plain(stored.size());
    // Two generators with equal state make the two renders draw the same random numbers.
    tnz_random a = {5}, b = {5};
    tnz_sound s1, s2;
    ASSERT_EQ(tnz_render(ctx, &a, &r, TNZ_UNSIGNED, stored.data(), stored.size(), &s1), TNZ_OK);
    ASSERT_EQ(tnz_render(ctx, &b, &r, TNZ_SIGNED, plain.data(), plain.size(), &s2), TNZ_OK);
    ASSERT_EQ(s1.bits, p.bitrate);
    for (uint32_t i = 0; i < s1.length; ++i) {
      // The stored value minus the bias must equal the signed value. For example, an 8-bit stored
      // 200 gives 72, and a 16-bit stored 0 gives -32768.
      const int u = s1.bits == 8 ? static_cast<uint8_t *>(s1.data)[i] - 128
                                 : static_cast<uint16_t *>(s1.data)[i] - 32768;
      const int v =
          s1.bits == 8 ? static_cast<int8_t *>(s2.data)[i] : static_cast<int16_t *>(s2.data)[i];
      ASSERT_EQ(v, u) << i;
    }
  }
  tnz_context_destroy(ctx);
}

// tnz_render_curves with stride 1 must leave the context's cells exactly as a full render left
// them.
TEST(LibraryRender, CurvesAloneFillWhatARenderFills) {
  tnz_context *ctx = tnz_context_create();
  ASSERT_NE(ctx, nullptr);
  for (const s_wave_parameter &p : random_records(12, 99)) {
    const tnz_record r = to_lib(p);
    std::vector<unsigned char> buffer(tnz_render_bytes(&r));
    tnz_random a = {9}, b = {9};
    tnz_sound sound;
    ASSERT_EQ(tnz_render(ctx, &a, &r, TNZ_UNSIGNED, buffer.data(), buffer.size(), &sound), TNZ_OK);
    tnz_cell *cells = tnz_context_cells(ctx);
    const std::vector<tnz_cell> rendered(cells, cells + sound.length);
    // Each cell is overwritten with {-5, -5} so that memcmp cannot pass just because the full
    // render's cells were left in place.
    for (uint32_t i = 0; i < sound.length; ++i) cells[i] = tnz_cell{-5, -5};
    ASSERT_EQ(tnz_render_curves(ctx, &b, &r, 1), TNZ_OK);
    EXPECT_EQ(std::memcmp(rendered.data(), cells, sound.length * sizeof(tnz_cell)), 0);
  }
  tnz_context_destroy(ctx);
}

// A render stopped early gives the first values of the whole render, from
// the same draws; curves every stride-th cell are the whole curves' cells.
TEST(LibraryRender, HeadsAndStridedCurvesAreTheWholeRendersParts) {
  tnz_context *ctx = tnz_context_create();
  ASSERT_NE(ctx, nullptr);
  std::vector<s_wave_parameter> records = random_records(16, 41);
  records.push_back(busy16());
  records.push_back(noise());
  records.push_back(forms44());
  for (const s_wave_parameter &p : records) {
    const tnz_record r = to_lib(p);
    std::vector<unsigned char> whole(tnz_render_bytes(&r));
    tnz_random a = {21};
    tnz_sound sound;
    ASSERT_EQ(tnz_render(ctx, &a, &r, TNZ_UNSIGNED, whole.data(), whole.size(), &sound), TNZ_OK);
    const std::vector<tnz_cell> cells(tnz_context_cells(ctx),
                                      tnz_context_cells(ctx) + sound.length);
    const size_t bytes = sound.bits / 8;
    // The last count runs past the sound's end, so part.length must be clipped to sound.length.
    // For busy16 the counts are 1, 200, 10000 and 30005, and n is 30000 for the last.
    for (uint32_t count : {1u, 200u, sound.length / 3, sound.length + 5}) {
      // The head buffer holds count values, so for the count past the end it is larger than the
      // bytes compared.
      std::vector<unsigned char> head(count * bytes);
      tnz_random b = {21};
      tnz_sound part;
      ASSERT_EQ(tnz_render_head(ctx, &b, &r, TNZ_UNSIGNED, head.data(), head.size(), count, &part),
                TNZ_OK);
      const uint32_t n = std::min(count, sound.length);
      ASSERT_EQ(part.length, n);
      EXPECT_TRUE(std::equal(head.begin(), head.begin() + n * bytes, whole.begin()))
          << "first " << count << " values";
    }
    for (int stride : {1, 7, 55}) {
      tnz_random c = {21};
      ASSERT_EQ(tnz_render_curves(ctx, &c, &r, stride), TNZ_OK);
      const tnz_cell *got = tnz_context_cells(ctx);
      // Only every stride-th cell is compared; the cells in between are not checked after a
      // strided pass.
      for (uint32_t i = 0; i < sound.length; i += stride) {
        ASSERT_EQ(got[i].hz, cells[i].hz) << "stride " << stride << " cell " << i;
        ASSERT_EQ(got[i].level, cells[i].level) << "stride " << stride << " cell " << i;
      }
    }
  }
  tnz_context_destroy(ctx);
}

// Each library list must have the program's row count, the same names row by row, and nullptr for
// any row outside the range.
TEST(LibraryLists, NamesAndValuesAreTheProgramsLists) {
  struct s_list {
    tnz_list list;
    list_getter getter;
  };
  const s_list lists[] = {{TNZ_LIST_WAVEBASE, flst_wavebase},
                          {TNZ_LIST_WAVEFUNCTION, flst_wavefunction},
                          {TNZ_LIST_WAVEFILTER, flst_wavefilter},
                          {TNZ_LIST_DEFORMSPEED, flst_deformspeed},
                          {TNZ_LIST_DEFORMTYPE, flst_deformtype},
                          {TNZ_LIST_AMPVARTYPE, flst_ampvartype},
                          {TNZ_LIST_FREVARTYPE, flst_frevartype},
                          {TNZ_LIST_ZLINETYPE, flst_zlinetype},
                          {TNZ_LIST_ENVPITVARTYPE, flst_envpitvartype},
                          {TNZ_LIST_ENVPITVARVARTYPE, flst_envpitvarvartype},
                          {TNZ_LIST_ENVPITPOINTFORMTYPE, flst_envpitpointformtype},
                          {TNZ_LIST_SETTINGBITRATE, flst_settingbitrate},
                          {TNZ_LIST_SETTINGFREQUENCY, flst_settingfrequency}};
  for (const s_list &l : lists) {
    int rows = 0;
    // Called with -1, the getter is used only to report the row count through rows.
    l.getter(-1, &rows);
    ASSERT_EQ(tnz_list_rows(l.list), rows) << l.list;
    for (int i = 0; i < rows; ++i) EXPECT_STREQ(tnz_list_name(l.list, i), l.getter(i, &rows));
    EXPECT_EQ(tnz_list_name(l.list, rows), nullptr);
    EXPECT_EQ(tnz_list_name(l.list, -1), nullptr);
  }
  // Six deform speed rows and three frequency rows are checked against the program's tables, and a
  // frequency row past the last one gives 0.
  for (int r = 0; r < 6; ++r) EXPECT_EQ(tnz_deformspeed_value(r), DEFORMSPEED[r]);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(tnz_frequency_value(r), FREQUENCY[r]);
  EXPECT_EQ(tnz_frequency_value(3), 0);
}

}  // namespace
