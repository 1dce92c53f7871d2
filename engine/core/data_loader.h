// Scenes, templates and data assets from JSON (comments allowed). A file with an error is
// refused as a whole with a DataError naming the file, the object path and the field.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/load_context.h"
#include "engine/core/reflection.h"

namespace engine {

class Asset;
class Scene;
class SceneObject;
class Template;
class Transform;

class DataLoader {
public:
    // Arrays and objects nested deeper than this are refused when a document is parsed.
    static constexpr int MAX_DEPTH = 128;

    static std::string ReadText(const std::filesystem::path& file);
    static Json ParseFile(const std::filesystem::path& file);
    static Json ParseText(const std::string& text, const std::string& fileName);

    // Builds every object of the file into `scene`, then runs creation hooks, parents first.
    static void LoadScene(const std::filesystem::path& file, Scene& scene);
    // The same from the file's text, each object parsed on its own when the file is well formed:
    // what loads and every error are as with LoadSceneData(ParseText(...)).
    static void LoadSceneText(const std::string& text, const std::string& fileName, Scene& scene);
    static void LoadSceneData(const Json& doc, const std::string& fileName, Scene& scene);
    // A JSON resource: {"object": {...}} is a template, {"type": "...", ...} a data asset.
    static std::shared_ptr<Asset> LoadAssetFile(const std::filesystem::path& file);
    static std::shared_ptr<Asset> LoadAsset(const Json& doc, const std::string& fileName);
    // Throws DataError; nothing is left behind on failure.
    static SceneObject* InstantiateTemplate(const Template& source, Transform* parent, Scene* scene);

    // Reads the fields of `doc` (all keys but those in `skip`) into a registered object.
    static void ReadFields(const TypeInfo& type, void* object, const Json& doc, LoadContext& ctx,
                           const std::vector<std::string>& skip);

private:
    class TreeBuilder;
    static void CheckNesting(const std::string& text, const std::string& fileName);
    static void AttachLoadedRoots(const std::vector<std::shared_ptr<SceneObject>>& roots, LoadContext& ctx,
                                  Scene& scene);
    static void AttachBuiltRoot(std::shared_ptr<SceneObject> root, Transform* parent, Scene& scene);
};

}  // namespace engine
