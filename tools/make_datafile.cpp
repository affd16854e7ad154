// Build-time generator of the intro's picture datafile. Draws the three
// pictures with Allegro's primitives on memory bitmaps (no display needed)
// and writes them as an uncompressed Allegro 4 datafile:
//   object 0: the game library's picture
//   object 1: the dialog toolkit's picture
//   object 2: the program's title picture
// Usage: make_datafile OUTPUT.dat
#include <allegro.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int PICTURE_W = 320;  // pixels; the intro shows the top-left 320 x 240
const int PICTURE_H = 240;
const int PICTURE_BITS = 16;  // the program's colour depth: no conversion at load

int rgb(int r, int g, int b) {
  return makecol_depth(PICTURE_BITS, r, g, b);
}

// Vertical colour ramp from `top` to `bottom` (each an r,g,b triple).
void vertical_gradient(BITMAP *b, int y0, int y1, const int top[3], const int bottom[3]) {
  for (int y = y0; y < y1; y++) {
    int t = y - y0, n = y1 - y0 - 1 > 0 ? y1 - y0 - 1 : 1;
    hline(b, 0, y, b->w - 1,
          rgb(top[0] + (bottom[0] - top[0]) * t / n, top[1] + (bottom[1] - top[1]) * t / n,
              top[2] + (bottom[2] - top[2]) * t / n));
  }
}

// The 8 x 8 font magnified `scale` times, centred on cx; the background stays.
void big_text(BITMAP *b, const char *text, int cx, int y, int scale, int color, int shadow) {
  int w = text_length(font, text), h = text_height(font);
  BITMAP *t = create_bitmap_ex(PICTURE_BITS, w, h);
  if (!t) return;
  clear_to_color(t, bitmap_mask_color(t));
  textout_ex(t, font, text, 0, 0, color, -1);
  int x = cx - w * scale / 2;
  if (shadow >= 0) {
    BITMAP *s = create_bitmap_ex(PICTURE_BITS, w, h);
    if (s) {
      clear_to_color(s, bitmap_mask_color(s));
      textout_ex(s, font, text, 0, 0, shadow, -1);
      stretch_sprite(b, s, x + scale / 2 + 1, y + scale / 2 + 1, w * scale, h * scale);
      destroy_bitmap(s);
    }
  }
  stretch_sprite(b, t, x, y, w * scale, h * scale);
  destroy_bitmap(t);
}

void raised_frame(BITMAP *b, int x0, int y0, int x1, int y1, int light, int dark) {
  hline(b, x0, y0, x1, light);
  vline(b, x0, y0, y1, light);
  hline(b, x0, y1, x1, dark);
  vline(b, x1, y0, y1, dark);
}

// A night sky over hills with a joystick and a few blocky sprites: the
// library that gives us graphics, input and sound.
BITMAP *draw_game_library() {
  BITMAP *b = create_bitmap_ex(PICTURE_BITS, PICTURE_W, PICTURE_H);
  if (!b) return nullptr;
  const int sky_top[3] = {10, 10, 60}, sky_bottom[3] = {90, 40, 140};
  vertical_gradient(b, 0, PICTURE_H, sky_top, sky_bottom);
  // Stars from a fixed little generator so every build draws the same picture.
  unsigned seed = 12345;
  for (int i = 0; i < 90; i++) {
    seed = seed * 1103515245u + 12345u;
    int x = (seed >> 8) % PICTURE_W;
    seed = seed * 1103515245u + 12345u;
    int y = (seed >> 8) % 140;
    putpixel(b, x, y, rgb(255, 255, 200 + (seed >> 4) % 56));
  }
  circlefill(b, 292, 95, 15, rgb(250, 240, 190));
  circlefill(b, 299, 90, 14, rgb(60, 30, 110));
  // Two rows of hills, drawn as sine-shaped columns.
  for (int x = 0; x < PICTURE_W; x++) {
    int far_top = 165 + static_cast<int>(12 * std::sin(x * 0.035) + 6 * std::sin(x * 0.11));
    vline(b, x, far_top, PICTURE_H - 1, rgb(30, 90, 70));
    int near_top = 195 + static_cast<int>(10 * std::sin(x * 0.02 + 1.5));
    vline(b, x, near_top, PICTURE_H - 1, rgb(40, 140, 60));
  }
  big_text(b, "ALLEGRO", 160, 22, 5, rgb(255, 210, 60), rgb(120, 40, 20));
  textout_centre_ex(b, font, "game programming library", 160, 70, rgb(230, 230, 255), -1);
  // Joystick: base, stick, knob and fire button.
  int base[8] = {95, 200, 225, 200, 210, 172, 110, 172};
  polygon(b, 4, base, rgb(60, 60, 70));
  rectfill(b, 110, 168, 210, 173, rgb(100, 100, 115));
  line(b, 150, 170, 135, 115, rgb(30, 30, 30));
  line(b, 151, 170, 136, 115, rgb(30, 30, 30));
  line(b, 152, 170, 137, 115, rgb(30, 30, 30));
  circlefill(b, 136, 112, 11, rgb(220, 30, 40));
  circlefill(b, 133, 108, 3, rgb(255, 170, 170));
  circlefill(b, 190, 178, 7, rgb(250, 200, 40));
  // A small invader-like sprite and a ship, 4 x 4 blocks each.
  static const char *invader[] = {"..X.....X..", "...X...X...", "..XXXXXXX..", ".XX.XXX.XX.",
                                  "XXXXXXXXXXX", "X.XXXXXXX.X", "X.X.....X.X", "...XX.XX..."};
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 11; c++)
      if (invader[r][c] == 'X')
        rectfill(b, 30 + c * 4, 95 + r * 4, 33 + c * 4, 98 + r * 4, rgb(120, 255, 120));
  static const char *ship[] = {".....X.....", "....XXX....", "....XXX....",
                               ".XXXXXXXXX.", "XXXXXXXXXXX", "XXXXXXXXXXX"};
  for (int r = 0; r < 6; r++)
    for (int c = 0; c < 11; c++)
      if (ship[r][c] == 'X')
        rectfill(b, 245 + c * 4, 125 + r * 4, 248 + c * 4, 128 + r * 4, rgb(120, 200, 255));
  vline(b, 267, 80, 118, rgb(255, 255, 255));
  return b;
}

// A mock dialog in the program's own colours: title bar, list, edit field,
// check box, slider and buttons: the components our toolkit offers.
BITMAP *draw_dialog_toolkit() {
  BITMAP *b = create_bitmap_ex(PICTURE_BITS, PICTURE_W, PICTURE_H);
  if (!b) return nullptr;
  const int top[3] = {20, 50, 30}, bottom[3] = {5, 15, 10};
  vertical_gradient(b, 0, PICTURE_H, top, bottom);
  const int fore = rgb(0, 0, 0), mid = rgb(89, 151, 100), back = rgb(162, 200, 169),
            light = rgb(200, 250, 200), select = rgb(120, 225, 150), deselect = rgb(225, 250, 225);
  // A second window behind the first, for depth.
  rectfill(b, 150, 12, 305, 120, mid);
  raised_frame(b, 150, 12, 305, 120, light, fore);
  // Main window.
  rectfill(b, 18, 30, 282, 222, back);
  raised_frame(b, 18, 30, 282, 222, light, fore);
  rectfill(b, 21, 33, 279, 46, mid);
  textout_ex(b, font, "Dialog Toolkit", 27, 36, rgb(255, 255, 255), -1);
  rectfill(b, 266, 35, 276, 44, back);
  raised_frame(b, 266, 35, 276, 44, light, fore);
  line(b, 268, 37, 274, 42, fore);
  line(b, 274, 37, 268, 42, fore);
  // List with one selected row.
  static const char *rows[] = {"Sine", "Sawtooth", "Random", "Square Root", "Logarithm"};
  rectfill(b, 30, 58, 150, 120, deselect);
  raised_frame(b, 30, 58, 150, 120, fore, light);
  for (int i = 0; i < 5; i++) {
    if (i == 1) rectfill(b, 32, 60 + i * 12, 148, 70 + i * 12, select);
    textout_ex(b, font, rows[i], 36, 62 + i * 12, fore, -1);
  }
  // Edit field with a caret.
  textout_ex(b, font, "Level", 165, 62, fore, -1);
  rectfill(b, 210, 58, 268, 72, deselect);
  raised_frame(b, 210, 58, 268, 72, fore, light);
  textout_ex(b, font, "100", 215, 62, fore, -1);
  vline(b, 240, 60, 70, fore);
  // Check box, ticked.
  rectfill(b, 165, 84, 175, 94, deselect);
  raised_frame(b, 165, 84, 175, 94, fore, light);
  line(b, 167, 89, 170, 92, fore);
  line(b, 170, 92, 174, 85, fore);
  textout_ex(b, font, "Enabled", 182, 86, fore, -1);
  // Slider.
  rectfill(b, 165, 108, 268, 111, mid);
  rectfill(b, 205, 102, 213, 117, back);
  raised_frame(b, 205, 102, 213, 117, light, fore);
  // Graph view, as the bitmap component shows it.
  rectfill(b, 30, 132, 270, 182, fore);
  hline(b, 31, 157, 269, rgb(150, 150, 150));
  for (int x = 31; x < 270; x++) {
    int y = 157 - static_cast<int>(20 * std::sin((x - 31) * 0.12) * std::exp(-(x - 31) / 160.0));
    putpixel(b, x, y, rgb(50, 255, 50));
  }
  // Buttons.
  static const char *buttons[] = {"Preview", "Accept", "Cancel"};
  for (int i = 0; i < 3; i++) {
    int x = 38 + i * 80;
    rectfill(b, x, 195, x + 66, 213, back);
    raised_frame(b, x, 195, x + 66, 213, light, fore);
    textout_centre_ex(b, font, buttons[i], x + 33, 201, fore, -1);
  }
  return b;
}

// The program's name over a decaying wave, its envelope and pitch lines.
BITMAP *draw_title() {
  BITMAP *b = create_bitmap_ex(PICTURE_BITS, PICTURE_W, PICTURE_H);
  if (!b) return nullptr;
  const int top[3] = {0, 0, 0}, bottom[3] = {20, 60, 30};
  vertical_gradient(b, 0, PICTURE_H, top, bottom);
  // Wave area.
  const int mid_y = 160;
  hline(b, 10, mid_y, 309, rgb(150, 150, 150));
  int prev_y = mid_y;
  for (int x = 10; x < 310; x++) {
    double t = (x - 10) / 300.0;
    double level = t < 0.1 ? t / 0.1 : std::exp(-(t - 0.1) * 3.0);  // attack, decay
    int y = mid_y - static_cast<int>(60 * level * std::sin(t * 2 * AL_PI * (14 - 6 * t)));
    line(b, x - 1, prev_y, x, y, rgb(50, 255, 50));
    prev_y = y;
  }
  // Envelope outline over the wave.
  for (int x = 10; x < 310; x++) {
    double t = (x - 10) / 300.0;
    double level = t < 0.1 ? t / 0.1 : std::exp(-(t - 0.1) * 3.0);
    putpixel(b, x, mid_y - static_cast<int>(62 * level), rgb(255, 200, 60));
    putpixel(b, x, mid_y + static_cast<int>(62 * level), rgb(255, 200, 60));
  }
  big_text(b, "Tonzeka", 160, 28, 5, rgb(120, 255, 150), rgb(20, 80, 40));
  textout_centre_ex(b, font, "sound effects from parameters", 160, 78, rgb(225, 225, 225), -1);
  rect(b, 0, 0, PICTURE_W - 1, PICTURE_H - 1, rgb(89, 151, 100));
  return b;
}

// Big-endian writers that remember the first failure.
struct writer {
  std::FILE *f;
  bool ok;
  void bytes(const void *p, size_t n) {
    if (ok && std::fwrite(p, 1, n, f) != n) ok = false;
  }
  void be32(uint32_t v) {
    unsigned char c[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                          static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    bytes(c, 4);
  }
};

void put_be16(std::vector<unsigned char> &out, int v) {
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  out.push_back(static_cast<unsigned char>(v & 0xFF));
}

// A bitmap object's body: depth, width, height (big-endian), then each
// pixel as a 5.6.5 value, low byte first (the order Allegro's loader reads).
std::vector<unsigned char> bitmap_body(BITMAP *b) {
  std::vector<unsigned char> out;
  put_be16(out, PICTURE_BITS);
  put_be16(out, b->w);
  put_be16(out, b->h);
  for (int y = 0; y < b->h; y++)
    for (int x = 0; x < b->w; x++) {
      int c = getpixel(b, x, y);
      int v = ((getr_depth(PICTURE_BITS, c) >> 3) << 11) |
              ((getg_depth(PICTURE_BITS, c) >> 2) << 5) | (getb_depth(PICTURE_BITS, c) >> 3);
      out.push_back(static_cast<unsigned char>(v & 0xFF));
      out.push_back(static_cast<unsigned char>(v >> 8));
    }
  return out;
}

bool write_datafile(const char *path, const std::vector<BITMAP *> &pictures,
                    const std::vector<const char *> &names) {
  std::FILE *f = std::fopen(path, "wb");
  if (!f) return false;
  writer w{f, true};
  w.be32(F_NOPACK_MAGIC);
  w.be32(DAT_MAGIC);
  w.be32(static_cast<uint32_t>(pictures.size()));
  for (size_t i = 0; i < pictures.size(); i++) {
    // A NAME property, as the library's own tools write, so a reader can tell them apart.
    w.be32(DAT_PROPERTY);
    w.be32(DAT_NAME);
    w.be32(static_cast<uint32_t>(std::strlen(names[i])));
    w.bytes(names[i], std::strlen(names[i]));
    std::vector<unsigned char> body = bitmap_body(pictures[i]);
    w.be32(DAT_BITMAP);
    w.be32(static_cast<uint32_t>(body.size()));  // stored size
    w.be32(static_cast<uint32_t>(body.size()));  // positive: not compressed
    w.bytes(body.data(), body.size());
  }
  bool closed = std::fclose(f) == 0;
  return w.ok && closed;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.dat\n", argv[0]);
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "make_datafile: cannot initialise Allegro\n");
    return 1;
  }
  std::vector<BITMAP *> pictures = {draw_game_library(), draw_dialog_toolkit(), draw_title()};
  std::vector<const char *> names = {"GAME_LIBRARY", "DIALOG_TOOLKIT", "TITLE"};
  int rc = 0;
  for (BITMAP *p : pictures)
    if (!p) rc = 1;
  if (rc == 0 && !write_datafile(argv[1], pictures, names)) {
    std::fprintf(stderr, "make_datafile: cannot write %s: %s\n", argv[1], std::strerror(errno));
    std::remove(argv[1]);
    rc = 1;
  } else if (rc != 0) {
    std::fprintf(stderr, "make_datafile: out of memory\n");
  }
  for (BITMAP *p : pictures)
    if (p) destroy_bitmap(p);
  return rc;
}
END_OF_MAIN()
