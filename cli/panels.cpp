// The panel lines, worded as the main form prints them: one output line per
// 8-pixel text row, an empty line for a row the form leaves empty.
#include "panels.h"

#include <string>

namespace {

// A loaded file may hold any value, and a negative index would make the
// getter answer with its row count instead of a row. An unknown row shows
// "?" and the raw value, as on the main form.
std::string row_name(tnz_list list, int index) {
  if (const char *name = tnz_list_name(list, index)) return name;
  return "? (" + std::to_string(index) + ")";
}

// The deformation speed is stored as its value; unlisted values show row 0.
int deformspeed_row(unsigned char value) {
  for (int r = 1; r < 6; ++r)
    if (tnz_deformspeed_value(r) == value) return r;
  return 0;
}

void print_curve(FILE *out, const tnz_curve &c) {
  std::fprintf(out, "Mode : %s\n", row_name(TNZ_LIST_ENVPITPOINTFORMTYPE, c.pointformtype).c_str());
  std::fprintf(out, "Variation : %5d Hz %3d%%\n", c.varfreq, c.varprop);
  std::fprintf(out, "            %s\n", row_name(TNZ_LIST_ENVPITVARTYPE, c.vartype).c_str());
  std::fprintf(out, "            %s\n", row_name(TNZ_LIST_ENVPITVARVARTYPE, c.varvartype).c_str());
}

}  // namespace

void print_panels(FILE *out, const tnz_record &p) {
  std::fprintf(out, "General Info\n");
  std::fprintf(out, "Bit Rate\n");
  std::fprintf(out, "%12d Bits\n", p.bitrate);
  std::fprintf(out, "Mono\n");
  std::fprintf(out, "\n");
  std::fprintf(out, "Frequency\n");
  std::fprintf(out, "%14d Hz\n", p.frequency);
  std::fprintf(out, "Length\n");
  std::fprintf(out, "%17u\n", static_cast<unsigned>(p.length));
  // A frequency of 0 (only in a damaged file) tells no duration.
  if (p.frequency != 0)
    std::fprintf(out, "%9.1f Seconds\n", static_cast<double>(p.length) / p.frequency);
  else
    std::fprintf(out, "%9s Seconds\n", "?");
  // Wide arithmetic: a damaged file's bit rate and length may not fit an int.
  std::fprintf(out, "%11lld Bytes\n", static_cast<long long>(p.bitrate / 8) * p.length);

  std::fprintf(out, "Wave Form\n");
  std::fprintf(out, "Base     %s\n", row_name(TNZ_LIST_WAVEBASE, p.basewave).c_str());
  std::fprintf(out, "Function %s\n", row_name(TNZ_LIST_WAVEFUNCTION, p.function).c_str());
  std::fprintf(out, "Filter   %s\n", row_name(TNZ_LIST_WAVEFILTER, p.filter).c_str());
  std::fprintf(out, "Deformation :   %3d%% %6s\n", p.deformlevel,
               row_name(TNZ_LIST_DEFORMSPEED, deformspeed_row(p.deformspeed)).c_str());
  std::fprintf(out, "                %s\n", row_name(TNZ_LIST_DEFORMTYPE, p.deformtype).c_str());
  std::fprintf(out, "Cutting : %5d Hz %5d\n", p.wcutfreq, p.wcutlength);
  std::fprintf(out, "                %s\n",
               row_name(TNZ_LIST_ENVPITVARVARTYPE, p.wavecuttype).c_str());
  std::fprintf(out, "Ampl. Var.:%3d%% %s\n", p.ampvarprop,
               row_name(TNZ_LIST_AMPVARTYPE, p.ampvartype).c_str());
  std::fputs(p.ampvarzline == -1 ? "   Bust the Zero line\n" : "   Don't bust Zero line\n", out);
  std::fprintf(out, "Freq. Var.:%3d  %s\n", p.frevarprop,
               row_name(TNZ_LIST_FREVARTYPE, p.frevartype).c_str());
  std::fprintf(out, "ZLine Move:%3d%% %s\n", p.zlinelevel,
               row_name(TNZ_LIST_ZLINETYPE, p.zlinetype).c_str());

  std::fprintf(out, "Sound Envelope\n");
  print_curve(out, p.envelope);
  std::fprintf(out, "Pitch Gradient\n");
  print_curve(out, p.pitch);
}
