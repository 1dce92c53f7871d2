/*
 * Turns command line arguments into RunOptions or an error text. ParseRunOptions handles the plain
 * flags itself and looks up options that take a value in the ValueOptions table, whose setters
 * check and store the text. An empty string means success throughout, and the first error ends the
 * parsing. Only after all arguments are read are combinations checked and missing limits filled
 * in, so the order of options on the command line does not matter for those steps.
 */
#include "engine/app/run_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace engine {

namespace {

// Accepts the whole text as decimal digits or fails: "", "-1", "+5", "12x" and numbers beyond 64
// bits all return false. For "12x" the 12 has already been stored in out, so callers must go by
// the result and not by the value.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// An empty value would silently fall back to the default, which is never what was meant.
std::string SetText(std::string& target, const std::string& name, const std::string& value) {
    if (value.empty()) return name + " needs a value, got ''";
    target = value;
    return {};
}

using ValueSetter = std::function<std::string(RunOptions&, const std::string&)>;

// The optional keeps "not given" apart from 0: "--frames 0" sets a limit of zero frames, and the
// defaults in ParseRunOptions then leave it alone.
std::string SetCount(std::optional<uint64_t>& target, const std::string& name, const std::string& value) {
    uint64_t n = 0;
    if (!ParseUnsigned(value, n)) return name + " needs a whole number, got '" + value + "'";
    target = n;
    return {};
}

// Maps each option that takes a value to the setter that stores it. A setter returns the error
// text, or an empty string when the value was accepted. The map is built on the first call and
// shared after that, which is why iterators from separate calls can be compared. A new option with
// a value needs an entry here and a line in RunOptionsHelp.
const std::map<std::string, ValueSetter>& ValueOptions() {
    static const std::map<std::string, ValueSetter> options = {
        {"--frames", [](RunOptions& o, const std::string& v) { return SetCount(o.frames, "--frames", v); }},
        {"--levels",
         [](RunOptions& o, const std::string& v) -> std::string {
             uint64_t n = 0;
             // The upper bound also keeps the cast to int below within range.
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
             // Frame 0 is a valid choice and also the default, so the number alone cannot tell
             // whether the option was given. CheckCombination needs to know.
             o.atFrameGiven = true;
             return {};
         }},
        {"--data-dir",
         [](RunOptions& o, const std::string& v) { return SetText(o.dataDir, "--data-dir", v); }},
        {"--input", [](RunOptions& o, const std::string& v) { return SetText(o.inputFile, "--input", v); }},
        {"--trace", [](RunOptions& o, const std::string& v) { return SetText(o.traceFile, "--trace", v); }},
        {"--stats", [](RunOptions& o, const std::string& v) { return SetText(o.statsFile, "--stats", v); }},
        {"--msaa",
         [](RunOptions& o, const std::string& v) -> std::string {
             uint64_t n = 0;
             if (v == "auto") {
                 // -1 stands for auto, which cannot clash with a sample count because those are
                 // parsed as unsigned.
                 o.msaa = -1;
             } else if (ParseUnsigned(v, n) && (n == 0 || n == 2 || n == 4 || n == 8)) {
                 // Only the listed counts get this far: "3" parses as a number but is refused like
                 // any other text.
                 o.msaa = static_cast<int>(n);
             } else {
                 return "--msaa needs auto, 0, 2, 4 or 8, got '" + v + "'";
             }
             return {};
         }},
        {"--config",
         [](RunOptions& o, const std::string& v) { return SetText(o.configFile, "--config", v); }},
        {"--screenshot",
         [](RunOptions& o, const std::string& v) { return SetText(o.screenshotFile, "--screenshot", v); }},
        {"--scene", [](RunOptions& o, const std::string& v) { return SetText(o.scene, "--scene", v); }},
        {"--assets", [](RunOptions& o, const std::string& v) { return SetText(o.assetsDir, "--assets", v); }},
    };
    return options;
}

// Looks at the finished options, so "--at-frame 5 --screenshot a.png" passes in either order.
// Returns the first conflict found, or an empty string.
std::string CheckCombination(const RunOptions& o) {
    if (o.atFrameGiven && o.screenshotFile.empty()) return "--at-frame needs --screenshot FILE";
    if (o.headless && !o.screenshotFile.empty()) return "--screenshot needs a window; drop --headless";
    return {};
}

}  // namespace

// On an error the options hold whatever was set before it, so the caller must look at the error
// before using them. When an option with a value is repeated, the last one wins.
ParseResult ParseRunOptions(const std::vector<std::string>& args) {
    ParseResult result;
    RunOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--check-levels") {
            o.checkLevels = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (auto it = ValueOptions().find(arg); it != ValueOptions().end()) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return result;
            }
            // Moves past the value so that the loop does not read it as an option. The next
            // argument is taken whatever it looks like, which lets "--trace -" through.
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
    result.error = CheckCombination(o);
    if (!result.error.empty()) return result;
    // Frames count from 0, so reaching frame 10 takes 11 frames. A limit given with --frames is
    // kept.
    if (!o.screenshotFile.empty() && !o.frames) o.frames = o.screenshotFrame + 1;
    // The check loads scenes and draws nothing.
    if (o.checkLevels) o.headless = true;
    // A headless run has no window to close: without a stop of its own it would never end.
    if (o.headless && !o.frames && !o.levels) o.frames = DEFAULT_HEADLESS_FRAMES;
    // A headless run has a frame or level limit by now: "--headless" alone gets the default frame
    // count, while "--headless --levels 3" runs with no frame limit. A window run may have
    // neither.
    return result;
}

// The text is one literal with static lifetime, so the caller has nothing to free. Its defaults,
// such as 3600 frames, are typed by hand and must be changed together with the values they
// describe.
const char* RunOptionsHelp() {
    return "Usage: drizzle [options]\n"
           "  (no options)          play in a window\n"
           "  --headless            no window or sound device; fixed 1/60 s frames, simulated clocks\n"
           "  --frames N            stop after N frames (headless default: 3600, one minute of game\n"
           "                        time, unless --levels is given)\n"
           "  --levels K            stop after K level results\n"
           "  --seed N              seed of every random number (default 1)\n"
           "  --data-dir DIR        where stored settings and service state live (window default:\n"
           "                        $XDG_DATA_HOME/drizzle or ~/.local/share/drizzle; headless default:\n"
           "                        a fresh temporary folder, removed at exit)\n"
           "  --input FILE          replay player input (JSON Lines: "
           "{\"f\":120,\"type\":\"down\",\"x\":540,\"y\":1400})\n"
           "  --trace FILE|-        write what happened as JSON Lines\n"
           "  --stats FILE          write each frame's costs as CSV (CPU and interval ms, draw calls,\n"
           "                        triangles, heap allocations: ours, the GL driver's)\n"
           "  --autoplay            a bot plays through pointer events\n"
           "  --check-levels        load every level scene, report what a designer must fix; exit 1 on\n"
           "                        any error\n"
           "  --config FILE         game configuration JSON instead of the one in assets\n"
           "  --msaa auto|0|2|4|8   window anti-aliasing samples (auto: none on software renderers, else 4)\n"
           "  --screenshot FILE     write a PNG of frame --at-frame N and quit\n"
           "  --at-frame N          the frame of --screenshot (default 0)\n"
           "  --scene NAME          run this scene (a name in the build list or a path under assets/scenes)\n"
           "  --assets DIR          the assets folder\n";
}

}  // namespace engine
