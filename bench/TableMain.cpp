// The benchmarks' own main: every result in one table, a row per benchmark with its wall time per
// iteration and its figures (rates as millions per second, peak memory in MB), in Markdown so that
// a run can go into the README as it stands.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Figure(const std::string& name, double value) {
  char text[96];
  const std::string rate = "_per_second";
  if (name.size() > rate.size() && name.compare(name.size() - rate.size(), rate.size(), rate) == 0)
    std::snprintf(text, sizeof text, "%s %.2f M/s", name.substr(0, name.size() - rate.size()).c_str(),
                  value / 1e6);
  else std::snprintf(text, sizeof text, "%s %.1f", name.c_str(), value);
  return text;
}

std::string Duration(double seconds) {
  char text[32];
  if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
  else if (seconds >= 1e-6) std::snprintf(text, sizeof text, "%.2f µs", seconds * 1e6);
  else std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
  return text;
}

class TableReporter : public benchmark::BenchmarkReporter {
public:
  bool ReportContext(const Context&) override {
    std::printf("| benchmark | wall time | figures |\n|---|---:|---|\n");
    return true;
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string figures;
      if (run.error_occurred) figures = "failed: " + run.error_message;
      for (const auto& [name, counter] : run.counters) {
        if (!figures.empty()) figures += ", ";
        figures += Figure(name, counter.value);
      }
      if (!run.report_label.empty()) figures += (figures.empty() ? "" : ", ") + run.report_label;
      const double seconds = run.iterations > 0 ? run.real_accumulated_time / double(run.iterations) : 0;
      std::printf("| %s | %s | %s |\n", run.benchmark_name().c_str(), Duration(seconds).c_str(),
                  figures.c_str());
      std::fflush(stdout);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter table;
  benchmark::RunSpecifiedBenchmarks(&table);
  benchmark::Shutdown();
  return 0;
}
