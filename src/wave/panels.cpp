// The panel lines and the locale-independent number texts behind them.
#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "wave.h"

namespace {

// The C locale as a handle for uselocale; made once, never freed. Null
// (no memory) leaves the thread's locale in use.
locale_t c_locale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Runs the calling thread in the C locale while it lives.
class c_locale_scope {
 public:
  c_locale_scope() : saved_(c_locale() ? uselocale(c_locale()) : static_cast<locale_t>(0)) {}
  ~c_locale_scope() {
    if (saved_) uselocale(saved_);
  }
  c_locale_scope(const c_locale_scope &) = delete;
  c_locale_scope &operator=(const c_locale_scope &) = delete;

 private:
  locale_t saved_;
};

// A loaded file may hold any value, and a negative index would make the
// getter answer with its row count instead of a row.
std::string row_name(list_getter getter, int index) {
  int rows = 0;
  getter(-1, &rows);
  if (index >= 0 && index < rows) return getter(index, &rows);
  return "? (" + std::to_string(index) + ")";
}

// The deformation speed is stored as its value; unlisted values show row 0.
int deformspeed_row(unsigned char value) {
  for (int r = 1; r < 6; ++r)
    if (DEFORMSPEED[r] == value) return r;
  return 0;
}

std::vector<std::string> curve_lines(const s_curve_parameter &c) {
  return {
      "Mode : " + row_name(flst_envpitpointformtype, c.pointformtype),
      format_number("Variation : %5d Hz %3d%%", c.varfreq, c.varprop),
      "            " + row_name(flst_envpitvartype, c.vartype),
      "            " + row_name(flst_envpitvarvartype, c.varvartype),
  };
}

}  // namespace

std::string format_number(const char *format, ...) {
  char text[128];
  va_list args;
  va_start(args, format);
  {
    c_locale_scope in_c;
    std::vsnprintf(text, sizeof text, format, args);
  }
  va_end(args);
  return text;
}

double read_number(const char *text, char **end) {
  c_locale_scope in_c;
  return std::strtod(text, end);
}

s_panel_lines panel_lines(const s_wave_parameter &p) {
  s_panel_lines l;
  // A frequency of 0 (only in a damaged file) tells no duration; wide
  // arithmetic, as a damaged file's bit rate and length may not fit an int.
  l.general = {
      "Bit Rate",
      format_number("%12d Bits", p.bitrate),
      "Mono",
      "",
      "Frequency",
      format_number("%14d Hz", p.frequency),
      "Length",
      format_number("%17lu", static_cast<unsigned long>(p.length)),
      p.frequency != 0 ? format_number("%9.1f Seconds", static_cast<double>(p.length) / p.frequency)
                       : format_number("%9s Seconds", "?"),
      format_number("%11lld Bytes", static_cast<long long>(p.bitrate / 8) * p.length),
  };
  l.waveform = {
      "Base     " + row_name(flst_wavebase, p.basewave),
      "Function " + row_name(flst_wavefunction, p.function),
      "Filter   " + row_name(flst_wavefilter, p.filter),
      format_number("Deformation :   %3d%% %6s", p.deformlevel,
                    row_name(flst_deformspeed, deformspeed_row(p.deformspeed)).c_str()),
      "                " + row_name(flst_deformtype, p.deformtype),
      format_number("Cutting : %5d Hz %5d", p.wcutfreq, p.wcutlength),
      "                " + row_name(flst_envpitvarvartype, p.wavecuttype),
      format_number("Ampl. Var.:%3d%% %s", p.ampvarprop,
                    row_name(flst_ampvartype, p.ampvartype).c_str()),
      p.ampvarzline == -1 ? "   Bust the Zero line" : "   Don't bust Zero line",
      format_number("Freq. Var.:%3d  %s", p.frevarprop,
                    row_name(flst_frevartype, p.frevartype).c_str()),
      format_number("ZLine Move:%3d%% %s", p.zlinelevel,
                    row_name(flst_zlinetype, p.zlinetype).c_str()),
  };
  l.envelope = curve_lines(p.envelope);
  l.pitch = curve_lines(p.pitch);
  return l;
}
