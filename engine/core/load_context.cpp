/*
 * Tracks the place being read in a data file and turns it into error messages, and finds objects
 * by path once they exist. The scope classes change the context's path strings on entry and put
 * the saved ones back on exit, so they must nest. References that cannot be resolved yet wait as
 * fixups, each with the place it came from.
 */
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

// Template paths start below the single root, so the root's own name is not part of them.
// Otherwise the first segment picks a root: "A/B/C" looks for "B/C" under a root named "A". If
// that fails, the search goes on, since a later root may have the same name.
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

ReadingScope::ReadingScope(LoadContext& context, std::type_index type, void* object) : ctx(context) {
    ctx.reading.push_back({type, object});
}

FieldScope::FieldScope(LoadContext& context, std::string_view key) : ctx(context), saved(context.field) {
    if (!ctx.field.empty()) ctx.field += '.';
    ctx.field += key;
}

FieldScope::FieldScope(LoadContext& context, size_t index) : ctx(context), saved(context.field) {
    ctx.field.append("[").append(std::to_string(index)).append("]");
}

ObjectListScope::ObjectListScope(LoadContext& context, std::string listName)
    : ctx(context), savedPath(context.objectPath), savedField(context.field) {
    // With an outer path "Door" and the list "states", Enter(1) gives "Door/states[1]".
    list = savedPath.empty() ? std::move(listName) : savedPath + "/" + listName;
}

ObjectListScope::~ObjectListScope() {
    ctx.objectPath = std::move(savedPath);
    ctx.field = std::move(savedField);
    ctx.elementOf.clear();
}

void ObjectListScope::Enter(size_t index) {
    ctx.objectPath = list + "[" + std::to_string(index) + "]";
    ctx.field.clear();
    ctx.elementOf = list;
}

void LoadContext::RunFixups() {
    // Taken out before running, so a fixup that adds another does not change the list being
    // walked; the new one waits for the next call.
    auto pending = std::move(fixups);
    fixups.clear();
    for (auto& f : pending) {
        // Restored so that Fail inside the fixup names where the reference was read.
        objectPath = f.objectPath;
        field = f.field;
        f.run(*this);
    }
    objectPath.clear();
    field.clear();
}

}  // namespace engine
