// The parameter file and the WAV export: bytes on disk, refusals, and what a
// failed write leaves behind.
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "wave_test_support.h"

// Fault injection: two C library calls the writers make, replaced in this
// test program. fsync comes after the last byte and before the file takes
// its target's place, so a signal raised there finds the file complete but
// not yet in place.
static int signal_at_fsync = 0;
// Hides /proc's names of open files, as where /proc is not mounted: the
// writers then cannot name an unnamed file and use a named temporary file.
static bool hide_proc_fds = false;

extern "C" int fsync(int fd) {
  if (signal_at_fsync) raise(signal_at_fsync);
  return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int access(const char *path, int mode) noexcept {
  if (hide_proc_fds && std::strncmp(path, "/proc/self/fd/", 14) == 0) {
    errno = ENOENT;
    return -1;
  }
  return faccessat(AT_FDCWD, path, mode, 0);
}

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tnz-files-test.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override {
    nftw(
        dir.c_str(), [](const char *p, const struct stat *, int, FTW *) { return ::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
  }

  std::string path(const std::string &name) const { return dir + "/" + name; }

  // The names in the test's folder (or in one of its folders), sorted.
  std::vector<std::string> entries(const std::string &sub = "") const {
    std::vector<std::string> names;
    if (DIR *d = opendir((sub.empty() ? dir : path(sub)).c_str())) {
      while (dirent *e = readdir(d))
        if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.push_back(e->d_name);
      closedir(d);
    }
    std::sort(names.begin(), names.end());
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

// Runs `body` in a child process and returns its wait status.
int in_child(const std::function<int()> &body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = -1;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return status;
}

bool is_link(const std::string &p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bytes_t text_bytes(const char *text) {
  return bytes_t(text, text + std::strlen(text));
}

bytes_t joined(bytes_t a, const bytes_t &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The longest names a folder takes leave no room for a suffix on them.
TEST_F(FilesTest, NamesOfAnyLegalLengthAreWritten) {
  s_wave_parameter r = default_record();
  test_sample t;
  make_sample(&t, 8, 11025, 11025);
  for (size_t length : {249u, 252u, 255u}) {
    for (bool wav : {false, true}) {
      std::string p = path(std::string(length - 4, 'n') + (wav ? ".wav" : ".tnz"));
      for (const char *state : {"new", "existing"}) {
        EXPECT_EQ(wav ? export_to_wav(&t.s, &p[0]) : save_to_tnz(r, &p[0]), 0)
            << length << " bytes, " << state << (wav ? " WAV" : " TNZ") << ": " << strerror(errno);
      }
      EXPECT_EQ(read_file(p).size(), wav ? 11070u : 112u) << length;
    }
  }
  EXPECT_EQ(entries().size(), 6u) << "no temporary file left";
}

// In a sticky folder everyone may write to, anyone can plant a link at the
// name a user is about to save to; such a link must not redirect the write.
TEST_F(FilesTest, LinksAnotherUserPlantedInASharedFolderAreNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make links owned by other users";
  const uid_t stranger = 4321, folder_owner = 4322;
  ASSERT_EQ(mkdir(path("shared").c_str(), 0700), 0);
  ASSERT_EQ(chmod(path("shared").c_str(), 01777), 0);
  ASSERT_EQ(chown(path("shared").c_str(), folder_owner, folder_owner), 0);
  ASSERT_EQ(mkdir(path("open").c_str(), 0700), 0);
  ASSERT_EQ(chmod(path("open").c_str(), 0777), 0);  // world-writable, not sticky

  const struct {
    const char *folder;
    uid_t owner;  // of the link
    bool followed;
    const char *what;
  } cases[] = {
      {"shared", stranger, false, "a stranger's link in a sticky world-writable folder"},
      {"shared", folder_owner, true, "the folder owner's link"},
      {"shared", geteuid(), true, "the user's own link"},
      {"open", stranger, true, "a stranger's link in a folder without the sticky bit"},
  };
  const s_wave_parameter r = default_record();
  test_sample t;
  make_sample(&t, 8, 11025, 11025);
  const bytes_t old(20, 0x77);
  const std::string victim = path("victim");
  for (const auto &c : cases) {
    for (bool wav : {false, true}) {
      write_file(victim, old);
      std::string link = path(std::string(c.folder) + "/link");
      ASSERT_EQ(symlink("../victim", link.c_str()), 0);
      ASSERT_EQ(lchown(link.c_str(), c.owner, c.owner), 0);
      errno = 0;
      const int result = wav ? export_to_wav(&t.s, &link[0]) : save_to_tnz(r, &link[0]);
      const int cause = errno;
      if (c.followed) {
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_EQ(read_file(victim).size(), wav ? 11070u : 112u) << c.what;
      } else {
        EXPECT_EQ(result, 1) << c.what;
        EXPECT_EQ(cause, FILE_REFUSED_LINK) << c.what;
        EXPECT_STREQ(file_error_text(cause),
                     "not followed: a symbolic link another user owns in a shared folder");
        EXPECT_EQ(read_file(victim), old) << c.what << ": the file outside is untouched";
      }
      EXPECT_TRUE(is_link(link)) << c.what;
      EXPECT_EQ(entries(c.folder), std::vector<std::string>{"link"}) << c.what;
      ASSERT_EQ(unlink(link.c_str()), 0);
    }
  }
  // Every link on the way is checked, not only the first.
  write_file(victim, old);
  std::string first = path("shared/first"), second = path("shared/second");
  ASSERT_EQ(symlink("second", first.c_str()), 0);
  ASSERT_EQ(symlink("../victim", second.c_str()), 0);
  ASSERT_EQ(lchown(second.c_str(), stranger, stranger), 0);
  EXPECT_EQ(save_to_tnz(r, &first[0]), 1);
  EXPECT_EQ(read_file(victim), old);
  EXPECT_EQ(entries(), (std::vector<std::string>{"open", "shared", "victim"}));
}

// A plain open through a link to a missing file creates that file.
TEST_F(FilesTest, ADanglingLinkGetsItsTargetCreated) {
  const s_wave_parameter r = default_record();
  std::string direct = path("direct.tnz"), chained = path("chained.tnz");
  ASSERT_EQ(symlink("made.tnz", direct.c_str()), 0);
  ASSERT_EQ(symlink("direct.tnz", chained.c_str()), 0);
  ASSERT_EQ(save_to_tnz(r, &chained[0]), 0);
  EXPECT_TRUE(is_link(direct) && is_link(chained)) << "the links stay links";
  EXPECT_EQ(read_file(path("made.tnz")).size(), 112u);
  EXPECT_EQ(entries(), (std::vector<std::string>{"chained.tnz", "direct.tnz", "made.tnz"}));
}

// A path that names an open stream (/dev/stdout, /proc/self/fd/N) or a pipe
// is written through; a log opened for appending keeps its earlier lines.
TEST_F(FilesTest, OpenStreamsAreWrittenThroughInPlace) {
  test_sample t;
  make_sample(&t, 8, 11025, 11025);
  std::string plain = path("plain.wav");
  ASSERT_EQ(export_to_wav(&t.s, &plain[0]), 0);
  const bytes_t wav = read_file(plain);
  const bytes_t earlier = text_bytes("earlier line\n");
  const std::string log = path("log.txt");

  for (const char *folder : {"/proc/self/fd/", "/dev/fd/"}) {
    write_file(log, earlier);
    const int fd = open(log.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    std::string p = folder + std::to_string(fd);
    EXPECT_EQ(export_to_wav(&t.s, &p[0]), 0) << p;
    close(fd);
    EXPECT_EQ(read_file(log), joined(earlier, wav)) << p;
  }

  write_file(log, earlier);
  const int status = in_child([&] {
    const int fd = open(log.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0 || dup2(fd, 1) != 1) return 2;
    std::string p = "/dev/stdout";
    return export_to_wav(&t.s, &p[0]);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(read_file(log), joined(earlier, wav)) << "/dev/stdout";

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);  // the pipe holds 64 KiB, more than the file
  std::string p = "/proc/self/fd/" + std::to_string(ends[1]);
  EXPECT_EQ(export_to_wav(&t.s, &p[0]), 0);
  close(ends[1]);
  bytes_t piped(wav.size() + 1);
  size_t got = 0;
  for (ssize_t n; (n = read(ends[0], piped.data() + got, piped.size() - got)) > 0;) got += n;
  close(ends[0]);
  piped.resize(got);
  EXPECT_EQ(piped, wav) << "through a pipe";
  EXPECT_EQ(entries(), (std::vector<std::string>{"log.txt", "plain.wav"}));
}

TEST_F(FilesTest, AFileWithSeveralNamesIsWrittenInPlace) {
  const s_wave_parameter r = default_record();
  test_sample t;
  make_sample(&t, 16, 22050, 1000);
  std::string first = path("first"), second = path("second");
  write_file(first, bytes_t(30, 0x44));
  ASSERT_EQ(link(first.c_str(), second.c_str()), 0);
  struct stat before, after;
  ASSERT_EQ(stat(first.c_str(), &before), 0);
  for (bool wav : {false, true}) {
    ASSERT_EQ(wav ? export_to_wav(&t.s, &second[0]) : save_to_tnz(r, &second[0]), 0);
    const bytes_t seen = read_file(first);
    EXPECT_EQ(seen.size(), wav ? 2044u : 112u) << "the other name sees the new contents";
    EXPECT_EQ(read_file(second), seen);
    ASSERT_EQ(stat(second.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
  }
  EXPECT_EQ(entries(), (std::vector<std::string>{"first", "second"}));
}

bool unnamed_files_supported(const std::string &folder) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// Exceeding the file size limit (ulimit -f) is a failed write like a full
// disk, not the end of the process; the old file stays and nothing is added.
TEST_F(FilesTest, AFileSizeLimitFailsTheWriteAndLeavesNothing) {
  const std::string target = path("kept.tnz");
  const bytes_t old = patterned_record_bytes();
  write_file(target, old);
  for (bool hide : {false, true}) {
    const int status = in_child([&] {
      hide_proc_fds = hide;
      struct rlimit small;
      getrlimit(RLIMIT_FSIZE, &small);
      small.rlim_cur = 100;  // SIGXFSZ keeps its default action: ending the process
      if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
      s_wave_parameter r = default_record();
      std::string p = target;
      if (save_to_tnz(r, &p[0]) != 1 || errno != EFBIG) return 3;
      struct sigaction now;
      sigaction(SIGXFSZ, nullptr, &now);
      return now.sa_handler == SIG_DFL ? 0 : 4;  // given back as it was
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (hide ? "named" : "unnamed") << " temporary file: wait status " << status;
    EXPECT_EQ(read_file(target), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"kept.tnz"});
  }
}

// A signal that ends the process while the new file is written removes the
// temporary file, then takes its course: the process ends by it, or a handler
// the program had installed runs. An unnamed file is not even seen by
// SIGKILL. An ignored signal does not stop the save.
TEST_F(FilesTest, EndingSignalsLeaveNoTemporaryFile) {
  const bool unnamed = unnamed_files_supported(dir);
  if (!unnamed) std::printf("note: %s has no unnamed files; those rows are skipped\n", dir.c_str());
  enum { DEFAULT, HANDLED, IGNORED };
  const struct {
    int sig;
    bool hide;  // no unnamed file: a named temporary file
    int disposition;
  } cases[] = {
      {SIGINT, true, DEFAULT},   {SIGTERM, true, DEFAULT}, {SIGHUP, true, DEFAULT},
      {SIGTERM, true, HANDLED},  {SIGTERM, true, IGNORED}, {SIGINT, false, DEFAULT},
      {SIGTERM, false, DEFAULT}, {SIGHUP, false, DEFAULT}, {SIGKILL, false, DEFAULT},
      {SIGTERM, false, HANDLED},
  };
  const std::string target = path("kept.tnz");
  const bytes_t old = patterned_record_bytes();
  for (const auto &c : cases) {
    if (!c.hide && !unnamed) continue;
    const std::string label = std::string(strsignal(c.sig)) + (c.hide ? ", named" : ", unnamed") +
                              " temporary file, disposition " + std::to_string(c.disposition);
    write_file(target, old);
    const int status = in_child([&] {
      hide_proc_fds = c.hide;
      if (c.disposition == HANDLED) std::signal(c.sig, [](int) { _exit(42); });
      if (c.disposition == IGNORED) std::signal(c.sig, SIG_IGN);
      signal_at_fsync = c.sig;
      s_wave_parameter r = default_record();
      std::string p = target;
      return save_to_tnz(r, &p[0]) == 0 ? 0 : 1;
    });
    if (c.disposition == IGNORED) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << label << ": " << status;
      EXPECT_EQ(read_file(target).size(), 112u) << label;
      EXPECT_NE(read_file(target), old) << label << ": saved";
    } else {
      if (c.disposition == HANDLED) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << label << ": " << status;
      } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig) << label << ": " << status;
      }
      EXPECT_EQ(read_file(target), old) << label;
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"kept.tnz"}) << label;
  }
}

}  // namespace
