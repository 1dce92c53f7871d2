// Data types the data-format tests load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/template.h"
#include "test_components.h"

namespace engine::test {

// Covers the field kinds under test: object and component references, a list, a rotation and an
// enum.
class Linker : public Component {
public:
    enum class Kind { SMALL = 0, LARGE = 1 };
    Ref<SceneObject> target;
    Ref<SceneObject> self;
    Ref<Recorder> knob;
    std::vector<Vec3> points;
    Quat rotation;
    Kind kind = Kind::SMALL;
    // Counts calls made through the registered methods: Bump and then Add(4) leave 5.
    int bumps = 0;
    std::string label;
    void Bump() { ++bumps; }
    void Add(int n) { bumps += n; }
    void SetLabel(const std::string& s) { label = s; }
};

struct Limits {
    int low = 0;
    int high = 0;
};

class Settings : public Asset {
public:
    float speed = 0;
    std::vector<std::string> names;
    Color color;
    std::shared_ptr<Template> widget;
    // Held by value, so its low and high live inside the asset.
    Limits limits;
};

}  // namespace engine::test
