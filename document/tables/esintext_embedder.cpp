// An embedded canvas as one large character of its line: its box from the canvas's outline and
// the vertical mode, and the canvas moved to where the line puts the box before it is drawn.
#include "document/tables/esintext.h"

#include <cstdint>
#include "document/core/esrender.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/esanchoredobj.h"
#include "document/text/estext.h"

namespace
{
// The blank on each side of the canvas, as a part of the font height.
const double kEmbedSideMargin = 0.05;
// Mode 2 centres the canvas this many font heights above the baseline.
const double kEmbedCentreRise = 0.3;
} // namespace

int esEmbedder::EmbedAt(esAnchoredObj* canvas, esText* text, int pos, esStyleSheet* sheet, esUndo* undo)
{
    auto* embedder = new esEmbedder();
    embedder->SetCanvas(canvas);
    embedder->CreateItem(64, sheet);
    if (!text->AddChrObj(embedder, pos, undo))
    {
        embedder->SetCanvas(nullptr);
        delete embedder;
        return 0;
    }
    embedder->SetModifiedFlags(0);
    // Its box now, so that the line that lays it out next gives the canvas its room.
    embedder->ResetObjSize(nullptr, sheet, 0, 1.0f);
    return 1;
}

namespace
{
// Sizes of a canvas at the ends of the coordinate range: the low 32 bits, as its rectangle's own.
int EmbedLow32(long long v)
{
    return (int)(std::uint32_t)(std::uint64_t)v;
}
} // namespace

void esEmbedder::ResetObjSize(eg_gui::GDC*, esFontSheet* sheet, int, float)
{
    if (!IsModified() || !m_pCanvas) return;
    m_bUnmeasured = 0;
    const zRect& r = m_pCanvas->GetOutlineRect();
    const int h = r.Height();
    int fontAscent = 0, fontDescent = 0, f = 0;
    if (sheet)
    {
        sheet->GetAscDesc(m_wFont, fontAscent, fontDescent);
        f = sheet->GetFontHeight(m_wFont, 1.0f);
    }
    m_nSideMargin = (int)(f * kEmbedSideMargin);
    m_abc = ABC{0, (UINT)EmbedLow32((long long)r.Width() + 2LL * m_nSideMargin), 0};
    const int m = m_nVertMode;
    if (m == 0)
    {
        m_nDescent = m_pCanvas->GetBoxDesc(1);
        if (m_nDescent < 0) m_nDescent = fontDescent;
        m_nAscent = EmbedLow32((long long)h - m_nDescent);
    }
    else if (m < 0)
    {
        m_nDescent = ~m;
        if (m_nDescent < 0) m_nDescent = 0;
        m_nAscent = EmbedLow32((long long)h - m_nDescent);
    }
    else if (m == 1)
    {
        m_nAscent = fontAscent;
        m_nDescent = EmbedLow32((long long)h - m_nAscent);
    }
    else if (m == 2)
    {
        m_nDescent = EmbedLow32((long long)h / 2 - (int)(f * kEmbedCentreRise));
        m_nAscent = EmbedLow32((long long)h - m_nDescent);
    }
    else if (m == 3)
    {
        m_nAscent = h;
        m_nDescent = 0;
    }
    else if (m == 4)
    {
        m_nDescent = fontDescent;
        m_nAscent = EmbedLow32((long long)h - m_nDescent);
    }
    EraseModifyFlags(0);
}

esAnchoredObj* esEmbedder::CheckCanvasPosition(int x, int y)
{
    if (!m_pCanvas) return nullptr;
    int oy = y;
    OffXY(x, oy);
    const zRect& r = m_pCanvas->GetOutlineRect();
    const int dx = EmbedLow32((long long)x + m_nSideMargin - r.left), dy = EmbedLow32((long long)y - r.top);
    if (dx || dy) m_pCanvas->Offset(dx, dy);
    return m_pCanvas;
}

void esEmbedder::Draw(esRender* render, esDrawInfo*, int x, int y, int, float)
{
    if (!render) return;
    if (esAnchoredObj* canvas = CheckCanvasPosition(x, y)) canvas->Draw(render, render->IsShow(0x80000000));
}

void esEmbedder::Load(elfPage* page, elfSubject* subject, int x, int y, int, float)
{
    if (esAnchoredObj* canvas = CheckCanvasPosition(x, y)) canvas->Load(page, subject);
}
