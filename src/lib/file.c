/* Parameter files and safe replacement of a file.
 *
 * Writers build the file beside its target under a temporary name and rename
 * it over the target only once every byte was written, flushed and synced,
 * so a full disk or a write error leaves a good older file in place.
 * Devices, and a writable file in a folder that takes no new file, are
 * written in place. */
#define _GNU_SOURCE /* fchown, fsync, realpath, mkstemp */
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "internal.h"

struct tnz_output {
  FILE *file;
  char *target; /* the path the caller named (a symlink is followed) */
  char *temp;   /* null when writing straight into the target */
  int cause;    /* errno of the first failure; 0 while all went well */
};

static void set_error(int *os_error, int cause) {
  if (os_error) *os_error = cause;
}

/* A symlink is replaced through to the file it names, so the link survives. */
static char *resolve_target(const char *path) {
  struct stat st;
  if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
    char *resolved = realpath(path, NULL);
    if (resolved) return resolved;
  }
  return strdup(path);
}

static void free_output(tnz_output *out) {
  free(out->target);
  free(out->temp);
  free(out);
}

tnz_output *tnz_output_open(const char *path, int *os_error) {
  set_error(os_error, 0);
  tnz_output *out = (tnz_output *)calloc(1, sizeof *out);
  if (!out || !(out->target = resolve_target(path))) {
    if (out) free(out);
    set_error(os_error, ENOMEM);
    return NULL;
  }

  struct stat st;
  const int exists = stat(out->target, &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    /* A device or a pipe cannot be renamed over (and /dev/full must stay a
     * device): write into it directly. */
    out->file = fopen(out->target, "wb");
    if (!out->file) goto fail;
    return out;
  }

  /* Renaming would replace even a read-only file; refuse it as fopen would. */
  if (exists && access(out->target, W_OK) != 0) goto fail;

  const size_t length = strlen(out->target);
  out->temp = (char *)malloc(length + 8);
  if (!out->temp) {
    errno = ENOMEM;
    goto fail;
  }
  memcpy(out->temp, out->target, length);
  memcpy(out->temp + length, ".XXXXXX", 8);
  const int fd = mkstemp(out->temp);
  if (fd < 0) {
    /* A folder we may not add to can still hold a file we may write: write
     * into it in place, as a plain fopen would, without the temporary file's
     * protection. Other causes (a full disk) must not cost the old file. */
    if (exists && (errno == EACCES || errno == EPERM)) {
      free(out->temp);
      out->temp = NULL;
      out->file = fopen(out->target, "wb");
      if (!out->file) goto fail;
      return out;
    }
    goto fail;
  }
  /* mkstemp makes the file private; give it the mode the target has, or the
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
    unlink(out->temp);
    errno = cause;
    goto fail;
  }
  return out;

fail:
  set_error(os_error, errno ? errno : EIO);
  free_output(out);
  return NULL;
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
  if (!out->cause && out->temp && fsync(fileno(out->file)) != 0) note_failure(out);
  if (fclose(out->file) != 0) note_failure(out);
  if (!out->cause && out->temp && rename(out->temp, out->target) != 0) note_failure(out);
  if (out->cause && out->temp) unlink(out->temp);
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
  tnz_output *out = tnz_output_open(path, os_error);
  if (!out) return TNZ_ERR_IO;
  tnz_output_write(out, bytes, sizeof bytes);
  return tnz_output_close(out, os_error);
}
