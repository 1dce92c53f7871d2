// An object tree kept as data and instantiated on demand (views, sections, bullets...).
#pragma once

#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/reflection.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;

class Template : public Asset {
public:
    Template(Json rootObject, std::string fileName)
        : root(std::move(rootObject)), file(std::move(fileName)) {}
    const Json& Root() const { return root; }
    const std::string& File() const { return file; }

private:
    Json root;
    std::string file;
};

// Builds the template's tree under `parent` (or as a root of the active scene) and runs its
// creation hooks. Returns none, with the error logged, when the template's data is broken.
SceneObject* Instantiate(const Template& source, Transform* parent = nullptr);
SceneObject* Instantiate(const std::shared_ptr<Template>& source, Transform* parent = nullptr);

}  // namespace engine
