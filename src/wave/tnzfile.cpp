// The parameter file (.tnz: the 112-byte record) and the WAV export.
//
// Both writers build the file beside its target and rename it over the
// target only once every byte was written, flushed and closed, so a full disk
// or a write error leaves a good older file in place. Devices, streams, files
// with several names, and a writable file in a folder that takes no new file
// are written in place.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "wave.h"

namespace {

const size_t RECORD_BYTES = 112;
const size_t WAV_HEADER_BYTES = 44;
static_assert(sizeof(s_wave_parameter) == RECORD_BYTES, "the record is the file body");

// ---------------------------------------------------------------------------
// Little-endian fields, written and read one by one so the file layout does
// not depend on the host's byte order or struct packing.

void put16(unsigned char *at, uint16_t v) {
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char *at, uint32_t v) {
  put16(at, static_cast<uint16_t>(v));
  put16(at + 2, static_cast<uint16_t>(v >> 16));
}
uint16_t get16(const unsigned char *at) {
  return static_cast<uint16_t>(at[0] | (at[1] << 8));
}
uint32_t get32(const unsigned char *at) {
  return get16(at) | (static_cast<uint32_t>(get16(at + 2)) << 16);
}

void encode_curve(const s_curve_parameter &c, unsigned char *at) {
  for (int i = 0; i < 8; ++i) {
    put16(at + 4 * i, static_cast<uint16_t>(c.point[i].x));
    put16(at + 4 * i + 2, static_cast<uint16_t>(c.point[i].y));
  }
  put16(at + 32, static_cast<uint16_t>(c.varfreq));
  put16(at + 34, static_cast<uint16_t>(c.varprop));
  at[36] = c.vartype;
  at[37] = c.varvartype;
  at[38] = c.pointformtype;
  at[39] = c.filler;
}

void decode_curve(const unsigned char *at, s_curve_parameter *c) {
  for (int i = 0; i < 8; ++i) {
    c->point[i].x = static_cast<int16_t>(get16(at + 4 * i));
    c->point[i].y = static_cast<int16_t>(get16(at + 4 * i + 2));
  }
  c->varfreq = static_cast<int16_t>(get16(at + 32));
  c->varprop = static_cast<int16_t>(get16(at + 34));
  c->vartype = at[36];
  c->varvartype = at[37];
  c->pointformtype = at[38];
  c->filler = at[39];
}

void encode_record(const s_wave_parameter &p, unsigned char *at) {
  std::memcpy(at, p.signature, 4);
  at[4] = static_cast<unsigned char>(p.bitrate);
  at[5] = static_cast<unsigned char>(p.stereo);
  put16(at + 6, p.frequency);
  put32(at + 8, p.length);
  at[12] = p.basewave;
  at[13] = p.filter;
  at[14] = p.function;
  at[15] = static_cast<unsigned char>(p.deformlevel);
  at[16] = p.deformspeed;
  at[17] = p.deformtype;
  put16(at + 18, p.wcutfreq);
  put16(at + 20, p.wcutlength);
  at[22] = p.wavecuttype;
  at[23] = static_cast<unsigned char>(p.ampvarprop);
  at[24] = static_cast<unsigned char>(p.ampvarzline);
  at[25] = p.ampvartype;
  at[26] = static_cast<unsigned char>(p.frevarprop);
  at[27] = static_cast<unsigned char>(p.frevartype);
  at[28] = static_cast<unsigned char>(p.zlinelevel);
  at[29] = static_cast<unsigned char>(p.zlinetype);
  encode_curve(p.envelope, at + 30);
  encode_curve(p.pitch, at + 70);
  at[110] = p.filler[0];
  at[111] = p.filler[1];
}

void decode_record(const unsigned char *at, s_wave_parameter *p) {
  std::memcpy(p->signature, at, 4);
  p->bitrate = static_cast<int8_t>(at[4]);
  p->stereo = static_cast<int8_t>(at[5]);
  p->frequency = get16(at + 6);
  p->length = get32(at + 8);
  p->basewave = at[12];
  p->filter = at[13];
  p->function = at[14];
  p->deformlevel = static_cast<int8_t>(at[15]);
  p->deformspeed = at[16];
  p->deformtype = at[17];
  p->wcutfreq = get16(at + 18);
  p->wcutlength = get16(at + 20);
  p->wavecuttype = at[22];
  p->ampvarprop = static_cast<int8_t>(at[23]);
  p->ampvarzline = static_cast<int8_t>(at[24]);
  p->ampvartype = at[25];
  p->frevarprop = static_cast<int8_t>(at[26]);
  p->frevartype = static_cast<int8_t>(at[27]);
  p->zlinelevel = static_cast<int8_t>(at[28]);
  p->zlinetype = static_cast<int8_t>(at[29]);
  decode_curve(at + 30, &p->envelope);
  decode_curve(at + 70, &p->pitch);
  p->filler[0] = at[110];
  p->filler[1] = at[111];
}

// ---------------------------------------------------------------------------
// Safe replacement of a file.
//
// The bytes go to an unnamed file in the target's folder (O_TMPFILE), which
// is named only once complete and then renamed over the target, so even a
// killed process leaves nothing behind. Where the file system has no unnamed
// files, a short-named temporary file takes its place and the signals that
// end a process remove it first.

struct s_output {
  FILE *file;
  std::string target;  // where the bytes belong: the path, or where its links lead
  std::string folder;  // the target's folder, which holds the temporary file
  std::string temp;    // the temporary file's name once it has one
  bool replace;        // written aside, then renamed over the target
  bool unnamed;        // written aside into a file that has no name yet
  int cause;           // errno of the first failure; 0 while all went well
};

std::string folder_of(const std::string &path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// --- Signals -----------------------------------------------------------------
// While a file is written, a file-size limit makes the write fail (reported
// like a full disk) instead of killing the process, and the signals that end
// a process remove a named temporary file before they take their course.

const int CLEANUP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
const int CLEANUP_COUNT = sizeof CLEANUP_SIGNALS / sizeof CLEANUP_SIGNALS[0];
struct sigaction previous_cleanup[CLEANUP_COUNT];
struct sigaction previous_xfsz;
char pending_temp[PATH_MAX];  // the temporary file to remove; "" while none

void remove_temp_and_resignal(int sig) {
  const int saved = errno;
  if (pending_temp[0]) unlink(pending_temp);
  for (int i = 0; i < CLEANUP_COUNT; ++i)
    if (CLEANUP_SIGNALS[i] == sig) sigaction(sig, &previous_cleanup[i], nullptr);
  // Blocked while this handler runs: the signal then takes its former course.
  raise(sig);
  errno = saved;
}

void guard_signals() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &action, &previous_xfsz);
  action.sa_handler = remove_temp_and_resignal;
  for (int i = 0; i < CLEANUP_COUNT; ++i) {
    sigaction(CLEANUP_SIGNALS[i], nullptr, &previous_cleanup[i]);
    // An ignored signal stays ignored: it must not cost the file being written.
    if (previous_cleanup[i].sa_handler != SIG_IGN) sigaction(CLEANUP_SIGNALS[i], &action, nullptr);
  }
}

void unguard_signals() {
  for (int i = 0; i < CLEANUP_COUNT; ++i)
    sigaction(CLEANUP_SIGNALS[i], &previous_cleanup[i], nullptr);
  sigaction(SIGXFSZ, &previous_xfsz, nullptr);
}

// Holds the cleanup signals back while a temporary file gets or loses its
// name, so the name the handler removes is always the one on disk.
class signals_held {
 public:
  signals_held() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : CLEANUP_SIGNALS) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~signals_held() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  signals_held(const signals_held &) = delete;
  signals_held &operator=(const signals_held &) = delete;

 private:
  sigset_t old_;
};

void set_pending_temp(const std::string &name) {
  if (name.size() < sizeof pending_temp)
    std::memcpy(pending_temp, name.c_str(), name.size() + 1);
  else
    pending_temp[0] = '\0';
}

// --- Where to write ------------------------------------------------------------

// The rule the kernel applies to protected symlinks: in a sticky folder that
// everyone may write to (as /tmp), a link is followed only when it belongs to
// the user or to the folder's owner; anyone could have planted the others.
bool may_follow(const struct stat &link, const std::string &folder) {
  struct stat dir;
  if (stat(folder.c_str(), &dir) != 0) return false;
  const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
  return !shared || link.st_uid == geteuid() || link.st_uid == dir.st_uid;
}

// Links in /proc (/proc/self/fd/1, and /dev/stdout, /dev/fd/N through them)
// name open files rather than paths.
bool in_proc(const std::string &folder) {
  const long PROC_SUPER_MAGIC = 0x9fa0;
  struct statfs fs;
  return statfs(folder.c_str(), &fs) == 0 && static_cast<long>(fs.f_type) == PROC_SUPER_MAGIC;
}

// The descriptor of this process that a /proc link names, when it is open
// for writing; -1 otherwise.
int own_descriptor(const std::string &link) {
  char real[PATH_MAX];
  if (!realpath(folder_of(link).c_str(), real)) return -1;
  char fds[64];
  std::snprintf(fds, sizeof fds, "/proc/%ld/fd", static_cast<long>(getpid()));
  if (std::strcmp(real, fds) != 0) return -1;
  const std::string number = link.substr(link.rfind('/') + 1);
  if (number.empty() || number.size() > 9 ||
      number.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  const int fd = std::atoi(number.c_str());
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY ? fd : -1;
}

bool open_in_place(s_output *out) {
  out->file = std::fopen(out->target.c_str(), "wb");
  return out->file != nullptr;
}

// An open stream is written where it stands: a descriptor of this process
// through a copy of it, so a log opened for appending keeps its lines;
// another one, a pipe or a device, opened as a plain open would.
bool open_stream(s_output *out) {
  const int own = own_descriptor(out->target);
  if (own < 0) return open_in_place(out);
  const int fd = fcntl(own, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return false;
  out->file = fdopen(fd, "wb");
  if (!out->file) close(fd);
  return out->file != nullptr;
}

// --- The temporary file --------------------------------------------------------

// A short name, so a target's name of any legal length still leaves room.
std::string temp_name(const std::string &folder) {
  static unsigned long counter = 0;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  unsigned long x = static_cast<unsigned long>(now.tv_nsec) ^
                    (static_cast<unsigned long>(getpid()) << 20) ^ (++counter * 0x9E3779B9ul);
  const char *const DIGITS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = folder + "/.tnz-";
  for (int i = 0; i < 8; ++i) {
    x = x * 6364136223846793005ul + 1442695040888963407ul;
    name += DIGITS[(x >> 33) % 62];
  }
  return name;
}

// Opens the file that will replace the target: unnamed where the file system
// allows and /proc can name it later, else under a short unique name.
int open_aside(s_output *out) {
  int fd;
#ifdef O_TMPFILE
  fd = open(out->folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    if (access(proc, F_OK) == 0) {
      out->unnamed = true;
      return fd;
    }
    close(fd);
  }
#endif
  std::string name = out->folder + "/.tnz-XXXXXX";
  signals_held held;
  fd = mkostemp(&name[0], O_CLOEXEC);
  if (fd >= 0) {
    out->temp = name;
    set_pending_temp(name);
  }
  return fd;
}

// Gives the complete unnamed file a temporary name in its folder (with the
// cleanup signals held until it is renamed).
bool name_aside(s_output *out, int fd) {
  char proc[64];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = temp_name(out->folder);
    if (linkat(AT_FDCWD, proc, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      out->temp = name;
      set_pending_temp(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// --- Opening and closing ---------------------------------------------------------

bool open_target(const char *path, s_output *out) {
  // Links at the end of the path are followed one by one, as an open would,
  // so each can be checked and a dangling one leads to the file to create.
  std::string at = path;
  struct stat st;
  bool exists = false;
  for (int hops = 0;; ++hops) {
    if (lstat(at.c_str(), &st) != 0) {
      if (errno != ENOENT) return false;
      break;
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = true;
      break;
    }
    const std::string folder = folder_of(at);
    if (in_proc(folder)) {
      out->target = at;
      return open_stream(out);
    }
    if (!may_follow(st, folder)) {
      errno = FILE_REFUSED_LINK;
      return false;
    }
    if (hops == 40) {
      errno = ELOOP;
      return false;
    }
    char to[PATH_MAX];
    const ssize_t n = readlink(at.c_str(), to, sizeof to - 1);
    if (n < 0) return false;
    to[n] = '\0';
    at = to[0] == '/' ? std::string(to) : folder + "/" + to;
  }
  out->target = at;
  out->folder = folder_of(at);

  // A device or a pipe cannot be renamed over (and /dev/full must stay a
  // device); a file with several names would be split from its other names.
  if (exists && (!S_ISREG(st.st_mode) || st.st_nlink > 1)) return open_in_place(out);

  // Renaming would replace even a read-only file; refuse it as fopen would.
  if (exists && access(out->target.c_str(), W_OK) != 0) return false;

  const int fd = open_aside(out);
  if (fd < 0) {
    // A folder we may not add to can still hold a file we may write: write
    // into it in place, as a plain fopen would, without the temporary file's
    // protection. Other causes (a full disk) must not cost the old file.
    if (exists && (errno == EACCES || errno == EPERM)) return open_in_place(out);
    return false;
  }
  out->replace = true;
  // The temporary file is private; give it the mode the target has, or the
  // one a plain fopen would have given a new file.
  mode_t mode;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  // Keep the replaced file's owner and group where we may (as its owner,
  // only a group we belong to; as root, both); a failure changes nothing.
  if (exists) (void)!fchown(fd, st.st_uid, st.st_gid);
  if (fchmod(fd, mode) != 0 || !(out->file = fdopen(fd, "wb"))) {
    const int cause = errno;
    close(fd);
    signals_held held;
    if (!out->temp.empty()) unlink(out->temp.c_str());
    set_pending_temp("");
    errno = cause;
    return false;
  }
  return true;
}

bool open_output(const char *path, s_output *out) {
  out->file = nullptr;
  out->target.clear();
  out->folder.clear();
  out->temp.clear();
  out->replace = false;
  out->unnamed = false;
  out->cause = 0;
  guard_signals();
  if (open_target(path, out)) return true;
  const int cause = errno;
  unguard_signals();
  errno = cause;
  return false;
}

// Records the first failure; errno may be unset by a short write, so any
// failure without a cause counts as an I/O error.
void note_failure(s_output *out) {
  if (!out->cause) out->cause = errno ? errno : EIO;
}

void write_bytes(s_output *out, const void *data, size_t bytes) {
  if (!out->cause && std::fwrite(data, 1, bytes, out->file) != bytes) note_failure(out);
}

// Returns 0 when every byte reached the file and it replaced the target. On
// failure errno tells the first cause, for callers that word it for a user.
int close_output(s_output *out) {
  if (!out->cause && std::fflush(out->file) != 0) note_failure(out);
  // A disk quota or a network file system may report a lost write only here.
  if (!out->cause && out->replace && fsync(fileno(out->file)) != 0) note_failure(out);
  if (out->replace) {
    // An unnamed file gets its name and loses it again with no signal between.
    signals_held held;
    if (!out->cause && out->unnamed && !name_aside(out, fileno(out->file))) note_failure(out);
    if (std::fclose(out->file) != 0) note_failure(out);
    if (!out->cause && std::rename(out->temp.c_str(), out->target.c_str()) != 0) note_failure(out);
    if (out->cause && !out->temp.empty()) unlink(out->temp.c_str());
    set_pending_temp("");
  } else if (std::fclose(out->file) != 0) {
    note_failure(out);
  }
  out->file = nullptr;
  unguard_signals();
  errno = out->cause;
  return out->cause ? 1 : 0;
}

}  // namespace

int save_to_tnz(s_wave_parameter record, char *path) {
  if (!path) return 1;
  unsigned char bytes[RECORD_BYTES];
  encode_record(record, bytes);
  s_output out;
  if (!open_output(path, &out)) return 1;
  write_bytes(&out, bytes, sizeof bytes);
  return close_output(&out);
}

int load_from_tnz(s_wave_parameter *record, char *path) {
  if (!record || !path) return 1;
  FILE *file = std::fopen(path, "rb");
  if (!file) return 1;
  unsigned char bytes[RECORD_BYTES];
  const size_t got = std::fread(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  // A file shorter than the record would leave a half-filled, corrupted
  // record, so it is refused like a wrong signature.
  if (got != RECORD_BYTES || std::memcmp(bytes, "TNZ1", 4) != 0) return 1;
  decode_record(bytes, record);
  return 0;
}

int export_to_wav(SAMPLE *sample, char *path) {
  if (!sample || !path || !sample->data) return 1;
  if (sample->bits != 8 && sample->bits != 16) return 1;
  const uint32_t bps = static_cast<uint32_t>(sample->bits / 8);  // bytes per sample
  const unsigned long len = sample->len;                         // samples
  // The RIFF size field must hold the data size plus 36 and the pad byte.
  if (len > (0xFFFFFFFFul - 37) / bps) return 1;
  const uint32_t data_bytes = bps * static_cast<uint32_t>(len);
  const bool pad = (data_bytes & 1) != 0;
  const uint32_t size = data_bytes + (pad ? 1 : 0);
  const uint32_t freq = static_cast<uint32_t>(sample->freq);  // Hz

  unsigned char header[WAV_HEADER_BYTES];
  std::memcpy(header, "RIFF", 4);
  put32(header + 4, size + 36);
  std::memcpy(header + 8, "WAVE", 4);
  std::memcpy(header + 12, "fmt ", 4);
  put32(header + 16, 16);
  put16(header + 20, 1);  // PCM
  put16(header + 22, 1);  // mono, whatever the sample's stereo flag says
  put32(header + 24, freq);
  put32(header + 28, freq * bps);
  put16(header + 32, static_cast<uint16_t>(bps));
  put16(header + 34, static_cast<uint16_t>(sample->bits));
  std::memcpy(header + 36, "data", 4);
  put32(header + 40, size);

  s_output out;
  if (!open_output(path, &out)) return 1;
  write_bytes(&out, header, sizeof header);
  if (bps == 1) {
    // Unsigned bytes with 128 as silence are already WAV's 8-bit format.
    write_bytes(&out, sample->data, len);
  } else {
    // Allegro keeps 16-bit data unsigned with 32768 as silence; WAV wants
    // signed little-endian words. Converted a block at a time.
    const uint16_t *words = static_cast<const uint16_t *>(sample->data);
    unsigned char block[8192];
    unsigned long done = 0;
    while (done < len) {
      unsigned long n = len - done;
      if (n > sizeof block / 2) n = sizeof block / 2;
      for (unsigned long i = 0; i < n; ++i) put16(block + 2 * i, words[done + i] ^ 0x8000);
      write_bytes(&out, block, 2 * n);
      done += n;
    }
  }
  if (pad) {
    const unsigned char silence = 128;
    write_bytes(&out, &silence, 1);
  }
  return close_output(&out);
}

const char *file_error_text(int cause) {
  if (cause == FILE_REFUSED_LINK)
    return "not followed: a symbolic link another user owns in a shared folder";
  return std::strerror(cause);
}
