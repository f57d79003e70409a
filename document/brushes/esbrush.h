#pragma once
// Live brushes: what a brush description (esBrushInfo) becomes when the model fills with it.
// Each kind fills a rectangle through the render, so gray mode, opacity and a fixed colour apply
// as to every other fill. The kind byte repeats the description's type; kinds with bit 0x10
// (gradient, extended hatch, texture, picture) are laid out over a destination rectangle.
//
// Stored brush: BYTE kind, BYTE transparency, the object's undo identifier (an int32, in undo
// snapshots only: no sheet while a history is open), then the kind's own fields (solid: DWORD colour;
// hatch: WORD style, DWORD fore, DWORD back; extended hatch: the transform as a BYTE mask of the
// elements that differ from identity and those floats, WORD pattern, DWORD fore, DWORD back,
// BYTE scale). Readers take the kind byte to make the brush (Create), which reads the rest.
// Gradient, texture and picture brushes have no stored form yet: storing or reading one raises
// the memory exception rather than writing bytes nobody can read back.
#include <windows.h>

#include "document/core/esobject.h"

struct esPenInfo;
class esUndo;
class zArchive;
class esRender;
class elfPage;
class elfSubject;
class esBrushInfo;
class esStyleSheet;
class esDtImg;
class esColorScheme;
namespace Gdiplus
{
class Matrix;
}
namespace eg_graphics
{
class egPath;
}

// A brush is a document object owned by one holder, which stores it inside its own record, copies
// it and records its undo data. Its transparency (255 opaque) scales the alpha of every colour it
// paints with.
class esBrush : public esObject
{
public:
    ~esBrush() override;
    esBrush(const esBrush&) = delete;
    esBrush& operator=(const esBrush&) = delete;

    static const WCHAR classid_esBrush[];
    static const WCHAR* ID() { return classid_esBrush; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
    // The kind and transparency of another brush; the holder copies the rest by kind.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // The transparency record swaps the stored byte with the brush's; other codes are not ours.
    void* Undata(WORD& code, void* data, int& size) override;

    // A new brush (the caller owns it) for the description's type: 1 solid, 2 hatch, 4 and 20
    // extended hatch (4 is rewritten to 20 in the description), 19 gradient, 21 texture (only
    // when image 2 has an index in the sheet's image list), 22 picture (the same for image 1);
    // null for any other type.
    static esBrush* CreateFromBrushInfo(esBrushInfo* info, esStyleSheet* sheet);
    // An empty brush of the kind (the caller owns it); a solid brush for a kind not listed. Never
    // null. Gradient, texture and picture brushes have no stored form yet: reading one raises.
    static esBrush* Create(BYTE kind);
    // A brush rebuilt from a block GetBrushData made (the caller owns it); null for no data.
    // Damaged or short data raises the memory exception and frees the partial brush.
    static esBrush* CreateBrush(const BYTE* data, int size);

    // A copy of every field, of the same kind (the caller owns it). Unlike Create, this serves
    // the kinds without a stored form too.
    virtual esBrush* Clone() const = 0;
    // The stored form (kind byte first) as a new block of the C run-time heap, the caller's.
    BYTE* GetBrushData(int& size);

    // The same kind and transparency; kinds add their own fields.
    virtual int IsEqual(esBrush* other);
    // Storing writes the kind first; reading starts after it.
    virtual void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // 0 at once when the description's kind or transparency differs; else the description
    // compared with this brush's own.
    int IsEqual(esBrushInfo* info);
    // The previous transparency (255 opaque).
    BYTE SetTransparency(BYTE value);
    BYTE GetBrushTrs() const { return m_byAlpha; }
    BYTE GetTmd() const { return m_byAlpha; }

    BYTE GetKind() const { return m_byKind; }
    int IsRectBound() const { return (m_byKind & 0x10) ? 1 : 0; }
    virtual void FillRect(esRender* render, RECT* rect) = 0;
    // Fills the path (already in drawing coordinates; m is the transform it went through, for
    // kinds laid out with the figure). Every kind fills as FillRect does over the path's
    // bounds, clipped to the path; the brightness is the shape's and is not applied yet.
    virtual void FillPath(esRender* render, const Gdiplus::Matrix* m, eg_graphics::egPath& path, int bright);
    // Adds the scene brush that fills rect in the play-mode scene; 1 when one was added (the
    // caller then adds the rectangle it fills). Kinds without a scene brush add none.
    virtual int LoadByRect(elfPage* page, elfSubject* subject, RECT* rect);
    // Fills the description of this brush (its kind, colours, images and alpha), every aspect
    // present and none mixed.
    virtual void GetBrushInfo(esBrushInfo* info) const = 0;
    // Merges this brush into a description: an empty one (no kind present) takes this brush's;
    // one made from other brushes gets a different kind marked mixed, a different fill of the
    // same kind its aspects, a different alpha the alpha.
    void LoadProp(esBrushInfo* info) const;
    // Applies the description's transparency when it is to be applied and differs, recording the
    // old one in the history (nothing is recorded without one).
    void SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo);
    // Paints a line's outline with the brush: the path is widened in place by the pen
    // description's width, dash and end caps, then filled.
    void FillLine(esRender* render, Gdiplus::Matrix* matrix, esPenInfo* pen, eg_graphics::egPath& path,
                  int percent);
    // Turns colours that refer to the scheme into the scheme's colours; 1 when one changed. The
    // holder records the brush's old data for undo (brushes file no records of their own).
    virtual int ToFixColor(const esColorScheme*) { return 0; }

protected:
    esBrush(BYTE kind, BYTE alpha) : m_byKind(kind), m_byAlpha(alpha) {}
    // Fills a widened line; halfWidth is the pen's half width, for kinds laid out along the line.
    virtual void DrawPath(esRender* render, Gdiplus::Matrix* matrix, int halfWidth, eg_graphics::egPath& path,
                          int percent);
    // ARGB for the render or the scene with the brush's transparency; 0 for no colour. A
    // percent other than 100 scales red, green and blue (held to 0..255), not alpha.
    unsigned long make_color(esRender* render, unsigned long colour, int percent);
    unsigned long make_color(elfPage* page, unsigned long colour, int percent);
    BYTE m_byKind;
    BYTE m_byAlpha;
};

class esSolidBrush : public esBrush
{
public:
    explicit esSolidBrush(DWORD colour, BYTE alpha = 255) : esBrush(1, alpha), m_crColor(colour) {}
    esBrush* Clone() const override { return new esSolidBrush(m_crColor, m_byAlpha); }
    void FillRect(esRender* render, RECT* rect) override;
    int LoadByRect(elfPage* page, elfSubject* subject, RECT* rect) override;
    void GetBrushInfo(esBrushInfo* info) const override;
    DWORD GetColor() const { return m_crColor; }
    using esBrush::IsEqual; // the description form stays in reach
    int IsEqual(esBrush* other) override;
    int ToFixColor(const esColorScheme* scheme) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

private:
    DWORD m_crColor;
};

class esHatchBrush : public esBrush
{
public:
    esHatchBrush(int style, DWORD fore, DWORD back, BYTE alpha) : esHatchBrush(2, style, fore, back, alpha) {}
    esBrush* Clone() const override { return new esHatchBrush(m_nStyle, m_crFore, m_crBack, m_byAlpha); }
    void FillRect(esRender* render, RECT* rect) override;
    // A scene hatch; a style above 52 has no hatch and loads its fore colour as a solid brush.
    int LoadByRect(elfPage* page, elfSubject* subject, RECT* rect) override;
    void GetBrushInfo(esBrushInfo* info) const override;
    using esBrush::IsEqual;
    int IsEqual(esBrush* other) override;
    // The fore and back colours, each by itself.
    int ToFixColor(const esColorScheme* scheme) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

protected:
    esHatchBrush(BYTE kind, int style, DWORD fore, DWORD back, BYTE alpha)
        : esBrush(kind, alpha), m_nStyle(style), m_crFore(fore), m_crBack(back)
    {
    }
    int m_nStyle;
    DWORD m_crFore;
    DWORD m_crBack; // 0: no background
};

// The kinds laid out over a destination rectangle.
class esBrushEx
{
public:
    virtual ~esBrushEx() {}
    void SetDestRect(RECT* rect)
    {
        if (rect) m_rcDest = *rect;
    }
    const RECT& GetDestRect() const { return m_rcDest; }
    // The six transform elements m11, m12, m21, m22, dx, dy.
    void SetMatrixElements(const float* elements);
    const float* GetMatrixElements() const { return m_fMatrix; }
    // Multiplies m on after the present transform, so that the fill moves with its outline.
    // During a move (after MatrixProc(ES_MATRIX_BEGIN)) the transform first goes back to where
    // the move began.
    void AppendMatrix(const Gdiplus::Matrix* m);
    // The steps of a move: begin keeps the transform, cancel puts it back, keep and commit end.
    void MatrixProc(UINT step);
    // Lays the fill out over the path: its bounds in the brush's own space (through the inverse
    // transform), 100 units larger on every side; a gradient takes them as its path area too.
    void UpdateFillRect(POINT* points, BYTE* types, int count);

protected:
    // Destination and transform as other's.
    void CopyLayout(const esBrushEx& other)
    {
        m_rcDest = other.m_rcDest;
        for (int i = 0; i < 6; i++) m_fMatrix[i] = other.m_fMatrix[i];
    }
    // The transform's stored record: a mask of the elements that differ from identity, then
    // those elements.
    void SerializeMatrix(zArchive& ar);

    RECT m_rcDest{0, 0, 0, 0};
    float m_fMatrix[6] = {1, 0, 0, 1, 0, 0};
    // The transform where a move began; meaningful while m_bMoving is set.
    float m_fSnapshot[6] = {1, 0, 0, 1, 0, 0};
    int m_bMoving = 0;
};

class esHatchBrushEx : public esHatchBrush, public esBrushEx
{
public:
    esHatchBrushEx(int style, DWORD fore, DWORD back, BYTE alpha) : esHatchBrush(20, style, fore, back, alpha) {}
    esBrush* Clone() const override;
    BYTE GetScale() const { return m_byScale; }
    void SetScale(BYTE scale) { m_byScale = scale; }
    void FillRect(esRender* render, RECT* rect) override;
    // A scene pattern hatch with the brush's transform; none when neither colour shows.
    int LoadByRect(elfPage* page, elfSubject* subject, RECT* rect) override;
    using esBrush::IsEqual;
    int IsEqual(esBrush* other) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

private:
    BYTE m_byScale = 0;
};

class esGradientBrush : public esBrush, public esBrushEx
{
public:
    // The stops, shape, angle and focus of the description.
    explicit esGradientBrush(const esBrushInfo& info);
    ~esGradientBrush() override;
    esGradientBrush(const esGradientBrush&) = delete;
    esGradientBrush& operator=(const esGradientBrush&) = delete;
    esBrush* Clone() const override;
    using esBrush::IsEqual;
    // Only the same brush: the stops are not compared yet.
    int IsEqual(esBrush* other) override { return other == this ? 1 : 0; }
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void SetPathRect(RECT* rect)
    {
        if (rect) m_rcPath = *rect;
    }
    void FillRect(esRender* render, RECT* rect) override;
    // The scene gradient laid out as FillRect lays it out; one stop loads as a solid brush.
    int LoadByRect(elfPage* page, elfSubject* subject, RECT* rect) override;
    void GetBrushInfo(esBrushInfo* info) const override;

private:
    // The description the brush was made from, for GetBrushInfo.
    esBrushInfo* m_pInfo;
    int m_nShape; // 0 linear at the angle; else the path gradient mode of that number
    int m_nAngle;
    float m_fFocusX;
    float m_fFocusY;
    int m_nCount;
    DWORD m_crStops[22];
    float m_fPositions[22];
    RECT m_rcPath{0, 0, 0, 0};
};

// Tiled (texture, kind 21) or stretched (picture, kind 22) image fills; one image reference held.
class esTextureBrush : public esBrush, public esBrushEx
{
public:
    esTextureBrush(esDtImg* image, float scale, BYTE alpha) : esTextureBrush(21, image, scale, alpha) {}
    ~esTextureBrush() override;
    esBrush* Clone() const override;
    using esBrush::IsEqual;
    // Only the same brush: the images are not compared yet.
    int IsEqual(esBrush* other) override { return other == this ? 1 : 0; }
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void FillRect(esRender* render, RECT* rect) override;
    // A scene picture brush naming the image by its digest: tiled from the destination's corner
    // at the stored scale, or (a picture brush) stretched once over the destination.
    int LoadByRect(elfPage* page, elfSubject* subject, RECT* rect) override;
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

protected:
    esTextureBrush(BYTE kind, esDtImg* image, float scale, BYTE alpha);
    esDtImg* m_pImage;
    float m_fScale;
    float m_fOffsetX = 0;
    float m_fOffsetY = 0;
};

class esPicBrush : public esTextureBrush
{
public:
    esPicBrush(esDtImg* image, BYTE alpha) : esTextureBrush(22, image, 1.0f, alpha) {}
    esBrush* Clone() const override;
    // The inverse of the picture's transform into out: 1, or 0 when it has none.
    int GetInvertMatrix(Gdiplus::Matrix* out) const;
    void FillRect(esRender* render, RECT* rect) override;
};
