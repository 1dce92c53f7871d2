/*
 * Opens one face of a font file and answers questions about its glyphs. Load checks the file step
 * by step, throws FontError at the first failure, and leaves a FreeType face and a HarfBuzz font
 * reading the same bytes. Character lookup and advances go through HarfBuzz, while vertical
 * metrics and bitmaps come from FreeType. Rasterize is const yet changes the FreeType face's
 * current size and glyph slot, so calls for one face have to run one at a time.
 */
#include "engine/text/font_face.h"

#include <atomic>
#include <cstring>

#include "engine/text/internal/font_face_impl.h"

namespace engine {

namespace {
// FreeType is built without its error strings on Debian; this is its documented way to get them.
const char* FreeTypeErrorText(FT_Error error) {
#undef FTERRORS_H_
// Including the error header again with these macros turns each of its entries into a {code, text}
// pair of the table below.
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST \
    { 0, nullptr }        \
    }                     \
    ;
    static const struct {
        int code;
        const char* text;
    } ERRORS[] =
#include FT_ERRORS_H
        for (const auto& e : ERRORS) {
        if (e.text && e.code == error) return e.text;
    }
    return "unknown FreeType error";
}

// The weak pointer lets faces share one library without keeping it alive: when the last face goes,
// the library is closed, and the next Load starts a new one.
std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
    static std::weak_ptr<FT_LibraryRec_> shared;
    if (auto library = shared.lock()) return library;
    FT_Library raw = nullptr;
    if (FT_Error error = FT_Init_FreeType(&raw)) {
        throw FontError(std::string("FreeType cannot start: ") + FreeTypeErrorText(error));
    }
    std::shared_ptr<FT_LibraryRec_> library(raw, [](FT_Library l) { FT_Done_FreeType(l); });
    shared = library;
    return library;
}

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw FontError("font file '" + file.string() + "' " + what);
}

std::atomic<uint64_t> nextFaceId{1};
}  // namespace

// FreeType reads straight from the blob's memory, so its face has to go before the blob. The
// library member is released after this body, hence after FT_Done_Face. The null checks matter
// when Load throws with only some of the objects made.
FontFace::Impl::~Impl() {
    if (ftFace) FT_Done_Face(ftFace);
    if (hbFont) hb_font_destroy(hbFont);
    if (hbFace) hb_face_destroy(hbFace);
    if (blob) hb_blob_destroy(blob);
}

FontFace::FontFace(std::filesystem::path path, int index, std::unique_ptr<Impl> faceImpl)
    : file(std::move(path)), faceIndex(index), id(nextFaceId++), impl(std::move(faceImpl)) {
}

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::Load(const std::filesystem::path& file, int faceIndex) {
    std::error_code ec;
    // With an error_code a failed lookup yields false instead of a filesystem_error, so the caller
    // still gets a FontError.
    if (!std::filesystem::is_regular_file(file, ec)) Fail(file, "does not exist");
    if (faceIndex < 0) Fail(file, "has no face " + std::to_string(faceIndex));
    auto impl = std::make_unique<Impl>();
    impl->library = SharedLibrary();
    impl->blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!impl->blob) Fail(file, "cannot be read");
    unsigned length = 0;
    const char* data = hb_blob_get_data(impl->blob, &length);
    if (length == 0) Fail(file, "is empty");

    // Index -1 asks FreeType only to recognise the format and count the faces. That gives a bad
    // index a precise message: with 2 faces, index 2 is reported along with the count of 2.
    FT_Face probe = nullptr;
    if (FT_Error error = FT_New_Memory_Face(impl->library.get(), reinterpret_cast<const FT_Byte*>(data),
                                            static_cast<FT_Long>(length), -1, &probe)) {
        Fail(file, std::string("is not a font FreeType can read: ") + FreeTypeErrorText(error));
    }
    const FT_Long faceCount = probe->num_faces;
    FT_Done_Face(probe);
    if (faceIndex >= faceCount) {
        Fail(file,
             "has " + std::to_string(faceCount) + " face(s); there is no face " + std::to_string(faceIndex));
    }
    if (FT_Error error = FT_New_Memory_Face(impl->library.get(), reinterpret_cast<const FT_Byte*>(data),
                                            static_cast<FT_Long>(length), faceIndex, &impl->ftFace)) {
        Fail(file, std::string("is not a font FreeType can read: ") + FreeTypeErrorText(error));
    }
    if (FT_Select_Charmap(impl->ftFace, FT_ENCODING_UNICODE) != 0) Fail(file, "has no Unicode character map");
    // Glyph 0 is the missing-glyph box, so a face with one glyph can draw no text. Metrics divides
    // by units_per_EM, which is only meaningful for scalable faces.
    if (impl->ftFace->num_glyphs <= 1 || !FT_IS_SCALABLE(impl->ftFace)) Fail(file, "has no scalable glyphs");

    impl->hbFace = hb_face_create(impl->blob, static_cast<unsigned>(faceIndex));
    impl->hbFont = hb_font_create(impl->hbFace);
    const int upem = static_cast<int>(hb_face_get_upem(impl->hbFace));
    hb_font_set_scale(impl->hbFont, upem, upem);
    return std::shared_ptr<FontFace>(new FontFace(file, faceIndex, std::move(impl)));
}

std::string FontFace::FamilyName() const {
    const char* family = impl->ftFace->family_name;
    return family ? family : "";
}

int FontFace::UnitsPerEm() const {
    return static_cast<int>(hb_face_get_upem(impl->hbFace));
}

int FontFace::GlyphCount() const {
    return static_cast<int>(impl->ftFace->num_glyphs);
}

uint32_t FontFace::GlyphIndex(char32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(impl->hbFont, static_cast<hb_codepoint_t>(codepoint), &glyph)) return 0;
    return glyph;
}

FontMetrics FontFace::Metrics(float pixelSize) const {
    const FT_Face face = impl->ftFace;
    const float scale = pixelSize / static_cast<float>(face->units_per_EM);
    FontMetrics metrics;
    metrics.ascender = static_cast<float>(face->ascender) * scale;
    metrics.descender = static_cast<float>(face->descender) * scale;
    metrics.lineHeight = static_cast<float>(face->height) * scale;
    return metrics;
}

float FontFace::Advance(uint32_t glyph, float pixelSize) const {
    // The value is in font units: 600 in a face of 1000 units per em gives 600 * 15 / 1000 = 9 px
    // at size 15.
    const hb_position_t advance = hb_font_get_glyph_h_advance(impl->hbFont, glyph);
    return static_cast<float>(advance) * pixelSize / static_cast<float>(UnitsPerEm());
}

GlyphBitmap FontFace::Rasterize(uint32_t glyph, int pixelSize) const {
    GlyphBitmap bitmap;
    Rasterize(glyph, pixelSize, bitmap);
    return bitmap;
}

void FontFace::Rasterize(uint32_t glyph, int pixelSize, GlyphBitmap& bitmap) const {
    if (pixelSize <= 0) throw FontError("pixel size must be positive, got " + std::to_string(pixelSize));
    FT_Face face = impl->ftFace;
    if (impl->rasterSize != pixelSize) {
        if (FT_Error error = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize))) {
            Fail(file, "cannot be set to " + std::to_string(pixelSize) + " px: " + FreeTypeErrorText(error));
        }
        // Recorded only after FreeType accepts the size, so a failed change is tried again on the
        // next call.
        impl->rasterSize = pixelSize;
    }
    // Light hinting snaps only vertically, so the advances shaping measured still hold.
    if (FT_Error error = FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT)) {
        Fail(file, "has no usable glyph " + std::to_string(glyph) + ": " + FreeTypeErrorText(error));
    }
    if (FT_Error error = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) {
        Fail(file, "cannot render glyph " + std::to_string(glyph) + ": " + FreeTypeErrorText(error));
    }
    // This bitmap belongs to the face's glyph slot and the next FT_Load_Glyph overwrites it, so
    // the pixels are copied out below.
    const FT_Bitmap& source = face->glyph->bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY && source.pixel_mode != FT_PIXEL_MODE_MONO) {
        Fail(file, "renders glyph " + std::to_string(glyph) + " in a pixel format other than coverage");
    }
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
    // An upward-flowing bitmap starts at its bottom row; the pitch always steps one row down.
    const unsigned char* top = source.buffer;
    // With 3 rows and a pitch of -4, top moves to buffer + 8; row 2 then reads at buffer + 8 - 8,
    // the bottom row.
    if (source.pitch < 0) top -= static_cast<ptrdiff_t>(source.pitch) * (bitmap.height - 1);
    for (int row = 0; row < bitmap.height; ++row) {
        const unsigned char* line = top + static_cast<ptrdiff_t>(row) * source.pitch;
        uint8_t* out = bitmap.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.width);
        // Grey rows are already one byte per pixel. In 1-bit rows the leftmost pixel is the
        // highest bit: x = 10 reads byte 1 with mask 0x80 >> 2, or 0x20.
        if (source.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(out, line, static_cast<size_t>(bitmap.width));
            continue;
        }
        // 1-bit strikes of bitmap-only faces.
        for (int x = 0; x < bitmap.width; ++x) out[x] = (line[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    }
}

}  // namespace engine
