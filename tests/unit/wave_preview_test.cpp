// The preview renders: one block of the record kept, the others neutral.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "wave_test_support.h"

namespace {

using Preview = SAMPLE *(*)(s_wave_parameter);
const Preview PREVIEWS[] = {make_test_waveform, make_test_envelope, make_test_pitch};

TEST(Preview, AlwaysEightBitsAtTheCallersRateAndValidatedLength) {
  struct {
    int bits, frequency;
    uint32_t length;
    int expected_length;
  } cases[] = {{16, 22050, 3000, 3000}, {8, 11025, 100, 1102}, {16, 44100, 900000, 441000}};
  for (const auto &c : cases) {
    for (Preview preview : PREVIEWS) {
      s_wave_parameter p = default_record();
      p.bitrate = static_cast<int8_t>(c.bits);
      p.frequency = static_cast<uint16_t>(c.frequency);
      p.length = c.length;
      SamplePtr s(preview(p));
      ASSERT_TRUE(s);
      EXPECT_EQ(s->bits, 8);
      EXPECT_EQ(s->stereo, 0);
      EXPECT_EQ(s->freq, c.frequency);
      EXPECT_EQ(sample_length(s.get()), c.expected_length);
    }
  }
}

// A record with every block busy.
s_wave_parameter busy_record() {
  s_wave_parameter p = default_record();
  p.basewave = 2;  // "Random": noise
  p.filter = 4;
  p.deformlevel = 40;
  p.deformspeed = 4;
  p.deformtype = 2;
  p.wcutfreq = 5;
  p.wcutlength = 200;
  p.envelope.point[3].y = -20;
  p.envelope.varfreq = 7;
  p.envelope.varprop = 60;
  p.pitch.pointformtype = 1;
  p.pitch.point[0].y = 10;
  p.pitch.point[4].y = 150;
  return p;
}

TEST(Preview, WaveformPreviewUsesFlatCurves) {
  SamplePtr s(make_test_waveform(busy_record()));
  // The flat curve's point H lies at 100 x L = 11000.
  for (int i = 0; i <= 11000; ++i) {
    ASSERT_EQ(wcontain[i].level, 127) << i;
    ASSERT_EQ(wcontain[i].hz, 260) << i;
  }
}

TEST(Preview, EnvelopePreviewHasNoNoiseNoCutAndTheCallersEnvelope) {
  const s_wave_parameter p = busy_record();
  wave_srand(6);
  const int first = wave_rand();
  wave_srand(6);
  SamplePtr s(make_test_envelope(p));
  // The envelope variation's depths are "Stable": no draw at all.
  EXPECT_EQ(wave_rand(), first);
  // cos(sin(phase)) lies between 0.54 and 1 under a positive level.
  for (int i = 0; i < 11000; ++i) {
    const int level = wcontain[i].level;
    const int v = value_at(s.get(), i);
    if (level > 0) {
      ASSERT_GE(v, static_cast<int>(level * 0.54)) << i;
      ASSERT_LE(v, level) << i;
    }
    ASSERT_EQ(wcontain[i].hz, 260) << i;
  }
  // Point D (43 % -> 4730) at -20: the level there is 0 after the variation.
  EXPECT_EQ(wcontain[4730].level, 0);
  EXPECT_LT(wcontain[2000].level, 127);  // the variation is kept
}

TEST(Preview, EnvelopePreviewKeepsTheZeroLineMovement) {
  s_wave_parameter p = default_record();
  SamplePtr still(make_test_envelope(p));
  p.zlinetype = 2;
  p.zlinelevel = 20;
  SamplePtr moving(make_test_envelope(p));
  for (int i = 0; i < 420; ++i) {
    const int a = value_at(still.get(), i), b = value_at(moving.get(), i);
    if ((i / 42) % 2 == 0) {
      ASSERT_GE(b, a) << i;  // raised, up to full scale
    } else {
      ASSERT_LT(b, a) << i;  // lowered
    }
  }
}

TEST(Preview, PitchPreviewHasTheCallersPitchAtFullLevel) {
  SamplePtr s(make_test_pitch(busy_record()));
  EXPECT_EQ(wcontain[0].hz, 60);      // y 10, held ("Platform")
  EXPECT_EQ(wcontain[6270].hz, 760);  // point E at 57 %: y 150
  EXPECT_EQ(wcontain[6269].hz, 260);
  for (int i = 0; i <= 11000; ++i) ASSERT_EQ(wcontain[i].level, 127) << i;
  for (int i = 0; i < 11000; ++i) ASSERT_GT(value_at(s.get(), i), 0) << i;
}

// A render that stops early gives the first values of the whole render, with
// the same random draws for them: random samples, "Random" cut lengths and
// "Random" curve depths, whose draws all come before the first sample.
TEST(Preview, HeadRenderIsTheStartOfTheWholeRender) {
  struct {
    int bits, frequency, length, varfreq, varvartype, count;
  } cases[] = {{8, 11025, 11025, 7, 5, 200},
               {16, 44100, 441000, 3, 5, 200},
               {16, 22050, 30001, 100, 5, 5000},
               {8, 44100, 4410, 1, 5, 4410},
               {8, 11025, 50000, 6, 3, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.length);
    s_wave_parameter p = busy_record();
    p.bitrate = static_cast<int8_t>(c.bits);
    p.frequency = static_cast<uint16_t>(c.frequency);
    p.length = static_cast<uint32_t>(c.length);
    p.ampvartype = 1;
    p.zlinelevel = 30;
    p.wavecuttype = 5;
    p.envelope.varfreq = static_cast<int16_t>(c.varfreq);
    p.envelope.varvartype = static_cast<uint8_t>(c.varvartype);
    p.pitch.varfreq = 11;
    p.pitch.varprop = 40;
    p.pitch.varvartype = 5;
    wave_srand(3);
    SamplePtr whole(generate_sound(p));
    std::vector<unsigned char> head(2 * c.count + 2, 0xcd);
    wave_srand(3);
    ASSERT_EQ(generate_sound_head(p, head.data(), c.count), c.count);
    const int width = c.bits / 8;
    EXPECT_EQ(std::memcmp(head.data(), whole->data, width * c.count), 0);
    // Nothing past the values asked for is written.
    EXPECT_EQ(head[width * c.count], 0xcd);
  }
  // More values than the sound has: the whole sound.
  s_wave_parameter p = default_record();
  SamplePtr whole(generate_sound(p));
  std::vector<unsigned char> head(20000);
  EXPECT_EQ(generate_sound_head(p, head.data(), 20000), 11025);
  EXPECT_EQ(std::memcmp(head.data(), whole->data, 11025), 0);
}

// Only the "Random" curve depths draw before the first sample: the head of a
// render without other random parts leaves the generator where the whole
// render does, whatever the number of cycles that start after the head.
TEST(Preview, HeadRenderDrawsEveryRandomCurveDepth) {
  const int varfreqs[] = {1, 3, 7, 50, 100};
  for (int varfreq : varfreqs) {
    for (int length : {1102, 11025, 11026, 44099}) {
      SCOPED_TRACE(varfreq * 100000 + length);
      s_wave_parameter p = default_record();
      p.length = static_cast<uint32_t>(length);
      p.envelope.varfreq = static_cast<int16_t>(varfreq);
      p.envelope.varprop = 30;
      p.envelope.varvartype = 5;
      wave_srand(9);
      SamplePtr whole(generate_sound(p));
      const int after_whole = wave_rand();
      unsigned char head[200];
      wave_srand(9);
      generate_sound_head(p, head, 200);
      EXPECT_EQ(wave_rand(), after_whole);
    }
  }
}

TEST(Preview, WaveformHeadIsTheStartOfTheWaveformPreview) {
  const s_wave_parameter p = busy_record();
  wave_srand(4);
  SamplePtr whole(make_test_waveform(p));
  unsigned char head[200];
  wave_srand(4);
  ASSERT_EQ(make_test_waveform_head(p, head, 200), 200);
  EXPECT_EQ(std::memcmp(head, whole->data, 200), 0);
}

// The curves alone leave the work buffer as the whole preview render does, in
// every cell or in every stride-th one.
TEST(Preview, CurvesAloneFillTheWorkBufferAsTheRender) {
  using Curves = int (*)(s_wave_parameter, int);
  const struct {
    Preview whole;
    Curves curves;
  } kinds[] = {{make_test_envelope, make_test_envelope_curves},
               {make_test_pitch, make_test_pitch_curves}};
  s_wave_parameter steep = busy_record();
  steep.bitrate = 16;
  steep.frequency = 44100;
  steep.length = 441000;
  steep.envelope.point[2].y = 50;
  steep.envelope.vartype = 2;
  steep.envelope.varvartype = 2;
  steep.pitch.point[3].x = 44;
  steep.pitch.point[3].y = 200;
  steep.pitch.varfreq = 5;
  steep.pitch.varprop = 50;
  steep.pitch.vartype = 3;
  steep.pitch.varvartype = 4;
  s_wave_parameter held = steep;
  held.frequency = 22050;
  held.length = 100000;
  held.envelope.vartype = 1;
  held.envelope.varvartype = 1;
  held.pitch.vartype = 0;
  held.pitch.varfreq = 100;
  held.pitch.varvartype = 3;
  const s_wave_parameter records[] = {default_record(), busy_record(), steep, held};
  std::vector<s_wave_cell> expected(WCONTAIN_CELLS);
  for (const s_wave_parameter &p : records) {
    for (const auto &k : kinds) {
      SamplePtr s(k.whole(p));
      const int length = static_cast<int>(sample_length(s.get()));
      std::copy(wcontain, wcontain + length, expected.begin());
      EXPECT_EQ(make_test_length(p), length);
      for (int stride : {1, 7, length / 200}) {
        SCOPED_TRACE(stride);
        for (int i = 0; i < length; ++i) wcontain[i] = s_wave_cell{-7, -7};
        ASSERT_EQ(k.curves(p, stride), length);
        for (int i = 0; i < length; i += stride) {
          ASSERT_EQ(wcontain[i].hz, expected[i].hz) << i;
          ASSERT_EQ(wcontain[i].level, expected[i].level) << i;
        }
      }
    }
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define TNZ_NO_RLIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TNZ_NO_RLIMIT 1
#endif
#endif

TEST(Render, NoMemoryForTheSampleGivesNull) {
#ifdef TNZ_NO_RLIMIT
  GTEST_SKIP() << "the address-space limit does not work under AddressSanitizer";
#else
  ASSERT_TRUE(allocate_wcontain());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Allow the process what it holds now, then use up every free block of
    // 4 KiB or more, so that no 882000-byte sample can be made.
    long pages = 0;
    FILE *f = std::fopen("/proc/self/statm", "r");
    if (!f || std::fscanf(f, "%ld", &pages) != 1) _exit(3);
    std::fclose(f);
    const rlim_t now = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE);
    rlimit limit{now + 256 * 1024, now + 256 * 1024};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(4);
    static void *volatile last_block = nullptr;
    while ((last_block = std::malloc(4096)) != nullptr) {
    }
    s_wave_parameter p = default_record();
    p.bitrate = 16;
    p.frequency = 44100;
    p.length = 441000;
    SAMPLE *s = generate_sound(p);
    SAMPLE *preview = make_test_waveform(p);
    _exit((s ? 1 : 0) + (preview ? 2 : 0));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

}  // namespace
