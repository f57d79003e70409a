#pragma once
// The decorated edge style: the frame a label or paragraph edge draws, addressed by index and
// kept in the sheet's edge list (0xFFFF: no edge). It is a group of stored shapes (the drawing)
// with the numbering's place, font and size, the body range the paragraph's text runs in, the
// extra cut-in positions and the edge rectangle. It names two fonts of its sheet, which move
// with it when it is copied into another sheet.
//
// Every setter drops the cut-in cache, so that a style edited after it joined a list lays its
// edges out by its new settings.
//
// Stored form: the group's record, the
// numbering matrix, WORD options, int font size, WORD bullet limit, ints numbering x and y,
// base line, body start and end, the edge rectangle (16 bytes), WORD fonts 0 and 1, WORD
// cut-in count and the positions (at most ten: more is damage).
#include <windows.h>
#include <vector>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "document/core/esmatrix.h"
#include "document/dimensions/esedgegraph.h"

class zArchive;
class esStyleSheet;
class esFont;

// The cut-in entries of a style in a list, built once: the sorted entries, one kind each (0 the
// numbering, 1 a body cut-in, 2 an extra cut-in), and the packed DWORD: bit 0 valid, bit 1 the
// numbering stretches, bits 4-7 body entries, 8-11 extra entries, 12-15 all entries, then the
// intervals of the numbering x (16-19), the body start (20-23), the body end (24-27) and the edge
// rectangle's right (28-31).
struct CUTIN_INFO
{
    std::vector<ES_CUTIN> entries;
    std::vector<BYTE> kinds;
    DWORD dwInfo = 0;

    int GetCount() const { return (int)((dwInfo >> 12) & 0xF); }
    int BodyCount() const { return (int)((dwInfo >> 4) & 0xF); }
    int WidthCount() const { return (int)((dwInfo >> 8) & 0xF); }
    int NumberInterval() const { return (int)((dwInfo >> 16) & 0xF); }
    int BodyStartInterval() const { return (int)((dwInfo >> 20) & 0xF); }
    int BodyEndInterval() const { return (int)((dwInfo >> 24) & 0xF); }
    int RightInterval() const { return (int)((dwInfo >> 28) & 0xF); }
};

// What the canvas knows of the formula box that marks the number of a new style: its centre in
// the box's own frame, the font its text starts with, the text's width without the borders, the
// box's matrix, and the solid rectangle of the shape holding it (when there is one).
struct ES_EDGE_NUMBER_BOX
{
    POINT centre = {0, 0};
    const esFont* font = nullptr;
    int textWidth = 0;
    Gdiplus::Matrix matrix;
    int hasShape = 0;
    zRect shapeRect;
};

class esEdgeStyle : public etGroup
{
public:
    esEdgeStyle() = default;
    // A deep copy (graphics included) that belongs to the same list until the caller says not.
    esEdgeStyle(const esEdgeStyle& other);
    esEdgeStyle& operator=(const esEdgeStyle&) = delete;
    ~esEdgeStyle() override;

    // A heap copy outside any list.
    esEdgeStyle* Clone() const;
    // Every stored field, the numbering matrix and the graphics.
    int IsEqual(const esEdgeStyle* other) const;
    // Rewrites the two fonts, indexes of source, as indexes of destination.
    void Convert(const esStyleSheet* source, esStyleSheet* destination);
    // Marks both fonts as used in the sheet.
    void CollectStyles(esStyleSheet* sheet) const;
    // The body end at least the body start, the edge's right at least the body end.
    void Normalize();
    // The style laid out around the drawing the canvas converted: the drawing moved to start at
    // (0, 0), the numbering where box marks it (or in the middle of the drawing without one),
    // the number font and the text font added to sheet, the body range after the drawing.
    void RecalcLayout(esStyleSheet* sheet, const ES_EDGE_NUMBER_BOX* box);
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

    int CheckOption(WORD mask) const { return (m_wOption & mask) ? 1 : 0; }
    WORD GetFontIdx0() const { return m_wFont0; }
    WORD GetFontIdx1() const { return m_wFont1; }
    // The setters answer 1 when the value changed.
    int SetFont0(WORD font);
    int SetFont1(WORD font);
    int GetFontSize() const { return m_nFontSize; }
    int SetFontSize(int size);
    int GetBulletSpace() const { return m_wBulletLimit; }
    int SetBulletLimitSize(int limit);
    // which set: the number's font (0x4); else the text's (0x8).
    void EnableFont(int which, int on);
    int GetX1() const { return m_nX1; }
    int GetX2() const { return m_nX2; }
    // Also makes both ends usable cut-in positions (0x20, 0x40).
    void SetBodyRange(int x1, int x2);
    // Through the inverse numbering matrix; the numbering x becomes usable (0x10).
    void SetBulletPos(int x, int y);
    int GetBaseY() const { return m_nBaseY; }
    void SetBasePos(int y);
    const zRect& GetEdgeRect() const { return m_rcEdge; }
    void SetEdgeRect(const zRect& r);
    // The group rectangle with the edge rectangle.
    void GetToalRect(zRect& out) const;
    // On: 0 when already aligned, else the numbering y moves to the base line (1). Off: 1 when
    // it was aligned.
    int AlignToBaseLine(int on);
    // Margins in units of four: the limit (an eighth of the width in steps of 100), the margin
    // of a position, the two margins and their setters (clamped to the limit).
    int GetLimitMargin(int inUnits) const;
    int CalcMargin(int pos, int left) const;
    int GetLMargin() const { return CalcMargin(m_rcEdge.left, 1); }
    int GetRMargin() const { return CalcMargin(m_rcEdge.right, 0); }
    void SetLeftMargin(int m);
    void SetRightMargin(int m);
    // The dialog's preview of ten positions (kNoCutin: none): bit i for each usable one, 0x10000
    // for option 0x100, 0x20000 | 0x40000 when the body ends stand in for missing body ones.
    DWORD GetCutinInfo(int numberingX, int x1, int x2, const int* positions) const;
    // Drops the cut-in cache (the next GetCutinInfo builds it again).
    void InvalidateCutinInfo() { m_CutinInfo.dwInfo &= ~(DWORD)1; }
    // A number no other style of this run has had (copies included): edges tell a style that
    // took a freed one's place from the one they were built from. Not stored or compared.
    unsigned long long GetSerial() const { return m_nSerial; }
    // The font of the paragraph text inside the body range (m_wFont1), null when the sheet has
    // none there.
    const esFont* GetFont1(const esStyleSheet* sheet) const;
    // The parts of that font the paragraph text takes: its colour (0x100000) when the font has a
    // second colour, and its face, size and styles (0xF3C00) when option 0x8 is set.
    DWORD GetFontApplyFlags(const esStyleSheet* sheet) const;
    // Copies the extra positions into out[0..9], the rest marked kNoCutin; their number.
    int GetExtraCutinPos(int* out) const;
    // Takes the entries of in[0..9] that are not kNoCutin, sorted; option 0x80 with any.
    void SetExtraCutinPos(const int* in);
    const esMatrixObj& GetNumMatrix() const { return m_NumMatrix; }

    // Measures and cut-in entries for the edges that draw the style.
    // (int)(font size x 1.41111111).
    int GetFontHeight() const;
    // h <= 0 is the font height; the bullet limit per cent of h.
    int CalcBulletSpace(int h) const;
    // Body end - body start, 0 when not positive.
    int GetBodySpace() const;
    // Edge right - body end, 0 when not positive.
    int GetRightSpace() const;
    int GetHorzAlign() const { return m_wOption & 3; }
    int IsFullWidth() const { return (m_wOption & 0x400) ? 1 : 0; }
    int CheckOptionEx(WORD a, WORD b) const { return (m_wOption & a) && (m_wOption & b) ? 1 : 0; }
    // Drawing left - edge left; minus the base line.
    int GetOffX() const { return m_rcBound.left - m_rcEdge.left; }
    int GetOffY() const { return -m_nBaseY; }
    // The numbering position through the numbering matrix.
    POINT GetNumbringPos() const;
    // Null while the style is in no list; else built on first use and kept.
    const CUTIN_INFO* GetCutinInfo();

    static const int kMaxCutins = 10;
    static constexpr int kNoCutin = 0xFFFFFFF;

    // Own index in the edge list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;
    WORD m_wOption = 0;
    int m_nFontSize = 1150;
    // Room kept for the number text, per cent of the text height.
    WORD m_wBulletLimit = 0;
    WORD m_wFont0 = 0;
    WORD m_wFont1 = 0;
    // The body range.
    int m_nX1 = 0;
    int m_nX2 = 0;
    POINT m_ptBullet = {0, 0};
    zRect m_rcEdge;
    int m_nBaseY = 0;

private:
    int m_nCutins[kMaxCutins] = {};
    WORD m_wCutinCount = 0;
    esMatrixObj m_NumMatrix;
    // Never copied: a copy builds its own.
    CUTIN_INFO m_CutinInfo;
    static unsigned long long NextSerial();
    unsigned long long m_nSerial = NextSerial();
};
