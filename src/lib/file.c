/* Parameter files and safe replacement of a file.
 *
 * The bytes go to an unnamed file in the target's folder (O_TMPFILE), which
 * is named only once complete, flushed and synced, and then renamed over the
 * target, so a full disk, a write error or a killed process leaves the old
 * file in place and nothing beside it. Where the file system has no unnamed
 * files, a short-named temporary file takes its place. Devices, streams,
 * files with several names, and a writable file in a folder that takes no
 * new file are written in place. */
#define _GNU_SOURCE /* O_TMPFILE, mkostemp, linkat, fchown, fsync, realpath */
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include "internal.h"

struct tnz_output {
  FILE *file;
  char *target; /* where the bytes belong: the path, or where its links lead */
  char *folder; /* the target's folder, which holds the temporary file */
  char *temp;   /* the temporary file's name once it has one */
  int replace;  /* written aside, then renamed over the target */
  int unnamed;  /* written aside into a file that has no name yet */
  int guarded;  /* the signal guard is on for this write */
  int cause;    /* errno of the first failure; 0 while all went well */
};

static void set_error(int *os_error, int cause) {
  if (os_error) *os_error = cause;
}

/* a + b, newly allocated; null without memory. */
static char *concat(const char *a, const char *b) {
  const size_t la = strlen(a), lb = strlen(b);
  char *s = (char *)malloc(la + lb + 1);
  if (!s) return NULL;
  memcpy(s, a, la);
  memcpy(s + la, b, lb + 1);
  return s;
}

static char *folder_of(const char *path) {
  const char *slash = strrchr(path, '/');
  if (!slash) return strdup(".");
  if (slash == path) return strdup("/");
  return strndup(path, (size_t)(slash - path));
}

/* ------------------------------------------------------------------------
 * The signal guard (tnz_files_guard_signals). While a file is written, a
 * file-size limit makes the write fail (reported like a full disk) instead
 * of killing the process, and the signals that end a process remove a named
 * temporary file before they take their course. Signal dispositions belong
 * to the whole process, so this is the library's one piece of process-wide
 * state, and only when the program turns it on. */

static const int CLEANUP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
#define CLEANUP_COUNT 3
static volatile sig_atomic_t guard_enabled = 0;
static struct sigaction previous_cleanup[CLEANUP_COUNT];
static struct sigaction previous_xfsz;
static char pending_temp[PATH_MAX]; /* the temporary file to remove; "" while none */

void tnz_files_guard_signals(int on) {
  guard_enabled = on != 0;
}

static void remove_temp_and_resignal(int sig) {
  const int saved = errno;
  if (pending_temp[0]) unlink(pending_temp);
  for (int i = 0; i < CLEANUP_COUNT; ++i)
    if (CLEANUP_SIGNALS[i] == sig) sigaction(sig, &previous_cleanup[i], NULL);
  /* Blocked while this handler runs: the signal then takes its former course. */
  raise(sig);
  errno = saved;
}

static void guard_signals(void) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &action, &previous_xfsz);
  action.sa_handler = remove_temp_and_resignal;
  for (int i = 0; i < CLEANUP_COUNT; ++i) {
    sigaction(CLEANUP_SIGNALS[i], NULL, &previous_cleanup[i]);
    /* An ignored signal stays ignored: it must not cost the file being written. */
    if (previous_cleanup[i].sa_handler != SIG_IGN) sigaction(CLEANUP_SIGNALS[i], &action, NULL);
  }
}

static void unguard_signals(void) {
  for (int i = 0; i < CLEANUP_COUNT; ++i) sigaction(CLEANUP_SIGNALS[i], &previous_cleanup[i], NULL);
  sigaction(SIGXFSZ, &previous_xfsz, NULL);
}

/* Holds the cleanup signals back while a temporary file gets or loses its
 * name, so the name the handler removes is always the one on disk. */
static void hold_signals(const tnz_output *out, sigset_t *old) {
  if (!out->guarded) return;
  sigset_t set;
  sigemptyset(&set);
  for (int i = 0; i < CLEANUP_COUNT; ++i) sigaddset(&set, CLEANUP_SIGNALS[i]);
  pthread_sigmask(SIG_BLOCK, &set, old);
}

static void release_signals(const tnz_output *out, const sigset_t *old) {
  if (out->guarded) pthread_sigmask(SIG_SETMASK, old, NULL);
}

static void set_pending_temp(const tnz_output *out, const char *name) {
  if (!out->guarded) return;
  const size_t n = strlen(name);
  if (n < sizeof pending_temp)
    memcpy(pending_temp, name, n + 1);
  else
    pending_temp[0] = '\0';
}

/* ------------------------------------------------------------------------
 * Where to write. */

/* The rule the kernel applies to protected symlinks: in a sticky folder that
 * everyone may write to (as /tmp), a link is followed only when it belongs to
 * the user or to the folder's owner; anyone could have planted the others. */
static int may_follow(const struct stat *link, const char *folder) {
  struct stat dir;
  if (stat(folder, &dir) != 0) return 0;
  const int shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
  return !shared || link->st_uid == geteuid() || link->st_uid == dir.st_uid;
}

/* Links in /proc (/proc/self/fd/1, and /dev/stdout, /dev/fd/N through them)
 * name open files rather than paths. */
static int in_proc(const char *folder) {
  const long PROC_SUPER_MAGIC = 0x9fa0;
  struct statfs fs;
  return statfs(folder, &fs) == 0 && (long)fs.f_type == PROC_SUPER_MAGIC;
}

/* The descriptor of this process that a /proc link names, when it is open
 * for writing; -1 otherwise. */
static int own_descriptor(const char *link) {
  char *folder = folder_of(link);
  if (!folder) return -1;
  char real[PATH_MAX];
  const int resolved = realpath(folder, real) != NULL;
  free(folder);
  if (!resolved) return -1;
  char fds[64];
  snprintf(fds, sizeof fds, "/proc/%ld/fd", (long)getpid());
  if (strcmp(real, fds) != 0) return -1;
  const char *number = strrchr(link, '/') + 1;
  const size_t digits = strspn(number, "0123456789");
  if (digits == 0 || digits > 9 || number[digits] != '\0') return -1;
  const int fd = atoi(number);
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY ? fd : -1;
}

static int open_in_place(tnz_output *out) {
  out->file = fopen(out->target, "wb");
  return out->file != NULL;
}

/* An open stream is written where it stands: a descriptor of this process
 * through a copy of it, so a log opened for appending keeps its lines;
 * another one, a pipe or a device, opened as a plain open would. */
static int open_stream(tnz_output *out) {
  const int own = own_descriptor(out->target);
  if (own < 0) return open_in_place(out);
  const int fd = fcntl(own, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return 0;
  out->file = fdopen(fd, "wb");
  if (!out->file) close(fd);
  return out->file != NULL;
}

/* ------------------------------------------------------------------------
 * The temporary file. */

/* A short name, so a target's name of any legal length still leaves room.
 * The counter only makes names differ; a clash is retried. */
static char *temp_name(const char *folder, unsigned long counter) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  unsigned long x =
      (unsigned long)now.tv_nsec ^ ((unsigned long)getpid() << 20) ^ (counter * 0x9E3779B9ul);
  static const char DIGITS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  char tail[16] = "/.tnz-";
  for (int i = 0; i < 8; ++i) {
    x = x * 6364136223846793005ul + 1442695040888963407ul;
    tail[6 + i] = DIGITS[(x >> 33) % 62];
  }
  tail[14] = '\0';
  return concat(folder, tail);
}

/* Opens the file that will replace the target: unnamed where the file system
 * allows and /proc can name it later, else under a short unique name. */
static int open_aside(tnz_output *out) {
  int fd;
#ifdef O_TMPFILE
  fd = open(out->folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    char proc[64];
    snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    if (access(proc, F_OK) == 0) {
      out->unnamed = 1;
      return fd;
    }
    close(fd);
  }
#endif
  char *name = concat(out->folder, "/.tnz-XXXXXX");
  if (!name) {
    errno = ENOMEM;
    return -1;
  }
  sigset_t old;
  hold_signals(out, &old);
  fd = mkostemp(name, O_CLOEXEC);
  const int cause = errno;
  if (fd >= 0) {
    out->temp = name;
    set_pending_temp(out, name);
  } else {
    free(name);
  }
  release_signals(out, &old);
  errno = cause;
  return fd;
}

/* Gives the complete unnamed file a temporary name in its folder (the caller
 * holds the cleanup signals until it is renamed). */
static int name_aside(tnz_output *out, int fd) {
  char proc[64];
  snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
  for (unsigned long attempt = 0; attempt < 100; ++attempt) {
    char *name = temp_name(out->folder, attempt + 1);
    if (!name) {
      errno = ENOMEM;
      return 0;
    }
    if (linkat(AT_FDCWD, proc, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) {
      out->temp = name;
      set_pending_temp(out, name);
      return 1;
    }
    free(name);
    if (errno != EEXIST) return 0;
  }
  return 0;
}

/* ------------------------------------------------------------------------
 * Opening and closing. */

/* 1 when open; 0 with errno set; -1 for a link that is not followed. */
static int open_target(const char *path, tnz_output *out) {
  /* Links at the end of the path are followed one by one, as an open would,
   * so each can be checked and a dangling one leads to the file to create. */
  char *at = strdup(path);
  if (!at) {
    errno = ENOMEM;
    return 0;
  }
  struct stat st;
  int exists = 0;
  for (int hops = 0;; ++hops) {
    if (lstat(at, &st) != 0) {
      if (errno != ENOENT) {
        free(at);
        return 0;
      }
      break;
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = 1;
      break;
    }
    char *folder = folder_of(at);
    if (!folder) {
      free(at);
      errno = ENOMEM;
      return 0;
    }
    if (in_proc(folder)) {
      free(folder);
      out->target = at;
      return open_stream(out);
    }
    const int follow = may_follow(&st, folder);
    char to[PATH_MAX];
    const ssize_t n = follow && hops < 40 ? readlink(at, to, sizeof to - 1) : 0;
    const int cause = errno;
    free(at);
    at = NULL;
    if (!follow) {
      free(folder);
      return -1;
    }
    if (hops == 40) {
      free(folder);
      errno = ELOOP;
      return 0;
    }
    if (n < 0) {
      free(folder);
      errno = cause;
      return 0;
    }
    to[n] = '\0';
    if (to[0] == '/') {
      at = strdup(to);
    } else {
      char *prefix = concat(folder, "/");
      at = prefix ? concat(prefix, to) : NULL;
      free(prefix);
    }
    free(folder);
    if (!at) {
      errno = ENOMEM;
      return 0;
    }
  }
  out->target = at;
  out->folder = folder_of(at);
  if (!out->folder) {
    errno = ENOMEM;
    return 0;
  }

  /* A device or a pipe cannot be renamed over (and /dev/full must stay a
   * device); a file with several names would be split from its other names. */
  if (exists && (!S_ISREG(st.st_mode) || st.st_nlink > 1)) return open_in_place(out);

  /* Renaming would replace even a read-only file; refuse it as fopen would. */
  if (exists && access(out->target, W_OK) != 0) return 0;

  const int fd = open_aside(out);
  if (fd < 0) {
    /* A folder we may not add to can still hold a file we may write: write
     * into it in place, as a plain fopen would, without the temporary file's
     * protection. Other causes (a full disk) must not cost the old file. */
    if (exists && (errno == EACCES || errno == EPERM)) return open_in_place(out);
    return 0;
  }
  out->replace = 1;
  /* The temporary file is private; give it the mode the target has, or the
   * one a plain fopen would have given a new file. */
  mode_t mode;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  /* Keep the replaced file's owner and group where we may (as its owner,
   * only a group we belong to; as root, both); a failure changes nothing. */
  if (exists) (void)!fchown(fd, st.st_uid, st.st_gid);
  if (fchmod(fd, mode) != 0 || !(out->file = fdopen(fd, "wb"))) {
    const int cause = errno;
    close(fd);
    sigset_t old;
    hold_signals(out, &old);
    if (out->temp) unlink(out->temp);
    set_pending_temp(out, "");
    release_signals(out, &old);
    errno = cause;
    return 0;
  }
  return 1;
}

static void free_output(tnz_output *out) {
  free(out->target);
  free(out->folder);
  free(out->temp);
  free(out);
}

tnz_result tnz_output_open(const char *path, tnz_output **result, int *os_error) {
  *result = NULL;
  set_error(os_error, 0);
  tnz_output *out = (tnz_output *)calloc(1, sizeof *out);
  if (!out) {
    set_error(os_error, ENOMEM);
    return TNZ_ERR_IO;
  }
  out->guarded = guard_enabled;
  if (out->guarded) guard_signals();
  const int opened = open_target(path, out);
  if (opened == 1) {
    *result = out;
    return TNZ_OK;
  }
  const int cause = errno ? errno : EIO;
  if (out->guarded) unguard_signals();
  free_output(out);
  if (opened < 0) return TNZ_ERR_LINK;
  set_error(os_error, cause);
  return TNZ_ERR_IO;
}

/* Records the first failure; errno may be unset by a short write, so any
 * failure without a cause counts as an I/O error. */
static void note_failure(tnz_output *out) {
  if (!out->cause) out->cause = errno ? errno : EIO;
}

void tnz_output_write(tnz_output *out, const void *data, size_t bytes) {
  if (!out->cause && fwrite(data, 1, bytes, out->file) != bytes) note_failure(out);
}

tnz_result tnz_output_close(tnz_output *out, int *os_error) {
  if (!out->cause && fflush(out->file) != 0) note_failure(out);
  /* A disk quota or a network file system may report a lost write only here. */
  if (!out->cause && out->replace && fsync(fileno(out->file)) != 0) note_failure(out);
  if (out->replace) {
    /* An unnamed file gets its name and loses it again with no signal between. */
    sigset_t old;
    hold_signals(out, &old);
    if (!out->cause && out->unnamed && !name_aside(out, fileno(out->file))) note_failure(out);
    if (fclose(out->file) != 0) note_failure(out);
    if (!out->cause && rename(out->temp, out->target) != 0) note_failure(out);
    if (out->cause && out->temp) unlink(out->temp);
    set_pending_temp(out, "");
    release_signals(out, &old);
  } else if (fclose(out->file) != 0) {
    note_failure(out);
  }
  if (out->guarded) unguard_signals();
  const int cause = out->cause;
  free_output(out);
  set_error(os_error, cause);
  return cause ? TNZ_ERR_IO : TNZ_OK;
}

/* ------------------------------------------------------------------------ */

tnz_result tnz_record_read_file(tnz_record *record, const char *path, int *os_error) {
  set_error(os_error, 0);
  if (!record || !path) return TNZ_ERR_ARGUMENT;
  FILE *file = fopen(path, "rb");
  if (!file) {
    set_error(os_error, errno);
    return TNZ_ERR_IO;
  }
  unsigned char bytes[TNZ_RECORD_BYTES];
  const size_t got = fread(bytes, 1, sizeof bytes, file);
  fclose(file);
  return tnz_record_decode(record, bytes, got);
}

tnz_result tnz_record_write_file(const tnz_record *record, const char *path, int *os_error) {
  set_error(os_error, 0);
  if (!record || !path) return TNZ_ERR_ARGUMENT;
  unsigned char bytes[TNZ_RECORD_BYTES];
  tnz_record_encode(record, bytes);
  tnz_output *out;
  const tnz_result opened = tnz_output_open(path, &out, os_error);
  if (opened != TNZ_OK) return opened;
  tnz_output_write(out, bytes, sizeof bytes);
  return tnz_output_close(out, os_error);
}
