// Where a data file is being read, for error messages, and the references still to resolve.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {

class SceneObject;

class LoadContext {
public:
    explicit LoadContext(std::string fileName) : file(std::move(fileName)) {}

    const std::string& File() const { return file; }
    std::string objectPath;  // of the object being read
    std::string field;       // "Component.field" being read

    [[noreturn]] void Fail(const std::string& what) const;
    std::string Where() const;

    // Top-level objects of this file; a template names its root "." (or "").
    void SetScope(std::vector<SceneObject*> roots, bool templateScope);
    SceneObject* Resolve(std::string_view path) const;

    // Runs once the whole tree exists; keeps the place for its error message.
    void AddFixup(std::function<void(LoadContext&)> fixup);
    void RunFixups();

private:
    std::string file;
    std::vector<SceneObject*> scopeRoots;
    bool templateScope = false;
    struct Fixup {
        std::string objectPath;
        std::string field;
        std::function<void(LoadContext&)> run;
    };
    std::vector<Fixup> fixups;
};

}  // namespace engine
