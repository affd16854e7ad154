/* WAV bytes of a rendered sound, to memory or to a file: the 44-byte
 * header, the samples in WAV's own formats, a pad byte after odd data. */
#include <string.h>

#include "internal.h"

/* The data bytes of a sound into *bytes; false when the sound cannot be a
 * WAV file (the RIFF size field must hold the data size plus 36 and the pad
 * byte). */
static int data_bytes(const tnz_sound *s, uint32_t *bytes) {
  if (!s || !s->data || (s->bits != 8 && s->bits != 16)) return 0;
  if (s->format != TNZ_SIGNED && s->format != TNZ_UNSIGNED) return 0;
  const uint32_t bps = (uint32_t)(s->bits / 8);
  if (s->length > (0xFFFFFFFFul - 37) / bps) return 0;
  *bytes = bps * s->length;
  return 1;
}

static void make_header(const tnz_sound *s, uint32_t bytes, unsigned char *header) {
  const uint32_t bps = (uint32_t)(s->bits / 8);
  const uint32_t size = bytes + (bytes & 1);
  memcpy(header, "RIFF", 4);
  tnz_put32(header + 4, size + 36);
  memcpy(header + 8, "WAVE", 4);
  memcpy(header + 12, "fmt ", 4);
  tnz_put32(header + 16, 16);
  tnz_put16(header + 20, 1); /* PCM */
  tnz_put16(header + 22, 1); /* mono */
  tnz_put32(header + 24, s->frequency);
  tnz_put32(header + 28, s->frequency * bps);
  tnz_put16(header + 32, (uint16_t)bps);
  tnz_put16(header + 34, (uint16_t)s->bits);
  memcpy(header + 36, "data", 4);
  tnz_put32(header + 40, size);
}

/* Samples from..from+n-1 in WAV's format: 8 bits unsigned with 128 as
 * silence, 16 bits signed little-endian. */
static void convert(const tnz_sound *s, uint32_t from, uint32_t n, unsigned char *out) {
  if (s->bits == 8) {
    const unsigned char *in = (const unsigned char *)s->data + from;
    if (s->format == TNZ_UNSIGNED) {
      memcpy(out, in, n);
    } else {
      for (uint32_t i = 0; i < n; ++i) out[i] = (unsigned char)(in[i] ^ 0x80);
    }
  } else {
    const uint16_t *in = (const uint16_t *)s->data + from;
    const uint16_t flip = s->format == TNZ_UNSIGNED ? 0x8000 : 0;
    for (uint32_t i = 0; i < n; ++i) tnz_put16(out + 2 * i, (uint16_t)(in[i] ^ flip));
  }
}

size_t tnz_wav_bytes(const tnz_sound *sound) {
  uint32_t bytes;
  if (!data_bytes(sound, &bytes)) return 0;
  return TNZ_WAV_HEADER_BYTES + (size_t)bytes + (bytes & 1);
}

tnz_result tnz_wav_to_memory(const tnz_sound *sound, void *buffer, size_t capacity,
                             size_t *written) {
  if (written) *written = 0;
  uint32_t bytes;
  if (!data_bytes(sound, &bytes) || !buffer) return TNZ_ERR_ARGUMENT;
  const size_t total = TNZ_WAV_HEADER_BYTES + (size_t)bytes + (bytes & 1);
  if (capacity < total) return TNZ_ERR_BUFFER;
  unsigned char *out = (unsigned char *)buffer;
  make_header(sound, bytes, out);
  convert(sound, 0, sound->length, out + TNZ_WAV_HEADER_BYTES);
  if (bytes & 1) out[total - 1] = 128; /* silence */
  if (written) *written = total;
  return TNZ_OK;
}

tnz_result tnz_wav_to_file(const tnz_sound *sound, const char *path, int *os_error) {
  if (os_error) *os_error = 0;
  uint32_t bytes;
  if (!data_bytes(sound, &bytes) || !path) return TNZ_ERR_ARGUMENT;
  unsigned char header[TNZ_WAV_HEADER_BYTES];
  make_header(sound, bytes, header);
  tnz_output *out;
  const tnz_result opened = tnz_output_open(path, &out, os_error);
  if (opened != TNZ_OK) return opened;
  tnz_output_write(out, header, sizeof header);
  /* Converted a block at a time: no allocation the size of the sound. */
  unsigned char block[8192];
  const uint32_t per_block = (uint32_t)(sizeof block / (uint32_t)(sound->bits / 8));
  for (uint32_t done = 0; done < sound->length;) {
    uint32_t n = sound->length - done;
    if (n > per_block) n = per_block;
    convert(sound, done, n, block);
    tnz_output_write(out, block, (size_t)n * (size_t)(sound->bits / 8));
    done += n;
  }
  if (bytes & 1) {
    const unsigned char silence = 128;
    tnz_output_write(out, &silence, 1);
  }
  return tnz_output_close(out, os_error);
}
