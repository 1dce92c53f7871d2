#include "engine/core/data_loader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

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

constexpr int MAX_TEMPLATE_DEPTH = 32;

const std::vector<std::string> OBJECT_KEYS = {"name",     "tag",   "layer",      "active",  "position",
                                              "rotation", "scale", "components", "children"};
const std::vector<std::string> INSTANCE_KEYS = {"template", "name",     "tag",   "layer",    "active",
                                                "position", "rotation", "scale", "overrides"};
const std::vector<std::string> PROPERTY_KEYS = {"name",     "tag",      "layer", "active",
                                                "position", "rotation", "scale"};

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

class DataLoader::TreeBuilder {
public:
    explicit TreeBuilder(int startDepth = 0) : depth(startDepth) {}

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
        ctx.objectPath = JoinPath(parentPath, "?");
        ctx.field = "name";
        if (!node.contains("name")) ctx.Fail("every object needs a name");
        if (!node["name"].is_string() || node["name"].get<std::string>().empty())
            ctx.Fail("expected a non-empty string");
        std::string name = node["name"].get<std::string>();
        if (name.find('/') != std::string::npos) ctx.Fail("a name cannot contain '/'");
        ctx.field.clear();
        return name;
    }

    static void ApplyProperties(SceneObject& object, const Json& node, LoadContext& ctx) {
        Transform& t = object.GetTransform();
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            ctx.field = key;
            if (key == "name") {
                std::string name;
                ReadValue(v, name, ctx);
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

    static void BuildComponents(SceneObject& object, const Json& list, LoadContext& ctx) {
        ctx.field = "components";
        if (!list.is_array()) ctx.Fail("expected a list of components");
        for (const Json& c : list) {
            ctx.field = "components";
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                ctx.Fail("each component needs a \"type\" naming a registered component type");
            }
            std::string typeName = c["type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::Get().Find(typeName);
            if (!info || info->kind != TypeKind::Component)
                ctx.Fail("unknown component type '" + typeName + "'");
            if (!info->createComponent) ctx.Fail("component type '" + typeName + "' cannot be created");
            std::shared_ptr<Component> component = info->createComponent();
            component->owner = &object;
            object.StoreComponent(component);
            if (c.contains("enabled")) {
                ctx.field = typeName + ".enabled";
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
            auto built = Build(child, ctx, path);
            object.GetTransform().AttachChild(std::move(built));
        }
        ctx.objectPath = path;
        ctx.field.clear();
    }

    std::shared_ptr<SceneObject> BuildInstance(const Json& node, LoadContext& ctx,
                                               const std::string& parentPath) {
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
            ctx.Fail(std::string("template '") + templatePath + "' is broken: " + e.what());
        }
        if (!source) ctx.Fail("no template at resource path '" + templatePath + "'");

        LoadContext inner(source->File());
        TreeBuilder nested(depth + 1);
        auto root = nested.Build(source->Root(), inner, "");
        inner.SetScope({root.get()}, true);
        inner.RunFixups();

        ApplyProperties(*root, Select(node, PROPERTY_KEYS), ctx);
        std::string path = JoinPath(parentPath, root->Name());
        ctx.objectPath = path;
        if (node.contains("overrides")) ApplyOverrides(*root, node["overrides"], ctx, path);
        return root;
    }

    static Json Select(const Json& node, const std::vector<std::string>& keys) {
        Json out = Json::object();
        for (const auto& key : keys)
            if (node.contains(key)) out[key] = node[key];
        return out;
    }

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
            auto [earlier, first] = named.emplace(target, it.key());
            if (!first) ctx.Fail("'" + it.key() + "' and '" + earlier->second + "' name the same object");
            SceneObject& object = target->GetSceneObject();
            ctx.objectPath = it.key() == "." || it.key().empty() ? path : path + "/" + it.key();
            if (!it.value().is_object()) ctx.Fail("expected an object of properties and components");
            ApplyProperties(object, Select(it.value(), PROPERTY_KEYS), ctx);
            for (auto c = it.value().begin(); c != it.value().end(); ++c) {
                if (Contains(PROPERTY_KEYS, c.key())) continue;
                OverrideComponent(object, c.key(), c.value(), ctx);
            }
        }
        ctx.field.clear();
    }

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
        ReadComponentFields(*info, *target, fields, ctx, {"enabled"});
    }

    static void ReadComponentFields(const TypeInfo& info, Component& component, const Json& doc,
                                    LoadContext& ctx, const std::vector<std::string>& skip) {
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

// True when brackets outside strings and comments open more than `limit` levels.
bool NestingExceeds(const std::string& text, int limit) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && next == '/') {
            i = std::min(text.find('\n', i), text.size());
        } else if (c == '/' && next == '*') {
            size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return false;
}

}  // namespace

Json DataLoader::ParseText(const std::string& text, const std::string& fileName) {
    // Deeper documents would overflow the stack of the recursive walks that read and print them.
    // Checked by a scan of its own: the parser's callback form costs a walk of the enclosing
    // list per object, which made a scene of n objects cost n².
    if (NestingExceeds(text, MAX_DEPTH)) {
        throw DataError(fileName + ": nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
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

Json DataLoader::ParseFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseText(buffer.str(), file.string());
}

void DataLoader::AttachBuiltRoot(std::shared_ptr<SceneObject> root, Transform* parent, Scene& scene) {
    if (parent) {
        parent->AttachChild(std::move(root));
    } else {
        scene.AddRoot(std::move(root));
    }
}

void DataLoader::LoadScene(const std::filesystem::path& file, Scene& scene) {
    if (!std::filesystem::exists(file)) throw DataError(file.string() + ": no such scene file");
    LoadSceneData(ParseFile(file), file.string(), scene);
}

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
    // Everything is built and every reference resolved before any hook runs, so a broken file
    // leaves nothing behind.
    std::vector<std::shared_ptr<SceneObject>> roots;
    TreeBuilder builder;
    for (const Json& node : doc["objects"]) roots.push_back(builder.Build(node, ctx, ""));
    std::vector<SceneObject*> raw;
    for (const auto& r : roots) raw.push_back(r.get());
    ctx.SetScope(raw, false);
    ctx.RunFixups();
    for (auto& r : roots) {
        r->SetSceneRecursive(&scene);
        scene.AddRoot(r);
    }
    for (SceneObject* r : raw) r->ActivateTree();
}

SceneObject* DataLoader::InstantiateTemplate(const Template& source, Transform* parent, Scene* scene) {
    LoadContext ctx(source.File());
    TreeBuilder builder;
    auto root = builder.Build(source.Root(), ctx, "");
    ctx.SetScope({root.get()}, true);
    ctx.RunFixups();
    if (!scene) scene = parent ? parent->GetSceneObject().GetScene() : SceneManager::Get().ActiveScene();
    if (!scene) scene = SceneManager::Get().CreateScene("Untitled");
    SceneObject* raw = root.get();
    raw->SetSceneRecursive(scene);
    AttachBuiltRoot(std::move(root), parent, *scene);
    raw->ActivateTree();
    return raw;
}

std::shared_ptr<Asset> DataLoader::LoadAssetFile(const std::filesystem::path& file) {
    return LoadAsset(ParseFile(file), file.string());
}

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
    ctx.RunFixups();
    if (info->validate) info->validate(info->fromAsset(asset.get()), ctx);
    return asset;
}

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

SceneObject* Instantiate(const Template& source, Transform* parent) {
    try {
        return DataLoader::InstantiateTemplate(source, parent, nullptr);
    } catch (const DataError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

SceneObject* Instantiate(const std::shared_ptr<Template>& source, Transform* parent) {
    if (!source) return nullptr;
    return Instantiate(*source, parent);
}

}  // namespace engine
