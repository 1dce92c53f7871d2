// The gesture pattern store: the whole example library as one text, one example a line as
// name "|" then x "," y points joined by ";", coordinates raw as captured.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

class RecognizerData {
public:
    std::string Content;

    struct Example {
        std::string name;
        std::vector<engine::Vec2> points;
    };

    // Appends one line; the name must hold neither "|" nor a line feed.
    void Add(const std::string& name, const std::vector<engine::Vec2>& points);

    // The examples of a store text in order. Empty lines are skipped; a line without "|" is
    // skipped and a coordinate that is not a number is taken as 0, each with a warning naming the
    // line, so one damaged line costs no other example.
    static std::vector<Example> Parse(std::string_view content);
    // Shortest general form up to seven significant digits, independent of the locale.
    static std::string FormatCoordinate(float value);
};

// Registers RecognizerData as a record; safe to call more than once.
void RegisterRecognizerDataType();
