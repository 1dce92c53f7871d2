/*
 * Turns JSON Lines text into a list of input events and hands them out frame by frame. Load reads
 * the whole file and passes it to Parse, which checks each line through ParseLine and then sorts
 * the result by frame. The first bad line throws, so a replay is never partly loaded. EventsAt
 * moves a cursor through the sorted list, so callers ask for frames in rising order and get each
 * event once.
 */
#include "engine/app/input_replay.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// More fingers than any screen reports; larger ids would only be a typo.
constexpr int64_t MAX_POINTER_ID = 1000;

const std::map<std::string, ReplayEvent::Type>& TypeNames() {
    static const std::map<std::string, ReplayEvent::Type> names = {
        {"down", ReplayEvent::Type::Down},   {"move", ReplayEvent::Type::Move},
        {"up", ReplayEvent::Type::Up},       {"click", ReplayEvent::Type::Click},
        {"pause", ReplayEvent::Type::Pause}, {"resume", ReplayEvent::Type::Resume}};
    return names;
}

bool IsPointer(ReplayEvent::Type t) {
    return t == ReplayEvent::Type::Down || t == ReplayEvent::Type::Move || t == ReplayEvent::Type::Up;
}

// The fields a line of this type may hold; ParseLine refuses others, so a misspelt "targt" or an
// "id" on a click is an error instead of being ignored.
std::set<std::string> AllowedKeys(ReplayEvent::Type t) {
    if (IsPointer(t)) return {"f", "type", "x", "y", "id"};
    if (t == ReplayEvent::Type::Click) return {"f", "type", "target"};
    return {"f", "type"};
}

// Both ends of the range are allowed: with a limit of 1080, 0 and 1080 pass and 1080.5 throws.
float ReadCoordinate(const Json& line, const char* key, float limit, const std::string& where) {
    if (!line.contains(key) || !line[key].is_number())
        throw std::runtime_error(where + "\"" + key + "\" must be a number");
    float v = line[key].get<float>();
    if (v < 0 || v > limit) {
        throw std::runtime_error(where + "\"" + key + "\" is outside the canvas (0 to " +
                                 std::to_string(static_cast<int>(limit)) + ")");
    }
    return v;
}

ReplayEvent ParseLine(const Json& line, const std::string& where) {
    if (!line.is_object()) throw std::runtime_error(where + "expected a JSON object");
    // The JSON library marks only whole numbers without a minus sign as unsigned, so -1, 1.5 and
    // "3" are all refused here.
    if (!line.contains("f") || !line["f"].is_number_unsigned()) {
        throw std::runtime_error(where + "\"f\" must be a frame number from 0");
    }
    if (!line.contains("type") || !line["type"].is_string())
        throw std::runtime_error(where + "\"type\" is missing");
    auto type = TypeNames().find(line["type"].get<std::string>());
    if (type == TypeNames().end()) {
        throw std::runtime_error(where + "unknown type \"" + line["type"].get<std::string>() +
                                 "\" (down, move, up, click, pause, resume)");
    }
    ReplayEvent e;
    e.frame = line["f"].get<uint64_t>();
    e.type = type->second;
    auto allowed = AllowedKeys(e.type);
    for (auto it = line.begin(); it != line.end(); ++it) {
        if (!allowed.count(it.key()))
            throw std::runtime_error(where + "unexpected field \"" + it.key() + "\"");
    }
    if (IsPointer(e.type)) {
        e.position = {ReadCoordinate(line, "x", 1080, where), ReadCoordinate(line, "y", 1920, where)};
        if (line.contains("id")) {
            const Json& id = line["id"];
            // The type test comes first because get would throw its own error, without file and
            // line, on a string. The range test makes the narrowing to int below lose nothing.
            // Without an "id" the pointer stays 0.
            bool fits =
                id.is_number_integer() && id.get<int64_t>() >= 0 && id.get<int64_t>() <= MAX_POINTER_ID;
            if (!fits) {
                throw std::runtime_error(where + "\"id\" must be a whole number from 0 to " +
                                         std::to_string(MAX_POINTER_ID));
            }
            e.pointerId = line["id"].get<int>();
        }
    }
    if (e.type == ReplayEvent::Type::Click) {
        if (!line.contains("target") || !line["target"].is_string() ||
            line["target"].get<std::string>().empty()) {
            throw std::runtime_error(where + "a click needs \"target\": the object path of a button");
        }
        e.target = line["target"].get<std::string>();
    }
    return e;
}

}  // namespace

InputReplay InputReplay::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on Linux and then read as empty, so it is ruled out
    // first. With the error code a failed lookup does not throw; the open below reports it.
    if (std::filesystem::is_directory(file, ec))
        throw std::runtime_error(file.string() + ": is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), file.string());
}

InputReplay InputReplay::Parse(const std::string& text, const std::string& fileName) {
    InputReplay replay;
    std::istringstream in(text);
    std::string line;
    // Blank lines are skipped but still counted, so the number in a message matches the one an
    // editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // getline leaves the carriage return of a CRLF file on the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::string where = fileName + ":" + std::to_string(number) + ": ";
        // The JSON reader would stop at a NUL byte and take the rest of the line as unsaid.
        if (line.find('\0') != std::string::npos) throw std::runtime_error(where + "holds a NUL byte");
        // The false turns exceptions off: bad JSON comes back as a discarded value, which is then
        // reported with its file and line.
        Json parsed = Json::parse(line, nullptr, false);
        if (parsed.is_discarded()) throw std::runtime_error(where + "not valid JSON");
        replay.events.push_back(ParseLine(parsed, where));
    }
    // Lines may come in any frame order. The stable sort keeps a "down" ahead of an "up" written
    // after it for the same frame.
    std::stable_sort(replay.events.begin(), replay.events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    return replay;
}

// With events at frames 3, 3 and 7, EventsAt(5) gives the first two and EventsAt(7) the third; a
// repeated call gives an empty span. The span points into this replay's vector, so it must not
// outlive it.
std::span<const ReplayEvent> InputReplay::EventsAt(uint64_t frame) {
    size_t first = next;
    while (next < events.size() && events[next].frame <= frame) ++next;
    return std::span<const ReplayEvent>(events).subspan(first, next - first);
}

}  // namespace engine
