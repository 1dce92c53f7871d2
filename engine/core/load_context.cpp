#include "engine/core/load_context.h"

#include "engine/core/scene_object.h"

namespace engine {

std::string LoadContext::Where() const {
    std::string where = file;
    if (!objectPath.empty()) where += ": object '" + objectPath + "'";
    if (!field.empty()) where += ": field '" + field + "'";
    return where;
}

void LoadContext::Fail(const std::string& what) const {
    throw DataError(Where() + ": " + what);
}

void LoadContext::SetScope(std::vector<SceneObject*> roots, bool isTemplate) {
    scopeRoots = std::move(roots);
    templateScope = isTemplate;
}

SceneObject* LoadContext::Resolve(std::string_view path) const {
    if (templateScope) {
        if (scopeRoots.empty()) return nullptr;
        Transform* t = scopeRoots.front()->GetTransform().Find(path);
        return t ? &t->GetSceneObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : scopeRoots) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        Transform* t = root->GetTransform().Find(path.substr(slash + 1));
        if (t) return &t->GetSceneObject();
    }
    return nullptr;
}

void LoadContext::AddFixup(std::function<void(LoadContext&)> fixup) {
    fixups.push_back({objectPath, field, std::move(fixup)});
}

void LoadContext::RunFixups() {
    auto pending = std::move(fixups);
    fixups.clear();
    for (auto& f : pending) {
        objectPath = f.objectPath;
        field = f.field;
        f.run(*this);
    }
    objectPath.clear();
    field.clear();
}

}  // namespace engine
