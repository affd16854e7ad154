// The renderer: a record becomes a new mono sample in Allegro's unsigned
// format. Curves are expanded into wcontain first; then one pass runs the
// phase accumulator through the primitives, with deformation, wave cuts,
// amplitude and frequency variation and the moving zero line.
#include <cmath>
#include <cstdint>

#include "wave.h"

namespace {

const double PERIOD = 6.28;  // radians; the model's period is 6.28, not 2 pi

// The per-period variations of the gains, the frequency shift and the zero line.
struct s_period_state {
  int alternation = 0;       // 0 or 1, flips at every period
  double gain_pos = 1.0;     // multiplies values above 0
  double gain_neg = 1.0;     // multiplies values below 0
  double freq_shift = 0.0;   // radians added to the phase per sample
  double zline_shift = 0.0;  // added to every value, -1.28..1.28
  bool gain_rising = false;  // "Opposite" and "Max-Min" start downwards
  bool freq_rising = true;
  bool zline_rising = true;
};

// The wave cut: n cuts of about U samples spread over the sound.
struct s_cut_state {
  int64_t n = 0;     // cuts over the sound; 0 = no cut
  int64_t unit = 0;  // U, samples
  int64_t gap = 0;   // G, samples between two cuts
  int64_t gap_counter = 0;
  int64_t length = 0;   // samples of the current cut
  int64_t counter = 0;  // samples cut so far in the current cut
  int64_t index = 0;    // cuts finished so far
  int type = 0;         // row of SLST_ENVPITVARVARTYPE
};

double clamp_unit(double x) {
  if (x > 1) return 1;
  if (x < -1) return -1;
  return x;  // NaN passes
}

void period_step(const s_wave_parameter &p, int zline_level, s_period_state &s) {
  s.alternation ^= 1;

  const int prop = p.ampvarprop;  // percent
  switch (p.ampvartype) {
    case 1: {
      const int u = 200 - 2 * prop;
      const int r1 = wave_rand();
      const int r2 = wave_rand();
      // u is 0 at 100 %: the draws are meant to lie between 2p + 1 and 200,
      // which leaves only 200, full gain. Both draws still happen so that the
      // random sequence does not depend on the proportion.
      const int a = u == 0 ? 200 : r1 % u + 1 + 2 * prop;
      const int b = u == 0 ? 200 : r2 % u + 1 + 2 * prop;
      if (p.ampvarzline == 0) {
        s.gain_pos = a / 200.0;
        s.gain_neg = b / 200.0;
      } else {
        s.gain_pos = (a - 100) / 100.0;
        s.gain_neg = (b - 100) / 100.0;
      }
      break;
    }
    case 2:
      s.gain_pos = s.gain_neg = prop / 100.0;
      break;
    case 3:
      if (!s.gain_rising) {
        s.gain_pos -= 0.05;
        s.gain_neg -= 0.05;
        if (s.gain_pos <= prop / 100.0) s.gain_rising = true;
      } else {
        s.gain_pos += 0.05;
        s.gain_neg += 0.05;
        if (s.gain_pos >= 1.0) s.gain_rising = false;
      }
      break;
    case 4:
      if (s.gain_rising) {
        s.gain_pos = s.gain_neg = 1.0;
        s.gain_rising = false;
      } else {
        s.gain_pos = s.gain_neg = prop / 100.0;
        s.gain_rising = true;
      }
      break;
    default:
      break;  // "No Variation" and unknown rows keep the gains
  }

  const int q = p.frevarprop;  // hundredths of a radian per sample
  if (q != 0) {
    switch (p.frevartype) {
      case 0:
        s.freq_shift = (wave_rand() % q) / 100.0;
        break;
      case 1:
        if (s.freq_rising) {
          s.freq_shift += 0.05;
          if (s.freq_shift >= q / 100.0) {
            s.freq_shift = q / 100.0;
            s.freq_rising = false;
          }
        } else {
          s.freq_shift -= 0.05;
          if (s.freq_shift <= 0) {
            s.freq_shift = 0;
            s.freq_rising = true;
          }
        }
        break;
      case 2:
        s.freq_shift = s.alternation == 1 ? q / 100.0 : 0.0;
        break;
      default:
        break;
    }
  }

  const int level = zline_level;  // percent of full scale
  if (level == 0) {
    s.zline_shift = 0;
  } else {
    switch (p.zlinetype) {
      case 0:
        s.zline_shift = (wave_rand() % (2 * level) + 1 - level) / 100.0;
        break;
      case 1:
        if (s.zline_rising) {
          s.zline_shift += 0.05;
          if (s.zline_shift >= level / 100.0) s.zline_rising = false;
        } else {
          s.zline_shift -= 0.05;
          if (s.zline_shift <= -level / 100.0) s.zline_rising = true;
        }
        break;
      case 2:
        s.zline_shift = s.zline_rising ? level / 100.0 : -level / 100.0;
        s.zline_rising = !s.zline_rising;
        break;
      default:
        break;
    }
  }
}

// Length of the first cut, or of the next one after cut index k has ended.
int64_t cut_length(const s_cut_state &c, bool first, int64_t previous) {
  const int64_t n = c.n, u = c.unit, k = c.index, h = n / 2;
  switch (c.type) {
    case 0:
      return u;
    case 1:
      return first ? 0 : k * u / n;
    case 2:
      return first ? u : (n - k) * u / n;
    case 3:
      if (first) return 0;
      return k + 1 <= h ? k * u / h : (2 * h - k) * u / n;
    case 4:
      if (first) return u;
      if (k + 1 <= h) return (h - k) * u / n;
      // A single cut has no middle (h is 0): it ends where the shape ends, at U.
      return h == 0 ? u : (k - h) * u / h;
    case 5: {
      const int r = wave_rand();
      // With a cut unit of 0 the shortest cut, one sample, is the only choice.
      return u == 0 ? 1 : r % u + 1;
    }
    default:
      return first ? 0 : previous;
  }
}

void cut_setup(const s_wave_parameter &p, s_cut_state &c) {
  c.n = p.wcutfreq;
  if (c.n == 0) return;
  c.unit = static_cast<int64_t>(p.frequency / 11025) * p.wcutlength;
  c.type = p.wavecuttype;
  // More cut than sound leaves no gap: the cuts follow one another and the
  // whole sound is cut, as it already is when the cuts just fill it.
  const int64_t room = static_cast<int64_t>(p.length) - c.unit * c.n;
  c.gap = room > 0 ? room / c.n : 0;
  c.gap_counter = c.gap / 2;
  c.counter = 0;
  c.index = 0;
  c.length = cut_length(c, true, 0);
}

// Returns true when the sample falls in a cut.
bool cut_step(s_cut_state &c) {
  if (++c.gap_counter < c.gap) return false;
  if (++c.counter >= c.length) {
    ++c.index;
    c.gap_counter = 0;
    c.counter = 0;
    c.length = cut_length(c, false, c.length);
  }
  return true;
}

// Renders the first `count` values of a validated record into `data`
// (count at most the length); the later samples would change none of them.
void render(const s_wave_parameter &p, void *data, int count) {
  int zline_level = p.zlinelevel;
  if (zline_level > 100) zline_level = 100;
  const int full = p.bitrate == 16 ? 32767 : 127;
  const int length = count;
  const int frequency = p.frequency;

  fill_curves(p, count);
  vary_curves(p, count);

  s_cut_state cut;
  cut_setup(p, cut);

  const signed char basewave = static_cast<signed char>(p.basewave);
  const signed char function = static_cast<signed char>(p.function);
  const signed char filter = static_cast<signed char>(p.filter);
  const int deform_speed = p.deformspeed;
  const int deform_level = p.deformlevel;  // signed percent
  const bool deform = deform_speed > 1 && deform_level != 0;

  uint8_t *out8 = static_cast<uint8_t *>(data);
  uint16_t *out16 = static_cast<uint16_t *>(data);

  s_period_state s;
  double phase = 6.29;  // just above one period: the period step runs before sample 0
  // The phase step depends only on the cell's frequency, which rarely changes.
  int last_hz = 0;
  double phase_step = 0;

  for (int i = 0; i < length; ++i) {
    while (phase > PERIOD) {
      phase = phase - PERIOD;
      period_step(p, zline_level, s);
    }

    // Row 0 of each primitive is the common case: sine, no function, no
    // filter. Taking it here saves three calls per sample, same values.
    double x = basewave == 0 ? std::sin(phase) : wave_base(basewave, phase);
    if (function != 0) x = wave_function(function, x);
    if (filter != 0) x = wave_modifier(filter, x, static_cast<signed char>(s.alternation));
    x = clamp_unit(x);

    if (deform) {
      double offset;
      switch (p.deformtype) {
        case 1:
          offset = s.alternation == 0 ? deform_level * (phase / PERIOD) / 100
                                      : deform_level * ((PERIOD - phase) / PERIOD) / 100;
          break;
        case 2:
          offset = deform_level * (2.0 * wave_rand() / dblmaxval - 1.0) / 100;
          break;
        default:
          offset = deform_level / 100.0;
          break;
      }
      if (i % deform_speed == 0) {
        x = x + offset;
        if (x > 1) x = 1;
      } else if (i % deform_speed == deform_speed / 2) {
        x = x - offset;
        if (x < -1) x = -1;
      }
    }

    if (cut.n != 0 && cut_step(cut)) x = 0;

    if (x > 0) {
      x = x * s.gain_pos;
    } else if (x < 0) {
      x = x * s.gain_neg;
    }
    x = clamp_unit(x + s.zline_shift);

    const s_wave_cell cell = wcontain[i];
    if (full == 127) {
      const int v = std::isnan(x) ? 0 : static_cast<int>(cell.level * x);
      out8[i] = static_cast<uint8_t>(v + 128);
    } else {
      const int v = std::isnan(x) ? -32768 : static_cast<int>(cell.level * x);
      out16[i] = static_cast<uint16_t>(v + 32768);
    }

    if (cell.hz != last_hz || i == 0) {
      last_hz = cell.hz;
      // hz is never 0 and below the sampling frequency in a validated record;
      // the guards keep a division by zero out whatever the cells hold.
      int period = frequency / (cell.hz == 0 ? 1 : cell.hz);  // whole samples
      if (period == 0) period = 1;
      phase_step = PERIOD / period;
    }
    phase = phase + phase_step + s.freq_shift;
  }
}

}  // namespace

SAMPLE *generate_sound(s_wave_parameter p) {
  // Any record renders safely, also one loaded from a damaged file: the copy
  // is brought into range first (a valid record stays as it is).
  validate_wave_parameter(&p);
  if (!allocate_wcontain()) return nullptr;
  SAMPLE *sample = create_sample(p.bitrate, p.stereo, p.frequency, static_cast<int>(p.length));
  if (!sample) return nullptr;
  render(p, sample->data, static_cast<int>(p.length));
  return sample;
}

int generate_sound_head(s_wave_parameter p, void *out, int count) {
  validate_wave_parameter(&p);
  if (!allocate_wcontain()) return 0;
  const int length = static_cast<int>(p.length);
  if (count > length) count = length;
  if (count <= 0) return 0;
  render(p, out, count);
  return count;
}

bool measure_sound(const s_wave_parameter &p, s_sound_levels *levels) {
  SAMPLE *sample = generate_sound(p);
  if (!sample) return false;
  const uint8_t *in8 = static_cast<const uint8_t *>(sample->data);
  const uint16_t *in16 = static_cast<const uint16_t *>(sample->data);
  const bool wide = sample->bits == 16;
  const double full = wide ? 32767.0 : 127.0;
  const long n = static_cast<long>(sample->len);
  double peak = 0, sum = 0, squares = 0;
  long clipped = 0;
  for (long i = 0; i < n; ++i) {
    const double v = (wide ? in16[i] - 32768.0 : in8[i] - 128.0) / full;
    const double a = std::fabs(v);
    if (a > peak) peak = a;
    if (a >= 0.99) ++clipped;
    sum += v;
    squares += v * v;
  }
  destroy_sample(sample);
  const double mean = n > 0 ? sum / n : 0;
  const double power = n > 0 ? squares / n - mean * mean : 0;
  levels->peak = peak;
  levels->rms = power > 0 ? std::sqrt(power) : 0;
  levels->clipped = n > 0 ? static_cast<double>(clipped) / n : 0;
  return true;
}
