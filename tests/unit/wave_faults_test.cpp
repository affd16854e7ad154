// Faults around the files and the renderer: folders that take no file,
// unusual path names, a file that changes while it is loaded, the longest
// and most extreme record, and every row of the wave primitives at both bit
// depths. /dev/full, a missing folder and a failing write are covered in
// wave_files_test.cpp.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "unprivileged.h"
#include "wave_test_support.h"

namespace {

bool write_file(const std::string &p, const bytes_t &b) {
  FILE *f = std::fopen(p.c_str(), "wb");
  if (!f) return false;
  const bool ok = b.empty() || std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

std::set<std::string> entries(const std::string &dir) {
  std::set<std::string> names;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d))
      if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

void remove_tree(const std::string &path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    chmod(path.c_str(), 0700);
    for (const std::string &e : entries(path)) remove_tree(path + "/" + e);
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

class FaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tnz-faults-test.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override { remove_tree(dir); }
  std::string dir;
};

s_wave_parameter record_of_length(uint32_t length) {
  s_wave_parameter p = default_record();
  p.length = length;
  return p;
}

// A small 8-bit sample as the renderer hands it over.
struct small_sample {
  std::vector<unsigned char> bytes = std::vector<unsigned char>(1103, 128);
  SAMPLE s;
  small_sample() {
    std::memset(&s, 0, sizeof s);
    s.bits = 8;
    s.freq = 11025;
    s.len = bytes.size();
    s.data = bytes.data();
  }
};

TEST_F(FaultsTest, FoldersAndFilesWithoutPermission) {
  // ro: a folder that takes no new file, holding two files anyone may write;
  // rw: a folder anyone may write, holding a read-only and an unreadable file.
  const std::string ro = dir + "/ro", rw = dir + "/rw";
  ASSERT_EQ(mkdir(ro.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(rw.c_str(), 0700), 0);
  const bytes_t old_bytes(40, 0x33);
  for (const char *name : {"/ro/kept.tnz", "/ro/kept.wav", "/rw/locked.tnz", "/rw/secret.tnz"})
    ASSERT_TRUE(write_file(dir + name, old_bytes)) << name;
  s_wave_parameter saved_record = record_of_length(4410);
  std::string secret = rw + "/secret.tnz";
  ASSERT_EQ(save_to_tnz(saved_record, &secret[0]), 0);
  ASSERT_EQ(chmod((ro + "/kept.tnz").c_str(), 0666), 0);
  ASSERT_EQ(chmod((ro + "/kept.wav").c_str(), 0666), 0);
  ASSERT_EQ(chmod((rw + "/locked.tnz").c_str(), 0444), 0);
  ASSERT_EQ(chmod(secret.c_str(), 0000), 0);
  ASSERT_EQ(chmod(ro.c_str(), 0555), 0);
  ASSERT_EQ(chmod(rw.c_str(), 0777), 0);
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);

  struct op {
    const char *what;
    std::function<int()> run;
    int expected;
  };
  const std::vector<op> ops = {
      {"save a new file into a read-only folder",
       [&] {
         std::string p = ro + "/new.tnz";
         return save_to_tnz(saved_record, &p[0]);
       },
       1},
      {"export a new file into a read-only folder",
       [&] {
         small_sample t;
         std::string p = ro + "/new.wav";
         return export_to_wav(&t.s, &p[0]);
       },
       1},
      {"save over a writable file in a read-only folder",
       [&] {
         std::string p = ro + "/kept.tnz";
         return save_to_tnz(saved_record, &p[0]);
       },
       0},
      {"export over a writable file in a read-only folder",
       [&] {
         small_sample t;
         std::string p = ro + "/kept.wav";
         return export_to_wav(&t.s, &p[0]);
       },
       0},
      {"save over a read-only file",
       [&] {
         std::string p = rw + "/locked.tnz";
         return save_to_tnz(saved_record, &p[0]);
       },
       1},
      {"load an unreadable file",
       [&] {
         s_wave_parameter r = default_record();
         const s_wave_parameter before = r;
         const int result = load_from_tnz(&r, &secret[0]);
         return std::memcmp(&r, &before, sizeof r) == 0 ? result : 7;
       },
       1},
  };
  // Each operation's result is one bit of the child's exit status.
  const int status = run_unprivileged([&] {
    int bits = 0;
    for (size_t i = 0; i < ops.size(); ++i) {
      const int r = ops[i].run();
      if (r != 0 && r != 1) return 98;
      bits |= r << i;
    }
    return bits;
  });
  if (status == 99) GTEST_SKIP() << "cannot run as an unprivileged user";
  ASSERT_GE(status, 0);
  ASSERT_LT(status, 64) << "an operation gave neither 0 nor 1, or touched the record";
  for (size_t i = 0; i < ops.size(); ++i)
    EXPECT_EQ((status >> i) & 1, ops[i].expected) << ops[i].what;

  EXPECT_EQ(entries(ro), (std::set<std::string>{"kept.tnz", "kept.wav"})) << "nothing added";
  EXPECT_EQ(read_file(ro + "/kept.tnz").size(), 112u) << "written in place";
  EXPECT_EQ(read_file(ro + "/kept.wav").size(), 44u + 1103u + 1u);
  EXPECT_EQ(read_file(rw + "/locked.tnz"), old_bytes);
  EXPECT_EQ(entries(rw), (std::set<std::string>{"locked.tnz", "secret.tnz"}));
}

TEST_F(FaultsTest, PathsWithBlanksAndLettersBeyondAscii) {
  const std::string folder = dir + "/Ses dosyaları ğüşıöç é";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const char *const names[] = {"Çok güzel ses.tnz", "  two leading blanks.tnz",
                               "trailing blank .tnz", "日本語 の 音.tnz"};
  std::set<std::string> expected;
  for (const char *name : names) {
    s_wave_parameter r = record_of_length(3000);
    r.filler[0] = 0xA5;
    std::string p = folder + "/" + name;
    ASSERT_EQ(save_to_tnz(r, &p[0]), 0) << name;
    s_wave_parameter back = default_record();
    ASSERT_EQ(load_from_tnz(&back, &p[0]), 0) << name;
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0) << name;
    std::string wav = p + ".wav";
    small_sample t;
    ASSERT_EQ(export_to_wav(&t.s, &wav[0]), 0) << name;
    EXPECT_EQ(read_file(wav).size(), 44u + 1103u + 1u) << name;
    expected.insert(name);
    expected.insert(std::string(name) + ".wav");
  }
  EXPECT_EQ(entries(folder), expected) << "the names as given, and no temporary file";
}

// The load reads the signature and the body in one read of one open file, so
// a file removed or rewritten meanwhile gives either the whole record or a
// refusal with the record untouched, never a record filled in part. Here a
// second thread removes the file and writes it again, the signature first,
// while loads run against it.
TEST_F(FaultsTest, FileRemovedAndRewrittenWhileLoading) {
  const std::string p = dir + "/busy.tnz";
  s_wave_parameter stored = record_of_length(5000);
  stored.basewave = 7;
  stored.filler[1] = 0x5C;
  unsigned char image[112];
  std::memcpy(image, &stored, sizeof image);  // the host is little-endian

  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop) {
      unlink(p.c_str());
      FILE *f = std::fopen(p.c_str(), "wb");
      if (!f) continue;
      std::fwrite(image, 1, 4, f);
      std::fflush(f);
      std::this_thread::yield();
      std::fwrite(image + 4, 1, sizeof image - 4, f);
      std::fclose(f);
      std::this_thread::yield();
    }
  });

  s_wave_parameter sentinel;
  std::memset(&sentinel, 0x77, sizeof sentinel);
  int loaded = 0, refused = 0, wrong = 0;
  std::string path = p;
  for (int i = 0; i < 20000; ++i) {
    s_wave_parameter r = sentinel;
    if (load_from_tnz(&r, &path[0]) == 0) {
      ++loaded;
      wrong += std::memcmp(&r, &stored, sizeof r) != 0;
    } else {
      ++refused;
      wrong += std::memcmp(&r, &sentinel, sizeof r) != 0;
    }
  }
  stop = true;
  writer.join();
  EXPECT_EQ(wrong, 0) << loaded << " loads, " << refused << " refusals";
  std::printf("file under rewrite: %d loads, %d refusals\n", loaded, refused);
}

// ---------------------------------------------------------------------------
// The renderer at its limits.

void set_curve(s_curve_parameter *c, const int16_t (&x)[8], int16_t y, int16_t varfreq,
               int16_t varprop, uint8_t vartype, uint8_t varvartype, uint8_t form) {
  for (int i = 0; i < 8; ++i) c->point[i] = s_curve_point{x[i], y};
  c->varfreq = varfreq;
  c->varprop = varprop;
  c->vartype = vartype;
  c->varvartype = varvartype;
  c->pointformtype = form;
}

// Ten seconds at 44100 Hz, 16 bits, every field at the end of its range.
s_wave_parameter longest_record(bool upper) {
  s_wave_parameter p = default_record();
  p.bitrate = 16;
  p.frequency = 44100;
  p.length = 441000;
  const int16_t right[8] = {93, 94, 95, 96, 97, 98, 99, 100};
  const int16_t left[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // validation spreads them
  if (upper) {
    p.basewave = 22, p.function = 22, p.filter = 9;
    p.deformlevel = 100, p.deformspeed = 32, p.deformtype = 2;
    p.wcutfreq = 10000, p.wcutlength = 5000, p.wavecuttype = 5;
    p.ampvarprop = 127, p.ampvarzline = -1, p.ampvartype = 4;
    p.frevarprop = 127, p.frevartype = 2;
    p.zlinelevel = 127, p.zlinetype = 2;
    set_curve(&p.envelope, right, 50, 100, 100, 3, 5, 3);
    set_curve(&p.pitch, right, 200, 100, 100, 3, 5, 3);
  } else {
    p.deformlevel = -128, p.deformspeed = 2, p.deformtype = 1;
    p.wcutfreq = 10000, p.wcutlength = 1, p.wavecuttype = 4;  // the most cuts that fit
    p.ampvarprop = -128, p.ampvartype = 1;
    p.frevarprop = -128, p.frevartype = 1;
    p.zlinelevel = -128, p.zlinetype = 1;
    set_curve(&p.envelope, left, -50, 1, 100, 0, 1, 0);
    set_curve(&p.pitch, left, 0, 1, 100, 0, 1, 0);
  }
  return p;
}

TEST_F(FaultsTest, LongestRecordWithEveryBlockAtItsLimits) {
  for (bool upper : {true, false}) {
    SCOPED_TRACE(upper ? "upper limits" : "lower limits");
    const s_wave_parameter p = longest_record(upper);
    wave_srand(3);
    SamplePtr s = render(p);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->bits, 16);
    ASSERT_EQ(s->freq, 44100);
    ASSERT_EQ(sample_length(s.get()), 441000);
    int bad_cells = 0;
    for (int i = 0; i < 441000; ++i) {
      const s_wave_cell c = wcontain[i];
      bad_cells += c.hz == 0 || c.hz > 1010 || c.hz < -32767 || c.level < -32767;
    }
    EXPECT_EQ(bad_cells, 0) << "a pitch of 0 Hz or beyond the table, or a level beyond full";

    wave_srand(3);
    SamplePtr again = render(p);
    EXPECT_EQ(std::memcmp(s->data, again->data, 2 * 441000), 0) << "same seed, same sound";

    std::string wav = dir + "/longest.wav";
    ASSERT_EQ(export_to_wav(s.get(), &wav[0]), 0);
    const bytes_t file = read_file(wav);
    ASSERT_EQ(file.size(), 44u + 882000u);
    EXPECT_EQ(file[40] | file[41] << 8 | file[42] << 16 | file[43] << 24, 882000);

    for (auto preview : {make_test_waveform, make_test_envelope, make_test_pitch}) {
      SamplePtr v(preview(p));
      ASSERT_TRUE(v);
      EXPECT_EQ(v->bits, 8);
      EXPECT_EQ(sample_length(v.get()), 441000);
    }
  }
}

// Every base, function and filter row renders at both bit depths. With the
// same seed both depths compute the same values, so they must agree: a value
// that is not a number is the lowest word at 16 bits and silence at 8 bits,
// an infinity is full scale, and every other value scales from one depth to
// the other.
TEST(RenderRows, EveryBaseFunctionAndFilterAtBothDepths) {
  int combinations = 0, with_nan = 0, disagreeing = 0;
  for (int base = 0; base < 23; ++base) {
    for (int function = 0; function < 23; ++function) {
      for (int filter = 0; filter < 10; ++filter) {
        s_wave_parameter p = record_of_length(1102);
        p.basewave = static_cast<uint8_t>(base);
        p.function = static_cast<uint8_t>(function);
        p.filter = static_cast<uint8_t>(filter);
        wave_srand(11);
        SamplePtr s8 = render(p);
        p.bitrate = 16;
        wave_srand(11);
        SamplePtr s16 = render(p);
        ASSERT_TRUE(s8 && s16);
        ASSERT_EQ(s16->bits, 16);
        bool nan_seen = false;
        for (int i = 0; i < 1102; ++i) {
          const int v8 = value_at(s8.get(), i), v16 = value_at(s16.get(), i);
          bool agree;
          if (v16 == -32768) {  // not a number: only NaN goes below -32767
            nan_seen = true;
            agree = v8 == 0;
          } else {
            // trunc(127 x) against trunc(32767 x) scaled down: within one step.
            agree = std::abs(v8 * 32767 - v16 * 127) <= 32767 + 127;
          }
          if (!agree && disagreeing++ < 5)
            ADD_FAILURE() << "base " << base << ", function " << function << ", filter " << filter
                          << ", sample " << i << ": 8 bits " << v8 << ", 16 bits " << v16;
        }
        with_nan += nan_seen;
        ++combinations;
      }
    }
  }
  EXPECT_EQ(combinations, 23 * 23 * 10);
  EXPECT_EQ(disagreeing, 0);
  EXPECT_GT(with_nan, 0);
  std::printf("%d row combinations, %d with values that are not numbers\n", combinations, with_nan);

  // Log of "-- Empty --" is minus infinity on every sample: full scale down.
  for (int bits : {8, 16}) {
    s_wave_parameter p = record_of_length(1102);
    p.bitrate = static_cast<int8_t>(bits);
    p.basewave = 5;
    p.function = 12;
    SamplePtr s = render(p);
    const int full = bits == 8 ? 127 : 32767;
    for (int i = 0; i < 1100; i += 50) EXPECT_EQ(value_at(s.get(), i), -full) << bits << " " << i;
  }
}

}  // namespace
