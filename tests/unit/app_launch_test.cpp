// Starting from any folder: where the configuration and the picture datafile
// are looked for, and which screen the arguments and the configuration ask for.
// (The datafile found from an empty folder is checked on an installed copy.)
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "config_place.h"
#include "launch.h"
#include "unprivileged.h"

namespace {

// Config placement follows this order: the current folder when asked, then an absolute XDG folder,
// then HOME/.config. With neither set, the file goes in the current folder.
TEST(ConfigPlace, ChoosesTheCurrentFolderThenXdgThenHome) {
  struct Case {
    bool local;
    const char *xdg, *home, *want;
  } cases[] = {
      {true, "/x", "/h", "allegro.cfg"},
      {false, "/x/cfg", "/h", "/x/cfg/tonzeka/allegro.cfg"},
      {false, nullptr, "/home/u", "/home/u/.config/tonzeka/allegro.cfg"},
      {false, "", "/home/u", "/home/u/.config/tonzeka/allegro.cfg"},
      {false, "relative/cfg", "/home/u", "/home/u/.config/tonzeka/allegro.cfg"},
      {false, nullptr, nullptr, "allegro.cfg"},
      {false, "", "", "allegro.cfg"},
  };
  // The message names all three inputs, so a failing case can be told apart from the others.
  for (const Case &c : cases)
    EXPECT_EQ(config_file_for(c.local, c.xdg, c.home), c.want)
        << "local=" << c.local << " xdg=" << (c.xdg ? c.xdg : "(unset)")
        << " home=" << (c.home ? c.home : "(unset)");
}

// Each test gets its own temporary folder, which is removed with its contents afterwards.
class ConfigFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tnz-launch-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  // A failed removal is reported, so leftover folders do not go unnoticed.
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0); }
  bool is_folder(const std::string &path) {
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder here.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  std::string dir;
};

// Every missing folder above the file is created, but the file itself is not. Existing folders and
// a bare file name give 0.
TEST_F(ConfigFolderTest, MakesEveryMissingFolderAboveTheFile) {
  std::string path = dir + "/home/.config/tonzeka/allegro.cfg";
  EXPECT_EQ(make_config_folder(path), 0);
  EXPECT_TRUE(is_folder(dir + "/home/.config/tonzeka"));
  EXPECT_FALSE(is_folder(path));
  EXPECT_EQ(make_config_folder(path), 0) << "existing folders are fine";
  EXPECT_EQ(make_config_folder("allegro.cfg"), 0) << "the current folder needs nothing";
}

TEST_F(ConfigFolderTest, AFileInTheWayOrAClosedFolderIsAFailure) {
  { std::ofstream(dir + "/.config") << "not a folder"; }
  EXPECT_EQ(make_config_folder(dir + "/.config/tonzeka/allegro.cfg"), 1);
  // The unprivileged user may enter the test folder but not write in "closed".
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  // Mode 0555 lets others enter the folder but lets no one write inside it.
  ASSERT_EQ(mkdir((dir + "/closed").c_str(), 0555), 0);
  EXPECT_EQ(run_unprivileged([&] { return make_config_folder(dir + "/closed/tonzeka/a.cfg"); }), 1);
}

// The program path's own folder comes second, and a share folder beside it comes third. An empty
// program path leaves only the current folder.
TEST(Datafile, CurrentFolderThenBesideTheProgramThenShare) {
  EXPECT_EQ(datafile_candidates("/opt/t/bin/tonzeka"),
            (std::vector<std::string>{"tnzdata.dat", "/opt/t/bin/tnzdata.dat",
                                      "/opt/t/bin/../share/tonzeka/tnzdata.dat"}));
  EXPECT_EQ(datafile_candidates(""), std::vector<std::string>{"tnzdata.dat"});
}

// Among the arguments, the last of -window and -fullscreen wins, and only those exact spellings
// count. Arguments override the configuration. Config words match regardless of case, and any
// unknown word gives automatic choice.
TEST(GraphicsDriver, ArgumentsThenConfigurationThenAutomatic) {
  struct Case {
    std::vector<const char *> args;
    const char *config;
    int want;
  } cases[] = {
      {{"tonzeka"}, nullptr, GFX_AUTODETECT},
      {{"tonzeka", "-window"}, nullptr, GFX_AUTODETECT_WINDOWED},
      {{"tonzeka", "-fullscreen"}, nullptr, GFX_AUTODETECT_FULLSCREEN},
      {{"tonzeka", "-window", "-fullscreen"}, nullptr, GFX_AUTODETECT_FULLSCREEN},
      {{"tonzeka", "-fullscreen", "x", "-window"}, nullptr, GFX_AUTODETECT_WINDOWED},
      {{"tonzeka", "-Window", "--window", "window"}, nullptr, GFX_AUTODETECT},
      {{"tonzeka"}, "window", GFX_AUTODETECT_WINDOWED},
      {{"tonzeka"}, "Fullscreen", GFX_AUTODETECT_FULLSCREEN},
      {{"tonzeka"}, "auto", GFX_AUTODETECT},
      {{"tonzeka"}, "sideways", GFX_AUTODETECT},
      {{"tonzeka", "-window"}, "fullscreen", GFX_AUTODETECT_WINDOWED},
      {{"tonzeka", "-fullscreen"}, "window", GFX_AUTODETECT_FULLSCREEN},
  };
  for (const Case &c : cases) {
    std::string shown;
    for (const char *a : c.args) shown += std::string(a) + " ";
    // The argument vector is passed as argc and argv, with the program name first.
    EXPECT_EQ(choose_graphics_driver(static_cast<int>(c.args.size()), c.args.data(), c.config),
              c.want)
        << shown << "[graphics] mode=" << (c.config ? c.config : "(none)");
  }
}

}  // namespace
