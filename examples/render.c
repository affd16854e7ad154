/* render IN.tnz OUT.wav SEED: renders a parameter file to a WAV file through
 * libtonzeka, the same bytes as `tnzrender -s SEED -o OUT.wav IN.tnz`.
 *
 *   cc render.c $(pkg-config --cflags --libs tonzeka) -o render */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <tonzeka.h>

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: render IN.tnz OUT.wav SEED\n");
    return 2;
  }
  char *end;
  errno = 0;
  const unsigned long seed = strtoul(argv[3], &end, 10);
  if (errno || *end || end == argv[3] || seed > 4294967295ul) {
    fprintf(stderr, "render: %s: not a seed (0 to 4294967295)\n", argv[3]);
    return 2;
  }

  tnz_record record;
  int os_error = 0;
  tnz_result r = tnz_record_read_file(&record, argv[1], &os_error);
  if (r != TNZ_OK) {
    fprintf(stderr, "render: %s: %s\n", argv[1],
            r == TNZ_ERR_IO ? strerror(os_error) : tnz_result_message(r));
    return 1;
  }

  /* The caller owns everything: the context (the work buffer), the
   * generator and the sample buffer. */
  tnz_context *context = tnz_context_create();
  const size_t bytes = tnz_render_bytes(&record);
  void *samples = malloc(bytes);
  if (!context || !samples) {
    fprintf(stderr, "render: %s\n", tnz_result_message(TNZ_ERR_MEMORY));
    tnz_context_destroy(context);
    free(samples);
    return 1;
  }
  tnz_random random;
  tnz_random_seed(&random, (uint32_t)seed);
  tnz_sound sound;
  r = tnz_render(context, &random, &record, TNZ_SIGNED, samples, bytes, &sound);
  if (r == TNZ_OK) {
    r = tnz_wav_to_file(&sound, argv[2], &os_error);
    if (r != TNZ_OK)
      fprintf(stderr, "render: cannot write %s: %s\n", argv[2],
              r == TNZ_ERR_IO ? strerror(os_error) : tnz_result_message(r));
  } else {
    fprintf(stderr, "render: %s: %s\n", argv[1], tnz_result_message(r));
  }
  free(samples);
  tnz_context_destroy(context);
  return r == TNZ_OK ? 0 : 1;
}
