// Converts a double too large for an int, as a render with a wild value
// could: the sanitizer build must stop here with its report.
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
  const double huge = argc > 1 ? std::atof(argv[1]) : 1e12;
  const int truncated = static_cast<int>(huge);
  std::printf("%d\n", truncated);
  return 0;
}
