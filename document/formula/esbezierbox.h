#pragma once
// The decoration of a formula template (esBezierBox): a list of drawable items (esExtraItem) that
// the template builds when it lays itself out (fraction rules, radical signs, stretched glyphs)
// and later draws at its position in the editor or loads into the slideshow scene.
//
// Coordinates are the template's logical units. New items go to the head, so the list runs from
// the newest item to the oldest. The box owns its items and deletes them with it; the template
// owns the box, drops it before every layout and in its destructor. Neither is copyable.
//
// An item is either a run of glyphs of the formula's extra face ("RI Zadez"), each at its own
// origin on the baseline and shaped by the item's matrix about that origin, optionally cut to a
// clip box; or a point item: a polyline (or, with a size below 1, a filled polygon) whose line
// width follows the formula font's height: height / 25 in the editor, height / 20 in the
// slideshow, where the scene's pens are thinner. Only the first 30 points of a point item are
// drawn or loaded, and glyphs are drawn in runs of 30: the drawing code moves them through a
// fixed buffer of that size.
//
// esExtraMaker builds such lists while a template lays itself out: glyphs stretched or scaled
// into a box, repeated along a length, or assembled from end pieces, a middle piece and
// repeated extension pieces.
#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include <vector>
#include "base/zgeometry.h"
#include "base/znocopy.h"

class esFont;
class esRender;
class elfPage;
class elfSubject;
namespace eg_gui
{
class GDC;
}
namespace eg_graphics
{
class egGraphics;
class egFont;
}

// The extra face at the formula font's size: "RI Zadez", regular, with the font's height (a
// default height of 100 without a font).
void GetFormulaExtraFont(const esFont* font, LOGFONTW* lf);

// Scene resources a subject already holds while a box loads into it, passed from item to item.
enum : WORD
{
    ES_EXTRA_HAS_FONT = 1,
    ES_EXTRA_HAS_PEN = 2,
    ES_EXTRA_HAS_BRUSH = 4,
};

class esExtraItem
{
public:
    // A point item: the points as given, the identity transform and no clip; the size is taken
    // as its absolute value.
    esExtraItem(int size, const POINT* points, int count);
    // A glyph item: the codes at their origins, each shaped by the matrix about its origin and
    // cut to the clip unless its left is not below its right; the size (taken as its absolute
    // value) is the glyphs' pixel height. Without codes it is an empty point item.
    esExtraItem(int size, const WORD* codes, const Gdiplus::PointF* origins, int count, const Gdiplus::Matrix& matrix,
                const zRect& clip);
    Z_NO_COPY(esExtraItem);
    virtual ~esExtraItem();

    // Loads the item moved by (x, y) into the subject; state says which resources the subject
    // holds (ES_EXTRA_HAS_*), the answer what the next item may rely on.
    virtual WORD Load(elfPage* page, elfSubject* subject, float x, float y, esFont* font, WORD state);
    // Draws the item moved by (x, y) in the render's colour for the font.
    virtual void Draw(esRender* render, float x, float y, esFont* font);

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nSize; }
    const Gdiplus::PointF* GetPoints() const { return m_pPoints; }
    // Null for a point item.
    const WORD* GetCodes() const { return m_pCodes; }
    const zRect& GetClip() const { return m_rcClip; }
    const Gdiplus::Matrix& GetMatrix() const { return m_matrix; }
    esExtraItem* GetNext() const { return m_pNext; }

    // The most points drawn or loaded of one item.
    static constexpr int kMaxPoints = 30;

private:
    friend class esBezierBox;

    void DrawGlyphs(esRender* render, float x, float y, esFont* font);
    WORD LoadGlyphs(elfPage* page, elfSubject* subject, float x, float y, esFont* font, WORD state);
    // The font's own width scale, then the item's matrix.
    Gdiplus::Matrix GlyphMatrix(esFont* font) const;

    // Owned; null for a point item.
    WORD* m_pCodes = nullptr;
    // Owned: glyph origins or points.
    Gdiplus::PointF* m_pPoints;
    int m_nCount;
    int m_nSize;
    zRect m_rcClip;
    Gdiplus::Matrix m_matrix;
    // Owned by the box, not by the item.
    esExtraItem* m_pNext;
};

class esBezierBox
{
public:
    esBezierBox() : m_pHead(nullptr) {}
    Z_NO_COPY(esBezierBox);
    ~esBezierBox();

    // A point item at the head of the list.
    void AddPointItem(int size, const POINT* points, int count);
    // A glyph item at the head of the list.
    void AddGlyphItem(int size, const WORD* codes, const Gdiplus::PointF* origins, int count,
                      const Gdiplus::Matrix& matrix, const zRect& clip);
    // A straight two-point item, sized for the font's height (100 without a font).
    void AddLineItem(esFont* font, int x0, int y0, int x1, int y1);

    // Every item, in list order.
    void DrawItems(esRender* render, float x, float y, esFont* font);
    // Every item, in list order, the resource state passed on from 0.
    void LoadItems(elfPage* page, elfSubject* subject, float x, float y, esFont* font);

    // The newest item; null for an empty box.
    esExtraItem* GetHead() const { return m_pHead; }
    int GetItemCount() const;

private:
    void Push(esExtraItem* item);

    // Owned, with the whole chain behind it.
    esExtraItem* m_pHead;
};

// Builds the decoration of one layout pass of one template. Boxes are given as left, top, right
// and bottom; the placing operations add glyphs that wait, with the maker's matrix and clip,
// until a flush (BuildBezierBox) packs them into one glyph item, so pieces that need another
// matrix are flushed first. A code the face lacks (it measures 0 wide or high) counts as absent,
// like code 0, so that no factor divides by zero.
class esExtraMaker
{
public:
    // Measures on the device context (not owned; a memory one of its own without it); SetFont
    // with the font when one is given.
    esExtraMaker(eg_gui::GDC* dc, esFont* font);
    Z_NO_COPY(esExtraMaker);
    // Deletes a box that was not detached.
    virtual ~esExtraMaker();

    // The extra face at the font's size; glyphs waiting since the last flush are dropped when a
    // box exists. The face's line spacing ratio and cell metrics are measured once per process.
    void SetFont(esFont* font);
    float GetFontSize() const { return m_fSize; }
    float GetAscent() const { return m_fAscent; }
    float GetDescent() const { return m_fDescent; }

    // Width and height of the glyph's bounding box; (0, 0) for code 0. Sizes are remembered per
    // thread by the face's request and the measuring device.
    virtual Gdiplus::PointF MeasureChar(WORD code);

    void AddChar(WORD code, const Gdiplus::PointF& origin);
    // n copies, each next one step further along x (row) or y (column).
    void AddCharRow(WORD code, int n, const Gdiplus::PointF& start, float step);
    void AddCharColumn(WORD code, int n, const Gdiplus::PointF& start, float step);
    // Drops the waiting glyphs, the clip and the matrix.
    void Reset();
    // Packs the waiting glyphs into a glyph item (nothing when none wait); with reset, Reset.
    void BuildBezierBox(int reset);
    // With flush, BuildBezierBox(0) first; the box (null when none was made) goes to the caller.
    esBezierBox* DetachBezierBox(int flush);
    // A point item of the font's height.
    void AddBezierItem(const POINT* points, int count);

    // The glyph fills the box exactly.
    void AddCharFit(int l, int t, int r, int b, WORD code);
    // The glyph as high as the box, its proportions kept.
    void AddCharScaled(int l, int t, int r, int b, WORD code);
    // The glyph stretched along the box's width.
    void AddCharStretchH(int l, int t, int r, int b, WORD code, float ys);
    // Copies along the width, the last ending at the right; a box under two glyphs wide
    // stretches one.
    void AddCharRepeatH(int l, int t, int r, int b, WORD code, float ys);
    // The glyph stretched to the box's height (never shrunk), centred across.
    void AddCharStretchV(int l, int t, int r, int b, WORD code, float xs);
    // End pieces with the middle repeated between them; too narrow a box squeezes the ends.
    void AddHorzRun(int l, int t, int r, int b, WORD left, WORD middle, WORD right, float ys);
    // End pieces with the middle repeated between them, or one middle cut to the gap.
    void AddHorzRunClip(int l, int t, int r, int b, WORD left, WORD middle, WORD right, float ys);
    // An arrow: the end glyphs (0 for none) at the ends, the shaft repeated between them, or
    // stretched to the gap when it fits less than once; ys -1 mirrors it.
    void AddArrowH(int l, int t, int r, int b, WORD left, WORD shaft, WORD right, float ys);
    // A brace of left end a, middle tip b, right end c and extension d.
    void AddHorzBrace(int l, int t, int r, int b, WORD a, WORD bm, WORD c, WORD d, float ys);
    void AddVertRun(int l, int t, int r, int b, WORD top, WORD middle, WORD bottom, float xs);
    // A brace of top end a, middle tip b, bottom end c and extension d.
    void AddVertBrace(int l, int t, int r, int b, WORD a, WORD bm, WORD c, WORD d, float xs);

    // What waits for the next flush.
    const std::vector<WORD>& GetWaitingCodes() const { return m_arrCodes; }
    const std::vector<Gdiplus::PointF>& GetWaitingOrigins() const { return m_arrPos; }
    const Gdiplus::Matrix& GetMatrix() const { return m_matrix; }
    const zRect& GetClip() const { return m_rcClip; }
    const LOGFONTW& GetLogFont() const { return m_lf; }

protected:
    // Size and metrics of a face measured elsewhere (measuring stand-ins).
    void SetMetrics(float size, float ascent, float descent);

private:
    // The code's size, or code 0 and (0, 0) for a code the face lacks.
    Gdiplus::PointF Measure(WORD& code);
    // The glyph measured on the device, without the remembered sizes.
    Gdiplus::PointF MeasureUncached(WORD code);
    void Scale(float sx, float sy);
    int MidY(int t, int b) const { return (t + b) / 2; }
    // The end glyphs at the run's ends and the middle repeated between them: TRUE when done,
    // FALSE when the middle is longer than the gap left (x1 to x2 on baseline y). Codes the
    // face lacks come back as 0.
    BOOL AddRunEnds(int l, int t, int r, int b, WORD& left, WORD& middle, WORD& right, float ys, float& x1, float& x2,
                    float& y);

    std::vector<WORD> m_arrCodes;
    std::vector<Gdiplus::PointF> m_arrPos;
    Gdiplus::Matrix m_matrix;
    // Not owned.
    eg_gui::GDC* m_pDC;
    // Owned until detached.
    esBezierBox* m_pBox = nullptr;
    zRect m_rcClip;
    LOGFONTW m_lf{};
    float m_fSize = 0;
    float m_fAscent = 0;
    float m_fDescent = 0;
    // Measures without a device context of the caller's (layout without one).
    HDC m_hOwnDC = nullptr;
    // Made on first measurement, again after a font change.
    std::unique_ptr<eg_graphics::egGraphics> m_pGraphics;
    std::unique_ptr<eg_graphics::egFont> m_pFont;
};
