#pragma once
// What every benchmark shares: this checkout's resources, found wherever the benchmark runs,
// and limits. A figure held against its limit prints one line,
//   limit: <what>: <value> (limit <= <bound>): ok        or ... EXCEEDED
// which `./dev bench --check` counts. A figure that was not measured counts as exceeded: a
// bench that measured nothing must not pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The packaged resources of the checkout the benchmark was built from, unless the caller
// named others (TANGENT_SOURCE_DIR or TANGENT_RESOURCES).
inline void UseCheckoutResources() { setenv("TANGENT_SOURCE_DIR", TANGENT_CHECKOUT, 0); }

enum class Bound { AtMost, AtLeast };

// Prints the limit line; true when the figure is within its bound.
inline bool Check(const std::string& what, double value, Bound bound, double limit, const char* unit = "") {
  const bool measured = value >= 0;
  const bool ok = measured && (bound == Bound::AtMost ? value <= limit : value >= limit);
  if (measured)
    std::printf("limit: %s: %.3g%s (limit %s %.3g%s): %s\n", what.c_str(), value, unit, bound == Bound::AtMost ? "<=" : ">=", limit, unit,
                ok ? "ok" : "EXCEEDED");
  else
    std::printf("limit: %s: not measured (limit %s %.3g%s): EXCEEDED\n", what.c_str(), bound == Bound::AtMost ? "<=" : ">=", limit, unit);
  std::fflush(stdout);
  return ok;
}

// A limit on a counter of one Google Benchmark run, named as the console shows it
// ("BM_LevelStep_Ratio/0").
struct Limit {
  std::string run, counter, what;
  Bound bound;
  double limit;
  const char* unit = "";
};

namespace detail {

class Recorder : public benchmark::ConsoleReporter {
 public:
  Recorder() : benchmark::ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) ++errors;
      auto& counters = seen[r.benchmark_name()];
      for (const auto& [name, c] : r.counters) counters[name] = c.value;
    }
  }
  int errors = 0;
  std::map<std::string, std::map<std::string, double>> seen;
};

}  // namespace detail

// BENCHMARK_MAIN with limits: runs the benchmarks the command line selects, then holds each
// limit whose run took place against its counter. Exits 1 when a run reported an error or a
// limit was exceeded.
inline int RunWithLimits(int argc, char** argv, const std::vector<Limit>& limits) {
  UseCheckoutResources();
  bool filtered = false;
  for (int i = 1; i < argc; ++i) filtered |= std::string(argv[i]).rfind("--benchmark_filter", 0) == 0;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  detail::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  bool ok = recorder.errors == 0;
  for (const Limit& l : limits) {
    // Options show in the name ("BM_Map18Logic/min_time:1.000").
    auto run = std::find_if(recorder.seen.begin(), recorder.seen.end(),
                            [&](const auto& r) { return r.first == l.run || r.first.rfind(l.run + "/", 0) == 0; });
    if (run == recorder.seen.end() && filtered) continue;  // not selected this time
    double value = -1;
    if (run != recorder.seen.end())
      if (auto counter = run->second.find(l.counter); counter != run->second.end()) value = counter->second;
    ok &= Check(l.what, value, l.bound, l.limit, l.unit);
  }
  if (recorder.errors) std::printf("bench: %d runs reported an error\n", recorder.errors);
  return ok ? 0 : 1;
}

}  // namespace bench
