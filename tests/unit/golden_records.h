// The records behind the golden renders, shared by the program's golden test
// and the library's equivalence test.
#pragma once

#include "wave_test_support.h"

// A 16-bit, 22050 Hz record of 30000 values. It sets the wave, deformation, wave-cut, amplitude,
// frequency and zero-line fields, both curves' points and their variation fields, so one render
// runs through many stages at once.
inline s_wave_parameter busy16() {
  s_wave_parameter p = default_record();
  p.bitrate = 16;
  p.frequency = 22050;
  p.length = 30000;
  p.basewave = 1;
  p.function = 1;
  p.filter = 4;
  p.deformlevel = 30;
  p.deformspeed = 8;
  p.deformtype = 1;
  p.wcutfreq = 12;
  p.wcutlength = 90;
  p.wavecuttype = 3;
  p.ampvarprop = 30;
  p.ampvartype = 3;
  p.frevarprop = 7;
  p.frevartype = 1;
  p.zlinelevel = 15;
  p.zlinetype = 1;
  // Only the y of each of the eight points is set, for the envelope and the pitch alike; every x
  // keeps the value default_record gave it.
  const int16_t env[8] = {0, 50, 30, 45, -20, 35, 10, 0};
  const int16_t pit[8] = {40, 90, 60, 120, 20, 70, 30, 50};
  for (int i = 0; i < 8; ++i) {
    p.envelope.point[i].y = env[i];
    p.pitch.point[i].y = pit[i];
  }
  p.envelope.varfreq = 6;
  p.envelope.varprop = 45;
  p.envelope.varvartype = 3;
  p.pitch.varfreq = 3;
  p.pitch.varprop = 60;
  p.pitch.vartype = 2;
  p.pitch.varvartype = 1;
  return p;
}

// Keeps default_record's bit depth, frequency, length and curve points, and changes only the wave,
// deformation, variation and zero-line fields. It is the only one of the three records that sets
// ampvarzline, here to -1.
inline s_wave_parameter noise() {
  s_wave_parameter p = default_record();
  p.basewave = 2;
  p.function = 14;
  p.filter = 8;
  p.deformlevel = 50;
  p.deformspeed = 2;
  p.deformtype = 2;
  p.wcutfreq = 9;
  p.wcutlength = 120;
  p.wavecuttype = 5;
  p.ampvarprop = 20;
  p.ampvarzline = -1;
  p.ampvartype = 1;
  p.frevarprop = 12;
  p.frevartype = 0;
  p.zlinelevel = 25;
  p.zlinetype = 0;
  p.envelope.varfreq = 9;
  p.envelope.varprop = 70;
  p.envelope.varvartype = 5;
  p.pitch.varfreq = 4;
  p.pitch.varprop = 40;
  p.pitch.vartype = 1;
  p.pitch.varvartype = 5;
  return p;
}

// A 16-bit, 44100 Hz record whose length equals its frequency. It is the only one of the three
// records that sets non-default point form types, on both curves, and it uses the largest
// zero-line level and wave-cut length.
inline s_wave_parameter forms44() {
  s_wave_parameter p = default_record();
  p.bitrate = 16;
  p.frequency = 44100;
  p.length = 44100;
  p.basewave = 19;  // log of the phase, then the square root: NaN samples too
  p.function = 8;
  p.filter = 9;
  p.ampvarprop = 60;
  p.ampvartype = 4;
  p.frevarprop = 20;
  p.frevartype = 2;
  p.zlinelevel = 120;
  p.zlinetype = 2;
  p.wcutfreq = 3;
  p.wcutlength = 300;
  p.wavecuttype = 4;
  p.envelope.pointformtype = 2;
  p.pitch.pointformtype = 3;
  const int16_t env[8] = {50, -50, 25, 50, 40, -30, 50, 10};
  const int16_t pit[8] = {200, 0, 100, 150, 10, 60, 180, 5};
  for (int i = 0; i < 8; ++i) {
    p.envelope.point[i].y = env[i];
    p.pitch.point[i].y = pit[i];
  }
  p.envelope.varfreq = 2;
  p.envelope.varprop = 80;
  p.envelope.vartype = 3;
  p.envelope.varvartype = 2;
  p.pitch.varfreq = 5;
  p.pitch.varprop = 100;
  p.pitch.vartype = 0;
  p.pitch.varvartype = 4;
  return p;
}
