/*
 * Maps a size class to the language's font size; the defaults fall from 105 for SUPER_LARGE to 35
 * for VERY_SMALL.
 */
#include "game/localization/language_info.h"

int LanguageInfo::GetSize(FONT_SIZE size) const {
    switch (size) {
        case FONT_SIZE::SUPER_LARGE:
            return SuperLargeFontSize;
        case FONT_SIZE::VERY_LARGE:
            return VeryLargeFontSize;
        case FONT_SIZE::LARGE:
            return LargeFontSize;
        case FONT_SIZE::MEDIUM_LARGE:
            return LargeMediumFontSize;
        case FONT_SIZE::MEDIUM:
            return MediumFontSize;
        case FONT_SIZE::MEDIUM_SMALL:
            return MediumSmallFontSize;
        case FONT_SIZE::SMALL:
            return SmallFontSize;
        case FONT_SIZE::VERY_SMALL:
            return VerySmallFontSize;
    }
    // Reached only by a number outside 0 to 7 cast to FONT_SIZE.
    return MediumFontSize;
}
