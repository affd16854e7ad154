// Loading and storing of the waveform and settings dialogs on the global
// controls, without a screen: what a typed text becomes in the record, and
// what the fields show when loaded from a record.
#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app.h"
#include "wave_test_support.h"

namespace {

// Bytes of a record outside the waveform block (basewave .. zlinetype).
std::string outside_waveform_block(const s_wave_parameter &p) {
  const char *b = reinterpret_cast<const char *>(&p);
  const size_t from = offsetof(s_wave_parameter, basewave);
  const size_t to = offsetof(s_wave_parameter, envelope);
  return std::string(b, from) + std::string(b + to, sizeof p - to);
}

struct TypedCase {
  edittext_object *field;
  const char *typed;
  int stored;         // value in the record after storing
  const char *shown;  // text after reloading from that record
};

int stored_value(const edittext_object *field, const s_wave_parameter &p) {
  if (field == &getx_winwav_deformlevel) return p.deformlevel;
  if (field == &getx_winwav_ampvarprop) return p.ampvarprop;
  if (field == &getx_winwav_frevarprop) return p.frevarprop;
  if (field == &getx_winwav_zlinelevel) return p.zlinelevel;
  if (field == &getx_winwav_wcutfreq) return p.wcutfreq;
  return p.wcutlength;
}

TEST(WaveformDialog, TypedNumbersAreReadAndLimitedAsStoredThenShownBack) {
  const TypedCase cases[] = {
      {&getx_winwav_deformlevel, "150", 100, "100"},
      {&getx_winwav_deformlevel, "300", 100, "100"},
      {&getx_winwav_ampvarprop, "300", 100, "100"},
      {&getx_winwav_frevarprop, "300", 100, "100"},
      {&getx_winwav_zlinelevel, "300", 100, "100"},
      {&getx_winwav_ampvarprop, "-20", -20, "-20"},
      {&getx_winwav_zlinelevel, "-99", -99, "-99"},
      {&getx_winwav_frevarprop, "100", 100, "100"},
      {&getx_winwav_deformlevel, "abc", 0, "0"},
      {&getx_winwav_zlinelevel, "", 0, "0"},
      {&getx_winwav_deformlevel, " 42x", 42, "42"},
      {&getx_winwav_frevarprop, "+7", 7, "7"},
      {&getx_winwav_wcutfreq, "40000", 30000, "30000"},
      {&getx_winwav_wcutfreq, "70000", 30000, "30000"},
      {&getx_winwav_wcutfreq, "-1", 30000, "30000"},
      {&getx_winwav_wcutfreq, "30000", 30000, "30000"},
      {&getx_winwav_wcutfreq, "x1", 0, "0"},
      {&getx_winwav_wcutlength, "9999", 9999, "9999"},
      {&getx_winwav_wcutlength, "-5", 30000, "30000"},
  };
  for (const auto &c : cases) {
    get_waveform_property(default_record());
    c.field->set_text(c.typed);
    s_wave_parameter p = default_record();
    set_waveform_property(&p);
    EXPECT_EQ(stored_value(c.field, p), c.stored) << "typed \"" << c.typed << "\"";
    get_waveform_property(p);
    EXPECT_STREQ(c.field->get_text(), c.shown) << "typed \"" << c.typed << "\"";
  }
}

TEST(WaveformDialog, RecordRoundTripsAndOtherFieldsStayUntouched) {
  s_wave_parameter source = default_record();
  source.basewave = 22;
  source.filter = 9;
  source.function = 17;
  source.deformlevel = -99;
  source.deformspeed = 16;
  source.deformtype = 2;
  source.wcutfreq = 30000;
  source.wcutlength = 4321;
  source.wavecuttype = 5;
  source.ampvarprop = -20;
  source.ampvarzline = -1;
  source.ampvartype = 4;
  source.frevarprop = 55;
  source.frevartype = 2;
  source.zlinelevel = 100;
  source.zlinetype = 1;
  get_waveform_property(source);
  EXPECT_STREQ(getx_winwav_wcutfreq.get_text(), "30000");
  EXPECT_STREQ(getx_winwav_deformlevel.get_text(), "-99");
  EXPECT_EQ(ghls_winwav_deformspeed.selected(), 4);
  EXPECT_TRUE(gchk_winwav_ampvarzline.checked());

  // A target whose other fields all differ from the source's.
  s_wave_parameter target;
  std::memset(&target, 0x5A, sizeof target);
  const std::string before = outside_waveform_block(target);
  set_waveform_property(&target);
  EXPECT_EQ(outside_waveform_block(target), before);
  EXPECT_EQ(
      0, std::memcmp(&target.basewave, &source.basewave,
                     offsetof(s_wave_parameter, envelope) - offsetof(s_wave_parameter, basewave)));
}

TEST(WaveformDialog, SpeedFoundByValueAndBoxTickedOnlyByMinusOne) {
  s_wave_parameter p = default_record();
  p.deformspeed = 8;
  p.ampvarzline = -1;
  get_waveform_property(p);
  ASSERT_EQ(ghls_winwav_deformspeed.selected(), 3);

  // Speeds that are not in the table, and a zero-line flag other than -1.
  struct {
    uint8_t speed;
    int8_t zline;
  } odd[] = {{0, 1}, {3, 0}, {64, 5}};
  for (const auto &c : odd) {
    s_wave_parameter q = default_record();
    q.deformspeed = c.speed;
    q.ampvarzline = c.zline;
    get_waveform_property(q);
    EXPECT_EQ(ghls_winwav_deformspeed.selected(), 3) << int(c.speed);
    EXPECT_FALSE(gchk_winwav_ampvarzline.checked()) << int(c.zline);
    set_waveform_property(&q);
    EXPECT_EQ(q.deformspeed, 8) << int(c.speed);
    EXPECT_EQ(q.ampvarzline, 0) << int(c.zline);
  }

  // The start-up state: speed list on its first row, which stores 1.
  ghls_winwav_deformspeed.select(0);
  s_wave_parameter r = default_record();
  get_waveform_property(r);
  set_waveform_property(&r);
  EXPECT_EQ(r.deformspeed, 1);
}

struct SettingsCase {
  int bitrate;
  unsigned frequency;
  uint32_t length;
  const char *shown;  // length field after loading
  const char *typed;  // typed over it (null: left as shown)
  int frequency_row;  // chosen row (-1: left as loaded)
  int stored_bitrate;
  unsigned stored_frequency;
  uint32_t stored_length;     // by the dialog
  uint32_t validated_length;  // after validation
};

TEST(SettingsDialog, LengthConvertedBothWaysWithTheChosenFrequency) {
  const SettingsCase cases[] = {
      {8, 11025, 11025, "1.0", nullptr, 2, 8, 44100, 44100, 44100},
      {8, 11025, 12000, "1.1", nullptr, -1, 8, 11025, 12000, 12000},
      {16, 22050, 22050, "1.0", "2.5", -1, 16, 22050, 55125, 55125},
      {8, 11025, 11025, "1.0", "0.05", -1, 8, 11025, 551, 1102},
      {8, 11025, 11025, "1.0", "abc", -1, 8, 11025, 0, 1102},
      {8, 11025, 11025, "1.0", "-3", -1, 8, 11025, 0, 1102},
      {8, 11025, 11025, "1.0", "-0.5", -1, 8, 11025, 0, 1102},
      {8, 44100, 441000, "10.0", nullptr, 0, 8, 11025, 110250, 110250},
      {8, 11025, 11025, "1.0", "2e0s", 1, 8, 22050, 44100, 44100},
      {8, 11025, 11025, "1.0", "9e99", -1, 8, 11025, 4294967295u, 110250},
      {8, 11025, 11025, "1.0", "1e", -1, 8, 11025, 11025, 11025},
      {8, 11025, 11025, "1.0", "inf", -1, 8, 11025, 0, 1102},
      {8, 11025, 11025, "1.0", " .5", -1, 8, 11025, 5512, 5512},
      {12, 22050, 4410, "0.2", nullptr, -1, 16, 22050, 4410, 4410},
  };
  for (const auto &c : cases) {
    s_wave_parameter p = default_record();
    p.bitrate = static_cast<int8_t>(c.bitrate);
    p.frequency = static_cast<uint16_t>(c.frequency);
    p.length = c.length;
    get_setting_property(p);
    const std::string label = std::to_string(c.length) + " @ " + std::to_string(c.frequency) +
                              " typed " + (c.typed ? c.typed : "-");
    EXPECT_STREQ(getx_winset_length.get_text(), c.shown) << label;
    EXPECT_EQ(ghls_winset_bitrate.selected(), c.bitrate == 8 ? 0 : 1) << label;
    if (c.typed) getx_winset_length.set_text(c.typed);
    if (c.frequency_row >= 0) ghls_winset_samfreq.select(c.frequency_row);
    set_setting_property(&p);
    EXPECT_EQ(p.bitrate, c.stored_bitrate) << label;
    EXPECT_EQ(p.frequency, c.stored_frequency) << label;
    EXPECT_EQ(p.length, c.stored_length) << label;
    validate_wave_parameter(&p);
    EXPECT_EQ(p.length, c.validated_length) << label;
  }
}

TEST(SettingsDialog, UnknownFrequencyKeepsTheListButConvertsWithItsOwnValue) {
  s_wave_parameter p = default_record();
  p.frequency = 22050;
  get_setting_property(p);
  p.frequency = 8000;
  p.length = 20000;
  get_setting_property(p);
  EXPECT_EQ(ghls_winset_samfreq.selected(), 1);
  EXPECT_STREQ(getx_winset_length.get_text(), "2.5");

  s_wave_parameter target;
  std::memset(&target, 0x5A, sizeof target);
  s_wave_parameter expected = target;
  set_setting_property(&target);
  expected.bitrate = 8;
  expected.frequency = 22050;
  expected.length = 55125;
  EXPECT_EQ(0, std::memcmp(&target, &expected, sizeof target));
}

TEST(SettingsDialog, AcceptWithNothingEditedKeepsTheLength) {
  // The field shows one decimal: 24806 samples at 22050 Hz show 1.1, which
  // would read back as 24255.
  struct {
    const char *typed;  // null: the shown text left as it is
    int frequency_row;  // -1: the list left as loaded
    int bitrate_row;
    uint32_t stored;
  } cases[] = {
      {nullptr, -1, 0, 24806},  // nothing edited
      {nullptr, -1, 1, 24806},  // only the bit rate
      {"1.1", 1, 0, 24806},     // the same text typed again, the same frequency
      {nullptr, 0, 0, 12127},   // another frequency: the seconds stay
      {"1.2", -1, 0, 26460},    // another length
      {"1.10", -1, 0, 24255},   // another text for the same length follows the text
  };
  for (const auto &c : cases) {
    s_wave_parameter p = default_record();
    p.frequency = 22050;
    p.length = 24806;
    get_setting_property(p);
    ASSERT_STREQ(getx_winset_length.get_text(), "1.1");
    if (c.typed) getx_winset_length.set_text(c.typed);
    if (c.frequency_row >= 0) ghls_winset_samfreq.select(c.frequency_row);
    ghls_winset_bitrate.select(c.bitrate_row);
    set_setting_property(&p);
    EXPECT_EQ(p.length, c.stored) << (c.typed ? c.typed : "-") << " row " << c.frequency_row;
  }
}

// A locale that writes 0.5 as "0,5", built into a temporary folder with
// localedef and found through LOCPATH; the C locale comes back at the end.
class CommaLocale : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char dir_template[] = "/tmp/tnz-locale.XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    dir_ = dir_template;
    const std::string command =
        "localedef -i de_DE -f UTF-8 " + dir_ + "/de_DE.UTF-8 >/dev/null 2>&1";
    std::system(command.c_str());  // warnings give a non-zero status; the result tells
    setenv("LOCPATH", dir_.c_str(), 1);
  }
  static void TearDownTestSuite() {
    std::system(("rm -rf " + dir_).c_str());
    unsetenv("LOCPATH");
  }
  void SetUp() override {
    // As Allegro's keyboard set-up does in the program.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "localedef built no locale";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    ASSERT_STREQ(text, "0,5") << "the locale should write a decimal comma";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
  static std::string dir_;
};
std::string CommaLocale::dir_;

TEST_F(CommaLocale, SettingsShowAndReadTheDecimalPoint) {
  s_wave_parameter p = default_record();
  p.length = 5512;  // 0.5 s at 11025 Hz
  get_setting_property(p);
  EXPECT_STREQ(getx_winset_length.get_text(), "0.5");
  set_setting_property(&p);
  EXPECT_EQ(p.length, 5512u);

  getx_winset_length.set_text("2.5");
  ghls_winset_samfreq.select(1);
  set_setting_property(&p);
  EXPECT_EQ(p.length, 55125u);
  get_setting_property(p);
  EXPECT_STREQ(getx_winset_length.get_text(), "2.5");
}

TEST_F(CommaLocale, PanelsShowTheDecimalPoint) {
  s_wave_parameter p = default_record();
  p.length = 16537;  // 1.5 s at 11025 Hz
  EXPECT_EQ(panel_lines(p).general.at(8), "      1.5 Seconds");
  EXPECT_EQ(read_number("2.5", nullptr), 2.5);
}

}  // namespace
