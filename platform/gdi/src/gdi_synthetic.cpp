// Simulated styles: a logical font that asks for italic or bold on a family without such a face
// gets the regular face slanted (FreeType's oblique) or emboldened (FreeType's embolden), so that
// measured widths, outlines and drawn glyphs all show the style.
//
// A cairo face made for a fontconfig pattern is resolved again for every size, which drops
// synthesis flags set on it; a simulated face is therefore made over its own FreeType face, which
// lives as long as the cairo face.
#include "platform/gdi/src/gdi_internal.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace
{
const cairo_user_data_key_t kFtFaceKey = {};

void DoneFace(void* face)
{
    FT_Done_Face(static_cast<FT_Face>(face));
}
} // namespace

namespace gdi
{
cairo_font_face_t* CreateFaceForMatch(const LOGFONTW& lf, FcPattern* match)
{
    const bool italic = lf.lfItalic != 0;
    const bool bold = lf.lfWeight >= FW_SEMIBOLD;
    FcChar8* file = nullptr;
    int index = 0;
    if ((!italic && !bold) || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
    {
        return cairo_ft_font_face_create_for_pattern(match);
    }
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    static std::mutex lock;
    static FT_Library library = nullptr;
    FT_Face ft = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!library && FT_Init_FreeType(&library) != 0)
        {
            library = nullptr;
        }
        if (!library || FT_New_Face(library, reinterpret_cast<const char*>(file), index, &ft) != 0)
        {
            ft = nullptr;
        }
    }
    if (!ft)
    {
        return cairo_ft_font_face_create_for_pattern(match);
    }
    // The face file's own style decides: fontconfig reports a slanted match as italic.
    unsigned int synth = 0;
    if (italic && !(ft->style_flags & FT_STYLE_FLAG_ITALIC))
    {
        synth |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    }
    if (bold && !(ft->style_flags & FT_STYLE_FLAG_BOLD))
    {
        synth |= CAIRO_FT_SYNTHESIZE_BOLD;
    }
    if (!synth)
    {
        std::lock_guard<std::mutex> guard(lock);
        FT_Done_Face(ft);
        return cairo_ft_font_face_create_for_pattern(match);
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (cairo_font_face_set_user_data(face, &kFtFaceKey, ft, DoneFace) != CAIRO_STATUS_SUCCESS)
    {
        cairo_font_face_destroy(face);
        FT_Done_Face(ft);
        return cairo_ft_font_face_create_for_pattern(match);
    }
    cairo_ft_font_face_set_synthesize(face, synth);
    return face;
}
} // namespace gdi
