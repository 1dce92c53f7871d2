// The player's audio switches and volumes, stored as JSON under "audio_settings".
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct AudioSetting {
    float sfxVolume = 1.0f;
    float musicVolume = 1.0f;
    float ambVolume = 1.0f;
    bool musicEnabled = true;
    bool sfxEnabled = true;
    bool ambEnabled = true;

    // Exactly the six members, in declaration order.
    std::string ToJson() const;
    // None, with `problem` saying why, for text that is not a JSON object. A member that is
    // absent or of the wrong kind keeps its default (named in `problem`, the record still given).
    static std::optional<AudioSetting> FromJson(std::string_view text, std::string& problem);
};
