// Where a data file is being read, for error messages, and the references still to resolve.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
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
    // Set while an element of a list of objects is about to be read (the list, "states"), for the
    // element's name field to name it ("states/Idle"); the element's record takes it, so records
    // inside the element keep their field paths.
    std::string elementOf;

    [[noreturn]] void Fail(const std::string& what) const;
    std::string Where() const;

    // Top-level objects of this file; a template names its root "." (or "").
    void SetScope(std::vector<SceneObject*> roots, bool templateScope);
    SceneObject* Resolve(std::string_view path) const;

    // Runs once the whole tree exists; keeps the place for its error message.
    void AddFixup(std::function<void(LoadContext&)> fixup);
    void RunFixups();

    // The innermost record (or inline asset) of type T whose fields are being read, so a field
    // can be read against the record that holds it (a key's value against its curve's property);
    // null when none is.
    template <class T>
    T* Enclosing() const {
        for (auto it = reading.rbegin(); it != reading.rend(); ++it)
            if (it->type == std::type_index(typeid(T))) return static_cast<T*>(it->object);
        return nullptr;
    }

private:
    friend class ReadingScope;
    struct Reading {
        std::type_index type;
        void* object;
    };
    std::vector<Reading> reading;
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

// Marks an object as being read (for LoadContext::Enclosing) until the scope ends.
class ReadingScope {
public:
    ReadingScope(LoadContext& ctx, std::type_index type, void* object);
    ~ReadingScope() { ctx.reading.pop_back(); }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    LoadContext& ctx;
};

// Appends ".key" (or "key" to an empty path) or "[index]" to the context's field path until the
// scope ends, so a failure names the exact place ("curves[2].keys[0].value").
class FieldScope {
public:
    FieldScope(LoadContext& ctx, std::string_view key);
    FieldScope(LoadContext& ctx, size_t index);
    ~FieldScope() { ctx.field = std::move(saved); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    LoadContext& ctx;
    std::string saved;
};

// Names the elements of a list of objects in the context's object path ("states[1]"), with the
// field path cleared, until the scope ends and both are restored.
class ObjectListScope {
public:
    ObjectListScope(LoadContext& ctx, std::string list);
    ~ObjectListScope();
    ObjectListScope(const ObjectListScope&) = delete;
    ObjectListScope& operator=(const ObjectListScope&) = delete;

    // The element at `index`, which its name field may rename.
    void Enter(size_t index);

private:
    LoadContext& ctx;
    std::string savedPath, savedField;
    std::string list;
};

}  // namespace engine
