/*
 * Moves every registered source on at the end of a frame, either by mixing blocks for the output
 * until its request is met or, with no output, by elapsed time alone. Sources are held as plain
 * pointers, so each must unregister before it is destroyed.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"

namespace engine {

void AudioSystem::OnFrameEnd() {
    if (!output) {
        Advance(Time::UnscaledDeltaTime());
        return;
    }
    size_t wanted = output->FramesWanted();
    scratch.resize(BLOCK_FRAMES * 2);
    // A request for 2500 frames goes out as blocks of 1024, 1024 and 452.
    while (wanted > 0) {
        const size_t block = std::min(wanted, BLOCK_FRAMES);
        Mix(scratch.data(), block);
        output->Write(scratch.data(), block);
        wanted -= block;
    }
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> newOutput) {
    output = std::move(newOutput);
    // Removing the output leaves the last mix rate in place.
    if (output) SetSampleRate(output->SampleRate());
}

void AudioSystem::SetSampleRate(int rate) {
    sampleRate = rate > 0 ? rate : DEFAULT_SAMPLE_RATE;
}

void AudioSystem::Mix(float* out, size_t frames) {
    // Sources add to the buffer, so it has to start from silence.
    std::fill(out, out + 2 * frames, 0.0f);
    // A long request is cut into blocks so volume changes ramp in at the same pace.
    for (size_t done = 0; done < frames; done += BLOCK_FRAMES) {
        const size_t block = std::min(frames - done, BLOCK_FRAMES);
        for (AudioSource* source : sources) source->Render(out + 2 * done, block, sampleRate);
    }
}

void AudioSystem::Advance(double seconds) {
    if (seconds <= 0.0) return;
    for (AudioSource* source : sources) source->Advance(seconds);
}

size_t AudioSystem::PlayingCount() const {
    return static_cast<size_t>(
        std::count_if(sources.begin(), sources.end(), [](const AudioSource* s) { return s->IsPlaying(); }));
}

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would sound twice and play at double speed.
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources, &source);
}

}  // namespace engine
