/*
 * Writes run events as JSON lines to one process-wide destination and tallies them by event name.
 * Open picks the destination, Emit appends lines and does nothing while none is open, and Close
 * drops both the destination and the tallies.
 */
#include "engine/core/trace.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

struct TraceState {
    FILE* out = nullptr;
    bool ownsFile = false;
    std::map<std::string, int64_t, std::less<>> counts;
};

TraceState& State() {
    static TraceState state;
    return state;
}

}  // namespace

bool Trace::Open(const std::string& destination) {
    Close();
    TraceState& s = State();
    if (destination == "-") {
        s.out = stdout;
        s.ownsFile = false;
        return true;
    }
    s.out = std::fopen(destination.c_str(), "w");
    if (!s.out) {
        Log::Error("Cannot open trace file " + destination);
        return false;
    }
    s.ownsFile = true;
    return true;
}

void Trace::Close() {
    TraceState& s = State();
    // Standard output is only flushed, because the rest of the process may still print to it.
    if (s.out && s.ownsFile) std::fclose(s.out);
    if (s.out && !s.ownsFile) std::fflush(s.out);
    s.out = nullptr;
    s.ownsFile = false;
    // Counts() is empty from here on, so a closing summary has to read it before Close or the next
    // Open.
    s.counts.clear();
}

void Trace::Flush() {
    if (State().out) std::fflush(State().out);
}

bool Trace::Enabled() {
    return State().out != nullptr;
}

void Trace::Emit(std::string_view event, const nlohmann::json& fields) {
    TraceState& s = State();
    if (!s.out) return;
    nlohmann::ordered_json line;
    bool haveEngine = Engine::Exists();
    // Frames are counted from 0, as in replay files: frame k is the engine's (k+1)th RunFrame;
    // between frames an event belongs to the frame about to run.
    uint64_t frames = haveEngine ? Time::FrameCount() : 0;
    bool inFrame = haveEngine && Engine::Get().Clock().inFrame;
    // The count has already gone up inside a frame: in the first one it is 1 and the line says 0.
    line["f"] = inFrame ? frames - 1 : frames;
    double t = haveEngine ? Engine::Get().Clock().time : 0.0;
    line["t"] = std::round(t * 10000.0) / 10000.0;
    line["ev"] = event;
    // Fields must be an object, since key() throws on an array. One named f, t or ev overwrites
    // the value set above.
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), s.out);
    std::fputc('\n', s.out);
    ++s.counts[std::string(event)];
}

nlohmann::json Trace::Counts() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, count] : State().counts) out[name] = count;
    return out;
}

}  // namespace engine
