// The run's input kept in memory at all times: a recorder in front of a source that
// moves the pointer every frame (a finger held on the stick, the busiest stream a player
// makes). allocs_per_frame counts what keeping it costs the heap once settled: a new
// chunk of ChunkedText::kChunkSize bytes every few thousand events, nothing between.
#include "bench/AllocationCounter.h"
#include "engine/input/InputRecording.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A finger moving on a circle: one PointerMove a frame, positions with fractions.
class MovingFinger : public engine::InputSource {
public:
    void Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) override {
        const float t = float(frame % 360) * 0.0174533f;
        out.push_back({engine::InputEventType::PointerMove, 0, {360.25f + 100.0f * t, 640.5f - 50.0f * t}});
    }
};

void BM_RecordingFingerMoves(benchmark::State& state) {
    MovingFinger finger;
    engine::RecordingInput recorder(&finger);
    std::vector<engine::InputEvent> events;
    events.reserve(16);
    std::int64_t frame = 0;
    auto step = [&] {
        events.clear();
        recorder.Poll(frame++, events);
    };
    bench::SettleUntilQuiet(step);
    const auto before = bench::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    state.counters["bytes_per_event"] = double(recorder.text().Size()) / double(recorder.eventCount());
    if (recorder.text().truncated()) state.SkipWithError("the recording outgrew its chunks: fewer iterations");
}
// 800 000 frames (about 3.7 hours of a finger held at 60 frames a second) stay within
// the recorder's 32 MB.
BENCHMARK(BM_RecordingFingerMoves)->Iterations(800000);

}  // namespace
