// Mixer groups in a tree (Master above Music, SFX, Ambience...), each with a volume in decibels
// that a named parameter may expose for scripts to set.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class LoadContext;

// -80 dB and below is silence; 0 dB leaves the sound as it is.
float DecibelsToLinear(float decibels);
float LinearToDecibels(float linear);

// One bus of a mixer. Data: {"name": "Music", "volume": 0, "exposedAs": "MusicVolume", "children": [...]}.
struct AudioMixerGroup {
    std::string name;
    float volume = 0.0f;    // decibels
    std::string exposedAs;  // parameter name for SetFloat/GetFloat; empty when not exposed
    std::vector<AudioMixerGroup> children;
};

// A data asset ({"type": "AudioMixer", "master": {...}}) or built in code with AddGroup. Group and
// parameter names are looked up depth first from the master; the first match wins.
class AudioMixer : public Asset {
public:
    static constexpr float MIN_DECIBELS = -80.0f;
    static constexpr float MAX_DECIBELS = 20.0f;

    AudioMixer() { master.name = "Master"; }

    // Adds a group under `parent` (empty: the master). False when the parent is missing or the
    // name is taken.
    bool AddGroup(std::string name, std::string_view parent = {}, std::string exposedAs = {});
    // Sets the volume of the group the parameter exposes, clamped to -80...+20 dB. False (and
    // nothing changes) for an unknown parameter or a value that is not a number.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;
    std::vector<std::string> ExposedParameters() const;

    // Empty name: the master.
    const AudioMixerGroup* FindGroup(std::string_view name) const;
    // Linear gain of a group: the product of its volume and those of the groups above it.
    // None when the mixer has no such group.
    std::optional<float> GroupGain(std::string_view group) const;

    // After loading from data: every group named, no group or parameter name used twice.
    void Validate(LoadContext& context);

    AudioMixerGroup master;
};

}  // namespace engine
