#pragma once
// The section cutting line (esSegCuttingLine): a polyline of which only thick strokes at the ends
// and on both sides of every bend are drawn, optional viewing arrows at the ends, and an optional
// symbol beside the ends and bends, drawn by the segment itself (no label box).
//
// Stored points: the m line points, then, once a symbol is set, m text positions. Stored form
// after esDimBase: BYTE options; with bit 2 or 3 a BYTE length, a WORD font and the UTF-16 code
// units. Fewer than two line points, or text positions that do not pair with the line points,
// raise the memory exception.
#include <windows.h>
#include <gdiplus.h>
#include "base/zstring.h"
#include "document/segments/esdimbase.h"

class esSnapManager;
class esVertexList;

// Options: the arrows (bits 0-1) and where the symbol goes.
enum : BYTE
{
    ES_CUT_ARROWS = 0x3,
    ES_CUT_TEXT_BENDS = 0x4,
    ES_CUT_TEXT_ENDS = 0x8,
};

class esSegCuttingLine : public esDimBase
{
public:
    esSegCuttingLine();
    // Two points at pt.
    explicit esSegCuttingLine(const zPoint& pt);
    ~esSegCuttingLine() override;

    ZOBJECT_IDENTITY_DECL(esSegCuttingLine);

    void CollectStyles(esStyleSheet* sheet) const override;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void RecalcLayout() override;
    // Flag 8 on a line handle moves its symbol instead; symbol handles snap to nine places.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    int SetPointPos(esSnapManager* snap, int step, UINT keys, Gdiplus::Matrix* m) override;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    int HitTest(esHitTest* test, int mode) override;
    int GetCtlPts(esVertexList* list, int) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;
    // The options from the low byte; the symbol from m_strText when a place is chosen.
    void InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower,
                     long options) override;

    int HasText() const { return m_pText && m_byTextLen > 0 && (m_byOptions & 0xC) ? 1 : 0; }
    // The line points: the first half of the stored points when a symbol exists.
    int GetLineCount() const { return HasText() ? m_nVertex / 2 : m_nVertex; }
    const WCHAR* GetText() const { return m_pText; }
    int GetTextLen() const { return m_byTextLen; }
    BYTE GetOptions() const { return m_byOptions; }
    WORD GetFont() const { return m_wFont; }
    int GetHitDX() const { return m_nHitDX; }
    int GetHitDY() const { return m_nHitDY; }

    // The symbol of the next cutting line; process-wide state of the UI thread.
    static zwstr m_strText;

protected:
    void Build(int) override;
    void InitTextPos();
    // The symbol's width and font height on the screen; 0 without a sheet or font.
    int MeasureText(int& ascent, int& descent) const;
    void SetText(const WCHAR* text, int n);
    void DrawSymbols(esRender* render, const Gdiplus::Matrix* m);
    void LoadSymbols(elfPage* page, elfSubject* subject);

    WORD m_wFont;
    // Owned (new[]), terminated; null without a symbol.
    WCHAR* m_pText;
    BYTE m_byTextLen;
    BYTE m_byOptions;
    int m_nTextDX;
    int m_nTextDY;
    int m_nHitDX;
    int m_nHitDY;
};
