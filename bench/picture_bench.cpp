// The picture loader's time against the least code that gets the same
// 256 x 256 texels from the same libraries the same way
// (bench/picture_baseline.h), for a JPEG and a PNG file, each read from the
// file as it is decoded, as `vase PICTURE` reads it (from the page cache
// after the first round). First both outputs are compared: the
// figures mean something only if the two do the same job. Then round after
// round of loader, baseline, baseline, loader: each round's ratio of the
// loader's time to the baseline's is taken under the same load from other
// processes, and the verdict is the median of those ratios.
//
// Usage: picture_bench JPEG PNG [ROUNDS [DATA]]   (default 21 rounds; DATA:
// a file for the plot, one line per picture: name, loader ms, baseline ms)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench_numbers.h"
#include "picture/picture_loader.h"
#include "picture_baseline.h"

namespace {

using Clock = std::chrono::steady_clock;
using Decoder = void (*)(const char*, PictureTexels&);

constexpr double TARGET = 1.10;
constexpr int DEFAULT_ROUNDS = 21;

struct Timing {
    double wallMs;
    double cpuMs;
};

struct Result {
    const char* name;
    double loaderMs;  // medians over the rounds
    double baselineMs;
    double wallRatio;  // median of the rounds' ratios
    double cpuRatio;
};

PictureTexels loaderTexels{};
PictureTexels baselineTexels{};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1.0e3 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void loader(const char* path, PictureTexels& texels)
{
    PictureMessage message{};
    if (!loadPictureFile(path, texels, message)) {
        std::fprintf(stderr, "picture_bench: the loader refused the picture: %s\n", message.data());
        std::exit(1);
    }
}

Timing timeOnce(Decoder decoder, const char* path, PictureTexels& texels)
{
    const double cpuStart = threadCpuMs();
    const Clock::time_point wallStart = Clock::now();
    decoder(path, texels);
    const double wallMs =
        std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
    return {wallMs, threadCpuMs() - cpuStart};
}

// Both must give the very same texels, or the comparison is void.
bool sameTexels(const char* name, const char* path, Decoder baseline)
{
    loader(path, loaderTexels);
    baseline(path, baselineTexels);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < loaderTexels.size(); ++i) {
        differing += loaderTexels[i] != baselineTexels[i] ? 1 : 0;
    }
    if (differing != 0) {
        std::fprintf(stderr, "picture_bench: %s: loader and baseline differ in %zu bytes\n", name,
                     differing);
    }
    return differing == 0;
}

Result measure(const char* name, const char* path, Decoder baseline, int rounds)
{
    std::vector<double> loaderMs;
    std::vector<double> baselineMs;
    std::vector<double> wallRatios;
    std::vector<double> cpuRatios;
    for (int round = 0; round < rounds; ++round) {
        const Timing first = timeOnce(loader, path, loaderTexels);
        const Timing second = timeOnce(baseline, path, baselineTexels);
        const Timing third = timeOnce(baseline, path, baselineTexels);
        const Timing fourth = timeOnce(loader, path, loaderTexels);
        loaderMs.push_back(first.wallMs);
        loaderMs.push_back(fourth.wallMs);
        baselineMs.push_back(second.wallMs);
        baselineMs.push_back(third.wallMs);
        wallRatios.push_back((first.wallMs + fourth.wallMs) / (second.wallMs + third.wallMs));
        cpuRatios.push_back((first.cpuMs + fourth.cpuMs) / (second.cpuMs + third.cpuMs));
    }
    return {name, median(loaderMs), median(baselineMs), median(wallRatios), median(cpuRatios)};
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 3 ? bench::numberOr(argv[3], 0) : DEFAULT_ROUNDS;
    if (argc < 3 || argc > 5 || rounds < 1) {
        std::fprintf(stderr, "usage: %s JPEG PNG [ROUNDS [DATA]]\n", argv[0]);
        return 2;
    }
    const char* const jpeg = argv[1];
    const char* const png = argv[2];
    if (!sameTexels("JPEG", jpeg, bench::baselineJpeg) ||
        !sameTexels("PNG", png, bench::baselinePng)) {
        return 1;
    }
    std::printf("Loader and baseline give the same texels for both pictures.\n");
    // One round each, untimed: the first calls pay for faulting pages in.
    measure("JPEG", jpeg, bench::baselineJpeg, 1);
    measure("PNG", png, bench::baselinePng, 1);
    const std::vector<Result> measured = {measure("JPEG", jpeg, bench::baselineJpeg, rounds),
                                          measure("PNG", png, bench::baselinePng, rounds)};
    std::printf(
        "Picture file to texels, median of %d rounds of loader, baseline, "
        "baseline, loader\n",
        rounds);
    std::printf("%-6s %11s %13s %12s %11s\n", "", "loader ms", "baseline ms", "paired wall",
                "paired cpu");
    for (const Result& result : measured) {
        std::printf("%-6s %11.2f %13.2f %12.3f %11.3f\n", result.name, result.loaderMs,
                    result.baselineMs, result.wallRatio, result.cpuRatio);
    }
    for (const Result& result : measured) {
        std::printf("Target %s loader/baseline <= %.2f: %s (%.3f; cpu %.3f)\n", result.name, TARGET,
                    result.wallRatio <= TARGET ? "met" : "MISSED", result.wallRatio,
                    result.cpuRatio);
    }
    if (argc > 4) {
        std::FILE* const data = std::fopen(argv[4], "w");
        if (data == nullptr) {
            std::perror(argv[4]);
            return 1;
        }
        for (const Result& result : measured) {
            std::fprintf(data, "%s %.3f %.3f\n", result.name, result.loaderMs, result.baselineMs);
        }
        std::fclose(data);
    }
    return 0;
}
