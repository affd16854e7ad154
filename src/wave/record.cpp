// The record's display lists and value tables; its defaults and validation
// are the library's.
#include <cstdio>
#include <cstring>

#include "wave.h"

// The rows are the library's, copied in on first use (list_row) so that
// they are written once.
char SLST_WAVEBASE[23][26];
char SLST_WAVEFUNCTION[23][26];
char SLST_WAVEFILTER[10][26];
char SLST_DEFORMSPEED[6][11];
char SLST_DEFORMTYPE[3][11];
char SLST_AMPVARTYPE[5][16];
char SLST_FREVARTYPE[3][16];
char SLST_ZLINETYPE[3][16];
char SLST_ENVPITVARTYPE[4][16];
char SLST_ENVPITVARVARTYPE[6][11];
char SLST_ENVPITPOINTFORMTYPE[4][16];
char SLST_SETTINGBITRATE[2][9];
char SLST_SETTINGFREQUENCY[3][9];

const unsigned char DEFORMSPEED[6] = {1, 2, 4, 8, 16, 32};
const int FREQUENCY[3] = {11025, 22050, 44100};

namespace {

// A row the library lacks stays empty and a longer one is cut to the width,
// so a mismatch shows in the lists instead of writing past them.
template <size_t ROWS, size_t WIDTH>
void copy_list(tnz_list list, char (&table)[ROWS][WIDTH]) {
  for (size_t r = 0; r < ROWS; ++r) {
    const char *name = tnz_list_name(list, static_cast<int>(r));
    std::snprintf(table[r], WIDTH, "%s", name ? name : "");
  }
}

// Once, whichever getter runs first (also before main).
void copy_lists_once() {
  static const bool copied = [] {
    copy_list(TNZ_LIST_WAVEBASE, SLST_WAVEBASE);
    copy_list(TNZ_LIST_WAVEFUNCTION, SLST_WAVEFUNCTION);
    copy_list(TNZ_LIST_WAVEFILTER, SLST_WAVEFILTER);
    copy_list(TNZ_LIST_DEFORMSPEED, SLST_DEFORMSPEED);
    copy_list(TNZ_LIST_DEFORMTYPE, SLST_DEFORMTYPE);
    copy_list(TNZ_LIST_AMPVARTYPE, SLST_AMPVARTYPE);
    copy_list(TNZ_LIST_FREVARTYPE, SLST_FREVARTYPE);
    copy_list(TNZ_LIST_ZLINETYPE, SLST_ZLINETYPE);
    copy_list(TNZ_LIST_ENVPITVARTYPE, SLST_ENVPITVARTYPE);
    copy_list(TNZ_LIST_ENVPITVARVARTYPE, SLST_ENVPITVARVARTYPE);
    copy_list(TNZ_LIST_ENVPITPOINTFORMTYPE, SLST_ENVPITPOINTFORMTYPE);
    copy_list(TNZ_LIST_SETTINGBITRATE, SLST_SETTINGBITRATE);
    copy_list(TNZ_LIST_SETTINGFREQUENCY, SLST_SETTINGFREQUENCY);
    return true;
  }();
  (void)copied;
}

// The list-box protocol shared by every getter. An index the toolkit should
// never ask for answers with an empty row rather than reading past the table.
template <size_t ROWS, size_t WIDTH>
char *list_row(char (&table)[ROWS][WIDTH], int index, int *count) {
  copy_lists_once();
  if (index < 0) {
    if (count) *count = static_cast<int>(ROWS);
    return nullptr;
  }
  static char empty[1] = "";
  if (static_cast<size_t>(index) >= ROWS) return empty;
  return table[index];
}

}  // namespace

char *flst_wavebase(int index, int *count) {
  return list_row(SLST_WAVEBASE, index, count);
}
char *flst_wavefunction(int index, int *count) {
  return list_row(SLST_WAVEFUNCTION, index, count);
}
char *flst_wavefilter(int index, int *count) {
  return list_row(SLST_WAVEFILTER, index, count);
}
char *flst_deformspeed(int index, int *count) {
  return list_row(SLST_DEFORMSPEED, index, count);
}
char *flst_deformtype(int index, int *count) {
  return list_row(SLST_DEFORMTYPE, index, count);
}
char *flst_ampvartype(int index, int *count) {
  return list_row(SLST_AMPVARTYPE, index, count);
}
char *flst_frevartype(int index, int *count) {
  return list_row(SLST_FREVARTYPE, index, count);
}
char *flst_zlinetype(int index, int *count) {
  return list_row(SLST_ZLINETYPE, index, count);
}
char *flst_envpitvartype(int index, int *count) {
  return list_row(SLST_ENVPITVARTYPE, index, count);
}
char *flst_envpitvarvartype(int index, int *count) {
  return list_row(SLST_ENVPITVARVARTYPE, index, count);
}
char *flst_envpitpointformtype(int index, int *count) {
  return list_row(SLST_ENVPITPOINTFORMTYPE, index, count);
}
char *flst_settingbitrate(int index, int *count) {
  return list_row(SLST_SETTINGBITRATE, index, count);
}
char *flst_settingfrequency(int index, int *count) {
  return list_row(SLST_SETTINGFREQUENCY, index, count);
}

void reset_wave_parameter(s_wave_parameter *p) {
  tnz_record_reset(p);
}

void validate_wave_parameter(s_wave_parameter *p) {
  tnz_record_validate(p);
}

uint32_t seconds_to_samples(double seconds, int frequency) {
  return tnz_seconds_to_samples(seconds, frequency);
}
