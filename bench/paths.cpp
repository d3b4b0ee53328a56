// The cost of writing one new file, and of looking up one new name, in a folder that already
// holds 10 to 10,000 files: the case-insensitive look-up reads a folder once and then follows
// its changes, so the cost per file stays flat however full the folder is.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "support/temp_folder.h"

namespace {

// A folder holding `count` files.
void Fill(const std::string& folder, long count) {
  for (long i = 0; i < count; ++i) {
    std::ofstream(folder + "/Part" + std::to_string(i) + ".z1p") << "x";
  }
}

void BM_WriteOneFile(benchmark::State& state) {
  const testsupport::TempFolder folder("lunor_bench_paths");
  Fill(folder.path(), state.range(0));
  const std::string target = folder / "NEW_PART.Z1P";
  for (auto _ : state) {
    vb::Open(vb::OutputPath(target), vb::OpenMode::Output, 1);
    vb::PrintLine(1, {"! 1-port Z-parameter file"});
    vb::Close(1);
    state.PauseTiming();
    std::filesystem::remove(target);
    state.ResumeTiming();
  }
}

// The same file written by the system's calls alone (a new file beside, renamed over): what
// the file system itself costs in a folder that full.
void BM_SystemWritesOneFile(benchmark::State& state) {
  const testsupport::TempFolder folder("lunor_bench_paths");
  Fill(folder.path(), state.range(0));
  const std::string target = folder / "NEW_PART.Z1P";
  const std::string beside = folder / ".NEW_PART.Z1P.tmp";
  for (auto _ : state) {
    const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const char line[] = "! 1-port Z-parameter file\r\n";
    benchmark::DoNotOptimize(::write(fd, line, sizeof line - 1));
    ::close(fd);
    ::rename(beside.c_str(), target.c_str());
    state.PauseTiming();
    std::filesystem::remove(target);
    state.ResumeTiming();
  }
}

void BM_LookUpOneNewName(benchmark::State& state) {
  const testsupport::TempFolder folder("lunor_bench_paths");
  Fill(folder.path(), state.range(0));
  const std::string target = folder / "NEW_PART.Z1P";
  for (auto _ : state) benchmark::DoNotOptimize(vb::ResolvePath(target));
}

BENCHMARK(BM_WriteOneFile)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SystemWritesOneFile)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookUpOneNewName)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

}  // namespace
