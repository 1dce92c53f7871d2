// The library objects behind a FontFace, shared with the shaper and the atlas of this module.
#pragma once

#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "engine/text/font_face.h"

namespace engine {

struct FontFace::Impl {
    // Faces keep the library alive, so it goes only after the last face.
    std::shared_ptr<FT_LibraryRec_> library;
    // The file is mapped once by HarfBuzz and FreeType reads the same bytes.
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;  // scaled to units per em: callers scale positions themselves
    FT_Face ftFace = nullptr;
    int rasterSize = 0;  // the pixel size FreeType is set to now

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();
};

}  // namespace engine
