/*
 * Binds FontAsset's data names to its members, with OnDataLoaded as the validation step; note that
 * "fallbacks" fills fallbackPaths.
 */
#include "engine/text/text_types.h"

#include "engine/core/reflect.h"
#include "engine/text/font_asset.h"

namespace engine {

void RegisterTextTypes() {
    Reflect<FontAsset>("FontAsset")
        .Field("file", &FontAsset::file)
        .Field("faceIndex", &FontAsset::faceIndex)
        .Field("size", &FontAsset::size)
        .Field("fallbacks", &FontAsset::fallbackPaths)
        .Validate(&FontAsset::OnDataLoaded);
}

}  // namespace engine
