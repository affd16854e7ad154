// The setup screen's saving of the sound choice into Allegro's configuration file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "setup.h"
#include "toolkit.h"
#include "unprivileged.h"

namespace {

// Each test writes an Allegro configuration file in its own temporary folder and checks it through
// Allegro's own reader.
class SaveChoiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // With no system driver, only the configuration routines are needed, and no display.
    if (!system_driver) {
      ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    }
  }
  void SetUp() override {
    char tmpl[] = "/tmp/tnz-setup-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    path = dir + "/allegro.cfg";
  }
  void TearDown() override {
    std::remove(path.c_str());
    // rmdir removes only an empty folder, so the file is removed first.
    rmdir(dir.c_str());
  }
  // What Allegro itself reads from the file, in a fresh configuration.
  int read_id(const char *name) {
    // Pushing and popping the config state keeps this read from replacing the configuration in
    // use.
    push_config_state();
    set_config_file(path.c_str());
    // The default of -2 matches neither DIGI_AUTODETECT (-1) nor DIGI_NONE (0), so a missing key
    // shows as -2.
    int id = get_config_id("sound", name, -2);
    const char *other = get_config_string("sound", "digi_volume", "");
    // Both strings are copied into std::string before pop_config_state drops the state they were
    // read from.
    kept_volume = other;
    kept_other = get_config_string("graphics", "gfx_card", "");
    pop_config_state();
    return id;
  }

  std::string dir, path;
  std::string kept_volume, kept_other;
};

TEST_F(SaveChoiceTest, AllegroReadsBackTheChosenDriversAndKeepsOtherSettings) {
  struct {
    int digi, midi;
  } cases[] = {{DIGI_ALSA, MIDI_ALSA},
               {DIGI_AUTODETECT, MIDI_AUTODETECT},
               {DIGI_NONE, MIDI_NONE},
               {DIGI_OSS, MIDI_DIGMID}};
  for (auto c : cases) {
    SCOPED_TRACE(c.digi);
    {
      // Each case starts from a file holding only unrelated settings, which must survive the save.
      std::ofstream f(path);
      f << "[sound]\ndigi_volume = 200\n\n[graphics]\ngfx_card = XWIN\n";
    }
    // A result of 0 means the save succeeded, and 1 means it failed.
    EXPECT_EQ(save_sound_choice(path.c_str(), c.digi, c.midi), 0);
    EXPECT_EQ(read_id("digi_card"), c.digi);
    EXPECT_EQ(read_id("midi_card"), c.midi);
    EXPECT_EQ(kept_volume, "200");
    EXPECT_EQ(kept_other, "XWIN");
  }
}

TEST_F(SaveChoiceTest, WritesANewFileInTheSoundSection) {
  ASSERT_EQ(save_sound_choice(path.c_str(), DIGI_ALSA, MIDI_DIGMID), 0);
  std::ifstream f(path);
  std::stringstream text;
  text << f.rdbuf();
  EXPECT_NE(text.str().find("[sound]"), std::string::npos);
  EXPECT_NE(text.str().find("digi_card = ALSA"), std::string::npos) << text.str();
  // MIDI_DIGMID is written under the driver id text DIGI.
  EXPECT_NE(text.str().find("midi_card = DIGI"), std::string::npos) << text.str();
}

TEST_F(SaveChoiceTest, AFileInAMissingFolderIsAFailure) {
  std::string missing = dir + "/no-such-folder/allegro.cfg";
  // The missing folder is not created, and the save reports 1.
  EXPECT_EQ(save_sound_choice(missing.c_str(), DIGI_ALSA, MIDI_ALSA), 1);
}

TEST_F(SaveChoiceTest, AReadOnlyFileWithOtherDriversIsAFailure) {
  {
    std::ofstream f(path);
    f << "[sound]\ndigi_card = OSSD\nmidi_card = OSSM\n";
  }
  // Only the file refuses the write: the folder takes new files from anyone.
  chmod(path.c_str(), 0444);
  chmod(dir.c_str(), 0777);
  // Run as the unprivileged user, the write to the read-only file fails and returns 1.
  EXPECT_EQ(run_unprivileged([&] { return save_sound_choice(path.c_str(), DIGI_ALSA, MIDI_ALSA); }),
            1);
  std::ifstream f(path);
  std::stringstream kept;
  kept << f.rdbuf();
  // The file is byte-for-byte unchanged, including its other drivers.
  EXPECT_EQ(kept.str(), "[sound]\ndigi_card = OSSD\nmidi_card = OSSM\n");
}

}  // namespace
