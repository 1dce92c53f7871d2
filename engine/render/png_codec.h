// PNG files to textures and back (libpng). Loading flips rows to the texture's bottom-up order.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class PngCodec {
public:
    // Throws DataError naming the file and what is wrong with it.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    // `what` names the source in the error message.
    static std::shared_ptr<Texture> Decode(const std::vector<uint8_t>& bytes, const std::string& what);
    // False with `error` set when the file cannot be written.
    [[nodiscard]] static bool Save(const Texture& texture, const std::filesystem::path& file,
                                   std::string& error);
    static std::vector<uint8_t> Encode(const Texture& texture);
};

}  // namespace engine
