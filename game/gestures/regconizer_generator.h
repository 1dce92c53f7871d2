// The scene component around the recognizer: captures a stroke from pointer events on the
// drawing surface, draws it, shows what it is recognised as and records named examples into the
// pattern store "recognizer.dat".
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_event_data.h"
#include "game/gestures/dollar_recognizer.h"
#include "game/gestures/recognizer_data.h"

// The store lives in the streaming assets folder. Where that folder cannot be written (an
// installed game) a save goes to the data folder instead, and from then on that copy is the one
// loaded and saved. A failed save keeps every file as it was and keeps HasChanged set, so the
// examples can still be saved.
class RegconizerGenerator : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Label> sampleText;  // world-space label showing the last result
    std::vector<engine::Vec3> points;       // the current stroke, world coordinates
    std::string FILE_NAME = "recognizer.dat";

    DollarRecognizer& Recognizer();
    bool IsReady() const { return isReady; }
    bool HasChanged() const { return hasChanged; }
    const RecognizerData& Data() const { return data; }

    // Starts loading the library (the data folder's copy first) and clears the label.
    void Awake() override;
    void OnEnable() override;
    void OnDataLoaded(std::shared_ptr<RecognizerData> loaded);

    // Pointer events only, bound in scene data through an EventTrigger on the drawing surface.
    void OnPointerDown(engine::BaseEventData& eventData);
    void OnDrag(engine::BaseEventData& eventData);
    void OnPointerUp(engine::BaseEventData& eventData);

    // Records the current stroke as an example of `name`. Refused, with a warning, for an empty
    // stroke and for a name the store cannot hold (empty, or with "|" or a line feed).
    void SavePattern(const std::string& name);
    void SaveData();

    std::filesystem::path StreamingStorePath() const;
    // Empty when there is no data folder (stored settings not open).
    std::filesystem::path DataStorePath() const;
    // The file loaded and saved: the data folder's copy when there is one.
    std::filesystem::path StorePath() const;

private:
    std::vector<engine::Vec2> StrokeXY() const;
    void RedrawLine();
    void ShowResult(const DollarRecognizer::Result& result);
    bool SaveTo(const std::filesystem::path& file);

    std::unique_ptr<DollarRecognizer> _recognizer;
    bool isReady = false;
    bool hasChanged = false;
    RecognizerData data;
    bool isTouchdown = false;
    std::filesystem::path loadedFrom;  // the file the library came from; empty when none
    bool loadFailed = false;           // that file exists but could not be read
    bool loadPending = false;
};
