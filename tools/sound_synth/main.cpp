// sound_synth OUTPUT_DIR [STAMP_FILE]: writes every game sound as OUTPUT_DIR/<name>.wav.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/sound_synth/effects.h"
#include "tools/sound_synth/music.h"
#include "tools/sound_synth/sound_list.h"
#include "tools/sound_synth/wav_writer.h"

namespace {

// Music has its own renderer; other names go through RenderEffect. False means either a missing
// recipe or a failed write, and main stops on both.
bool WriteOne(const std::filesystem::path& dir, std::string_view name) {
    const std::filesystem::path file = dir / (std::string(name) + ".wav");
    if (name == "BGM") return synth::WriteWav(file, synth::RenderMusic());
    const synth::Signal effect = synth::RenderEffect(name);
    if (effect.empty()) {
        // A string_view need not end in a null, so the length is passed along with the pointer.
        std::fprintf(stderr, "sound_synth: no recipe for %.*s\n", static_cast<int>(name.size()), name.data());
        return false;
    }
    return synth::WriteWav(file, effect);
}

}  // namespace

// Exits with 2 for wrong arguments, 1 for a failed directory or sound, and 0 when the whole list
// is written.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: sound_synth OUTPUT_DIR [STAMP_FILE]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    // The error_code overload reports failure without throwing, and an existing directory is not
    // an error.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "sound_synth: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    for (std::string_view name : synth::SOUND_NAMES) {
        // The first failure ends the run before the stamp is written; sounds already written stay
        // on disk.
        if (WriteOne(dir, name)) continue;
        std::fprintf(stderr, "sound_synth: cannot write %s/%.*s.wav\n", dir.c_str(),
                     static_cast<int>(name.size()), name.data());
        return 1;
    }
    // The build's record that this run finished; written last so a failed run is redone.
    if (argc == 3) std::ofstream(argv[2]) << synth::SOUND_NAMES.size() << " sounds\n";
    return 0;
}
