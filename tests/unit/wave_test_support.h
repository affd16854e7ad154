// Helpers shared by the sound-model tests: records built in code, samples
// released automatically, sample values with the unsigned bias taken off.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "wave.h"

struct SampleDeleter {
  void operator()(SAMPLE *s) const { destroy_sample(s); }
};
using SamplePtr = std::unique_ptr<SAMPLE, SampleDeleter>;

typedef std::vector<unsigned char> bytes_t;

// A file's whole content; empty when it cannot be read.
inline bytes_t read_file(const std::string &p) {
  bytes_t b;
  if (FILE *f = std::fopen(p.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) b.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
  }
  return b;
}

inline s_wave_parameter default_record() {
  s_wave_parameter p{};
  reset_wave_parameter(&p);
  return p;
}

// A constant full-scale wave: base "-- Empty --" (0.0) through "Cosine" is
// 1.0 on every sample, so silence in the output can only come from the
// block under test.
inline s_wave_parameter constant_record() {
  s_wave_parameter p = default_record();
  p.basewave = 5;
  p.function = 2;
  return p;
}

inline SamplePtr render(const s_wave_parameter &p) {
  return SamplePtr(generate_sound(p));
}

// Signed value of sample i: the stored value minus the unsigned bias.
inline int value_at(const SAMPLE *s, int i) {
  if (s->bits == 8) return static_cast<const unsigned char *>(s->data)[i] - 128;
  return static_cast<const unsigned short *>(s->data)[i] - 32768;
}

inline int stored_at(const SAMPLE *s, int i) {
  if (s->bits == 8) return static_cast<const unsigned char *>(s->data)[i];
  return static_cast<const unsigned short *>(s->data)[i];
}

inline int sample_length(const SAMPLE *s) {
  return static_cast<int>(s->len);
}
