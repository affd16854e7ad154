// The parameter file (.tnz: the 112-byte record) and the WAV export.
//
// Both writers build the file beside its target under a temporary name and
// rename it over the target only once every byte was written, flushed and
// closed, so a full disk or a write error leaves a good older file in place.
// Devices, and a writable file in a folder that takes no new file, are
// written in place.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

struct s_output {
  FILE *file;
  std::string target;  // the path the caller named (a symlink is followed)
  std::string temp;    // empty when writing straight into the target
  int cause;           // errno of the first failure; 0 while all went well
};

// A symlink is replaced through to the file it names, so the link survives.
std::string resolve_target(const char *path) {
  struct stat st;
  if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path, resolved)) return resolved;
  }
  return path;
}

bool open_output(const char *path, s_output *out) {
  out->file = nullptr;
  out->cause = 0;
  out->target = resolve_target(path);
  out->temp.clear();

  struct stat st;
  const bool exists = stat(out->target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or a pipe cannot be renamed over (and /dev/full must stay a
    // device): write into it directly.
    out->file = std::fopen(out->target.c_str(), "wb");
    return out->file != nullptr;
  }

  // Renaming would replace even a read-only file; refuse it as fopen would.
  if (exists && access(out->target.c_str(), W_OK) != 0) return false;

  std::string name = out->target + ".XXXXXX";
  int fd = mkstemp(&name[0]);
  if (fd < 0) {
    // A folder we may not add to can still hold a file we may write: write
    // into it in place, as a plain fopen would, without the temporary file's
    // protection. Other causes (a full disk) must not cost the old file.
    if (exists && (errno == EACCES || errno == EPERM)) {
      out->file = std::fopen(out->target.c_str(), "wb");
      return out->file != nullptr;
    }
    return false;
  }
  // mkstemp makes the file private; give it the mode the target has, or the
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
    close(fd);
    unlink(name.c_str());
    return false;
  }
  out->temp = name;
  return true;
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
  if (!out->cause && !out->temp.empty() && fsync(fileno(out->file)) != 0) note_failure(out);
  if (std::fclose(out->file) != 0) note_failure(out);
  out->file = nullptr;
  const bool replace = !out->temp.empty();
  if (!out->cause && replace && std::rename(out->temp.c_str(), out->target.c_str()) != 0)
    note_failure(out);
  if (out->cause && replace) unlink(out->temp.c_str());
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
