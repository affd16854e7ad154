// The parameter file and the WAV export: bytes on disk, refusals, and what a
// failed write leaves behind.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "wave_test_support.h"

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tnz-files-test.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override {
    for (const std::string &f : entries()) std::remove((dir + "/" + f).c_str());
    rmdir(dir.c_str());
  }

  std::string path(const char *name) const { return dir + "/" + name; }

  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
      while (dirent *e = readdir(d))
        if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.push_back(e->d_name);
      closedir(d);
    }
    return names;
  }

  std::string dir;
};

void write_file(const std::string &p, const bytes_t &b) {
  FILE *f = std::fopen(p.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  if (!b.empty()) {
    ASSERT_EQ(std::fwrite(b.data(), 1, b.size(), f), b.size());
  }
  ASSERT_EQ(std::fclose(f), 0);
}

// 112 bytes that differ from each other, filler bytes included, after "TNZ1".
bytes_t patterned_record_bytes() {
  bytes_t b(112);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 37 + 11);
  std::memcpy(b.data(), "TNZ1", 4);
  return b;
}

s_wave_parameter sentinel_record() {
  s_wave_parameter p;
  std::memset(&p, 0x5A, sizeof p);
  return p;
}

TEST_F(FilesTest, SaveThenLoadGivesBackEveryByte) {
  const bytes_t image = patterned_record_bytes();
  s_wave_parameter original;
  std::memcpy(&original, image.data(), sizeof original);  // host is little-endian
  ASSERT_EQ(original.filler[1], image[111]);

  std::string p = path("round.tnz");
  ASSERT_EQ(save_to_tnz(original, &p[0]), 0);
  EXPECT_EQ(read_file(p), image) << "the file is the record, byte for byte";

  s_wave_parameter loaded = sentinel_record();
  ASSERT_EQ(load_from_tnz(&loaded, &p[0]), 0);
  EXPECT_EQ(0, std::memcmp(&loaded, &original, sizeof loaded));
  EXPECT_EQ(entries(), std::vector<std::string>{"round.tnz"}) << "no temporary file left";

  // The default record as the program writes it.
  s_wave_parameter fresh{};
  reset_wave_parameter(&fresh);
  ASSERT_EQ(save_to_tnz(fresh, &p[0]), 0);
  const bytes_t written = read_file(p);
  ASSERT_EQ(written.size(), 112u);
  EXPECT_EQ(0, std::memcmp(written.data(), "TNZ1\x08\x00\x11\x2B\x11\x2B\x00\x00", 12));
}

TEST_F(FilesTest, LoadRefusesAndLeavesTheRecordUntouched) {
  bytes_t good = patterned_record_bytes();
  bytes_t other_digit = good, lower_case = good, last_letter = good;
  other_digit[3] = '2';
  std::memcpy(lower_case.data(), "tnz1", 4);
  last_letter[2] = 'X';
  const struct {
    const char *name;
    bytes_t content;
    bool create;
  } cases[] = {
      {"other-version.tnz", other_digit, true},
      {"lower-case.tnz", lower_case, true},
      {"one-letter-off.tnz", last_letter, true},
      {"three-bytes.tnz", bytes_t(good.begin(), good.begin() + 3), true},
      {"empty.tnz", bytes_t(), true},
      {"signature-only.tnz", bytes_t(good.begin(), good.begin() + 4), true},
      {"111-bytes.tnz", bytes_t(good.begin(), good.begin() + 111), true},
      {"missing.tnz", bytes_t(), false},
  };
  for (const auto &c : cases) {
    std::string p = path(c.name);
    if (c.create) write_file(p, c.content);
    s_wave_parameter r = sentinel_record();
    const s_wave_parameter before = r;
    EXPECT_EQ(load_from_tnz(&r, &p[0]), 1) << c.name;
    EXPECT_EQ(0, std::memcmp(&r, &before, sizeof r)) << c.name;
  }
  s_wave_parameter r = sentinel_record();
  EXPECT_EQ(load_from_tnz(&r, &dir[0]), 1) << "a folder is not a parameter file";
}

TEST_F(FilesTest, LongerFileLoadsItsFirst112Bytes) {
  bytes_t image = patterned_record_bytes();
  bytes_t longer = image;
  longer.insert(longer.end(), 500, 0xEE);
  std::string p = path("long.tnz");
  write_file(p, longer);
  s_wave_parameter r = sentinel_record();
  ASSERT_EQ(load_from_tnz(&r, &p[0]), 0);
  EXPECT_EQ(0, std::memcmp(&r, image.data(), 112));
}

// A sample as the renderer hands it over: unsigned data, 128 or 32768 silent.
struct test_sample {
  SAMPLE s;
  std::vector<unsigned char> bytes;
  std::vector<uint16_t> words;
};

void make_sample(test_sample *t, int bits, int freq, unsigned long len) {
  std::memset(&t->s, 0, sizeof t->s);
  t->s.bits = bits;
  t->s.freq = freq;
  t->s.len = len;
  t->s.stereo = 1;  // never consulted: the file is mono
  if (bits == 8) {
    t->bytes.resize(len);
    for (unsigned long i = 0; i < len; ++i) t->bytes[i] = static_cast<unsigned char>(i * 7);
    t->s.data = t->bytes.data();
  } else {
    t->words.resize(len);
    for (unsigned long i = 0; i < len; ++i) t->words[i] = static_cast<uint16_t>(i * 1237);
    t->s.data = t->words.data();
  }
}

void put32(bytes_t *h, uint32_t v) {
  for (int i = 0; i < 4; ++i) h->push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(bytes_t *h, uint16_t v) {
  h->push_back(static_cast<unsigned char>(v));
  h->push_back(static_cast<unsigned char>(v >> 8));
}
void tag(bytes_t *h, const char *t) {
  h->insert(h->end(), t, t + 4);
}

bytes_t expected_header(uint32_t riff, uint32_t freq, uint32_t byte_rate, uint16_t align,
                        uint16_t bits, uint32_t data) {
  bytes_t h;
  tag(&h, "RIFF");
  put32(&h, riff);
  tag(&h, "WAVE");
  tag(&h, "fmt ");
  put32(&h, 16);
  put16(&h, 1);
  put16(&h, 1);
  put32(&h, freq);
  put32(&h, byte_rate);
  put16(&h, align);
  put16(&h, bits);
  tag(&h, "data");
  put32(&h, data);
  return h;
}

TEST_F(FilesTest, WavHeaderDataAndPadByte) {
  const struct {
    int bits, freq;
    unsigned long len;
    bytes_t header;
    size_t file_size;
  } cases[] = {
      {8, 11025, 11025, expected_header(11062, 11025, 11025, 1, 8, 11026), 11070},
      {8, 22050, 22050, expected_header(22086, 22050, 22050, 1, 8, 22050), 22094},
      {16, 44100, 44100, expected_header(88236, 44100, 88200, 2, 16, 88200), 88244},
  };
  for (const auto &c : cases) {
    test_sample t;
    make_sample(&t, c.bits, c.freq, c.len);
    std::string p = path("out.wav");
    ASSERT_EQ(export_to_wav(&t.s, &p[0]), 0);
    const bytes_t file = read_file(p);
    ASSERT_EQ(file.size(), c.file_size) << c.bits << " bits, " << c.len;
    EXPECT_EQ(bytes_t(file.begin(), file.begin() + 44), c.header) << c.bits << " bits, " << c.len;
    if (c.bits == 8) {
      EXPECT_EQ(0, std::memcmp(file.data() + 44, t.bytes.data(), c.len)) << "bytes as stored";
      if (c.len % 2) {
        EXPECT_EQ(file.back(), 128) << "pad byte";
      }
    } else {
      for (unsigned long i = 0; i < c.len; ++i) {
        const int16_t v = static_cast<int16_t>(file[44 + 2 * i] | (file[45 + 2 * i] << 8));
        ASSERT_EQ(v, static_cast<int>(t.words[i]) - 32768) << "sample " << i;
      }
    }
  }
}

// Any write that fails makes the operation fail, and never costs the good
// file already at that name: the file size limit stands in for a full disk.
TEST_F(FilesTest, FailedWritesReturnOneAndKeepTheOldFile) {
  std::string full = "/dev/full", nowhere = path("no-such-folder/x.tnz");
  s_wave_parameter r{};
  reset_wave_parameter(&r);
  test_sample t;
  make_sample(&t, 8, 11025, 11025);
  EXPECT_EQ(save_to_tnz(r, &full[0]), 1);
  EXPECT_EQ(export_to_wav(&t.s, &full[0]), 1);
  struct stat st;
  ASSERT_EQ(stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is written into, never replaced";
  EXPECT_EQ(save_to_tnz(r, &nowhere[0]), 1);
  EXPECT_EQ(export_to_wav(&t.s, &nowhere[0]), 1);

  std::string tnz = path("good.tnz"), wav = path("good.wav");
  const bytes_t old_tnz = patterned_record_bytes(), old_wav(40, 0x33);
  write_file(tnz, old_tnz);
  write_file(wav, old_wav);
  r.length = 4410;  // differs from the old file

  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100;  // below 112 bytes and below any WAV file
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int tnz_result = save_to_tnz(r, &tnz[0]);
  const int wav_result = export_to_wav(&t.s, &wav[0]);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(tnz_result, 1);
  EXPECT_EQ(wav_result, 1);
  EXPECT_EQ(read_file(tnz), old_tnz);
  EXPECT_EQ(read_file(wav), old_wav);
  EXPECT_EQ(entries().size(), 2u) << "no temporary file left behind";
}

TEST_F(FilesTest, ReplacingKeepsLinksAndPermissions) {
  std::string target = path("real.tnz"), link = path("link.tnz");
  write_file(target, bytes_t(10, 1));
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  s_wave_parameter r{};
  reset_wave_parameter(&r);
  ASSERT_EQ(save_to_tnz(r, &link[0]), 0);

  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link still points at the file";
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(read_file(target).size(), 112u);
  if (geteuid() == 0) {  // only root can hand a file to another owner
    ASSERT_EQ(chown(target.c_str(), 4321, 4322), 0);
    ASSERT_EQ(save_to_tnz(r, &target[0]), 0);
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  }

  const mode_t mask = umask(022);
  std::string fresh = path("fresh.tnz");
  ASSERT_EQ(save_to_tnz(r, &fresh[0]), 0);
  umask(mask);
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u) << "a new file gets the usual mode, not a private one";
}

}  // namespace
