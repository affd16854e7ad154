// Build-time generator of the program's 48 x 48 desktop icon: a dialog-green
// tile holding a fading wave, drawn with Allegro's primitives on a memory
// bitmap and written as an RGBA PNG (uncompressed deflate, so no zlib needed).
// Usage: make_icon OUTPUT.png
#include <allegro.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int SIZE = 48;  // pixels, the freedesktop 48x48 apps size
const int BITS = 32;

int rgb(int r, int g, int b) {
  return makecol_depth(BITS, r, g, b);
}

// The tile: rounded corners left in the mask colour, which becomes transparent.
BITMAP *draw_icon() {
  BITMAP *b = create_bitmap_ex(BITS, SIZE, SIZE);
  if (!b) return nullptr;
  int mask = bitmap_mask_color(b);
  clear_to_color(b, mask);
  const int r = 7;  // corner radius
  int frame = rgb(89, 151, 100), light = rgb(200, 250, 200), paper = rgb(16, 28, 20);
  rectfill(b, r, 0, SIZE - 1 - r, SIZE - 1, frame);
  rectfill(b, 0, r, SIZE - 1, SIZE - 1 - r, frame);
  circlefill(b, r, r, r, frame);
  circlefill(b, SIZE - 1 - r, r, r, frame);
  circlefill(b, r, SIZE - 1 - r, r, frame);
  circlefill(b, SIZE - 1 - r, SIZE - 1 - r, r, frame);
  rectfill(b, 5, 5, SIZE - 6, SIZE - 6, paper);
  hline(b, 5, 4, SIZE - 6, light);
  vline(b, 4, 5, SIZE - 6, light);
  // The zero line, then the wave as the graphs draw a sound: a tone whose
  // amplitude fades, joined point to point.
  hline(b, 6, SIZE / 2, SIZE - 7, rgb(60, 90, 70));
  int wave = rgb(50, 255, 50);
  int px = 6, py = SIZE / 2;
  for (int x = 6; x <= SIZE - 7; x++) {
    double t = static_cast<double>(x - 6) / (SIZE - 13);
    double a = 16.0 * (1.0 - t) * (1.0 - t) + 1.0;
    int y = SIZE / 2 - static_cast<int>(std::lround(a * std::sin(t * 5.5 * 2 * AL_PI)));
    line(b, px, py, x, y, wave);
    px = x;
    py = y;
  }
  return b;
}

uint32_t crc32(const std::vector<uint8_t> &bytes, size_t from) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); i++) {
    c ^= bytes[i];
    for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

void put32(std::vector<uint8_t> &out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// One chunk: length, type, data, CRC over type and data.
void chunk(std::vector<uint8_t> &png, const char *type, const std::vector<uint8_t> &data) {
  put32(png, static_cast<uint32_t>(data.size()));
  size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  put32(png, crc32(png, start));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
std::vector<uint8_t> zlib_stored(const std::vector<uint8_t> &raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  do {
    size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
    z.push_back(pos + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);
  return z;
}

bool write_png(const char *path, BITMAP *b) {
  std::vector<uint8_t> raw;
  int mask = bitmap_mask_color(b);
  for (int y = 0; y < b->h; y++) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < b->w; x++) {
      int c = getpixel(b, x, y);
      bool clear = c == mask;
      raw.push_back(clear ? 0 : static_cast<uint8_t>(getr32(c)));
      raw.push_back(clear ? 0 : static_cast<uint8_t>(getg32(c)));
      raw.push_back(clear ? 0 : static_cast<uint8_t>(getb32(c)));
      raw.push_back(clear ? 0 : 255);
    }
  }
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(b->w));
  put32(header, static_cast<uint32_t>(b->h));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", zlib_stored(raw));
  chunk(png, "IEND", {});

  FILE *f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "make_icon: cannot initialise Allegro\n");
    return 1;
  }
  BITMAP *icon = draw_icon();
  if (!icon) {
    std::fprintf(stderr, "make_icon: out of memory\n");
    return 1;
  }
  int rc = 0;
  if (!write_png(argv[1], icon)) {
    std::fprintf(stderr, "make_icon: cannot write %s: %s\n", argv[1], std::strerror(errno));
    std::remove(argv[1]);
    rc = 1;
  }
  destroy_bitmap(icon);
  return rc;
}
END_OF_MAIN()
