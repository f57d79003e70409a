// The backgrounds of a page cell's columns: a cell whose text runs in several columns fills
// each column's band of the cell and draws the separators between them, below the text.
#include "document/core/esrender.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumninfo.h"
#include "document/scene/elfpage.h"
#include "document/tables/estable.h"

namespace
{
// The settings of the page cell a column shows, or null.
const esColumnInfo* ColumnBackSettings(const esColumn* column)
{
    if (!column->IsVisible() || !column->m_pBox || !column->m_pBox->isKindOf(esCellEx::ID())) return nullptr;
    return static_cast<const esCellEx*>(column->m_pBox)->GetColumnInfo();
}
} // namespace

void esMainColumn::DrawBackround(esRender* render, int x, int y)
{
    const esColumnInfo* info = render ? ColumnBackSettings(this) : nullptr;
    if (!info) return;
    RECT clip;
    if (!render->GetClipBounds(&clip)) return;
    zRect area;
    if (!static_cast<const esCellEx*>(m_pBox)->GetColumnArea(area, x, y, &clip)) return;
    if (render->IsVisible(&area)) info->Draw(render, this, &area);
}

void esMainColumn::LoadElfBackround(elfPage* page, elfSubject* subject, int x, int y)
{
    const esColumnInfo* info = page && subject ? ColumnBackSettings(this) : nullptr;
    if (!info) return;
    // A scene page without a paper rectangle cuts nothing.
    const RECT& paper = page->GetPageRect();
    const RECT* clip = paper.right > paper.left && paper.bottom > paper.top ? &paper : nullptr;
    zRect area;
    if (!static_cast<const esCellEx*>(m_pBox)->GetColumnArea(area, x, y, clip)) return;
    info->Load(this, page, subject, &area);
}

void esMainColumn::DrawEx(esRender* render, esDrawInfo* info, int x, int y)
{
    DrawBackround(render, x, y);
    Draw(render, info, x, y);
}
