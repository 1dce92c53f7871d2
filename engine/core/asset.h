// Base of every loadable asset (templates, data assets, text, clips, materials...).
#pragma once

#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    // The path it was loaded by ("UI/Views/HUD"); empty for assets made at run time.
    const std::string& ResourcePath() const { return resourcePath; }
    void SetResourcePath(std::string path) { resourcePath = std::move(path); }

private:
    std::string resourcePath;
};

// A text file from the resources folder (level data texts and the like).
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string contents) : text(std::move(contents)) {}
    const std::string& Text() const { return text; }

private:
    std::string text;
};

}  // namespace engine
