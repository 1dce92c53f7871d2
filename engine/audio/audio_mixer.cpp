/*
 * Keeps a tree of volume groups and answers what linear gain a sound routed to one of them gets.
 * Lookups by group name or by exposed parameter share one depth-first search from the master, and
 * setters store decibels in the group found. Gains are not cached: GroupGain multiplies them anew
 * along the path at each call, so a changed volume counts from the next query.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/load_context.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Group is deduced as const or non-const from the argument, so the same search serves both the
// setters and the const lookups.
template <class Group, class Match>
Group* FindDepthFirst(Group& group, const Match& match) {
    if (match(group)) return &group;
    for (auto& child : group.children) {
        if (Group* found = FindDepthFirst(child, match)) return found;
    }
    return nullptr;
}

// Multiplies the gains on the way down; true once the group is found below `group`.
bool GainOnPath(const AudioMixerGroup& group, std::string_view name, float& gain) {
    // On entry `gain` is the product of the groups above. With the master and its child both at
    // -20 dB, the child ends up with 0.1 × 0.1 = 0.01.
    float here = gain * DecibelsToLinear(group.volume);
    if (group.name == name) {
        gain = here;
        return true;
    }
    for (const auto& child : group.children) {
        // Each child gets its own copy, so a branch without the group cannot disturb the product
        // used for its siblings.
        float below = here;
        if (GainOnPath(child, name, below)) {
            gain = below;
            return true;
        }
    }
    return false;
}

void CollectParameters(const AudioMixerGroup& group, std::vector<std::string>& out) {
    if (!group.exposedAs.empty()) out.push_back(group.exposedAs);
    for (const auto& child : group.children) CollectParameters(child, out);
}

void CollectNames(const AudioMixerGroup& group, std::vector<std::string>& out) {
    out.push_back(group.name);
    for (const auto& child : group.children) CollectNames(child, out);
}

// The first name that appears twice, or none.
std::optional<std::string> FirstRepeated(std::vector<std::string> names) {
    // Sorting the by-value copy brings equal names together, so the one reported is the first in
    // sort order, not in tree order.
    std::sort(names.begin(), names.end());
    auto it = std::adjacent_find(names.begin(), names.end());
    if (it == names.end()) return std::nullopt;
    return *it;
}

}  // namespace

float DecibelsToLinear(float decibels) {
    // The negated comparison also catches NaN, which becomes silence instead of spreading into the
    // mix.
    if (!(decibels > AudioMixer::MIN_DECIBELS)) return 0.0f;
    // Amplitude decibels: +20 dB gives 10, 0 dB gives 1 and -20 dB gives 0.1.
    return std::pow(10.0f, decibels / 20.0f);
}

float LinearToDecibels(float linear) {
    // Zero, negative and NaN input have no usable logarithm and map to the floor.
    if (!(linear > 0.0f)) return AudioMixer::MIN_DECIBELS;
    return std::max(20.0f * std::log10(linear), AudioMixer::MIN_DECIBELS);
}

bool AudioMixer::AddGroup(std::string name, std::string_view parent, std::string exposedAs) {
    if (name.empty() || FindGroup(name)) return false;
    AudioMixerGroup* parentGroup =
        parent.empty() ? &master
                       : FindDepthFirst(master, [&](const AudioMixerGroup& g) { return g.name == parent; });
    if (!parentGroup) return false;
    // Growing the vector may move the new group's siblings, so pointers to them from an earlier
    // FindGroup must not be kept across this call.
    parentGroup->children.push_back({std::move(name), 0.0f, std::move(exposedAs), {}});
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    // An empty name would otherwise match the first group that exposes nothing.
    if (parameter.empty()) return false;
    AudioMixerGroup* group =
        FindDepthFirst(master, [&](const AudioMixerGroup& g) { return g.exposedAs == parameter; });
    if (!group) return false;
    // Infinities are refused here as well as NaN, so they never reach the clamp.
    if (!std::isfinite(decibels)) {
        Log::Warning("AudioMixer '" + ResourcePath() + "': " + std::string(parameter) +
                     " set to a value that is not a number");
        return false;
    }
    group->volume = std::clamp(decibels, MIN_DECIBELS, MAX_DECIBELS);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    if (parameter.empty()) return std::nullopt;
    const AudioMixerGroup* group =
        FindDepthFirst(master, [&](const AudioMixerGroup& g) { return g.exposedAs == parameter; });
    if (!group) return std::nullopt;
    return group->volume;
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> out;
    CollectParameters(master, out);
    return out;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    if (name.empty()) return &master;
    return FindDepthFirst(master, [&](const AudioMixerGroup& g) { return g.name == name; });
}

void AudioMixer::Validate(LoadContext& context) {
    context.field = "master";
    std::vector<std::string> names;
    CollectNames(master, names);
    if (std::find(names.begin(), names.end(), std::string()) != names.end())
        context.Fail("a mixer group has no name");
    if (auto repeated = FirstRepeated(names)) context.Fail("two mixer groups are named '" + *repeated + "'");
    // Groups that expose nothing are left out of this list, so their empty names don't count as
    // repeats.
    if (auto repeated = FirstRepeated(ExposedParameters()))
        context.Fail("two mixer groups expose the parameter '" + *repeated + "'");
}

std::optional<float> AudioMixer::GroupGain(std::string_view group) const {
    float gain = 1.0f;
    // An empty name is turned into the master's own, which matches at the root before any child is
    // visited.
    if (!GainOnPath(master, group.empty() ? std::string_view(master.name) : group, gain)) return std::nullopt;
    return gain;
}

}  // namespace engine
