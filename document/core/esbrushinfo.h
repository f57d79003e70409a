#pragma once
// The flat, copyable description of a fill: none, solid, hatch, gradient, tiled texture or
// stretched picture, with everything the fill dialogs edit. Dialogs compare descriptions with
// the fills of a selection and hand them to the model; page backgrounds and favourite fills are
// stored in the form Serialize writes. Three property masks let one description stand for a
// selection of several objects: which properties hold a value, which are mixed, which changed.
#include <windows.h>
#include "base/zstring.h"

class zArchive;
class esDtImg;
class esColorScheme;
class esStyleSheet;
namespace eg_gui
{
class GDC;
}

// Brush types (the type byte).
enum : BYTE
{
    ES_BRUSH_NONE = 0,
    ES_BRUSH_SOLID = 1,
    ES_BRUSH_HATCH = 2,
    ES_BRUSH_OLD_HATCH = 4,
    ES_BRUSH_GRADIENT = 19,
    ES_BRUSH_HATCH_EX = 20,
    ES_BRUSH_TEXTURE = 21,
    ES_BRUSH_PICTURE = 22,
};

// The property bits of the three masks.
enum : DWORD
{
    ES_BI_TYPE = 0x1,
    ES_BI_SOLID = 0x2,
    ES_BI_HATCH_COLOR = 0x4,
    ES_BI_HATCH_BACK = 0x8,
    ES_BI_HATCH_OPTION = 0x10,
    ES_BI_ANGLE = 0x40,
    ES_BI_SCALE = 0x80,
    ES_BI_FOCUS_X = 0x100,
    ES_BI_FOCUS_Y = 0x200,
    ES_BI_IMAGE1 = 0x400,
    ES_BI_IMAGE2 = 0x800,
    ES_BI_STYLE_BYTE1 = 0x2000,
    ES_BI_HATCH_STYLE = 0x4000,
    ES_BI_STYLE_BYTE2 = 0x8000,
    ES_BI_STYLE_BYTE3 = 0x10000,
    ES_BI_STOPS = 0x20000,
    ES_BI_SHAPE = 0x40000,
    ES_BI_ADJUST2 = 0x80000,
    ES_BI_ADJUST_BITS0 = 0x100000,
    ES_BI_ADJUST_BYTE1 = 0x200000,
    ES_BI_ADJUST_BYTE2 = 0x400000,
    ES_BI_ADJUST_BYTE3 = 0x800000,
    ES_BI_ALPHA = 0x1000000,
};

const int ES_BRUSH_MAX_STOPS = 22;

class esBrushInfo
{
public:
    esBrushInfo();
    // A picture fill taking one reference to image.
    explicit esBrushInfo(esDtImg* image);
    // A solid fill of colour as given.
    explicit esBrushInfo(DWORD colour);
    esBrushInfo(const esBrushInfo& other);
    esBrushInfo& operator=(const esBrushInfo& other);
    // Releases both images.
    ~esBrushInfo();

    void Clear();
    void InitCreate();
    void SetAsSolidBrush(DWORD colour);
    void SetAsSolidBrushEx(DWORD colour);
    // A two-stop gradient around a focus, its stops a lighter and darker shade of colour.
    void InitAsSpotlight(DWORD colour, esColorScheme* scheme, int centred, int clearOthers);

    // Take one reference to a different image and drop the old one; always 1.
    int SetImage1(esDtImg* image);
    int SetImage2(esDtImg* image);
    esDtImg* GetImage1() const { return m_pImage1; }
    esDtImg* GetImage2() const { return m_pImage2; }
    // 0xFFFF without an image (or sheet); else the cached index, looked up in the sheet's image
    // list (adding the image there) while it is still unknown.
    WORD GetImageIndex1(esStyleSheet* sheet);
    WORD GetImageIndex2(esStyleSheet* sheet);
    int IsEqualImage1(esDtImg* image) const;
    int IsEqualImage2(esDtImg* image) const;

    int IsEqual(const esBrushInfo* other) const;
    bool operator==(const esBrushInfo& other) const { return IsEqual(&other) != 0; }
    bool operator!=(const esBrushInfo& other) const { return IsEqual(&other) == 0; }
    void CopyTo(esBrushInfo* other) const;
    // A new description (the caller deletes it) with unknown image indexes.
    esBrushInfo* Clone() const;

    static DWORD GetTypeFlags(BYTE type);
    void NormalMasks(int all);
    void ResetFlags(int all);
    void OnChange(DWORD bits);
    int IsUsable(DWORD bits) const;
    int IsType(BYTE type) const;

    // Storing writes version 130 and gives 1. Loading gives 0 for a version other than 129 or
    // 130 (nothing changed); raises the memory exception for a damaged form, leaving the
    // description as it was; else 1.
    int Serialize(zArchive& ar);
    // The stored form in a file of the data folder's "prodata" (name relative, without ".."
    // components). Save writes a temporary file and renames it over the target; 1 when saved.
    int Save(zwstr name);
    // 1 when read; 0 without a data folder, a file or a readable form.
    int Load(const WCHAR* name);

    // Fields in their stored order; public as the fill dialogs and brushes read and set them.
    DWORD m_dwImgAdjust[2];
    BYTE m_byType;
    DWORD m_crSolid;
    DWORD m_crHatch;
    DWORD m_crHatchBack; // 0: none
    float m_fFocusX;
    float m_fFocusY;
    float m_fPositions[ES_BRUSH_MAX_STOPS];
    float m_fFactors[ES_BRUSH_MAX_STOPS];
    float m_fTextureScale;
    int m_nAngle;
    DWORD m_dwStyle; // bits 0-3 shape, bit 4 blend form, three style bytes above
    int m_nHatchStyle;
    DWORD m_crStops[ES_BRUSH_MAX_STOPS];
    int m_nStopCount;
    BYTE m_byHatchOption;
    BYTE m_byAlpha;
    DWORD m_dwValid;
    DWORD m_dwMixed;
    DWORD m_dwChanged;
    WORD m_wImageIndex1; // 0xFFFF while unknown
    WORD m_wImageIndex2;

    // Previews: the fill of the description over rect on the device context, clipped to it, in
    // the scheme's colours. A texture's focus becomes 0 and an unknown type a solid fill of
    // colour 0 (nothing visible); a texture or picture without its image draws nothing.
    void FillRectEx(eg_gui::GDC* dc, RECT* rect, esColorScheme* scheme);
    // The same at the given alpha and without the image adjustment's bits 5 to 7.
    void FillRect(eg_gui::GDC* dc, RECT* rect, BYTE alpha, esColorScheme* scheme);

private:
    // Every field zero, no images: no unset byte reaches a file.
    void ZeroAll();
    void CopyFields(const esBrushInfo& other);
    // The file of name in the data folder; empty when there is none or the name is refused.
    static zwstr DataFile(const WCHAR* name);

    esDtImg* m_pImage1; // picture; one reference owned
    esDtImg* m_pImage2; // texture; one reference owned
};
