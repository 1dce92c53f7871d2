#include "engine/app/run_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace engine {

namespace {

bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

using ValueSetter = std::function<std::string(RunOptions&, const std::string&)>;

std::string SetCount(std::optional<uint64_t>& target, const std::string& name, const std::string& value) {
    uint64_t n = 0;
    if (!ParseUnsigned(value, n)) return name + " needs a whole number, got '" + value + "'";
    target = n;
    return {};
}

const std::map<std::string, ValueSetter>& ValueOptions() {
    static const std::map<std::string, ValueSetter> options = {
        {"--frames", [](RunOptions& o, const std::string& v) { return SetCount(o.frames, "--frames", v); }},
        {"--levels",
         [](RunOptions& o, const std::string& v) -> std::string {
             uint64_t n = 0;
             if (!ParseUnsigned(v, n) || n == 0 || n > 1'000'000)
                 return "--levels needs a count from 1, got '" + v + "'";
             o.levels = static_cast<int>(n);
             return {};
         }},
        {"--seed",
         [](RunOptions& o, const std::string& v) -> std::string {
             if (!ParseUnsigned(v, o.seed)) return "--seed needs a whole number, got '" + v + "'";
             return {};
         }},
        {"--at-frame",
         [](RunOptions& o, const std::string& v) -> std::string {
             if (!ParseUnsigned(v, o.screenshotFrame))
                 return "--at-frame needs a whole number, got '" + v + "'";
             return {};
         }},
        {"--data-dir",
         [](RunOptions& o, const std::string& v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--input",
         [](RunOptions& o, const std::string& v) {
             o.inputFile = v;
             return std::string();
         }},
        {"--trace",
         [](RunOptions& o, const std::string& v) {
             o.traceFile = v;
             return std::string();
         }},
        {"--config",
         [](RunOptions& o, const std::string& v) {
             o.configFile = v;
             return std::string();
         }},
        {"--screenshot",
         [](RunOptions& o, const std::string& v) {
             o.screenshotFile = v;
             return std::string();
         }},
        {"--scene",
         [](RunOptions& o, const std::string& v) {
             o.scene = v;
             return std::string();
         }},
        {"--assets",
         [](RunOptions& o, const std::string& v) {
             o.assetsDir = v;
             return std::string();
         }},
    };
    return options;
}

}  // namespace

ParseResult ParseRunOptions(const std::vector<std::string>& args) {
    ParseResult result;
    RunOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (auto it = ValueOptions().find(arg); it != ValueOptions().end()) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return result;
            }
            std::string error = it->second(o, args[++i]);
            if (!error.empty()) {
                result.error = error;
                return result;
            }
        } else {
            result.error = "unknown option '" + arg + "' (see --help)";
            return result;
        }
    }
    if (!o.screenshotFile.empty() && !o.frames) o.frames = o.screenshotFrame + 1;
    return result;
}

const char* RunOptionsHelp() {
    return "Usage: drizzle [options]\n"
           "  (no options)          play in a window\n"
           "  --headless            no window or sound device; fixed 1/60 s frames, simulated clocks\n"
           "  --frames N            stop after N frames\n"
           "  --levels K            stop after K level results\n"
           "  --seed N              seed of every random number (default 1)\n"
           "  --data-dir DIR        where stored settings and service state live\n"
           "  --input FILE          replay player input (JSON Lines: "
           "{\"f\":120,\"type\":\"down\",\"x\":540,\"y\":1400})\n"
           "  --trace FILE|-        write what happened as JSON Lines\n"
           "  --autoplay            a bot plays through pointer events\n"
           "  --config FILE         game configuration JSON instead of the one in assets\n"
           "  --screenshot FILE     write a PNG of frame --at-frame N and quit\n"
           "  --at-frame N          the frame of --screenshot (default 0)\n"
           "  --scene NAME          run this scene (a name in the build list or a path under assets/scenes)\n"
           "  --assets DIR          the assets folder\n";
}

}  // namespace engine
