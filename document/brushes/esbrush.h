#pragma once
// Live brushes: what a brush description (esBrushInfo) becomes when the model fills with it.
// Each kind fills a path through the render's colour making, so gray mode, opacity, a fixed
// colour, the brush's transparency and the holder's brightness apply as to every other fill. The
// kind byte repeats the description's type. Two bases: esBrush (solid, hatch) and esBrushEx,
// whose kinds (extended hatch, gradient, and through esImgBrush texture and picture; bit 0x10 of
// the kind) are laid out over a fill rectangle with a transform of their own.
//
// Stored brush: BYTE kind, BYTE transparency, the object's undo identifier (an int32, in undo
// snapshots only: no sheet while a history is open), then the kind's own fields (solid: DWORD colour;
// hatch: WORD style, DWORD fore, DWORD back; extended hatch: the transform as a BYTE mask of the
// elements that differ from identity and those floats, WORD pattern, DWORD fore, DWORD back,
// BYTE scale). Readers take the kind byte to make the brush (Create), which reads the rest.
// gradient: DWORD style, int32 count, the colours, positions (and blend factors), centre, WORD
// angle, path RECT; picture: the extended part, WORD image-list index (0xFFFF none), the 8-byte
// attribute record; texture: the picture's fields then float offset x, offset y, scale).
#include <windows.h>

#include "base/znocopy.h"
#include "document/core/esimageattrib.h"
#include "document/core/esmatrix.h"
#include "document/core/esobject.h"

#include <functional>
#include <vector>

// The gradient's kind byte.
constexpr BYTE ES_BRUSH_GRADIENT_KIND = 19;

struct esPenInfo;
class esUndo;
class zArchive;
class esRender;
class elfPage;
class elfSubject;
class srcImage;
class esBrushInfo;
class esStyleSheet;
class esDtImg;
class esImageObj;
class esImageModifiers;
class esBufMap;
class esColorScheme;
class esPainter;
class esShapeBase;
namespace Gdiplus
{
class Matrix;
class Bitmap;
class Image;
}
namespace eg_graphics
{
class egPath;
}
namespace eg_gui
{
class GDC;
}

// A brush is a document object owned by one holder, which stores it inside its own record, copies
// it and records its undo data. Its transparency (255 opaque) scales the alpha of every colour it
// paints with. The virtual operations below keep their order: kinds override them in place.
class esBrush : public esObject
{
public:
    esBrush() : m_byKind(0), m_byAlpha(255) {}
    // The object part, the kind and the transparency.
    esBrush(const esBrush&) = default;
    esBrush& operator=(const esBrush&) = default;
    ~esBrush() override;

    ZOBJECT_IDENTITY_DECL(esBrush);
    // The kind and transparency of another brush; kinds add their own fields.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // The transparency record swaps the stored byte with the brush's; other codes are not ours.
    void* Undata(WORD& code, void* data, int& size) override;
    // Storing writes the kind first; reading starts after it.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

    // ------------------------------------------------ the brush's own virtual operations, in order
    // The same kind and transparency; kinds add their own fields.
    virtual int IsEqual(esBrush* other);
    // Scheme references become the scheme's colours, each recorded under its kind's code when a
    // history is given.
    virtual void ToFixColor(const esColorScheme* scheme, esUndo* undo);
    // 1 when a colour of the brush refers to the scheme.
    virtual int IsHasAutoColor() const;
    // The transparency; kinds add their own fields. The target is of the same kind.
    virtual void CopyTo(esBrush* target) const;
    // Fills the description of this brush (its kind, colours, images and alpha), every aspect
    // present and none mixed.
    virtual void GetBrushInfo(esBrushInfo* info) const = 0;
    // Fills the path (in drawing coordinates; matrix is the transform it went through, for
    // kinds laid out with the figure). percent is a brightness: 100 paints the colours as they are.
    virtual void FillPath(esRender* render, const Gdiplus::Matrix* matrix, eg_graphics::egPath& path,
                          int percent) = 0;
    // Merges this brush into a description: an empty one (no kind present) takes this brush's;
    // one made from other brushes gets a different kind marked mixed, a different fill of the
    // same kind its aspects, a different alpha the alpha.
    virtual void LoadProp(esBrushInfo* info) const;
    // Applies the description's transparency when it is to be applied and differs, recording the
    // old one in the history (nothing is recorded without one).
    virtual void SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo);
    // Fills the rectangle as a path at full brightness.
    virtual void FillRect(esRender* render, RECT* rect);
    // Each colour with its index: 0 the first, 1 the second.
    virtual void EnumColor(std::function<void(int, unsigned long)> visit) const;
    // Index 0 sets the first colour, any other the second.
    virtual void SetColor(int index, unsigned long colour);
    // Adds the scene brush to the subject for the page; 1 when one was added.
    virtual int Load(elfPage* page, elfSubject* subject, int percent) = 0;
    // Load at full brightness; laid-out kinds are first laid out over rect.
    virtual int LoadByRect(elfPage* page, elfSubject* subject, RECT* rect);
    // The previous transparency (255 opaque).
    virtual BYTE SetTransparency(BYTE value);

    // ------------------------------------------------ factories and copies
    // A new brush (the caller owns it) for the description's type: 1 solid, 2 hatch, 4 and 20
    // extended hatch (4 is rewritten to 20 in the description), 19 gradient, 21 texture (only
    // when image 2 has an index in the sheet's image list), 22 picture (the same for image 1);
    // null for any other type.
    static esBrush* CreateFromBrushInfo(esBrushInfo* info, esStyleSheet* sheet);
    // An empty brush of the kind (the caller owns it); a solid brush for a kind not listed. Never
    // null.
    static esBrush* Create(BYTE kind);
    // A brush rebuilt from a block GetBrushData made (the caller owns it); null for no data.
    // Damaged or short data raises the memory exception and frees the partial brush.
    static esBrush* CreateBrush(const BYTE* data, int size);
    // A brush of the same kind with every field copied (the caller owns it). Unlike the stored
    // block, this serves the kinds without a stored form too.
    esBrush* Clone() const;
    // The stored form (kind byte first) as a new block of the C run-time heap, the caller's.
    BYTE* GetBrushData(int& size);

    // 0 at once when the description's kind or transparency differs; else the description
    // compared with this brush's own.
    int IsEqual(esBrushInfo* info);
    BYTE GetBrushTrs() const { return m_byAlpha; }
    BYTE GetTmd() const { return m_byAlpha; }
    BYTE GetKind() const { return m_byKind; }
    int IsRectBound() const { return (m_byKind & 0x10) ? 1 : 0; }
    // Paints a line's outline with the brush: the path is widened in place by the pen
    // description's width, dash and end caps, then filled.
    void FillLine(esRender* render, Gdiplus::Matrix* matrix, esPenInfo* pen, eg_graphics::egPath& path,
                  int percent);
    // A colour that refers to the scheme: low 24 bits set, below 0x1000000.
    static int IsAutoColor(unsigned long colour) { return (colour & 0xFFFFFF) != 0 && colour < 0x1000000; }

protected:
    explicit esBrush(BYTE kind, BYTE alpha = 255) : m_byKind(kind), m_byAlpha(alpha) {}
    // Fills a widened line; halfWidth is the pen's half width, for kinds laid out along the line.
    virtual void DrawPath(esRender* render, Gdiplus::Matrix* matrix, int halfWidth, eg_graphics::egPath& path,
                          int percent);
    // ARGB for the render or the scene with the brush's transparency; 0 for no colour. A
    // percent other than 100 scales red, green and blue (held to 0..255), not alpha.
    unsigned long make_color(esRender* render, unsigned long colour, int percent);
    unsigned long make_color(elfPage* page, unsigned long colour, int percent);
    // The base part of a kind's merge: an empty description takes the whole brush (0), else the
    // kind and the transparency are compared (1: the kind merges its values next).
    int MergeBaseProp(esBrushInfo* info) const;
    // A scheme reference of colour made concrete, recorded under code with the old value first.
    void FixColor(const esColorScheme* scheme, esUndo* undo, WORD code, DWORD& colour);
    BYTE m_byKind;
    BYTE m_byAlpha;
};

class esSolidBrush : public esBrush
{
public:
    esSolidBrush() : esBrush(1), m_crColor(0) {}
    // The transparency is the colour's alpha; the colour is kept opaque.
    explicit esSolidBrush(unsigned long colour);
    esSolidBrush(DWORD colour, BYTE alpha) : esBrush(1, alpha), m_crColor(colour) {}
    // The description's solid colour as it is, and its transparency.
    explicit esSolidBrush(esBrushInfo* info);
    // The colour with the transparency as its alpha.
    DWORD GetColor() const;
    DWORD GetRawColor() const { return m_crColor; }

    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void* Undata(WORD& code, void* data, int& size) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    using esBrush::IsEqual; // the description form stays in reach
    int IsEqual(esBrush* other) override;
    void ToFixColor(const esColorScheme* scheme, esUndo* undo) override;
    int IsHasAutoColor() const override { return IsAutoColor(m_crColor); }
    void CopyTo(esBrush* target) const override;
    void GetBrushInfo(esBrushInfo* info) const override;
    void LoadProp(esBrushInfo* info) const override;
    void SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo) override;
    void FillPath(esRender* render, const Gdiplus::Matrix* matrix, eg_graphics::egPath& path, int percent) override;
    void EnumColor(std::function<void(int, unsigned long)> visit) const override { visit(0, m_crColor); }
    void SetColor(int, unsigned long colour) override { m_crColor = (DWORD)colour; }
    int Load(elfPage* page, elfSubject* subject, int percent) override;

private:
    DWORD m_crColor;
};

// The pattern and its two colours, shared by the hatch kinds on either base (esBrush for the
// plain hatch, esBrushEx for the extended one). Defined for those two bases in esbrush.cpp.
template <class Base> class esHatchFields : public Base
{
public:
    DWORD GetForeColor() const { return m_crFore; }
    DWORD GetBackColor() const { return m_crBack; }

    // The fore, back and style records; other codes to the base.
    void* Undata(WORD& code, void* data, int& size) override;
    using Base::IsEqual;
    int IsEqual(esBrush* other) override;
    // The fore and back colours, each by itself.
    void ToFixColor(const esColorScheme* scheme, esUndo* undo) override;
    int IsHasAutoColor() const override { return esBrush::IsAutoColor(m_crFore) || esBrush::IsAutoColor(m_crBack); }
    void GetBrushInfo(esBrushInfo* info) const override;
    void EnumColor(std::function<void(int, unsigned long)> visit) const override;
    void SetColor(int index, unsigned long colour) override;

protected:
    esHatchFields(BYTE kind, BYTE alpha, int style, DWORD fore, DWORD back)
        : Base(kind, alpha), m_nStyle(style), m_crFore(fore), m_crBack(back)
    {
    }
    // Style and transparency of the description; its colours made opaque (no colour: 0).
    esHatchFields(BYTE kind, esBrushInfo* info);
    void CopyHatch(const esHatchFields& from);
    // Merges style and colours after the base part; 0 when the base part stops the merge.
    int MergeHatchProp(esBrushInfo* info) const;
    // Applies the changed style and colours, each recorded in undo.
    void ApplyHatchProp(esBrushInfo* info, esUndo* undo);
    // WORD style, DWORD fore, DWORD back, the colours as they are stored.
    void SerializeHatch(zArchive& ar);

    int m_nStyle;
    DWORD m_crFore;
    DWORD m_crBack; // 0: no background
};

class esHatchBrush : public esHatchFields<esBrush>
{
public:
    esHatchBrush(int style = 0, DWORD fore = 0, DWORD back = 0, BYTE alpha = 255)
        : esHatchFields(2, alpha, style, fore, back)
    {
    }
    // Style and transparency of the description; its colours made opaque (no background: 0).
    explicit esHatchBrush(esBrushInfo* info) : esHatchFields(2, info) {}
    int GetStyle() const { return m_nStyle; }

    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyTo(esBrush* target) const override;
    void LoadProp(esBrushInfo* info) const override;
    void SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo) override;
    // A style above 52 has no hatch: the fore colour fills solidly.
    void FillPath(esRender* render, const Gdiplus::Matrix* matrix, eg_graphics::egPath& path, int percent) override;
    // A scene hatch; a style above 52 loads its fore colour as a solid brush.
    int Load(elfPage* page, elfSubject* subject, int percent) override;
};

// The kinds laid out over a fill rectangle, with a transform from the brush's own pattern space
// into the holder's. The rectangle is not stored: holders set it before drawing.
class esBrushEx : public esBrush
{
public:
    esBrushEx() = default;
    // Copies take the rectangle and the transform's elements, never a change in progress.
    esBrushEx(const esBrushEx&) = default;
    esBrushEx& operator=(const esBrushEx&) = default;
    ~esBrushEx() override;

    ZOBJECT_IDENTITY_DECL(esBrushEx);
    // The base, then the transform when the other is laid out too; the rectangle stays.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // The transform's record (six floats) goes to the transform; other codes to the base.
    void* Undata(WORD& code, void* data, int& size) override;
    // The base part, then the transform's record.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The base test only: transform and rectangle are not compared.
    int IsEqual(esBrush* other) override;
    using esBrush::IsEqual;
    // The base, then the transform and the rectangle.
    void CopyTo(esBrush* target) const override;
    // Lays the brush out over rect, then fills it.
    void FillRect(esRender* render, RECT* rect) override;
    // Lays the brush out over rect, then loads it at full brightness.
    int LoadByRect(elfPage* page, elfSubject* subject, RECT* rect) override;

    RECT GetRect() const { return m_rcDest; }
    void SetDestRect(RECT* rect)
    {
        if (rect) m_rcDest = *rect;
    }
    RECT* SetDestRect(LONG left, LONG top, LONG right, LONG bottom)
    {
        m_rcDest = RECT{left, top, right, bottom};
        return &m_rcDest;
    }
    Gdiplus::Matrix* GetMatrix() { return &m_matrix; }
    const float* GetMatrixElements() const { return m_matrix.Elements(); }
    // The six elements m11, m12, m21, m22, dx, dy.
    void SetMatrixElements(const float* elements);
    // Multiplies m on after the transform, recorded in the history when one is given. During a
    // change in progress (MatrixProc) the transform first goes back to where it began.
    void AppendMatrix(const Gdiplus::Matrix* m, esUndo* undo = nullptr);
    // The steps of an interactive change: begin, cancel, keep, commit (recorded in the open
    // history; without one the change is taken back).
    void MatrixProc(UINT command);
    // Lays the fill out over the path: its bounds in the brush's own space (through the inverse
    // transform), 100 units larger on every side; a gradient takes them as its path area too.
    void UpdateFillRect(POINT* points, BYTE* types, int count);

protected:
    explicit esBrushEx(BYTE kind, BYTE alpha = 255) : esBrush(kind, alpha) {}
    // The fill rectangle when it has an area, else fallback.
    RECT LayoutRect(const RECT& fallback) const;

    RECT m_rcDest{0, 0, 0, 0};
    esMatrixObj m_matrix;
};

class esHatchBrushEx : public esHatchFields<esBrushEx>
{
public:
    esHatchBrushEx(int pattern = 0, DWORD fore = 0, DWORD back = 0, BYTE alpha = 255)
        : esHatchFields(20, alpha, pattern, fore, back)
    {
    }
    // Pattern, transparency and scale of the description; colours as the hatch brush takes them.
    explicit esHatchBrushEx(esBrushInfo* info);
    int GetPattern() const { return m_nStyle; }
    // The tile unit: the scale's size times the pattern's size factor.
    int GetTileUnit() const;
    ZOBJECT_IDENTITY_DECL(esHatchBrushEx);

    BYTE GetScale() const { return m_byScale; }
    void SetScale(BYTE scale) { m_byScale = scale; }

    // The number of patterns the fill dialogs offer.
    static int m_nHatchExCount;
    // Fills rect on the device context with the pattern in the foreground over the background
    // (ARGB; 0 a transparent ground), one-pixel lines without smoothing, the tile grown by the
    // scale index and laid from the rectangle's top-left corner. The previews draw through it.
    static void FillRectangle(eg_gui::GDC* dc, int pattern, RECT* rect, unsigned long foreground,
                              unsigned long background, BYTE scale);
    // A new tile bitmap (the caller owns it) of the pattern at device resolution: edge
    // tileUnit x factor x the painter's unit factor x its larger scale, at least 8 and at most
    // kMaxTileEdge pixels; pen 0.6 of a unit, 1 when thinner or thin is set.
    static Gdiplus::Bitmap* CreateHatchMap(esPainter* painter, int tileUnit, WORD pattern, float factor,
                                           unsigned long foreground, unsigned long background, int thin);
    // The tile edge and pen width CreateHatchMap uses.
    static int HatchMapEdge(esPainter* painter, int tileUnit, float factor, float* penWidth, int thin);
    // A stored transform times the zoom can ask for any edge; what is drawn does not change
    // with the cap, since the texture's transform divides by the tile's pixel size.
    static constexpr int kMaxTileEdge = 2048;

    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // The scale's record here, the others through the hatch fields.
    void* Undata(WORD& code, void* data, int& size) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    using esHatchFields::IsEqual;
    int IsEqual(esBrush* other) override;
    void CopyTo(esBrush* target) const override;
    void GetBrushInfo(esBrushInfo* info) const override;
    void LoadProp(esBrushInfo* info) const override;
    void SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo) override;
    // The tile drawn at device resolution and laid by a texture through the brush's transform
    // and matrix; a PDF device gets the pattern itself.
    void FillPath(esRender* render, const Gdiplus::Matrix* matrix, eg_graphics::egPath& path, int percent) override;
    // A scene pattern hatch with the brush's transform; none when neither colour shows.
    int Load(elfPage* page, elfSubject* subject, int percent) override;

private:
    BYTE m_byScale = 0;
};

// A linear gradient at an angle across a rectangle, or a path gradient (one of the graphics
// layer's modes 1-15) from a centre; its colours are stops, or in the blend form two colours
// shaped by per-stop factors. The rectangle may be split into tiles that repeat by a wrap mode.
// Style bits: 0-3 mode, 0x10 blend form, 0x20 laid over the path rectangle, 8-15 wrap,
// 16-23 rows, 24-31 columns. At most ES_BRUSH_MAX_STOPS stops.
class esGradientBrush : public esBrushEx
{
public:
    // An empty brush of the kind: no stops, centre (1, 1).
    explicit esGradientBrush(BYTE kind = ES_BRUSH_GRADIENT_KIND);
    // The stops, mode, angle and centre of the description; first position 0, last 1.
    explicit esGradientBrush(esBrushInfo* info);
    explicit esGradientBrush(const esBrushInfo& info);
    ~esGradientBrush() override;
    Z_NO_COPY(esGradientBrush);

    ZOBJECT_IDENTITY_DECL(esGradientBrush);

    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void* Undata(WORD& code, void* data, int& size) override;
    // A stored count outside 0..22 (old form: below 2) or a non-finite number raises the memory
    // exception and leaves the brush as it was.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    using esBrush::IsEqual;
    // Stops, style, centre and angle; the path rectangle and the transform are not compared.
    int IsEqual(esBrush* other) override;
    void ToFixColor(const esColorScheme* scheme, esUndo* undo) override;
    int IsHasAutoColor() const override;
    void CopyTo(esBrush* target) const override;
    void GetBrushInfo(esBrushInfo* info) const override;
    void FillPath(esRender* render, const Gdiplus::Matrix* matrix, eg_graphics::egPath& path, int percent) override;
    void LoadProp(esBrushInfo* info) const override;
    void SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo) override;
    // Lays the brush over rect for good: the path rectangle is no longer used.
    void FillRect(esRender* render, RECT* rect) override;
    void EnumColor(std::function<void(int, unsigned long)> visit) const override;
    void SetColor(int index, unsigned long colour) override;
    int Load(elfPage* page, elfSubject* subject, int percent) override;

    void SetPathRect(RECT* rect)
    {
        if (rect) m_rcPath = *rect;
    }
    // The path rectangle when asked for and not degenerate, else the fill rectangle.
    RECT GetPathRect(int usePath) const;
    // The path rectangle becomes the fill rectangle, recorded in the open history.
    void ResetMatrix(esShapeBase* shape);

    DWORD GetStyle() const { return m_dwStyle; }
    int GetStopCount() const { return m_nCount; }
    int GetAngle() const { return m_wAngle; }
    float GetCenterX() const { return m_fCenterX; }
    float GetCenterY() const { return m_fCenterY; }
    int IsBlend() const { return (m_dwStyle & 0x10) ? 1 : 0; }
    // 2 in the blend form, the stop count otherwise.
    int GetColorCount() const { return IsBlend() ? 2 : m_nCount; }
    const std::vector<DWORD>& GetColors() const { return m_colours; }
    const std::vector<float>& GetPositions() const { return m_positions; }
    const std::vector<float>& GetFactors() const { return m_factors; }
    int HasFactors() const { return m_bFactors ? 1 : 0; }

    // The tile of a path gradient over rect: width / columns and height / rows, each truncated
    // to an even number (a byte below 1 counts as 1).
    static SIZE PathTile(const RECT& rect, DWORD style);
    // The tile of a linear gradient: width / columns and height / rows, at least 1.
    static SIZE LinearTile(const RECT& rect, DWORD style);

protected:
    // Fills a widened line: always over the path rectangle, not enlarged, and without a matrix
    // without any transform.
    void DrawPath(esRender* render, Gdiplus::Matrix* matrix, int halfWidth, eg_graphics::egPath& path,
                  int percent) override;

private:
    struct Stops;
    // The stops every array holds.
    int Usable() const;
    void TakeStops(const esBrushInfo* info, int forceEnds);
    void FillOver(esRender* render, const RECT& rect, const Gdiplus::Matrix* transform, eg_graphics::egPath& path,
                  int percent);
    void FillLinear(esRender* render, const RECT& rect, const Gdiplus::Matrix* transform,
                    eg_graphics::egPath& path, int percent);
    void FillGradients(esRender* render, const RECT& rect, const Gdiplus::Matrix* transform,
                       eg_graphics::egPath& path, int percent);
    // The stop block of the state held in the arguments, as undo keeps it.
    void* StopBlock(DWORD style, int count, const std::vector<DWORD>& colours, const std::vector<float>& positions,
                    const std::vector<float>& factors, bool hasFactors, BYTE contents, int& size) const;
    void* RestoreStops(void* data, int& size);
    void ReadOldArrays(zArchive& ar, esStyleSheet* sheet, DWORD style, int count, Stops& into);

    std::vector<DWORD> m_colours;
    std::vector<float> m_positions;
    std::vector<float> m_factors;
    bool m_bFactors = false;
    int m_nCount = 0;
    WORD m_wAngle = 0;
    DWORD m_dwStyle = 0;
    float m_fCenterX = 1.0f;
    float m_fCenterY = 1.0f;
    RECT m_rcPath{0, 0, 0, 0};
};

// The image fills: one image reference held (tiled for a texture, placed for a picture), with
// the picture's adjustments (ES_IMAGE_ATTRIB; bits 5-7 of its first word are the placement or
// wrap mode) changed through esImageModifiers. The brush's transparency is the picture's.
class esImgBrush : public esBrushEx
{
public:
    ~esImgBrush() override;
    Z_NO_COPY(esImgBrush);
    using esBrush::IsEqual;
    // The base comparison, the same picture and the same 8 attribute bytes.
    int IsEqual(esBrush* other) override;
    // Marks the picture's entry as used, so that saving keeps it.
    void CollectStyles(esStyleSheet* sheet) const override;
    // The picture index record (1367) swaps the entry of the open history's sheet; the
    // adjustment records of the image modifiers; then the base's codes.
    void* Undata(WORD& code, void* data, int& size) override;
    // The extended part, the picture's image-list index and the attribute record. Files with a
    // sheet below the picture form's version hold nothing more.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The base, then the image reference and the adjustments.
    void CopyTo(esBrush* target) const override;
    // The base, then the attribute record: taken while the description holds no coloration,
    // else each group that differs (coloration, options, mode bits, brightness, contrast,
    // filter) marked mixed.
    void LoadProp(esBrushInfo* info) const override;
    // The transparency, then the groups to apply; a changed record files the old one (1360).
    void SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo) override;
    esDtImg* GetImage() const { return m_pImage; }
    // The image-list entry of the picture; null when none is known.
    const esImageObj* GetImageObj() const { return m_pEntry; }
    // The entry's list index; 0xFFFF when there is none.
    WORD ImageIndex() const;
    // Takes the entry as the picture (null: none): 0 when it is the current one. The previous
    // index is recorded (1367) in the open history.
    int ResetImage(const esImageObj* image);
    // 1 when the brush holds a bitmap (not a metafile, not nothing).
    int IsBitmap() const;
    // Drops the prepared (adjusted) copy of the picture, so that the next drawing builds it
    // again from the attributes.
    void UpdateImage();
    // The prepared copy the last drawing kept; null when the picture is drawn as it is.
    const esBufMap* GetPrepared() const { return m_pPrepared; }
    // Binds the modifiers to this brush: its attributes and its transparency byte.
    void MakeImageModifier(esImageModifiers* modifiers);
    ES_IMAGE_ATTRIB* GetImageAttrib() { return &m_attrib; }
    // The picture's recolouring attributes (flags word, colour word) as a picture segment has
    // them.
    void SetImageAttrib(DWORD flags, DWORD color)
    {
        m_attrib.flags = flags;
        m_attrib.color = color;
    }
    DWORD GetImageAttribFlags() const { return m_attrib.flags; }
    DWORD GetImageAttribColor() const { return m_attrib.color; }
    // The entry of the sheet's image list holding the picture (added when absent).
    void BindImageEntry(esStyleSheet* sheet);

protected:
    esImgBrush(BYTE kind, esDtImg* image, BYTE alpha);
    void SetImage(esDtImg* image);
    void SetEntry(const esImageObj* entry);
    // The index written for the picture: its entry's, found or added in the sheet's (or the
    // open history's sheet's) list when the brush holds a picture without one.
    WORD StoredIndex(esStyleSheet* sheet);
    // The old packed adjustments: brightness, contrast, coloration and options when not 0.
    void TakePackedAdjustments(DWORD packed);
    // The entry of the sheet at index as the picture, the old index filed (1367) in undo; 0
    // for the missing index or the current one.
    int TakeImageIndex(esStyleSheet* sheet, WORD index, esUndo* undo);
    // Hands use the picture to draw: the prepared copy when the attributes or the transparency
    // change it (built when missing or made for other attributes or colours; in tool mode built
    // for this drawing only), else the picture itself. Nothing without a picture.
    void GetBrushImage(esRender* render, const std::function<void(Gdiplus::Image*)>& use);
    // 1 when no attribute nor the transparency changes the picture.
    int IsPlainPicture() const;
    // The scene's copy of the picture, for loading; null without a page, subject or picture, or
    // for an empty copy.
    srcImage* LoadedImage(elfPage* page, elfSubject* subject) const;
    // The scene's bitmap brush of the copy, laid by placement and then the brush's transform, its
    // colours resolved against the page's scheme, with the brush's transparency and (unless
    // wrap is -1) the wrap mode; added to the subject. 1.
    int AddBitmapBrush(elfPage* page, elfSubject* subject, srcImage* scene, Gdiplus::Matrix& placement,
                       int wrap) const;
    esDtImg* m_pImage;
    ES_IMAGE_ATTRIB m_attrib;
    // One reference held; null while none is prepared.
    esBufMap* m_pPrepared = nullptr;
    // Not owned: entries live as long as the sheet's list.
    const esImageObj* m_pEntry = nullptr;
};

// The version from which the image brushes are stored in the picture form.
constexpr DWORD ES_IMGBRUSH_FORM_VERSION = 0x0106080C;
// Old textures hold packed adjustments from this version on.
constexpr DWORD ES_TEXTURE_PACKED_VERSION = 0x0106070B;

class esTextureBrush : public esImgBrush
{
public:
    esTextureBrush(esDtImg* image = nullptr, float scale = 1.0f, BYTE alpha = 255)
        : esImgBrush(21, image, alpha), m_fScale(scale)
    {
    }
    using esBrush::IsEqual;
    // The picture brush's comparison and the same scale and offsets.
    int IsEqual(esBrush* other) override;
    // The scale record (1358) swaps the scale; other codes go to the picture brush.
    void* Undata(WORD& code, void* data, int& size) override;
    // The picture part, then the offsets when absent, the scale and the second image.
    void LoadProp(esBrushInfo* info) const override;
    // The picture part, then the scale (1358) and the second image (1367); not the offsets.
    void SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo) override;
    // The picture form, then offset x, offset y and scale; old files hold a mode byte, the
    // offsets, the index and (later ones) packed adjustments. A scale that is not a positive
    // finite number raises the memory exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyTo(esBrush* target) const override;
    // Tiles from the fill rectangle's corner at the stored scale.
    void FillPath(esRender* render, const Gdiplus::Matrix* matrix, eg_graphics::egPath& path, int percent) override;
    // A scene picture brush naming the image by its digest, tiled from the fill rectangle's
    // corner at the stored scale.
    int Load(elfPage* page, elfSubject* subject, int percent) override;
    void GetBrushInfo(esBrushInfo* info) const override;
    // Where the tile grid starts (logical units); hosts set it to the shape's top-left corner.
    // It travels in the description's focus places.
    void SetOffset(float x, float y)
    {
        m_fOffsetX = x;
        m_fOffsetY = y;
    }
    float GetOffsetX() const { return m_fOffsetX; }
    float GetOffsetY() const { return m_fOffsetY; }
    float GetScale() const { return m_fScale; }

private:
    void ReadOldForm(zArchive& ar, esStyleSheet* sheet, WORD flags);
    float m_fScale;
    float m_fOffsetX = 0;
    float m_fOffsetY = 0;
};

class esPicBrush : public esImgBrush
{
public:
    esPicBrush(esDtImg* image = nullptr, BYTE alpha = 255) : esImgBrush(22, image, alpha) {}
    // The picture of an image list entry (none for null).
    explicit esPicBrush(const esImageObj* image);
    // The picture form; old files hold a contents byte, filter, contrast, packed adjustments
    // and the index.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The picture part, then the first image.
    void LoadProp(esBrushInfo* info) const override;
    // The picture part, then the first image (1367).
    void SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo) override;
    // The inverse (translation dropped) of the picture's own size stretched over the fill
    // rectangle and then moved by the brush's transform, into out: 1; 0 without a picture, for
    // a transform that cannot be inverted, or when the inverse neither scales nor turns.
    int GetInvertMatrix(Gdiplus::Matrix* out) const;
    // Crops the picture to the part of the fill rectangle that rect shows; the cropped entry
    // of the sheet's list becomes the picture, the old index recorded (1367) under owner in
    // undo when given. Nothing for metafiles, a rect showing all of it, or an empty one.
    void ResetImageSize(esStyleSheet* sheet, RECT* rect, esObject* owner, esUndo* undo);
    // The picture stretched once over the fill rectangle, clipped to the path.
    void FillPath(esRender* render, const Gdiplus::Matrix* matrix, eg_graphics::egPath& path, int percent) override;
    // The same over the fill rectangle widened by halfWidth on every side.
    void DrawPath(esRender* render, Gdiplus::Matrix* matrix, int halfWidth, eg_graphics::egPath& path,
                  int percent) override;
    // The picture placed in rect by the placement mode (attribute bits 5-7; 0 stretches it);
    // the fill rectangle stays.
    void FillRect(esRender* render, RECT* rect) override;
    int Load(elfPage* page, elfSubject* subject, int percent) override;
    void GetBrushInfo(esBrushInfo* info) const override;

protected:
    void fill_path(esRender* render, const Gdiplus::Matrix* transform, eg_graphics::egPath& path, int percent,
                   int inflate);
};
