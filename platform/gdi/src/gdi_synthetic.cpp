// Simulated styles: a logical font that asks for italic or bold on a family without such a face
// gets the regular face slanted (FreeType's oblique) or emboldened (FreeType's embolden), so that
// measured widths, outlines and drawn glyphs all show the style.
//
// A cairo face made for a fontconfig pattern is resolved again for every size, which drops
// synthesis flags set on it; a simulated face is therefore made over its own FreeType face, which
// lives as long as the cairo face. Faces of a matched file are made over a FreeType face kept open
// for the process too, so that drawing many families does not reopen their files.
#include "platform/gdi/src/gdi_internal.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace
{
const cairo_user_data_key_t kFtFaceKey = {};

void DoneFace(void* face)
{
    FT_Done_Face(static_cast<FT_Face>(face));
}

// FreeType's load flags for what the match says of hinting and bitmaps, as cairo reads them
// from a pattern.
int LoadFlagsOf(FcPattern* match)
{
    FcBool hinting = FcTrue, autohint = FcFalse, antialias = FcTrue, bitmaps = FcTrue;
    int style = FC_HINT_FULL;
    FcPatternGetBool(match, FC_HINTING, 0, &hinting);
    FcPatternGetInteger(match, FC_HINT_STYLE, 0, &style);
    FcPatternGetBool(match, FC_AUTOHINT, 0, &autohint);
    FcPatternGetBool(match, FC_ANTIALIAS, 0, &antialias);
    FcPatternGetBool(match, FC_EMBEDDED_BITMAP, 0, &bitmaps);
    int flags = FT_LOAD_DEFAULT;
    if (!hinting || style == FC_HINT_NONE)
        flags |= FT_LOAD_NO_HINTING;
    else if (style == FC_HINT_SLIGHT)
        flags |= FT_LOAD_TARGET_LIGHT;
    if (autohint) flags |= FT_LOAD_FORCE_AUTOHINT;
    if (antialias && !bitmaps) flags |= FT_LOAD_NO_BITMAP;
    return flags;
}

std::mutex& FaceLock()
{
    static std::mutex lock;
    return lock;
}

// A FreeType face of our own for a file; null when it cannot be read. Called under FaceLock.
FT_Face NewFace(const char* file, int index)
{
    static FT_Library library = nullptr;
    if (!library && FT_Init_FreeType(&library) != 0) library = nullptr;
    FT_Face ft = nullptr;
    if (!library || FT_New_Face(library, file, index, &ft) != 0) ft = nullptr;
    return ft;
}

// The face of a file and index, open for the process: the cairo faces made over it live as
// long. A face cairo opens from a pattern is closed again whenever more than a few are in use,
// and a list of faces (the face box's sheet) then opens every file anew each time it draws.
FT_Face SharedFace(const char* file, int index)
{
    static std::map<std::pair<std::string, int>, FT_Face> faces;
    std::lock_guard<std::mutex> guard(FaceLock());
    auto key = std::make_pair(std::string(file), index);
    auto it = faces.find(key);
    if (it == faces.end()) it = faces.emplace(key, NewFace(file, index)).first;
    return it->second;
}
// Marks the faces cairo makes from a pattern: their glyphs may follow the pattern's subpixel order.
const cairo_user_data_key_t kPatternFaceKey{};

cairo_font_face_t* PatternFace(FcPattern* match)
{
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    cairo_font_face_set_user_data(face, &kPatternFaceKey, face, nullptr);
    return face;
}
} // namespace

namespace gdi
{
bool FaceFromPattern(cairo_font_face_t* face)
{
    return face && cairo_font_face_get_user_data(face, &kPatternFaceKey) != nullptr;
}

cairo_font_face_t* CreateFaceForMatch(const LOGFONTW& lf, FcPattern* match)
{
    const bool italic = lf.lfItalic != 0;
    const bool bold = lf.lfWeight >= FW_SEMIBOLD;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
    {
        return PatternFace(match);
    }
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (!italic && !bold)
    {
        FT_Face shared = SharedFace(reinterpret_cast<const char*>(file), index);
        if (!shared) return PatternFace(match);
        return cairo_ft_font_face_create_for_ft_face(shared, LoadFlagsOf(match));
    }
    FT_Face ft = nullptr;
    {
        std::lock_guard<std::mutex> guard(FaceLock());
        ft = NewFace(reinterpret_cast<const char*>(file), index);
    }
    if (!ft)
    {
        return PatternFace(match);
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
        {
            std::lock_guard<std::mutex> guard(FaceLock());
            FT_Done_Face(ft);
        }
        FT_Face shared = SharedFace(reinterpret_cast<const char*>(file), index);
        if (!shared) return PatternFace(match);
        return cairo_ft_font_face_create_for_ft_face(shared, LoadFlagsOf(match));
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (cairo_font_face_set_user_data(face, &kFtFaceKey, ft, DoneFace) != CAIRO_STATUS_SUCCESS)
    {
        cairo_font_face_destroy(face);
        FT_Done_Face(ft);
        return PatternFace(match);
    }
    cairo_ft_font_face_set_synthesize(face, synth);
    return face;
}
} // namespace gdi
