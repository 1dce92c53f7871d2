// Per-frame costs of a run: written to a CSV file when asked (--stats), summed up as fps and
// frame-time percentiles for the trace summary. Recording a frame allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace engine {

struct FrameCost {
    uint64_t frame = 0;
    double cpuMilliseconds = 0;       // the main thread's CPU time for the frame
    double intervalMilliseconds = 0;  // from the start of the previous frame to this one's
    uint64_t drawCalls = 0;
    uint64_t triangles = 0;
    uint64_t allocations = 0;
    uint64_t driverAllocations = 0;  // made inside the GL driver's calls (AllocationCounter)
};

class FrameStatsRecorder {
public:
    FrameStatsRecorder() = default;
    ~FrameStatsRecorder();
    FrameStatsRecorder(const FrameStatsRecorder&) = delete;
    FrameStatsRecorder& operator=(const FrameStatsRecorder&) = delete;

    // Starts the CSV file (header line); false when it cannot be written.
    bool Open(const std::filesystem::path& file);
    void Close();

    void Record(const FrameCost& cost);

    uint64_t Frames() const { return frames; }
    // Frames per second over the recorded intervals; 0 before any.
    double Fps() const;
    // The frame interval that `fraction` (0..1) of the frames stay at or under, to a tenth of
    // a millisecond.
    double IntervalPercentile(double fraction) const;

private:
    // Tenths of a millisecond up to two seconds; longer frames count in the last bin.
    static constexpr size_t BINS = 20000;

    std::FILE* file = nullptr;
    uint64_t frames = 0;
    double intervalSum = 0;
    std::array<uint32_t, BINS> histogram{};
};

// The calling thread's CPU time in milliseconds.
double ThreadCpuMilliseconds();

}  // namespace engine
