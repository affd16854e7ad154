// Rendering speed: the default record and a record with every block active at
// ten seconds of 16-bit, 44100 Hz sound, what a main-form refresh computes of
// the busy record's three previews, and those previews whole, each against a
// baseline loop that evaluates sin once per sample and stores a 16-bit value.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "wave.h"

namespace {

const int SAMPLES = 441000;

s_wave_parameter long_default() {
  s_wave_parameter p{};
  reset_wave_parameter(&p);
  p.bitrate = 16;
  p.frequency = 44100;
  p.length = SAMPLES;
  return p;
}

// Deformation, wave cut, amplitude, frequency and zero-line variation, and
// both curve variations, all active.
s_wave_parameter busy_record() {
  s_wave_parameter p = long_default();
  p.basewave = 0;
  p.function = 1;
  p.filter = 4;
  p.deformlevel = 20;
  p.deformspeed = 4;
  p.deformtype = 1;
  p.wcutfreq = 20;
  p.wcutlength = 50;
  p.wavecuttype = 3;
  p.ampvarprop = 40;
  p.ampvartype = 3;
  p.frevarprop = 5;
  p.frevartype = 1;
  p.zlinelevel = 10;
  p.zlinetype = 1;
  const int16_t env[8] = {0, 50, 40, 45, 30, 35, 20, 0};
  const int16_t pit[8] = {50, 80, 60, 100, 40, 70, 30, 50};
  for (int i = 0; i < 8; ++i) {
    p.envelope.point[i].y = env[i];
    p.pitch.point[i].y = pit[i];
  }
  p.envelope.varfreq = 5;
  p.envelope.varprop = 40;
  p.envelope.varvartype = 3;
  p.pitch.varfreq = 3;
  p.pitch.varprop = 30;
  p.pitch.vartype = 2;
  p.pitch.varvartype = 1;
  validate_wave_parameter(&p);
  return p;
}

void BM_SinBaseline(benchmark::State &state) {
  std::vector<int16_t> out(SAMPLES);
  for (auto _ : state) {
    double phase = 0.01;
    const double step = 6.28 / 170;  // 260 Hz at 44100 Hz
    for (int i = 0; i < SAMPLES; ++i) {
      out[i] = static_cast<int16_t>(32767 * std::sin(phase));
      phase += step;
      if (phase > 6.28) phase -= 6.28;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

// The libm calls alone that the three whole previews of busy_record() make per
// sample: sin(sin(x)) for the waveform, cos(sin(x)) for the envelope and the
// pitch. A floor under the previews' figure that no renderer can go below.
void BM_PreviewMathsOnly(benchmark::State &state) {
  std::vector<int16_t> out(3 * SAMPLES);
  for (auto _ : state) {
    double phase = 0.01;
    const double step = 6.28 / 170;
    for (int i = 0; i < SAMPLES; ++i) {
      out[3 * i] = static_cast<int16_t>(127 * std::sin(std::sin(phase)));
      out[3 * i + 1] = static_cast<int16_t>(127 * std::cos(std::sin(phase)));
      out[3 * i + 2] = static_cast<int16_t>(127 * std::cos(std::sin(phase + 0.5)));
      phase += step;
      if (phase > 6.28) phase -= 6.28;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

void render_and_release(benchmark::State &state, const s_wave_parameter &p) {
  for (auto _ : state) {
    SAMPLE *s = generate_sound(p);
    benchmark::DoNotOptimize(s);
    destroy_sample(s);
  }
}

void BM_DefaultRender(benchmark::State &state) {
  render_and_release(state, long_default());
}

void BM_BusyRender(benchmark::State &state) {
  render_and_release(state, busy_record());
}

// What a main-form refresh computes for its graphs: the waveform preview's
// first 200 values and the envelope and pitch previews' curves.
void BM_ThreePreviews(benchmark::State &state) {
  const s_wave_parameter p = busy_record();
  unsigned char head[200];
  for (auto _ : state) {
    benchmark::DoNotOptimize(make_test_waveform_head(p, head, 200));
    // The graphs read one cell in length / 200.
    const int stride = make_test_length(p) / 200;
    benchmark::DoNotOptimize(make_test_envelope_curves(p, stride));
    benchmark::DoNotOptimize(make_test_pitch_curves(p, stride));
    benchmark::ClobberMemory();
  }
}

// The three whole preview renders, as the dialogs' Preview buttons make
// them one at a time.
void BM_WholePreviews(benchmark::State &state) {
  const s_wave_parameter p = busy_record();
  for (auto _ : state) {
    for (SAMPLE *(*preview)(s_wave_parameter) :
         {make_test_waveform, make_test_envelope, make_test_pitch}) {
      SAMPLE *s = preview(p);
      benchmark::DoNotOptimize(s);
      destroy_sample(s);
    }
  }
}

BENCHMARK(BM_SinBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_DefaultRender)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BusyRender)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ThreePreviews)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_WholePreviews)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PreviewMathsOnly)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Keeps each benchmark's fastest repetition for the summary of ratios: on a
// shared machine the fastest run is the one least disturbed by others.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Time per iteration in ms. The ratios use CPU time, which does not count
  // the waits for a free core; real time is printed beside it.
  std::map<std::string, double> cpu_ms, real_ms;
  std::vector<std::string> order;

  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string name = r.run_name.function_name;
      if (!cpu_ms.count(name)) {
        order.push_back(name);
        cpu_ms[name] = real_ms[name] = 1e300;
      }
      cpu_ms[name] = std::min(cpu_ms[name], r.GetAdjustedCPUTime());  // ms
      real_ms[name] = std::min(real_ms[name], r.GetAdjustedRealTime());
    }
  }
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (!allocate_wcontain()) {
    std::fprintf(stderr, "no memory for the work buffer\n");
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double base = reporter.cpu_ms["BM_SinBaseline"];
  const double base_real = reporter.real_ms["BM_SinBaseline"];
  if (base <= 0 || base_real <= 0) return 0;
  std::printf("\n%u samples of 16-bit 44100 Hz sound, fastest of 5 runs; ratio to the sin loop\n",
              static_cast<unsigned>(SAMPLES));
  std::printf("(targets: default render 1.5x, three previews 1.0x)\n");
  std::printf("  %-20s %9s %7s %9s %7s\n", "", "CPU ms", "ratio", "real ms", "ratio");
  for (const std::string &name : reporter.order) {
    const double t = reporter.cpu_ms[name], r = reporter.real_ms[name];
    std::printf("  %-20s %9.3f %6.2fx %9.3f %6.2fx\n", name.c_str(), t, t / base, r, r / base_real);
  }
  benchmark::Shutdown();
  return 0;
}
