#pragma once
// One paragraph's instance of an edge style: working copies of the style's drawing, scaled from
// the style's design size to the tag's text and stretched at the style's cut-in positions (at
// the numbering for a wide number, inside the body range for the row's text, up to the line's
// end in full-width mode). The numbering tag owns it, rebuilds it when its text changes, asks it
// during row layout where the text goes and lets it draw; the tag draws the number itself
// through a callback at the place the edge gives.
//
// Inside units are the style's, outside units the paragraph's: toInside(v) = (int)(v x in
// scale), toOutside(v) = (int)(v x out scale), both single precision and truncated.
#include <windows.h>
#include <functional>
#include "document/core/esmatrix.h"
#include "document/dimensions/esedgegraphex.h"
#include "document/dimensions/esedgestyle.h"

class esFont;
class esObject;
class esRender;
class esRole;
class elfPage;
class elfSubject;
class esStyleSheet;

// What the row layout hands a framed tag, and what the edge answers. The edge cannot reach the
// row itself (it stands below the layout), so it reports the row steps for the tag to take.
struct ES_EDGE_PARAM
{
    // Where the tag starts, the room it takes, its fixed indent.
    int nStart = 0;
    int nTagWidth = 0;
    int bFixed = 0;
    // The row's right limit on input; the decoration's right end on output.
    int nRight = 0;
    // The row's alignment; cleared when the edge takes it over.
    DWORD dwAlign = 0;
    // The x shift the edge adds to the row's text.
    int nOffsetX = 0;
    // The row's right tab, -1 for none.
    int nRightTab = -1;

    // Row steps asked for by the edge, outside units: align for the right tab with this mode
    // and free width (bTabAlign set), and leadings to insert (nLeadings, mode 5).
    int bTabAlign = 0;
    int nTabMode = 0;
    int nTabFree = 0;
    int nLeadings = 0;
    // How far the bullet's x must be raised.
    int nBulletRaise = 0;

    int Available() const { return nRight - nStart - nTagWidth; }
};

class esEdge : public etGroupEx
{
public:
    // The stretch state: the style's cut-in entries and what has been applied at each kind.
    struct CUTIN_SPACE
    {
        const CUTIN_INFO* pInfo = nullptr;
        int nNumberExtra = 0;
        int nBodyExtra = 0;
        int nWidthExtra = 0;
        int nRightOffset = 0;

        int HasNumberCutin() const { return pInfo && (pInfo->dwInfo & 2) ? 1 : 0; }
        int HasBodyCutins() const { return pInfo && pInfo->BodyCount() ? 1 : 0; }
        int HasWidthCutins() const { return pInfo && pInfo->WidthCount() ? 1 : 0; }
    };

    esEdge() = default;

    // The sheet fonts at the style's first or second index (0 without a style).
    const esFont* GetFont0(const esStyleSheet* sheet) const;
    const esFont* GetFont1(const esStyleSheet* sheet) const;
    WORD GetFontIdx0() const { return m_pStyle ? m_pStyle->GetFontIdx0() : (WORD)0; }
    WORD GetFontIdx1() const { return m_pStyle ? m_pStyle->GetFontIdx1() : (WORD)0; }
    int CheckOption(WORD mask) const { return m_pStyle && m_pStyle->CheckOption(mask) ? 1 : 0; }
    int IsFullMode() const { return CheckOption(0x400); }
    esEdgeStyle* GetStyle() const { return m_pStyle; }
    // The style looked up again by its index in sheet's edge list, whose entries may have been
    // replaced since the last rebuild: a new style rebuilds the working copies for the last
    // text; an index the list no longer holds drops the decoration. Without a sheet, or for a
    // style in no list, the bound style.
    esEdgeStyle* ResolveStyle(const esStyleSheet* sheet);

    // Outside measures: above and below the base line, right of the body, and the width the tag
    // reserves (up to the body start).
    int GetAsc() const;
    int GetDsc() const;
    int GetRightSpace() const;
    int GetBulletWidth() const;

    // Binds the style (rescaled when it or the text height changes) and stretches the numbering
    // for a number text of the given width and height.
    void Rebuild(esEdgeStyle* style, int textWidth, int textHeight);
    // Moves everything right of the numbering by dx (outside units).
    void OffsetRightPart(int dx);
    // Stretches for the row and reports where the text goes (see ES_EDGE_PARAM); hasBullet when
    // the edge frames a bullet. Answers 1.
    int CalcRelayout(esStyleSheet* sheet, int hasBullet, int right, ES_EDGE_PARAM* param);
    // Draws the decoration at (x, y); drawNumber(x, baseline, width) draws the number text in the
    // edge's transform inside a box of that width. Nothing without a style.
    void OnDraw(esRender* render, int x, int y, const std::function<void(int, int, int)>& drawNumber);

    // Loads the decoration into the play scene at (x, y) under subject (under a subject of its
    // own for role when one is given); loadNumber(subject, x, baseline, width, matrix) loads the
    // number text, matrix mapping it into the decoration. Nothing without a style.
    void OnLoad(elfPage* page, elfSubject* subject, esObject* para, int x, int y, esRole* role,
                const std::function<void(elfSubject*, int, int, int, const Gdiplus::Matrix&)>& loadNumber);

    // The decoration's rectangle in outside units at (x, y), as OnDraw places it.
    zRect GetOutsideRect(int x, int y) const;

    // State for tests and the tag.
    const CUTIN_SPACE& GetCutinSpace() const { return m_CutinSpace; }
    int GetHeight() const { return m_nHeight; }
    int GetNumberShift() const { return m_nNumberShift; }
    int GetBodyStart() const { return m_nBodyStart; }
    int GetBodyEnd() const { return m_nBodyEnd; }
    int GetRightEnd() const { return m_nRightEnd; }
    float GetInScale() const { return m_fInScale; }
    float GetOutScale() const { return m_fOutScale; }
    const esMatrixObj& GetNumMatrix() const { return m_NumMatrix; }

    int toInside(int v) const;
    int toOutside(int v) const;
    int safeToOutside(int v) const { return v > 0 ? toOutside(v) : 0; }

protected:
    void ResetGraphics(int h);
    // The three spreads: each builds the offsets of the intervals and applies them; the total
    // shift, 0 when nothing changed.
    int SpreadNumberExtra(int v);
    int SpreadRightOffset(int v);
    int SpreadBodyExtras(int b, int e);
    void OnCutinSpacing(const int* offsets, int d);
    // The matrix of drawing: out scale, after the style's offset, then (x, y).
    void MakeDrawMatrix(Gdiplus::Matrix& m, int x, int y) const;

    int m_bDirty = 1;
    int m_nHeight = 0;
    int m_nNumberShift = 0;
    int m_nBodyStart = 0;
    int m_nBodyEnd = 0;
    int m_nRightEnd = 0;
    float m_fInScale = 1.0f;
    float m_fOutScale = 1.0f;
    CUTIN_SPACE m_CutinSpace;
    // Borrowed from the sheet's edge list, and found there again by its index on each layout
    // and drawing (ResolveStyle).
    esEdgeStyle* m_pStyle = nullptr;
    WORD m_wStyleIndex = 0xFFFF;
    unsigned long long m_nStyleSerial = 0;
    int m_nLastTextWidth = 0;
    int m_nLastTextHeight = 0;
    esMatrixObj m_NumMatrix;
};
