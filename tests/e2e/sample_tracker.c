// Preloaded into the program by the e2e tests. Logs every create_sample and
// destroy_sample with the sample's address, so a test can see that each sample
// was released exactly once; and while the file named by TNZ_FAIL_SAMPLES
// exists, create_sample fails as it would with memory exhausted.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

typedef struct SAMPLE SAMPLE;

static void log_line(const char *what, const void *sample, int len) {
  const char *path = getenv("TNZ_SAMPLE_LOG");
  if (!path) return;
  // Opened per line so that the log is complete whenever the program ends.
  FILE *f = fopen(path, "a");
  if (!f) return;
  fprintf(f, "%s %p %d\n", what, sample, len);
  fclose(f);
}

SAMPLE *create_sample(int bits, int stereo, int freq, int len) {
  static SAMPLE *(*real)(int, int, int, int);
  if (!real) *(void **)&real = dlsym(RTLD_NEXT, "create_sample");
  const char *fail = getenv("TNZ_FAIL_SAMPLES");
  SAMPLE *s = (fail && access(fail, F_OK) == 0) ? NULL : real(bits, stereo, freq, len);
  log_line("create", s, len);
  return s;
}

void destroy_sample(SAMPLE *s) {
  static void (*real)(SAMPLE *);
  if (!real) *(void **)&real = dlsym(RTLD_NEXT, "destroy_sample");
  log_line("destroy", s, 0);
  real(s);
}
