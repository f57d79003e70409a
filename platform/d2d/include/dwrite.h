#pragma once
// Stand-in for DirectWrite: a shared factory, GDI interop from LOGFONTW, fonts with their design
// metrics and family names, text formats, and text layouts that are shaped with HarfBuzz and drawn
// through a text renderer as glyph runs (faces and fallback faces are those the GDI+ stand-in
// finds for the same names, so both back ends draw a face name with the same font file).
//
// Layout: paragraphs end at line feeds; within a paragraph lines break at spaces when a line would
// pass a positive maximum width. A maximum width of 0 lays each paragraph out on one line (as the
// GDI+ stand-in does for an empty layout rectangle). Glyph runs are handed over in visual order,
// left to right, with bidi level 0; right-to-left scripts are shaped right to left first.
#include "d2d1.h"

#define DWRITE_E_NOFONT ((HRESULT)0x88985002L)

extern const IID IID_IDWriteFactory;

struct IDWriteTextRenderer;

enum DWRITE_FACTORY_TYPE { DWRITE_FACTORY_TYPE_SHARED = 0, DWRITE_FACTORY_TYPE_ISOLATED = 1 };
enum DWRITE_FONT_WEIGHT { DWRITE_FONT_WEIGHT_NORMAL = 400, DWRITE_FONT_WEIGHT_BOLD = 700 };
enum DWRITE_FONT_STYLE { DWRITE_FONT_STYLE_NORMAL = 0, DWRITE_FONT_STYLE_OBLIQUE = 1, DWRITE_FONT_STYLE_ITALIC = 2 };
enum DWRITE_FONT_STRETCH { DWRITE_FONT_STRETCH_UNDEFINED = 0, DWRITE_FONT_STRETCH_NORMAL = 5 };
enum DWRITE_TEXT_ALIGNMENT
{
    DWRITE_TEXT_ALIGNMENT_LEADING = 0,
    DWRITE_TEXT_ALIGNMENT_TRAILING = 1,
    DWRITE_TEXT_ALIGNMENT_CENTER = 2
};
enum DWRITE_PARAGRAPH_ALIGNMENT
{
    DWRITE_PARAGRAPH_ALIGNMENT_NEAR = 0,
    DWRITE_PARAGRAPH_ALIGNMENT_FAR = 1,
    DWRITE_PARAGRAPH_ALIGNMENT_CENTER = 2
};

struct DWRITE_FONT_METRICS
{
    UINT16 designUnitsPerEm;
    UINT16 ascent;
    UINT16 descent;
    INT16 lineGap;
    UINT16 capHeight;
    UINT16 xHeight;
    INT16 underlinePosition;
    UINT16 underlineThickness;
    INT16 strikethroughPosition;
    UINT16 strikethroughThickness;
};

struct DWRITE_TEXT_METRICS
{
    FLOAT left, top;
    FLOAT width, widthIncludingTrailingWhitespace;
    FLOAT height;
    FLOAT layoutWidth, layoutHeight;
    UINT32 maxBidiReorderingDepth;
    UINT32 lineCount;
};

struct DWRITE_MATRIX
{
    FLOAT m11, m12, m21, m22, dx, dy;
};

struct DWRITE_GLYPH_RUN_DESCRIPTION
{
    const WCHAR* localeName;
    const WCHAR* string;
    UINT32 stringLength;
    const UINT16* clusterMap;
    UINT32 textPosition;
};

struct DWRITE_HIT_TEST_METRICS
{
    UINT32 textPosition;
    UINT32 length;
    FLOAT left, top;
    FLOAT width, height;
    UINT32 bidiLevel;
    BOOL isText;
    BOOL isTrimmed;
};

struct DWRITE_UNDERLINE;
struct DWRITE_STRIKETHROUGH;
struct IDWriteInlineObject;

struct IDWriteLocalizedStrings : IUnknown
{
    virtual UINT32 STDMETHODCALLTYPE GetCount() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStringLength(UINT32 index, UINT32* length) = 0;
    // Copies the string with its terminator; E_INVALIDARG when it does not fit.
    virtual HRESULT STDMETHODCALLTYPE GetString(UINT32 index, WCHAR* buffer, UINT32 size) = 0;
};

struct IDWriteFontFamily : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetFamilyNames(IDWriteLocalizedStrings** names) = 0;
};

struct IDWriteFontFace : IUnknown
{
    virtual void STDMETHODCALLTYPE GetMetrics(DWRITE_FONT_METRICS* metrics) = 0;
    virtual UINT16 STDMETHODCALLTYPE GetGlyphCount() = 0;
    // Positioned text: the face's nominal glyph of each code point, 0 (the missing glyph) where it
    // has none; no shaping and no fallback face.
    virtual HRESULT STDMETHODCALLTYPE GetGlyphIndices(const UINT32* codePoints, UINT32 count, UINT16* glyphIndices) = 0;
    // The glyphs' outlines at the em size into the sink (y down, the run's origin at 0, 0), from
    // the face's FreeType outlines with conic segments raised to cubics: the winding fill mode,
    // one closed filled figure per contour; the sink is not closed.
    virtual HRESULT STDMETHODCALLTYPE GetGlyphRunOutline(FLOAT emSize, const UINT16* glyphIndices,
                                                         const FLOAT* glyphAdvances,
                                                         const DWRITE_GLYPH_OFFSET* glyphOffsets, UINT32 glyphCount,
                                                         BOOL isSideways, BOOL isRightToLeft,
                                                         ID2D1SimplifiedGeometrySink* geometrySink) = 0;
};

struct IDWriteFont : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetFontFamily(IDWriteFontFamily** family) = 0;
    virtual DWRITE_FONT_WEIGHT STDMETHODCALLTYPE GetWeight() = 0;
    virtual DWRITE_FONT_STRETCH STDMETHODCALLTYPE GetStretch() = 0;
    virtual DWRITE_FONT_STYLE STDMETHODCALLTYPE GetStyle() = 0;
    virtual void STDMETHODCALLTYPE GetMetrics(DWRITE_FONT_METRICS* metrics) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateFontFace(IDWriteFontFace** face) = 0;
};

struct IDWriteFontCollection : IUnknown
{
};

struct IDWriteGdiInterop : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE CreateFontFromLOGFONT(const LOGFONTW* logfont, IDWriteFont** font) = 0;
};

struct IDWriteTextFormat : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE SetTextAlignment(DWRITE_TEXT_ALIGNMENT alignment) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT alignment) = 0;
    virtual DWRITE_TEXT_ALIGNMENT STDMETHODCALLTYPE GetTextAlignment() = 0;
    virtual DWRITE_PARAGRAPH_ALIGNMENT STDMETHODCALLTYPE GetParagraphAlignment() = 0;
    virtual FLOAT STDMETHODCALLTYPE GetFontSize() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFontFamilyName(WCHAR* name, UINT32 size) = 0;
};

struct IDWritePixelSnapping : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE IsPixelSnappingDisabled(void* context, BOOL* disabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentTransform(void* context, DWRITE_MATRIX* transform) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelsPerDip(void* context, FLOAT* pixelsPerDip) = 0;
};

struct IDWriteTextRenderer : IDWritePixelSnapping
{
    virtual HRESULT STDMETHODCALLTYPE DrawGlyphRun(void* context, FLOAT baselineOriginX, FLOAT baselineOriginY,
                                                   DWRITE_MEASURING_MODE mode, const DWRITE_GLYPH_RUN* glyphRun,
                                                   const DWRITE_GLYPH_RUN_DESCRIPTION* description,
                                                   IUnknown* clientDrawingEffect) = 0;
    virtual HRESULT STDMETHODCALLTYPE DrawUnderline(void* context, FLOAT baselineOriginX, FLOAT baselineOriginY,
                                                    const DWRITE_UNDERLINE* underline,
                                                    IUnknown* clientDrawingEffect) = 0;
    virtual HRESULT STDMETHODCALLTYPE DrawStrikethrough(void* context, FLOAT baselineOriginX,
                                                        FLOAT baselineOriginY,
                                                        const DWRITE_STRIKETHROUGH* strikethrough,
                                                        IUnknown* clientDrawingEffect) = 0;
    virtual HRESULT STDMETHODCALLTYPE DrawInlineObject(void* context, FLOAT originX, FLOAT originY,
                                                       IDWriteInlineObject* inlineObject, BOOL isSideways,
                                                       BOOL isRightToLeft, IUnknown* clientDrawingEffect) = 0;
};

struct IDWriteTextLayout : IDWriteTextFormat
{
    virtual HRESULT STDMETHODCALLTYPE GetMetrics(DWRITE_TEXT_METRICS* metrics) = 0;
    virtual FLOAT STDMETHODCALLTYPE GetMaxWidth() = 0;
    virtual FLOAT STDMETHODCALLTYPE GetMaxHeight() = 0;
    // Hands each glyph run to the renderer, baselines relative to (originX, originY).
    virtual HRESULT STDMETHODCALLTYPE Draw(void* context, IDWriteTextRenderer* renderer, FLOAT originX,
                                           FLOAT originY) = 0;
    // The glyph under a point relative to the layout's top left: isInside when the point lies on
    // a line's text; otherwise the nearest position of the nearest line.
    virtual HRESULT STDMETHODCALLTYPE HitTestPoint(FLOAT pointX, FLOAT pointY, BOOL* isTrailingHit, BOOL* isInside,
                                                   DWRITE_HIT_TEST_METRICS* hitTestMetrics) = 0;
};

struct IDWriteFactory : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetGdiInterop(IDWriteGdiInterop** interop) = 0;
    // A null collection means the system's fonts. The locale is kept but does not change shaping.
    virtual HRESULT STDMETHODCALLTYPE CreateTextFormat(const WCHAR* familyName, IDWriteFontCollection* collection,
                                                       DWRITE_FONT_WEIGHT weight, DWRITE_FONT_STYLE style,
                                                       DWRITE_FONT_STRETCH stretch, FLOAT fontSize,
                                                       const WCHAR* localeName, IDWriteTextFormat** format) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTextLayout(const WCHAR* text, UINT32 length, IDWriteTextFormat* format,
                                                       FLOAT maxWidth, FLOAT maxHeight,
                                                       IDWriteTextLayout** layout) = 0;
};

HRESULT WINAPI DWriteCreateFactory(DWRITE_FACTORY_TYPE type, REFIID iid, IUnknown** factory);

#define LOCALE_NAME_MAX_LENGTH 85
// The user's locale as a name ("en-US"), from LC_ALL / LC_MESSAGES / LANG; "en-US" when unset or
// "C". Returns the length with the terminator, 0 when the buffer is too small.
int WINAPI GetUserDefaultLocaleName(WCHAR* localeName, int size);
