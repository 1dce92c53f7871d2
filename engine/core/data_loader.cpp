/*
 * Turns JSON text into scene object trees, template instances and data assets. Text is checked for
 * nesting depth and parsed, TreeBuilder makes detached objects from it, and a LoadContext collects
 * references that are resolved by RunFixups once the whole tree exists. Only then are the roots
 * put into a scene and activated, so hooks run on complete trees. Errors leave as DataError, and
 * the code after a ctx.Fail call relies on that call not returning.
 */
#include "engine/core/data_loader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/field_codec.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"

namespace engine {

namespace {

// Counts template instances inside templates, not child objects. Builders at depth 0 to 31 may
// open an instance, so 32 nested instances load and the 33rd fails. Loading a template file only
// stores its document, so a template that contains itself is caught here, while building.
constexpr int MAX_TEMPLATE_DEPTH = 32;

// A new object property has to be added to all three lists and to ApplyProperties. Missing from
// the first two it is refused as unknown. Missing from PROPERTY_KEYS it is dropped by Select on an
// instance and taken for a component type name in an override.
const std::vector<std::string> OBJECT_KEYS = {"name",     "tag",   "layer",      "active",  "position",
                                              "rotation", "scale", "components", "children"};
const std::vector<std::string> INSTANCE_KEYS = {"template", "name",     "tag",   "layer",    "active",
                                                "position", "rotation", "scale", "overrides"};
const std::vector<std::string> PROPERTY_KEYS = {"name",     "tag",      "layer", "active",
                                                "position", "rotation", "scale"};

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Builds the paths shown in error messages: "" and "Room" give "Room", then "Room" and "Lamp" give
// "Room/Lamp".
std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

// Builds one detached object tree at a time from its description. Nothing here adds objects to a
// scene or activates them; the caller does that after running the fix-ups of the context it passed
// in.
class DataLoader::TreeBuilder {
public:
    // The depth is the number of template instances around this builder: 0 for a scene or a direct
    // instantiation, one more for each instance BuildInstance enters.
    explicit TreeBuilder(int startDepth = 0) : depth(startDepth) {}

    // Recurses through BuildChildren for plain objects and through a nested builder for template
    // instances. The name is read first so that later errors can give the object's full path, and
    // keys are checked before the object is made, so a misspelt key fails instead of being
    // ignored.
    std::shared_ptr<SceneObject> Build(const Json& node, LoadContext& ctx, const std::string& parentPath) {
        ctx.field.clear();
        if (!node.is_object()) ctx.Fail("expected an object description, got " + node.dump());
        if (node.contains("template")) return BuildInstance(node, ctx, parentPath);
        std::string name = ReadName(node, ctx, parentPath);
        std::string path = JoinPath(parentPath, name);
        ctx.objectPath = path;
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (!Contains(OBJECT_KEYS, it.key())) {
                ctx.field = it.key();
                ctx.Fail("unknown field");
            }
        }
        auto object = std::make_shared<SceneObject>(name);
        ApplyProperties(*object, node, ctx);
        if (node.contains("components")) BuildComponents(*object, node["components"], ctx);
        if (node.contains("children")) BuildChildren(*object, node["children"], ctx, path);
        return object;
    }

private:
    static std::string ReadName(const Json& node, LoadContext& ctx, const std::string& parentPath) {
        // Until the name is known the path ends in "?", so a nameless child of "Room" is reported
        // at "Room/?".
        ctx.objectPath = JoinPath(parentPath, "?");
        ctx.field = "name";
        if (!node.contains("name")) ctx.Fail("every object needs a name");
        if (!node["name"].is_string() || node["name"].get<std::string>().empty())
            ctx.Fail("expected a non-empty string");
        std::string name = node["name"].get<std::string>();
        // The slash separates names in object paths, so a name holding one could not be told from
        // two levels.
        if (name.find('/') != std::string::npos) ctx.Fail("a name cannot contain '/'");
        ctx.field.clear();
        return name;
    }

    // Writes just the properties present in the node and leaves the rest of the object as it was,
    // which lets the same code serve new objects, instances and overrides. Keys it does not
    // handle, such as "components", are passed over because the callers have checked them.
    static void ApplyProperties(SceneObject& object, const Json& node, LoadContext& ctx) {
        Transform& t = object.GetTransform();
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            ctx.field = key;
            if (key == "name") {
                std::string name;
                ReadValue(v, name, ctx);
                // Names given by an instance or an override do not go through ReadName, so its
                // rules are applied again here.
                if (name.empty() || name.find('/') != std::string::npos) ctx.Fail("bad object name");
                object.SetName(name);
            } else if (key == "tag") {
                std::string tag;
                ReadValue(v, tag, ctx);
                object.SetTag(tag);
            } else if (key == "layer") {
                object.SetLayer(ReadLayer(v, ctx));
            } else if (key == "active") {
                bool active = true;
                ReadValue(v, active, ctx);
                // The flag is written directly, and the state derived from it has to be refreshed
                // straight after.
                object.activeSelf = active;
                object.RefreshActiveInHierarchy();
            } else if (key == "position") {
                Vec3 p;
                ReadValue(v, p, ctx);
                t.SetLocalPosition(p);
            } else if (key == "rotation") {
                Quat r;
                ReadValue(v, r, ctx);
                t.SetLocalRotation(r);
            } else if (key == "scale") {
                Vec3 s;
                ReadValue(v, s, ctx);
                t.SetLocalScale(s);
            }
        }
        ctx.field.clear();
    }

    // Accepts a layer name or a number from 0 to Layers::COUNT - 1. The range is spelled out in
    // the message, which has to change along with the constant.
    static int ReadLayer(const Json& v, LoadContext& ctx) {
        if (v.is_string()) {
            int layer = Layers::NameToLayer(v.get<std::string>());
            if (layer < 0) ctx.Fail("unknown layer " + v.dump());
            return layer;
        }
        int layer = 0;
        ReadValue(v, layer, ctx);
        if (layer < 0 || layer >= Layers::COUNT) ctx.Fail("layer must be 0 to 31");
        return layer;
    }

    // Creates components in list order. Each gets its owner and is stored on the object before its
    // fields are read, so a field reader already meets a component that belongs to an object.
    static void BuildComponents(SceneObject& object, const Json& list, LoadContext& ctx) {
        ctx.field = "components";
        if (!list.is_array()) ctx.Fail("expected a list of components");
        object.components.reserve(object.components.size() + list.size());
        for (const Json& c : list) {
            ctx.field = "components";
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                ctx.Fail("each component needs a \"type\" naming a registered component type");
            }
            std::string typeName = c["type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::Get().Find(typeName);
            // The registry also holds assets and records, so finding the name is not enough; the
            // kind must match too.
            if (!info || info->kind != TypeKind::Component)
                ctx.Fail("unknown component type '" + typeName + "'");
            if (!info->createComponent) ctx.Fail("component type '" + typeName + "' cannot be created");
            std::shared_ptr<Component> component = info->createComponent();
            component->owner = &object;
            object.StoreComponent(component);
            if (c.contains("enabled")) {
                ctx.field = typeName + ".enabled";
                // Written to the member directly, since SetEnabled could run Awake and OnEnable on
                // a half-read component.
                ReadValue(c["enabled"], component->enabled, ctx);
            }
            ReadComponentFields(*info, *component, c, ctx, {"type", "enabled"});
        }
        ctx.field.clear();
    }

    void BuildChildren(SceneObject& object, const Json& list, LoadContext& ctx, const std::string& path) {
        ctx.objectPath = path;
        ctx.field = "children";
        if (!list.is_array()) ctx.Fail("expected a list of objects");
        for (const Json& child : list) {
            // Build leaves the context's path at the last object it visited, which is why the path
            // is set back after the loop.
            auto built = Build(child, ctx, path);
            object.GetTransform().AttachChild(std::move(built));
        }
        ctx.objectPath = path;
        ctx.field.clear();
    }

    // Builds the template's own tree first, resolves the references inside it, and then lays the
    // instance's properties and overrides on top. Two contexts are in play: errors in the template
    // name the template's file, while errors in the properties or overrides name the file that
    // holds the instance.
    std::shared_ptr<SceneObject> BuildInstance(const Json& node, LoadContext& ctx,
                                               const std::string& parentPath) {
        // An instance may leave out its name and keep that of the template's root, so a missing or
        // non-string name is no error yet and shows as "?" in messages.
        ctx.objectPath = JoinPath(parentPath, node.contains("name") && node["name"].is_string()
                                                  ? node["name"].get<std::string>()
                                                  : std::string("?"));
        for (auto it = node.begin(); it != node.end(); ++it) {
            ctx.field = it.key();
            if (!Contains(INSTANCE_KEYS, it.key())) ctx.Fail("unknown field of a template instance");
        }
        ctx.field = "template";
        if (!node["template"].is_string()) ctx.Fail("expected a template resource path");
        if (depth >= MAX_TEMPLATE_DEPTH)
            ctx.Fail("templates nested too deep (a template that contains itself?)");
        std::string templatePath = node["template"].get<std::string>();
        std::shared_ptr<Template> source;
        try {
            source = std::dynamic_pointer_cast<Template>(Engine::Get().Resources().Load(templatePath));
        } catch (const DataError& e) {
            // Failed again through the outer context, so the message tells both which object asked
            // for the template and what is wrong inside it.
            ctx.Fail(std::string("template '") + templatePath + "' is broken: " + e.what());
        }
        // The cast also gives null for an asset of another type, so a path to a data asset ends
        // here too.
        if (!source) ctx.Fail("no template at resource path '" + templatePath + "'");

        LoadContext inner(source->File());
        // The nested build starts from an empty parent path, so paths in its messages begin at the
        // template's root. Its fix-ups must run before this context goes out of scope; references
        // set by overrides wait in the outer one.
        TreeBuilder nested(depth + 1);
        auto root = nested.Build(source->Root(), inner, "");
        inner.SetScope({root.get()}, true);
        inner.RunFixups();

        ApplyProperties(*root, Select(node, PROPERTY_KEYS), ctx);
        // Taken after the properties, since "name" may have renamed the root. A template root
        // "Lamp" placed under "Room" with the name "DeskLamp" gives "Room/DeskLamp".
        std::string path = JoinPath(parentPath, root->Name());
        ctx.objectPath = path;
        if (node.contains("overrides")) ApplyOverrides(*root, node["overrides"], ctx, path);
        return root;
    }

    // Copies the listed keys that the node has. Absent keys stay absent, so the values from the
    // template survive.
    static Json Select(const Json& node, const std::vector<std::string>& keys) {
        Json out = Json::object();
        for (const auto& key : keys)
            if (node.contains(key)) out[key] = node[key];
        return out;
    }

    // Each key is a path from the instance's root, and its value mixes object properties with
    // component type names. For example, {"Arm/Hand": {"active": false, "Light": {...}}} switches
    // the hand off and changes fields of its Light component.
    static void ApplyOverrides(SceneObject& root, const Json& overrides, LoadContext& ctx,
                               const std::string& path) {
        ctx.field = "overrides";
        if (!overrides.is_object()) ctx.Fail("expected {\"child/path\": {...}}");
        // A second key for one object would read its fields again and move the lists that
        // pending reference fix-ups point into.
        std::map<const Transform*, std::string> named;
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            ctx.objectPath = path;
            ctx.field = "overrides";
            Transform* target = root.GetTransform().Find(it.key());
            if (!target) ctx.Fail("the template has no object at '" + it.key() + "'");
            // When the object is already in the map, emplace inserts nothing and returns the
            // earlier entry, which lets the message quote both keys. Two different keys can mean
            // one object, as "." and the empty key both stand for the root.
            auto [earlier, first] = named.emplace(target, it.key());
            if (!first) ctx.Fail("'" + it.key() + "' and '" + earlier->second + "' name the same object");
            SceneObject& object = target->GetSceneObject();
            ctx.objectPath = it.key() == "." || it.key().empty() ? path : path + "/" + it.key();
            if (!it.value().is_object()) ctx.Fail("expected an object of properties and components");
            ApplyProperties(object, Select(it.value(), PROPERTY_KEYS), ctx);
            for (auto c = it.value().begin(); c != it.value().end(); ++c) {
                // Whatever is not a property has to be a component type name, and
                // OverrideComponent refuses it when it is not one.
                if (Contains(PROPERTY_KEYS, c.key())) continue;
                OverrideComponent(object, c.key(), c.value(), ctx);
            }
        }
        ctx.field.clear();
    }

    // Changes an existing component and adds none. The first component whose registered type is
    // exactly this one is taken, so with two of the same type on an object only the first can be
    // overridden.
    static void OverrideComponent(SceneObject& object, const std::string& typeName, const Json& fields,
                                  LoadContext& ctx) {
        ctx.field = typeName;
        const TypeInfo* info = TypeRegistry::Get().Find(typeName);
        if (!info || info->kind != TypeKind::Component) ctx.Fail("unknown component type '" + typeName + "'");
        Component* target = nullptr;
        for (const auto& c : object.components) {
            if (TypeRegistry::Get().TypeOf(*c) == info) {
                target = c.get();
                break;
            }
        }
        if (!target) ctx.Fail("the object has no " + typeName + " to override");
        if (!fields.is_object()) ctx.Fail("expected an object of field values");
        if (fields.contains("enabled")) {
            ctx.field = typeName + ".enabled";
            ReadValue(fields["enabled"], target->enabled, ctx);
        }
        // Unlike in a component list, "type" is not skipped here, because the key of the override
        // already names the type; it fails unless the component has a field of that name.
        ReadComponentFields(*info, *target, fields, ctx, {"enabled"});
    }

    static void ReadComponentFields(const TypeInfo& info, Component& component, const Json& doc,
                                    LoadContext& ctx, const std::vector<std::string>& skip) {
        // Field readers take an untyped pointer and cast it back to the registered type, so they
        // must be given the address of that exact type, which can differ from the address of its
        // Component base.
        void* exact = info.fromComponent(&component);
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (Contains(skip, it.key())) continue;
            ctx.field = info.name + "." + it.key();
            const FieldInfo* f = info.FindField(it.key());
            if (!f) ctx.Fail("unknown field of " + info.name);
            f->read(exact, it.value(), ctx);
        }
    }

    int depth;
};

namespace {

std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// From the opening quote at `i`, the index of the closing one (the text's size when none).
size_t StringEnd(const std::string& text, size_t i) {
    // A backslash skips the character after it, so an escaped quote does not end the string. A
    // backslash at the very end of the text pushes the index past the size, which the min below
    // brings back.
    for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    return std::min(i, text.size());
}

bool StartsComment(const std::string& text, size_t i) {
    return text[i] == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*');
}

// From the '/' that starts a comment at `i`, the index of its last character (the text's size when a
// block comment does not end).
size_t CommentEnd(const std::string& text, size_t i) {
    // With no newline left, find gives npos, and min turns that into the text's size.
    if (text[i + 1] == '/') return std::min(text.find('\n', i), text.size());
    size_t end = text.find("*/", i + 2);
    return end == std::string::npos ? text.size() : end + 1;
}

// The first index from `i` outside strings and comments whose character `stop` accepts; npos when
// none is.
template <class F>
size_t FindOutsideStrings(const std::string& text, size_t i, F&& stop) {
    for (; i < text.size(); ++i) {
        if (text[i] == '"') {
            // The index lands on the closing quote, and the loop's own increment steps past it.
            // The same holds for the end of a comment.
            i = StringEnd(text, i);
        } else if (StartsComment(text, i)) {
            i = CommentEnd(text, i);
        } else if (stop(text[i])) {
            return i;
        }
    }
    return std::string::npos;
}

// True when brackets outside strings and comments open more than `limit` levels.
bool NestingExceeds(const std::string& text, int limit) {
    int depth = 0;
    return FindOutsideStrings(text, 0, [&](char c) {
               // The level is raised before the comparison: with a limit of 2, "[[" passes and the
               // third bracket of "[[[" stops the scan.
               if (c == '{' || c == '[') return ++depth > limit;
               // Stray closing brackets do not take the count below zero, so they cannot offset
               // brackets opened later: "]][[[" still counts three levels.
               if ((c == '}' || c == ']') && depth > 0) --depth;
               return false;
           }) != std::string::npos;
}

// The first index from `i` that is neither JSON whitespace nor inside a comment; the text's size
// when nothing else follows, npos when a block comment does not end.
size_t SkipBlank(const std::string& text, size_t i) {
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (StartsComment(text, i)) {
            // Noted before the index moves. Reaching the end of the text is fine for a line
            // comment but means that a block comment was not closed.
            bool block = text[i + 1] == '*';
            i = CommentEnd(text, i);
            if (block && i >= text.size()) return std::string::npos;
            i = std::min(i + 1, text.size());
        } else {
            break;
        }
    }
    return i;
}

// Where the value that starts at `i` ends: the ',' or ']' that follows it at its own level; npos
// when its brackets do not close.
size_t ValueEnd(const std::string& text, size_t i) {
    int depth = 0;
    size_t end = FindOutsideStrings(text, i, [&](char c) {
        if (c == '{' || c == '[') ++depth;
        // A closing bracket at depth 0 belongs to the enclosing list and ends the value. In
        // {"a":[1,2]}, followed by a comma, the inner comma is met at depth 2 and skipped, and the
        // scan stops at the outer comma at index 11. Bracket kinds are not matched here; the parse
        // of the value refuses a wrong pair.
        if (c == '}' || c == ']') return depth-- == 0;
        return c == ',' && depth == 0;
    });
    // The value sits in a list, so a closing brace at its own level cannot be the end of that
    // list.
    return end != std::string::npos && text[end] == '}' ? std::string::npos : end;
}

// Byte offsets into the file's text, with the end not included.
struct TextRange {
    size_t begin, end;
};

// The text of each object of a scene file shaped exactly {"objects": [...]}, so that each can be
// parsed alone; nothing for any other shape, which the whole document's parse then reports on.
std::optional<std::vector<TextRange>> SceneObjectTexts(const std::string& text) {
    size_t i = SkipBlank(text, 0);
    // Matches a token at the current index and then moves past it and the blanks after it. On a
    // mismatch the index stays put, so another token can be tried at the same place. It also
    // returns false when an unclosed block comment follows.
    auto take = [&](std::string_view token) {
        if (i == std::string::npos || text.compare(i, token.size(), token) != 0) return false;
        i = SkipBlank(text, i + token.size());
        return i != std::string::npos;
    };
    if (!take("{") || !take("\"objects\"") || !take(":") || !take("[")) return std::nullopt;
    std::vector<TextRange> objects;
    if (!take("]")) {
        while (true) {
            size_t end = ValueEnd(text, i);
            if (end == std::string::npos) return std::nullopt;
            // A trailing comma, as in [{},], gives an empty range here. It does not parse alone,
            // so the caller turns to the whole file's parse.
            objects.push_back({i, end});
            i = end;
            if (take("]")) break;
            if (!take(",")) return std::nullopt;
        }
    }
    // Another field after the list, or text after the closing brace, rules out this shape and
    // leaves the report to the whole-document path.
    if (!take("}") || i != text.size()) return std::nullopt;
    return objects;
}

// The object's own document; a discarded value when it does not parse (the whole file's parse
// then words the error).
Json ParseObjectText(const std::string& text, TextRange range) {
    auto begin = text.begin() + static_cast<std::ptrdiff_t>(range.begin);
    auto end = text.begin() + static_cast<std::ptrdiff_t>(range.end);
    try {
        // The last two arguments turn exceptions on and let comments pass. The comment setting has
        // to stay the same as in ParseText, or a file could load one way and fail the other.
        return Json::parse(begin, end, nullptr, true, true);
    } catch (const Json::exception&) {
        return Json(Json::value_t::discarded);
    }
}

}  // namespace

void DataLoader::CheckNesting(const std::string& text, const std::string& fileName) {
    // Deeper documents would overflow the stack of the recursive walks that read and print them.
    // Checked by a scan of its own: the parser's callback form costs a walk of the enclosing
    // list per object, which made a scene of n objects cost n².
    if (NestingExceeds(text, MAX_DEPTH)) {
        throw DataError(fileName + ": nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
}

// Parse failures leave as DataError with the file's name in front. The parse_error handler must
// come before the one for its base class, or positions would be lost.
Json DataLoader::ParseText(const std::string& text, const std::string& fileName) {
    CheckNesting(text, fileName);
    try {
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        std::string message = e.what();
        // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
        size_t detail = message.find(": ", message.find("parse error"));
        throw DataError(fileName + ": " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                        (detail == std::string::npos ? message : message.substr(detail + 2)));
    } catch (const Json::exception& e) {
        // A number out of range and the like: nlohmann's own wording after its bracketed id.
        std::string message = e.what();
        size_t id = message.find("] ");
        throw DataError(fileName + ": " + (id == std::string::npos ? message : message.substr(id + 2)));
    }
}

std::string DataLoader::ReadText(const std::filesystem::path& file) {
    // Binary mode keeps the bytes unchanged, so the count read can be compared with the file's
    // size.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot be read");
    // Read in one piece at the size the file has now; whatever it holds beyond that still follows.
    std::error_code error;
    auto size = static_cast<size_t>(std::filesystem::file_size(file, error));
    // When the size cannot be had, the first read asks for nothing and the append below takes in
    // the whole file.
    std::string text(error ? 0 : size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank since its size was taken gives fewer bytes, and the unused zero bytes are
    // cut off. A short read also sets the stream's fail state, so the check for further data is
    // skipped.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in && in.peek() != std::char_traits<char>::eof()) text.append(std::istreambuf_iterator<char>(in), {});
    return text;
}

Json DataLoader::ParseFile(const std::filesystem::path& file) {
    return ParseText(ReadText(file), file.string());
}

// Hands ownership of the root to the parent's transform or, without a parent, to the scene.
void DataLoader::AttachBuiltRoot(std::shared_ptr<SceneObject> root, Transform* parent, Scene& scene) {
    if (parent) {
        parent->AttachChild(std::move(root));
    } else {
        scene.AddRoot(std::move(root));
    }
}

void DataLoader::LoadScene(const std::filesystem::path& file, Scene& scene) {
    if (!std::filesystem::exists(file)) throw DataError(file.string() + ": no such scene file");
    LoadSceneText(ReadText(file), file.string(), scene);
}

// Takes one of two routes. Text of the plain {"objects": [...]} shape is parsed object by object;
// other text, or an object that does not parse alone, goes through ParseText and LoadSceneData,
// which word the error against the whole file.
void DataLoader::LoadSceneText(const std::string& text, const std::string& fileName, Scene& scene) {
    CheckNesting(text, fileName);
    std::optional<std::vector<TextRange>> objects = SceneObjectTexts(text);
    if (!objects) {
        LoadSceneData(ParseText(text, fileName), fileName, scene);
        return;
    }
    // Each object is parsed, built and its document freed before the next: one document of the
    // whole file would be thousands of small nodes, built and freed apart from the objects, whose
    // freeing made the cost per object grow with the file.
    LoadContext ctx(fileName);
    std::vector<std::shared_ptr<SceneObject>> roots;
    roots.reserve(objects->size());
    // One builder and one context serve the whole list, so references between root objects can be
    // resolved together at the end.
    TreeBuilder builder;
    bool wellFormed = true;
    try {
        for (const TextRange& range : *objects) {
            Json node = ParseObjectText(text, range);
            if (node.is_discarded()) {
                wellFormed = false;
                break;
            }
            roots.push_back(builder.Build(node, ctx, ""));
        }
        if (wellFormed) AttachLoadedRoots(roots, ctx, scene);
    } catch (const DataError&) {
        // A syntax error anywhere in the file is reported before what an object holds, as when
        // the whole file is parsed first.
        roots.clear();
        ParseText(text, fileName);
        // Reached when the whole file parses, which means the fault lies in what an object holds
        // and the first error stands.
        throw;
    }
    if (!wellFormed) {
        // The trees built so far are dropped before the file is parsed again as a whole. They were
        // not yet attached to the scene, so nothing has to be undone there.
        roots.clear();
        LoadSceneData(ParseText(text, fileName), fileName, scene);
    }
}

// Builds a scene from a parsed document. Shape errors that SceneObjectTexts passes over in silence
// are reported here, with the offending key as the field.
void DataLoader::LoadSceneData(const Json& doc, const std::string& fileName, Scene& scene) {
    LoadContext ctx(fileName);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.Fail("a scene file is {\"objects\": [...]}");
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects") {
            ctx.field = it.key();
            ctx.Fail("unknown field of a scene");
        }
    }
    const Json& objects = doc["objects"];
    std::vector<std::shared_ptr<SceneObject>> roots;
    roots.reserve(objects.size());
    TreeBuilder builder;
    for (const Json& node : objects) roots.push_back(builder.Build(node, ctx, ""));
    AttachLoadedRoots(roots, ctx, scene);
}

void DataLoader::AttachLoadedRoots(const std::vector<std::shared_ptr<SceneObject>>& roots, LoadContext& ctx,
                                   Scene& scene) {
    // Everything is built and every reference resolved before any hook runs, so a broken file
    // leaves nothing behind.
    std::vector<SceneObject*> raw;
    raw.reserve(roots.size());
    for (const auto& r : roots) raw.push_back(r.get());
    // All roots form one scope, so the fix-ups have to wait until the last one is built.
    ctx.SetScope(raw, false);
    ctx.RunFixups();
    scene.ReserveRoots(roots.size());
    for (const auto& r : roots) {
        r->SetSceneRecursive(&scene);
        scene.AddRoot(r);
    }
    // A second loop, so that hooks run by the first root already find the other roots in the
    // scene.
    for (SceneObject* r : raw) r->ActivateTree();
}

// Builds a fresh tree from the template's document on each call. The returned pointer does not own
// the object; the parent or the scene does.
SceneObject* DataLoader::InstantiateTemplate(const Template& source, Transform* parent, Scene* scene) {
    LoadContext ctx(source.File());
    TreeBuilder builder;
    auto root = builder.Build(source.Root(), ctx, "");
    ctx.SetScope({root.get()}, true);
    ctx.RunFixups();
    // A given scene wins, then the parent's scene, then the active one. The active scene is not
    // tried when a parent is given, so a parent outside any scene leads to a new "Untitled" scene.
    if (!scene) scene = parent ? parent->GetSceneObject().GetScene() : SceneManager::Get().ActiveScene();
    if (!scene) scene = SceneManager::Get().CreateScene("Untitled");
    SceneObject* raw = root.get();
    raw->SetSceneRecursive(scene);
    AttachBuiltRoot(std::move(root), parent, *scene);
    // The engine is told about the tree before it is activated, and so before ActivateTree can run
    // hooks in it.
    if (Engine::Exists()) Engine::Get().OnInstantiated(*raw);
    raw->ActivateTree();
    return raw;
}

std::shared_ptr<Asset> DataLoader::LoadAssetFile(const std::filesystem::path& file) {
    return LoadAsset(ParseFile(file), file.string());
}

// Tells the two kinds of file apart by the "object" key. A template keeps its description as a
// document, from which objects are built at each instantiation, while a data asset is created and
// filled right away.
std::shared_ptr<Asset> DataLoader::LoadAsset(const Json& doc, const std::string& fileName) {
    LoadContext ctx(fileName);
    if (!doc.is_object()) ctx.Fail("expected {\"object\": {...}} or {\"type\": \"...\", ...}");
    if (doc.contains("object")) {
        if (doc.size() != 1) ctx.Fail("a template file holds only \"object\"");
        return std::make_shared<Template>(doc["object"], fileName);
    }
    ctx.field = "type";
    if (!doc.contains("type") || !doc["type"].is_string())
        ctx.Fail("expected \"type\" naming a data asset type");
    std::string typeName = doc["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (!info || info->kind != TypeKind::Asset || !info->createAsset)
        ctx.Fail("unknown data asset type '" + typeName + "'");
    std::shared_ptr<Asset> asset = info->createAsset();
    ReadFields(*info, info->fromAsset(asset.get()), doc, ctx, {"type"});
    // The order matters: fields are read, then deferred checks and references run, and the type's
    // own check comes last so that it sees the finished asset.
    ctx.RunFixups();
    if (info->validate) info->validate(info->fromAsset(asset.get()), ctx);
    return asset;
}

// Reads fields in the document's key order, not the order of registration, so a reader cannot
// count on another field being there yet; checks across fields belong in fix-ups or the type's
// validation.
void DataLoader::ReadFields(const TypeInfo& type, void* object, const Json& doc, LoadContext& ctx,
                            const std::vector<std::string>& skip) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (Contains(skip, it.key())) continue;
        ctx.field = it.key();
        const FieldInfo* f = type.FindField(it.key());
        if (!f) ctx.Fail("unknown field of " + type.name);
        f->read(object, it.value(), ctx);
    }
    ctx.field.clear();
}

// Failures to build are logged and come back as null instead of an exception, so callers have to
// test the result.
SceneObject* Instantiate(const Template& source, Transform* parent) {
    try {
        return DataLoader::InstantiateTemplate(source, parent, nullptr);
    } catch (const DataError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

SceneObject* Instantiate(const std::shared_ptr<Template>& source, Transform* parent) {
    // A null template gives null without a log entry.
    if (!source) return nullptr;
    return Instantiate(*source, parent);
}

}  // namespace engine
