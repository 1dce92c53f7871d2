// Writes the shipped gesture library: a few strokes of each of the sixteen shapes, each drawn
// with its own variation. Run by hand and the output committed:
//   gesture_library assets/streaming/recognizer.dat
#include <iostream>

#include "game/gestures/recognizer_data.h"
#include "game/platform/utils.h"
#include "gesture_strokes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gesture_library FILE\n";
        return 2;
    }
    constexpr int EXAMPLES_PER_SHAPE = 3;
    RegisterRecognizerDataType();
    RecognizerData data;
    gesture_strokes::Rng rng(2026);
    gesture_strokes::Variation variation;
    for (int round = 0; round < EXAMPLES_PER_SHAPE; ++round) {
        for (const std::string& name : gesture_strokes::ShapeNames())
            data.Add(name, gesture_strokes::DrawShape(name, variation, rng));
    }
    if (!Quillo::Utils::SaveFile(data, argv[1])) return 1;
    std::cout << "wrote " << argv[1] << "\n";
    return 0;
}
