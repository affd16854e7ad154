// The intro shown once at start-up (three pictures brought in by a dissolve,
// then the title screen that waits for Enter) and the about box of Help, About.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app.h"
#include "launch.h"

namespace {

// A datafile larger than this is not the intro's (which is about 460 KB).
const long MAX_DATAFILE_BYTES = 64L * 1024 * 1024;
const int MAX_DATAFILE_DEPTH = 8;  // nested datafiles

// Big-endian reads inside [pos, end) that fail instead of reading past it.
struct datafile_reader {
  const unsigned char *pos, *end;
  bool get32(uint32_t *v) {
    if (end - pos < 4) return false;
    *v = static_cast<uint32_t>(pos[0]) << 24 | static_cast<uint32_t>(pos[1]) << 16 |
         static_cast<uint32_t>(pos[2]) << 8 | pos[3];
    pos += 4;
    return true;
  }
  bool skip(uint32_t n) {
    if (static_cast<uint64_t>(end - pos) < n) return false;
    pos += n;
    return true;
  }
};

bool objects_ok(datafile_reader &r, int depth);

// Bytes per pixel as Allegro's loader reads a depth, 0 for an unknown one.
int bitmap_pixel_bytes(int16_t bits) {
  switch (bits) {
    case 8:
      return 1;
    case 15:
    case 16:
      return 2;
    case 24:
    case 32:
      return 3;  // 8.8.8 RGB
    case -32:
      return 4;  // RGBA
    default:
      return 0;
  }
}

// One object's body of `size` bytes at r.pos.
bool body_ok(uint32_t type, const unsigned char *body, uint32_t size, int depth) {
  switch (type) {
    case DAT_FILE: {
      datafile_reader nested{body, body + size};
      return objects_ok(nested, depth + 1) && nested.pos == nested.end;
    }
    case DAT_BITMAP:
    case DAT_C_SPRITE:
    case DAT_XC_SPRITE: {
      if (size < 6) return false;
      auto be16 = [body](int at) { return static_cast<int16_t>(body[at] << 8 | body[at + 1]); };
      const int bytes = bitmap_pixel_bytes(be16(0));
      const int16_t w = be16(2), h = be16(4);
      if (bytes == 0 || w <= 0 || h <= 0) return false;
      return static_cast<uint64_t>(size) == 6 + static_cast<uint64_t>(w) * h * bytes;
    }
    case DAT_PALETTE:
      return size == 256 * 4;
    case DAT_DATA:
      return true;
    default:
      return false;  // types whose layout is not checked here are not read
  }
}

// A count, then that many objects: properties, type, stored and expanded
// size (equal: compressed objects are not accepted), body.
bool objects_ok(datafile_reader &r, int depth) {
  if (depth > MAX_DATAFILE_DEPTH) return false;
  uint32_t count;
  if (!r.get32(&count)) return false;
  for (uint32_t i = 0; i < count; i++) {
    uint32_t type;
    if (!r.get32(&type)) return false;
    while (type == DAT_PROPERTY) {
      uint32_t property, size;
      if (!r.get32(&property) || !r.get32(&size) || size > INT32_MAX || !r.skip(size) ||
          !r.get32(&type))
        return false;
    }
    uint32_t stored, expanded;
    if (!r.get32(&stored) || !r.get32(&expanded) || stored != expanded || stored > INT32_MAX)
      return false;
    const unsigned char *body = r.pos;
    if (!r.skip(stored) || !body_ok(type, body, stored, depth)) return false;
  }
  return true;
}

const int IMAGE_W = 640;  // both intro images cover the whole screen
const int IMAGE_H = 480;
const int PICTURE_W = 320;  // the part of a datafile picture that is shown
const int PICTURE_H = 240;
const int DISSOLVE_FRAMES = 16;

const char *const PROGRAM_VERSION = "1.2.0";
const char *const TOOLKIT_CAPTION = "Dialog Toolkit, a GUI extension of the game library";

// The datafile's three pictures, or none when any of them is missing: a
// half-filled intro would look broken, a picture-less one only plain.
bool has_pictures(const DATAFILE *data) {
  if (!data) return false;
  for (int i = 0; i < 3; i++)
    if (data[i].type != DAT_BITMAP) return false;  // DAT_END stops here too
  return true;
}

// The top-left 320 x 240 of a picture; blit clips a smaller one by itself.
void put_picture(const DATAFILE *data, int index, BITMAP *target, int x, int y) {
  if (has_pictures(data))
    blit(static_cast<BITMAP *>(data[index].dat), target, 0, 0, x, y, PICTURE_W, PICTURE_H);
}

// Light grey on opaque black, so a wider caption hides a narrower one.
void intro_text(BITMAP *target, const char *text, int y) {
  textout_centre_ex(target, font, text, 320, y, makecol(225, 225, 225), makecol(0, 0, 0));
}

}  // namespace

bool datafile_structure_ok(const std::vector<unsigned char> &bytes) {
  datafile_reader r{bytes.data(), bytes.data() + bytes.size()};
  uint32_t magic, kind;
  if (!r.get32(&magic) || magic != F_NOPACK_MAGIC || !r.get32(&kind) || kind != DAT_MAGIC)
    return false;
  return objects_ok(r, 0) && r.pos == r.end;
}

DATAFILE *load_intro_datafile(const char *path) {
  std::FILE *f = std::fopen(path, "rb");
  if (!f) return nullptr;
  std::vector<unsigned char> bytes;
  unsigned char block[65536];
  size_t n;
  bool fits = true;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) {
    if (static_cast<long>(bytes.size() + n) > MAX_DATAFILE_BYTES) {
      fits = false;
      break;
    }
    bytes.insert(bytes.end(), block, block + n);
  }
  const bool read_ok = fits && !std::ferror(f);
  std::fclose(f);
  if (!read_ok || !datafile_structure_ok(bytes)) return nullptr;
  return load_datafile(path);
}

int dissolve_phase(int frame) {
  // 7 and 16 are coprime, so 16 steps of 7 visit every phase once.
  return (frame * 7) % DISSOLVE_FRAMES;
}

void dissolve_frame(BITMAP *shown, BITMAP *next, int phase) {
  int c = phase % 4, r = phase / 4;
  for (int y = r; y < IMAGE_H; y += 4)
    for (int x = c; x < IMAGE_W; x += 4) putpixel(shown, x, y, getpixel(next, x, y));
}

void do_dissolve_animation(BITMAP *shown, BITMAP *next) {
  for (int frame = 0; frame < DISSOLVE_FRAMES; frame++) {
    dissolve_frame(shown, next, dissolve_phase(frame));
    blit(shown, screen, 0, 0, 0, 0, IMAGE_W, IMAGE_H);
    rest(10);
  }
}

void show_intro() {
  BITMAP *shown = create_bitmap(IMAGE_W, IMAGE_H);
  BITMAP *next = create_bitmap(IMAGE_W, IMAGE_H);
  if (!shown || !next) {
    // Without memory for the images the program still starts, only plainer.
    if (shown) destroy_bitmap(shown);
    if (next) destroy_bitmap(next);
    clear_to_color(screen, makecol(0, 0, 0));
    return;
  }
  int black = makecol(0, 0, 0);
  clear_to_color(shown, black);
  clear_to_color(next, black);

  intro_text(shown, "This software is powered by", 240);
  blit(shown, screen, 0, 0, 0, 0, IMAGE_W, IMAGE_H);

  DATAFILE *data = load_intro_datafile(find_datafile().c_str());
  rest(1500);

  put_picture(data, 0, next, 160, 120);
  intro_text(next, "Video Game Library", 380);
  do_dissolve_animation(shown, next);
  rest(2000);

  put_picture(data, 1, next, 160, 120);
  intro_text(next, TOOLKIT_CAPTION, 380);
  do_dissolve_animation(shown, next);
  rest(2000);

  clear_to_color(next, black);
  do_dissolve_animation(shown, next);
  rest(500);

  put_picture(data, 2, shown, 160, 80);
  intro_text(shown, "The Tonzeka developers", 340);
  intro_text(shown, "For more information see", 430);
  intro_text(shown, "README.md, which comes with Tonzeka", 440);
  intro_text(shown, "Push Enter to start", 470);
  blit(shown, screen, 0, 0, 0, 0, IMAGE_W, IMAGE_H);

  // Keys typed earlier are still buffered, so an early Enter ends this at
  // once; every other key, the keypad's Enter too, is read and dropped.
  while ((readkey() >> 8) != KEY_ENTER) {
  }

  clear_to_color(screen, black);
  destroy_bitmap(shown);
  destroy_bitmap(next);
  if (data) unload_datafile(data);
}

void show_about() {
  s_wave_parameter defaults;
  reset_wave_parameter(&defaults);
  std::string version = std::string("Version ") + PROGRAM_VERSION + ", file ver. " +
                        std::string(defaults.signature, sizeof defaults.signature);

  window_object window;  // no title: a plain raised frame
  centerd_text_object name("Tonzeka");
  text_object version_line(version.c_str());
  text_object release_date("December 24 2005");
  text_object by_line("Made by the Tonzeka developers");
  text_object contact_heading("Questions and reports:");
  text_object contact_address("see the project's README");
  text_object web_heading("More information:");
  text_object web_address("README.md, shipped with Tonzeka");

  // Sizes as the layout gives them; a label draws its whole text whatever its
  // width, and the window bounds the box for centring.
  dialog box(50);
  box.add(window, 170, 90, 280, 190);
  box.add(name, 310, 110, 70, 10);
  box.add(version_line, 180, 130, 104, 8);
  box.add(release_date, 180, 150, 104, 8);
  box.add(by_line, 180, 170, 144, 8);
  box.add(contact_heading, 180, 200, 112, 8);
  box.add(contact_address, 190, 220, 128, 8);
  box.add(web_heading, 180, 240, 120, 8);
  box.add(web_address, 190, 260, 248, 8);

  box.center();
  // No button: only Esc ends it.
  box.popup();
}

void mnu_help_about() {
  show_about();
}
