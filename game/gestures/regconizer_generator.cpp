/*
 * Collects pointer events into a stroke and hands its x and y to the recognizer, to be matched or
 * kept as a named example. Awake picks the store file, OnEnable starts the load and OnDataLoaded
 * fills both the store record and the recognizer; without a file the component is ready at once. A
 * recorded example goes to the recognizer and to the store text together, and SaveData writes that
 * text out. The path loaded from and the failure flag link loading to saving: they decide whether
 * an existing file is moved aside first.
 */
#include "game/gestures/regconizer_generator.h"

#include <cmath>
#include <system_error>

#include "engine/core/resources.h"
#include "engine/core/trace.h"
#include "game/platform/logger.h"
#include "game/platform/utils.h"

namespace {

constexpr const char* UNRECOGNIZED_TEXT = "Unrecognize!";

engine::PointerEventData* Pointer(engine::BaseEventData& eventData) {
    // Null for an event of another type, which the three pointer handlers then ignore.
    return dynamic_cast<engine::PointerEventData*>(&eventData);
}

// Scores of exact matches are infinite, which JSON cannot hold.
nlohmann::json Finite(float value) {
    if (!std::isfinite(value)) return nullptr;
    return value;
}

}  // namespace

DollarRecognizer& RegconizerGenerator::Recognizer() {
    // Made on first use, so strokes can be matched and recorded even when no store was found and
    // InitData never ran.
    if (!_recognizer) _recognizer = std::make_unique<DollarRecognizer>();
    return *_recognizer;
}

std::filesystem::path RegconizerGenerator::StreamingStorePath() const {
    return engine::Resources::StreamingAssetsPath() / FILE_NAME;
}

std::filesystem::path RegconizerGenerator::DataStorePath() const {
    std::filesystem::path dir = Quillo::Utils::PersistentDataPath();
    // An empty folder must stay empty: joined with FILE_NAME it would become the relative path
    // "recognizer.dat", a file in the working directory.
    if (dir.empty()) return {};
    return dir / FILE_NAME;
}

std::filesystem::path RegconizerGenerator::StorePath() const {
    std::filesystem::path dataCopy = DataStorePath();
    std::error_code ignored;
    // The error_code overload reports a failed check as false instead of throwing, so the choice
    // then falls to the streaming assets copy.
    if (!dataCopy.empty() && std::filesystem::exists(dataCopy, ignored)) return dataCopy;
    return StreamingStorePath();
}

void RegconizerGenerator::Awake() {
    if (sampleText) sampleText->SetText("");
    std::filesystem::path path = StorePath();
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        // Nothing to load counts as an empty library; loadPending stays false, so OnEnable starts
        // no routine.
        isReady = true;
        return;
    }
    loadedFrom = path;
    loadPending = true;
}

// Routines start once the component is enabled, which follows its creation at once.
void RegconizerGenerator::OnEnable() {
    if (!loadPending) return;
    // Cleared before the routine starts, so disabling and enabling the component again does not
    // load a second time and replace examples recorded since.
    loadPending = false;
    StartRoutine(Quillo::Utils::GetStreamingAssetData<RecognizerData>(
        loadedFrom.string(),
        [this](std::shared_ptr<RecognizerData> loaded) { OnDataLoaded(std::move(loaded)); }));
}

void RegconizerGenerator::OnDataLoaded(std::shared_ptr<RecognizerData> loaded) {
    if (loaded) {
        data = *loaded;
        Recognizer().InitData(data.Content);
    } else if (!loadedFrom.empty()) {
        // Remembered for SaveTo, which must not write over this file while its contents are still
        // unread.
        loadFailed = true;
        Quillo::Logger::Error(
            loadedFrom.string() +
            ": the gesture library starts empty; the file is kept and set aside at the next save");
    }
    isReady = true;
}

void RegconizerGenerator::OnPointerDown(engine::BaseEventData& eventData) {
    engine::PointerEventData* pointer = Pointer(eventData);
    if (!pointer) return;
    isTouchdown = true;
    points.clear();
    points.push_back(pointer->pointerCurrentRaycast.worldPosition);
    RedrawLine();
}

void RegconizerGenerator::OnDrag(engine::BaseEventData& eventData) {
    engine::PointerEventData* pointer = Pointer(eventData);
    // A drag counts only after a press on this component, so a stroke begins with its pointer-down
    // point.
    if (!pointer || !isTouchdown) return;
    points.push_back(pointer->pointerCurrentRaycast.worldPosition);
    RedrawLine();
}

void RegconizerGenerator::OnPointerUp(engine::BaseEventData& eventData) {
    if (!Pointer(eventData) || !isTouchdown) return;
    // The points outlive the release because SavePattern records them afterwards; the next pointer
    // down clears them.
    isTouchdown = false;
    if (points.empty()) return;
    ShowResult(Recognizer().Recognize(StrokeXY()));
}

void RegconizerGenerator::ShowResult(const DollarRecognizer::Result& result) {
    const bool matched = result.Match != nullptr;
    if (sampleText) sampleText->SetText(matched ? result.Match->Name + " -- " : UNRECOGNIZED_TEXT);
    engine::Trace::Emit("gesture", {{"name", matched ? nlohmann::json(result.Match->Name) : nlohmann::json()},
                                    {"score", Finite(result.Score)},
                                    {"angle", Finite(result.Angle)},
                                    {"points", points.size()}});
}

void RegconizerGenerator::SavePattern(const std::string& name) {
    // The bar ends the name and the line feed ends the example in the store text, so a name
    // holding either could not be read back whole.
    if (name.empty() || name.find_first_of("|\n") != std::string::npos) {
        Quillo::Logger::Warning("A gesture name must not be empty nor hold \"|\" or a line feed: '" + name +
                                "'");
        return;
    }
    if (points.empty()) {
        Quillo::Logger::Warning("No stroke to record as '" + name + "': draw it first");
        return;
    }
    std::vector<engine::Vec2> stroke = StrokeXY();
    auto example = Recognizer().SavePattern(name, stroke);
    // The same flattened stroke goes into the store text, so a later load offers the recognizer
    // the points it was given here.
    data.Add(name, stroke);
    hasChanged = true;
    engine::Trace::Emit("gesture_example", {{"name", name}, {"index", example->ExampleIndex}});
}

void RegconizerGenerator::SaveData() {
    std::filesystem::path target = StorePath();
    bool saved = SaveTo(target);
    const std::filesystem::path dataCopy = DataStorePath();
    // The second try is made only when it names another file. With an unwritable streaming folder
    // and no data copy yet, the first SaveTo fails, the data folder gets the file, and StorePath
    // picks that copy from then on.
    if (!saved && !dataCopy.empty() && target != dataCopy) {
        target = dataCopy;
        saved = SaveTo(target);
    }
    engine::Trace::Emit("gesture_store", {{"file", target.string()}, {"saved", saved}});
    if (!saved) {
        Quillo::Logger::Error(
            "The gesture library could not be saved; its examples are kept for another try");
        return;
    }
    hasChanged = false;
    Quillo::Logger::Info("Gesture library saved to " + target.string());
}

// A store that could not be read is moved aside first, so saving over it loses nothing.
bool RegconizerGenerator::SaveTo(const std::filesystem::path& file) {
    // Applies only to the very file that failed to load; a save that falls back to the data folder
    // skips the move and leaves the flag set.
    if (loadFailed && file == loadedFrom) {
        std::filesystem::path aside = file;
        // Appends to the file name itself, giving "recognizer.dat.broken" in the same folder; the
        // / operator would add a path level instead.
        aside += ".broken";
        std::error_code error;
        std::filesystem::rename(file, aside, error);
        if (error) {
            Quillo::Logger::Error(file.string() + ": cannot be set aside: " + error.message());
            // Gives up before SaveFile, which would otherwise replace the unreadable file;
            // SaveData can still try the data folder.
            return false;
        }
        Quillo::Logger::Warning(file.string() + ": the unreadable library is kept as " + aside.string());
        // Without this the next save would move the newly written store over the copy just set
        // aside.
        loadFailed = false;
    }
    return Quillo::Utils::SaveFile(data, file);
}

std::vector<engine::Vec2> RegconizerGenerator::StrokeXY() const {
    std::vector<engine::Vec2> stroke;
    stroke.reserve(points.size());
    for (const engine::Vec3& p : points) stroke.emplace_back(p.x, p.y);
    return stroke;
}

void RegconizerGenerator::RedrawLine() {
    if (!lineRenderer) return;
    // The count comes first so that each index written below lies within the line.
    lineRenderer->SetPositionCount(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) lineRenderer->SetPosition(static_cast<int>(i), points[i]);
}
