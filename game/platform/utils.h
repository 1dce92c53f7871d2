// The service layer's file utilities: streaming assets read by routines, records saved to files,
// children removed.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/asset_bundle.h"
#include "engine/core/field_codec.h"
#include "engine/core/load_context.h"
#include "engine/core/routine.h"
#include "game/platform/logger.h"

namespace engine {
class Transform;
}

namespace Quillo {

// Paths given relative are taken inside the streaming assets folder; a full path is used as it is
// (bundles are always relative). Each Get* returns a routine for the caller to run; when it has
// ended the callback has run once. A file that cannot be read gives the callback an empty text
// or none, with the reason logged. Texts and records are read at once; a bundle takes a frame.
class Utils {
public:
    static engine::Routine GetStreamingAssetText(std::string dataPath,
                                                 std::function<void(const std::string&)> callback);
    static engine::Routine GetStreamingAssetBundle(
        std::string dataPath, std::function<void(std::shared_ptr<engine::AssetBundle>)> callback);
    // A record saved by SaveFile: JSON of the registered record type T.
    template <class T>
    static engine::Routine GetStreamingAssetData(std::string dataPath,
                                                 std::function<void(std::shared_ptr<T>)> callback);

    // Writes the record as JSON, replacing the file only once the new text is complete, so a
    // crash leaves the old file or the new one. False, with the reason logged, when it cannot.
    template <class T>
    [[nodiscard]] static bool SaveFile(const T& data, const std::filesystem::path& fileName) {
        return WriteText(fileName, engine::WriteValue(data).dump(2) + "\n");
    }

    // Destroys every child of the transform, now or at the end of the frame.
    static void RemoveAllChildren(engine::Transform* paramParent, bool paramInstant);

    static std::filesystem::path StreamingPath(const std::filesystem::path& dataPath);
    // The folder of the stored settings (the --data-dir); empty while they are not open.
    static std::filesystem::path PersistentDataPath();
    // The whole file, or nothing (with the reason logged).
    static bool ReadText(const std::filesystem::path& file, std::string& text);
    [[nodiscard]] static bool WriteText(const std::filesystem::path& file, const std::string& text);
};

template <class T>
engine::Routine Utils::GetStreamingAssetData(std::string dataPath,
                                             std::function<void(std::shared_ptr<T>)> callback) {
    const std::filesystem::path file = StreamingPath(dataPath);
    std::shared_ptr<T> record;
    std::string text;
    if (ReadText(file, text)) {
        try {
            auto parsed = std::make_shared<T>();
            engine::LoadContext context(file.string());
            engine::ReadValue(engine::Json::parse(text), *parsed, context);
            record = std::move(parsed);
        } catch (const std::exception& e) {
            Logger::Error(file.string() + ": the record cannot be read: " + e.what());
        }
    }
    if (callback) callback(record);
    co_return;
}

}  // namespace Quillo
