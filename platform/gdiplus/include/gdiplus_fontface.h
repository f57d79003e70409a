#pragma once
// Our own extension, not a GDI+ call: this stand-in's font lookup, shared with the Direct2D /
// DirectWrite stand-in so that both draw a face name with the same font file and metrics.
#include <windows.h>

#include <cstdint>
#include <string>

typedef struct hb_font_t hb_font_t;
typedef struct _cairo_font_face cairo_font_face_t;

struct GdipPlatformFace
{
    std::string file;
    int index = 0;
    bool embolden = false; // synthetic bold
    bool obliquen = false; // synthetic italic
    std::string familyName; // the face's own family name (UTF-8)
    // Design metrics as GDI+ reports them (cell ascent and descent, line spacing).
    uint16_t emHeight = 2048;
    uint16_t ascent = 0;
    uint16_t descent = 0;
    uint16_t lineSpacing = 0;
};

// The face GDI+ uses for the family name and style (1 bold, 2 italic); FALSE when no font has that name.
BOOL GdipPlatformResolveFace(const WCHAR* family, int style, GdipPlatformFace* face);
// A face that has the character, for text the family itself cannot show; FALSE when none has.
BOOL GdipPlatformFallbackFace(uint32_t ch, int style, GdipPlatformFace* face);
// Shaping font (unscaled: 1 unit = 1 design unit) and cairo face; both cached and owned by the library.
hb_font_t* GdipPlatformHbFont(const GdipPlatformFace& face);
cairo_font_face_t* GdipPlatformCairoFace(const GdipPlatformFace& face);
