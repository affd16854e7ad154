/*
 * Finds the picture datafile and picks the graphics driver. find_datafile asks Allegro for the
 * executable's path, takes the candidate list from datafile_candidates and returns the first path
 * this process can read. choose_graphics_driver lets command-line flags override the configured
 * mode.
 */
#include "launch.h"

#include <allegro.h>
#include <unistd.h>

#include <cstring>

namespace {

const char *const DATAFILE_NAME = "tnzdata.dat";

}  // namespace

std::vector<std::string> datafile_candidates(const std::string &exe_path) {
  std::vector<std::string> paths = {DATAFILE_NAME};
  // With no slash in exe_path, as when it is empty, only the bare name in the current folder is
  // tried.
  std::string::size_type slash = exe_path.rfind('/');
  if (slash != std::string::npos) {
    std::string folder = exe_path.substr(0, slash + 1);
    paths.push_back(folder + DATAFILE_NAME);
    paths.push_back(folder + "../share/tonzeka/" + DATAFILE_NAME);
  }
  return paths;
}

std::string find_datafile() {
  char exe[1024];
  // Allegro reads /proc/self/exe, so a program started through PATH or a
  // symbolic link still finds the folder it was installed in.
  get_executable_name(exe, sizeof exe);
  for (const std::string &path : datafile_candidates(exe))
    if (access(path.c_str(), R_OK) == 0) return path;
  return DATAFILE_NAME;
}

int choose_graphics_driver(int argc, const char *const argv[], const char *config_mode) {
  // Scanning from the end makes the last flag given win; argv[0] is never compared.
  for (int i = argc - 1; i >= 1; i--) {
    if (std::strcmp(argv[i], "-window") == 0) return GFX_AUTODETECT_WINDOWED;
    if (std::strcmp(argv[i], "-fullscreen") == 0) return GFX_AUTODETECT_FULLSCREEN;
  }
  if (config_mode) {
    if (ustricmp(config_mode, "window") == 0) return GFX_AUTODETECT_WINDOWED;
    if (ustricmp(config_mode, "fullscreen") == 0) return GFX_AUTODETECT_FULLSCREEN;
  }
  return GFX_AUTODETECT;
}
