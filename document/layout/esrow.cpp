// The row family: identity, geometry of the base rows, floating rows and answer-space rows.
#include "document/layout/esrow.h"
#include <algorithm>
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/para/espara.h"
#include "document/layout/escolumn.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"

// Answers for each kind of row where its content starts, which text object it belongs to and how
// tall it may become. Rectangles are in column coordinates, and a floating row's borders lie
// inside its rectangle, so content origin and table area are derived from the two together. A
// table row is therefore finished only after its rectangle and borders are set. Blank rows work in
// passes: SetLocation fixes a height, GetBlanks adds the row to running totals, and SetBlanks
// resizes it from totals counted the same way.
const WCHAR esBaseRow::classid_esBaseRow[] = u"esBaseRow";
const WCHAR esFloatingRow::classid_esFloatingRow[] = u"esFloatingRow";
const WCHAR esCanvasRow::classid_esCanvasRow[] = u"esCanvasRow";
const WCHAR esTableRow::classid_esTableRow[] = u"esTableRow";
const WCHAR esBaseParaRow::classid_esBaseParaRow[] = u"esBaseParaRow";
const WCHAR esBlankRow::classid_esBlankRow[] = u"esBlankRow";
ZOBJECT_IDENTITY(esBaseRow, esTypedObject)
ZOBJECT_IDENTITY(esFloatingRow, esBaseRow)
ZOBJECT_IDENTITY(esCanvasRow, esFloatingRow)
ZOBJECT_IDENTITY(esTableRow, esFloatingRow)
ZOBJECT_IDENTITY(esBaseParaRow, esBaseRow)
ZOBJECT_IDENTITY(esBlankRow, esBaseParaRow)

// ================================================================ esBaseRow

esBaseRow::esBaseRow(esTextObj* owner)
    : m_nBaseline(0), m_rcRow(0, 0, 0, 0), m_pNext(nullptr), m_pOwner(owner), m_pColumn(nullptr)
{
}

zSize esBaseRow::GetVertOffset(zPoint pt)
{
    return PtToRectOffset(pt, &m_rcRow);
}

// The walk starts at the owner itself and stops at the nearest enclosing paragraph, whose answer
// is final; paragraphs further out are not asked.
int esBaseRow::IsInvisiable() const
{
    for (esObject* o = m_pOwner; o; o = o->GetParent())
        if (o->isKindOf(esPara::ID())) return static_cast<esPara*>(o)->IsInvisiable(1);
    return 0;
}

// ================================================================ floating rows

esFloatingRow::esFloatingRow(esTextObj* owner)
    : esBaseRow(owner), m_dwFloatFlags(0), m_nPrepShift(0), m_nTopBorder(0), m_nBottomBorder(0), m_nLeftBorder(0),
      m_nRightBorder(0)
{
}

void esFloatingRow::OffXY(int& x, int& y)
{
    x += m_rcRow.left + m_nLeftBorder;
    y += m_rcRow.top + m_nTopBorder;
}

// The parameter order differs from the field order, and all four are int, so a swapped argument
// compiles without complaint.
void esFloatingRow::SetBorder(int left, int top, int right, int bottom)
{
    m_nTopBorder = top;
    m_nBottomBorder = bottom;
    m_nLeftBorder = left;
    m_nRightBorder = right;
}

esCanvasRow::esCanvasRow(esCvsAnchor* anchor) : esFloatingRow(anchor)
{
    m_wType = ES_ROW_CANVAS;
}

esChrObj* esCanvasRow::GetAnchor() const
{
    return m_pOwner && m_pOwner->isKindOf(esCvsAnchor::ID()) ? static_cast<esCvsAnchor*>(m_pOwner) : nullptr;
}

esTableRow::esTableRow(esTextObj* table, int sliceOffset, int titleBandHeight)
    : esFloatingRow(table), m_nTitleBand(titleBandHeight), m_pFirstColumn(nullptr),
      m_pLastColumn(nullptr)
{
    m_wType = ES_ROW_TABLE;
    // For a table row this is no text baseline: esTableUnit passes the y within the table at which
    // its slice begins.
    m_nBaseline = sliceOffset;
}

esTableRow::~esTableRow()
{
    for (esColumn* c = m_pFirstColumn; c;)
    {
        // The link is read before it is cleared below; otherwise the walk would end after the
        // first column.
        esColumn* next = c->m_pNextInRow;
        c->m_pParentRow = nullptr;
        c->m_pNextInRow = nullptr;
        c = next;
    }
}

esChrObj* esTableRow::GetAnchor() const
{
    if (!m_pOwner || !m_pOwner->isKindOf(esDataTable::ID())) return nullptr;
    return static_cast<esDataTable*>(m_pOwner)->GetAnchor();
}

WORD esTableRow::GetPlacement() const
{
    if (!m_pOwner || !m_pOwner->isKindOf(esDataTable::ID())) return 0;
    return static_cast<esDataTable*>(m_pOwner)->m_wPlacement;
}

// Needs the final rectangle and borders, since the height comes from GetTableRect; PlaceRows sets
// both first.
void esTableRow::OnComplete()
{
    RECT rc;
    GetTableRect(&rc);
    const int height = rc.bottom - rc.top;
    for (esColumn* column = m_pFirstColumn; column; column = column->m_pNextInRow)
    {
        // A limit is only pulled up to the slice height, and never above the column's own top.
        // With top 50 and bottom 1000, a height of 600 gives 600, and a height of 30 gives 50.
        column->m_nLimitBottom = std::max(column->m_nLimitTop, std::min(column->m_nLimitBottom, height));
        if (!column->m_pBox || !column->m_pBox->isKindOf(esCell::ID())) continue;
        const WORD align = static_cast<const esCell*>(column->m_pBox)->GetFlags() & esColumn::COL_VALIGN;
        if ((column->GetFlags() & esColumn::COL_VALIGN) != align) column->SetVertAlign(align);
    }
}

void esTableRow::GetTableRect(RECT* rc) const
{
    if (!rc) return;
    rc->left = m_rcRow.left + m_nLeftBorder;
    rc->top = m_rcRow.top + m_nTopBorder;
    rc->right = m_rcRow.right - m_nRightBorder;
    rc->bottom = m_rcRow.bottom - m_nBottomBorder;
}

// ================================================================ paragraph-owned rows

esBaseParaRow::esBaseParaRow(esPara* para) : esBaseRow(para), m_dwFlags(0), m_pNextRow(nullptr) {}

esPara* esBaseParaRow::GetPara() const
{
    return m_pOwner && m_pOwner->isKindOf(esPara::ID()) ? static_cast<esPara*>(m_pOwner) : nullptr;
}

// A row without an owner paragraph counts as hidden, which also keeps the null pointer from being
// used.
int esBaseParaRow::IsHidden() const
{
    esPara* para = GetPara();
    return !para || para->IsHidden();
}

esBlankRow::esBlankRow(esPara* para, const BLANKINFO* info)
    : esBaseParaRow(para), m_nUsed(info ? info->nUsed : 0), m_nWanted(info ? info->nWanted : 0),
      m_nMinimum(info ? info->nMinimum : 0)
{
    if (info) m_dwFlags = info->dwFlags;
}

void esBaseParaRow::draw_blank_edge(esRender* render, int x, int y, esDrawInfo* info)
{
    if (!info || !render || !render->IsShow(0x38000000) || !render->IsEditMode() || render->IsFuzziest()) return;
    const esPara* para = GetPara();
    if (!para) return;
    auto isBlank = [](const esPara* p) { return p && p->GetNature() == 11; };
    // Nature 11 marks an answer-space paragraph here. Neighbours of that nature suppress the edge
    // between them, so a run of them shares one pair of top corners and one pair of bottom
    // corners.
    const int top = para->GetFirstRow() == this && !isBlank(para->back());
    const int bottom = !m_pNextRow && !isBlank(para->next());
    if (!top && !bottom) return;
    zRect box = m_rcRow;
    box.OffsetRect(x, y);
    if (m_pColumn)
    {
        // The marks span the whole column, whatever the row's own width; x is already the column
        // origin.
        box.left = x;
        box.right = x + m_pColumn->m_rcColumn.Width();
    }
    if (!render->IsVisible(&box)) return;
    const float width = (float)render->GetLPM(1, 0.01f);
    const int arm = 1000;
    // The signs of dx and dy turn the arms into the box: at the top right, -1000 and 1000 draw one
    // arm leftwards and one downwards.
    auto corner = [&](int cx, int cy, int dx, int dy)
    {
        POINT pts[3] = {{cx, cy + dy}, {cx, cy}, {cx + dx, cy}};
        render->DrawLines(1, 0xFFCCCCCC, width, pts, 3);
    };
    if (top)
    {
        corner(box.left, box.top, arm, arm);
        corner(box.right, box.top, -arm, arm);
    }
    if (bottom)
    {
        corner(box.left, box.bottom, arm, -arm);
        corner(box.right, box.bottom, -arm, -arm);
    }
}

void esBlankRow::Draw(esRender* render, int x, int y, esDrawInfo* info)
{
    if (info) draw_blank_edge(render, x, y, info);
}

void esBlankRow::OffXY(int& x, int& y)
{
    x += m_rcRow.left;
    y += m_rcRow.top;
}

int esBlankRow::SetLocation(int top, int bottom, int limit)
{
    m_rcRow.top = top;
    m_rcRow.bottom = bottom;
    // Wanted is lowered before the minimum is checked against it. With wanted 500, minimum 300 and
    // a limited height of 200, both end at 200.
    if (limit && height() < m_nWanted) m_nWanted = height();
    if (m_nMinimum > m_nWanted) m_nMinimum = m_nWanted;
    return bottom;
}

// Adds to the caller's totals rather than setting them, so they must be initialised before the
// first row.
void esBlankRow::GetBlanks(int& placed, int& wanted) const
{
    if (!(m_dwFlags & (ES_BLANK_INVISIBLE | ES_BLANK_SPLIT))) return;
    placed += height() + m_nUsed;
    wanted += m_nUsed + m_nWanted;
}

// The column's spare space is shared among its blank rows in proportion to what each wants
// (its used plus wanted height); a row takes at least its minimum and, unless its answer area
// is invisible, at most its wanted height.
int esBlankRow::SetBlanks(int& space, int& wanted)
{
    // The test on wanted also guards the division below; the flag test matches GetBlanks, so rows
    // that were not counted take nothing.
    if (wanted <= 0 || !(m_dwFlags & (ES_BLANK_INVISIBLE | ES_BLANK_SPLIT))) return 0;
    // Both totals shrink from row to row. With space 300 and wanted 600, a row wanting 300 with
    // minimum 200 and nothing used has a share of 150 but takes 200. The next row, used 100 and
    // wanted 200, then divides 100 by a ratio of 1 and gets 0 after its used height.
    const int share = (int)(space * ((float)(m_nWanted + m_nUsed) / (float)wanted)) - m_nUsed;
    int h;
    if (share < m_nMinimum)
        h = m_nMinimum;
    else if ((m_dwFlags & ES_BLANK_INVISIBLE) || m_nWanted >= share)
        h = share;
    else
        h = m_nWanted;
    const int old = height();
    // Only the bottom edge moves; the returned difference, negative when the row shrinks, tells
    // the caller by how much.
    m_rcRow.bottom += h - old;
    wanted -= m_nWanted + m_nUsed;
    space -= h + m_nUsed;
    return h - old;
}
