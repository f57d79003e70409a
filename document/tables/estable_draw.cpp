// The table's own background, drawn before its cells, and a table slice in the play scene.
#include "document/core/esrender.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "graphics/render/eggraphics.h"

void esTable::FillBackRound(esRender* render, RECT* area) const
{
    if (!render || !area || !m_crBack) return;
    const DWORD colour = render->MakeBrushColor(m_crBack, 255);
    if (!colour) return;
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
    g->FillRectangle(&brush, area->left, area->top, area->right - area->left, area->bottom - area->top);
}

namespace
{
// A rectangle filled with colour (ARGB) in the subject.
void LoadFilledCellRect(elfPage* page, elfSubject* subject, DWORD colour, const RECT& rect)
{
    subject->Add(page, new elfSolidBrush(colour), 1);
    auto* shape = new elfPathGeometry(2);
    shape->AddRect(&rect);
    subject->Add(page, shape, 1);
}
} // namespace

void esTable::LoadCells(elfPage* page, elfSubject* parent, RECT* area, int ox, int oy, esTableRow* row)
{
    if (!page || !area || !row) return;
    esStyleSheet* sheet = page->GetStyleSheet();
    const int top = oy - row->m_nBaseline;
    for (esColumn* column = row->m_pFirstColumn; column; column = column->m_pNextInRow)
    {
        if (!column->m_pBox || !column->m_pBox->isKindOf(esCell::ID())) continue;
        const esCell* cell = static_cast<const esCell*>(column->m_pBox);
        const RECT rc{ox + GetColPos(cell->m_wCol0), top + GetRowPos(cell->m_wRow0), ox + GetColPos(cell->m_wCol1),
                      top + GetRowPos(cell->m_wRow1)};
        zRect shown;
        if (!shown.IntersectRect(&rc, area)) continue;
        elfSubject* subject = page->NewSubj(this, parent, &shown, 1);
        if (m_crBack) LoadFilledCellRect(page, subject, page->toARGB(m_crBack), shown);
        const esCellStyle* style = sheet ? sheet->m_cellSheet.GetObj(cell->m_wStyle) : nullptr;
        if (style && style->GetBkColor()) LoadFilledCellRect(page, subject, page->toARGB(style->GetBkColor()), shown);
        column->Load(page, subject, ox, oy);
        if (m_wLineWidth)
        {
            subject->Add(page, new elfPen(page->toARGB(m_crLine), (float)m_wLineWidth, 0), 1);
            auto* outline = new elfPathGeometry(1);
            outline->AddRect(&shown);
            subject->Add(page, outline, 1);
        }
    }
}
