/*
 * Chooses the configuration file path and makes its folders. config_file_for takes the local file
 * when present, else a path under an absolute XDG_CONFIG_HOME, else one under HOME's .config.
 * config_file_path feeds it this process's state, and make_config_folder creates the missing
 * folders of the chosen path.
 */
#include "config_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

const char *const LOCAL_FILE = "allegro.cfg";

bool set(const char *s) {
  return s && *s;
}

}  // namespace

std::string config_file_for(bool local_exists, const char *xdg_config_home, const char *home) {
  if (local_exists) return LOCAL_FILE;
  // A relative XDG_CONFIG_HOME is invalid and must be ignored.
  if (set(xdg_config_home) && xdg_config_home[0] == '/')
    return std::string(xdg_config_home) + "/tonzeka/" + LOCAL_FILE;
  if (set(home)) return std::string(home) + "/.config/tonzeka/" + LOCAL_FILE;
  return LOCAL_FILE;
}

std::string config_file_path() {
  return config_file_for(access(LOCAL_FILE, F_OK) == 0, std::getenv("XDG_CONFIG_HOME"),
                         std::getenv("HOME"));
}

int make_config_folder(const std::string &path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return 0;  // the current or root folder
  std::string folder = path.substr(0, slash);
  // Starting at 1 skips the root slash; running to size() inclusive makes each prefix ending
  // before a slash and then the whole folder, e.g. "/a/b" makes "/a" then "/a/b".
  for (std::string::size_type i = 1; i <= folder.size(); i++) {
    if (i < folder.size() && folder[i] != '/') continue;
    std::string part = folder.substr(0, i);
    // 0700 as XDG asks for the user's own configuration folders.
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return 1;
  }
  struct stat st;
  // EEXIST is accepted even when a plain file holds the name, so this final check confirms a
  // directory.
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : 1;
}
