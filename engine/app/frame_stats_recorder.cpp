/*
 * Adds each frame's cost to running totals and a histogram, and writes it as a CSV row as well
 * while a file is open. Fps and IntervalPercentile read only those totals, so they work with or
 * without a file. Opening or closing a file leaves the totals alone.
 */
#include "engine/app/frame_stats_recorder.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <ctime>

namespace engine {

FrameStatsRecorder::~FrameStatsRecorder() {
    Close();
}

bool FrameStatsRecorder::Open(const std::filesystem::path& path) {
    Close();
    file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    std::fputs("frame,cpu_ms,interval_ms,draw_calls,triangles,allocations,driver_allocations\n", file);
    return true;
}

void FrameStatsRecorder::Close() {
    if (!file) return;
    std::fclose(file);
    file = nullptr;
}

void FrameStatsRecorder::Record(const FrameCost& cost) {
    ++frames;
    intervalSum += cost.intervalMilliseconds;
    // Bins are tenths of a millisecond: 16.67 ms gives 166.7, rounded to bin 167, which
    // IntervalPercentile turns back into 16.7.
    auto bin = static_cast<size_t>(std::max(0.0, std::round(cost.intervalMilliseconds * 10.0)));
    ++histogram[std::min(bin, BINS - 1)];
    if (!file) return;
    std::fprintf(file, "%" PRIu64 ",%.3f,%.3f,%" PRIu64 ",%" PRIu64 ",%" PRIu64 ",%" PRIu64 "\n", cost.frame,
                 cost.cpuMilliseconds, cost.intervalMilliseconds, cost.drawCalls, cost.triangles,
                 cost.allocations, cost.driverAllocations);
}

double FrameStatsRecorder::Fps() const {
    if (frames == 0 || intervalSum <= 0) return 0;
    return 1000.0 * static_cast<double>(frames) / intervalSum;
}

double FrameStatsRecorder::IntervalPercentile(double fraction) const {
    if (frames == 0) return 0;
    // Rounding up gives the number of frames to cover: 0.5 of 3 frames is 1.5, so 2. The minimum
    // of 1 below keeps fraction 0 from stopping at an empty first bin.
    auto wanted =
        static_cast<uint64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(frames)));
    wanted = std::max<uint64_t>(wanted, 1);
    uint64_t seen = 0;
    for (size_t bin = 0; bin < BINS; ++bin) {
        seen += histogram[bin];
        if (seen >= wanted) return static_cast<double>(bin) / 10.0;
    }
    return static_cast<double>(BINS - 1) / 10.0;
}

double ThreadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace engine
