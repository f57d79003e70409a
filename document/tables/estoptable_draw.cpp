// A page table's local page in an editing view, a print or a picture: backgrounds, the canvases
// behind the text, the grid of table mode, the text, the canvases with and in front of it, the
// notes, the editor's marks and, on a stream page, the break lines between blocks with the
// section mark under the section's last block.
#include "document/tables/estoptable_draw.h"

#include <algorithm>
#include <gdiplus.h>

#include "document/core/eptext.h"
#include "document/core/eshelper.h"
#include "document/core/esrender.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/layout/escolumn.h"
#include "document/layout/espageform.h"
#include "document/layout/esrowselection.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/escellwalk.h"
#include "document/tables/estable.h"
#include "document/text/esanchoredobj.h"
#include "document/text/esdrawinfo.h"
#include "graphics/render/eggraphics.h"

namespace
{
// The strings of the section mark's caption: its name, then the kind of break by section type.
const WORD kIdsSectionMark = 2580;
const WORD kIdsSectionKinds[4] = {2575, 2577, 2576, 2578};
// Below this scale (device pixels per unit) the mark has no room for its caption.
const float kSectionCaptionScale = 0.00478f;
// The mark of a section that a page of another kind follows.
const DWORD kSectionGrey = 0xFF7F7F7F;
// The render's colour reference of the mark otherwise.
const DWORD kSectionColour = 0xFF01;
// How far the break-line walk starts above the area: a band reaches into the page above.
const int kCoteWalkRaise = 1000;
// The least reach of a break line's band above and below the line.
const int kCoteBandReach = 400;

// Whether the page's text anchors the canvas (its form then draws it in its layer).
bool TopTableFormHolds(const esPageForm* form, const esAnchoredObj* canvas)
{
    for (const esPGraph* g = form->GetFirstGraph(); g; g = g->m_pNext)
        if (g->m_pCanvas == canvas) return true;
    return false;
}

// Whether the render's text controller is the one of the body text this table belongs to.
bool TopTableEditedHere(const esTopTable* table, esRender* render)
{
    return render->GetTUI() && render->GetTUI() == table->GetTextUI();
}

// The show bits the page's text draws with: the marks and guides of the controller's mode
// while it edits the body; otherwise only the guide lines of a graphics edit (with the
// marks too while a hosted box is the active canvas).
DWORD TopTableShowFlags(const esTopTable* table, esRender* render)
{
    if (!render->IsTextOrGraphMode()) return 0;
    const DWORD base = render->GetModeFlags();
    if (TopTableEditedHere(table, render)) return base & 0xFF200200u;
    if (!(base & 0x200000u)) return 0;
    const esAnchoredObj* canvas = esAnchoredObj::Of(render->GetCanvas());
    return 0x800000u | (canvas && canvas->GetHost() ? base & 0xFF200200u : 0);
}

// Two dotted lines one pixel above and below y from x0 towards x1 (x1 left out).
void SectionLinePair(HDC hdc, int x0, int x1, int y)
{
    for (const int dy : {-1, 1})
    {
        MoveToEx(hdc, x0, y + dy, nullptr);
        LineTo(hdc, x1, y + dy);
    }
}

// The caption of the section mark: its name and the kind of break in parentheses.
zwstr SectionCaption(int type)
{
    // The host may answer each string in one buffer: the name is copied before the next load.
    const WCHAR* name = esHelper::LoadAppString(kIdsSectionMark);
    zwstr text(name ? name : u"");
    const WCHAR* kind = esHelper::LoadAppString(kIdsSectionKinds[type & 3]);
    text += u"(";
    text += kind ? kind : u"";
    text += u")";
    return text;
}

// The caption centred in the band, the lines stopping short of it on both sides.
void SectionCaptionLines(HDC hdc, const RECT& band, int mid, int type, COLORREF rgb)
{
    const zwstr text = SectionCaption(type);
    LOGFONTW lf{};
    GetDefLogFont(&lf, 1);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = font ? SelectObject(hdc, font) : nullptr;
    SIZE size{0, 0};
    GetTextExtentPoint32W(hdc, text.GetString(), text.GetLength(), &size);
    const int gapLeft = (band.left + band.right - size.cx) / 2 - 3;
    const int gapRight = (band.left + band.right + size.cx) / 2 + 2;
    if (gapLeft > band.left) SectionLinePair(hdc, band.left, gapLeft, mid);
    if (gapRight < band.right) SectionLinePair(hdc, band.right, gapRight, mid);
    const COLORREF oldColour = SetTextColor(hdc, rgb);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    RECT box{band.left, band.top - 5, band.right, band.bottom + 5};
    DrawTextW(hdc, text.GetString(), text.GetLength(), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldColour);
    if (font)
    {
        SelectObject(hdc, oldFont);
        DeleteObject(font);
    }
}
} // namespace

// The mark at the end of a section, in device pixels: dotted lines across the band with the
// section's caption between them, or only the lines when the view is too small for text.
void esTopTableDrawSectionLines(const esTopTable* table, esRender* render, const RECT* band, int type, int grey)
{
    if (!render || !band || !render->IsEditMode()) return;
    esStyleSheet* sheet = table->style_sheet();
    esBaseDoc* doc = sheet ? sheet->GetEpDocument() : nullptr;
    if (doc && doc->IsHomeWork(0)) return;
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    RECT d = *band;
    g->WorldToPage(&d);
    if (d.left > d.right) std::swap(d.left, d.right);
    if (d.top > d.bottom) std::swap(d.top, d.bottom);
    HDC hdc = g->GetHDC();
    if (!hdc) return;
    const DWORD argb = grey ? kSectionGrey : render->GetColor(kSectionColour);
    const COLORREF rgb = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    const LOGBRUSH brush{BS_SOLID, rgb, 0};
    HPEN pen = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr);
    HGDIOBJ oldPen = pen ? SelectObject(hdc, pen) : nullptr;
    const int mid = (d.top + d.bottom) / 2;
    if (render->GetScaleX() < kSectionCaptionScale)
        SectionLinePair(hdc, d.left, d.right, mid);
    else
        SectionCaptionLines(hdc, d, mid, type, rgb);
    if (pen)
    {
        SelectObject(hdc, oldPen);
        DeleteObject(pen);
    }
    g->ReleaseHDC(hdc);
}

// The break lines of a one-column page table: under every block but the last its bottom line;
// while editing, under the section's last block on its last page the section mark, and the
// selected break lines filled.
void esTopTableDrawCoteLines(const esTopTable* table, esRender* render, esDrawInfo* info, int x, int y,
                             const RECT* area)
{
    esStyleSheet* sheet = table->style_sheet();
    if (!render || !area || !sheet || table->GetColCount() != 1) return;
    RECT clip{};
    if (!render->GetClipBounds(&clip)) return;
    RECT raised = *area;
    raised.top -= kCoteWalkRaise;
    esCellWalk walk;
    walk.Start(table, &raised, x, y);
    const bool editing = render->IsEditMode() && info;
    esDocPage* page = table->GetOwnPage();
    const int above = std::max<int>(table->m_wBottomMargin, kCoteBandReach);
    const int below = std::max<int>(table->m_wTopMargin, kCoteBandReach);
    RECT strip{};
    while (esCell* cell = walk.Next(&strip, 1))
    {
        RECT band{strip.left, strip.bottom - above, strip.right, strip.bottom + below};
        zRect meet;
        if (!meet.IntersectRect(&band, &clip)) continue;
        esCellStyle* style = sheet->m_cellSheet[cell->m_wStyle];
        const bool lastRow = cell->m_wRow1 >= table->GetRowCount();
        if (!lastRow)
        {
            if (style) style->DrawBreakLine(render, &band);
        }
        else if (editing && page && table->IsLastPage(render->GetPageIndex()))
        {
            band.bottom += table->m_wBottomMargin;
            const int type = page->GetCoteLineType();
            if (type >= 0)
            {
                const esDocPage* next = page->GetNext();
                const int grey = next && next->GetPageType() == ES_KIND_WRITING ? 0 : 1;
                esTopTableDrawSectionLines(table, render, &band, type, grey);
            }
        }
        if (editing && info->m_pSelector && info->m_pSelector->IsCoteLineSelected(cell))
            render->FillSelRect(&band, 0);
    }
}

void esTopTable::DrawPage(esRender* render, int local, esMarkArray* marks, esAnchoredObj* edited)
{
    if (!render || IsModified() || IsLocked() || local < 0 || local >= GetPageCount()) return;
    RECT clip{};
    if (!render->GetClipBounds(&clip)) return;
    esPageForm* form = GetPageForm(local, 0);
    if (!form) return;
    esDrawInfo info(render);
    // The editing view's selection shows over the text.
    info.m_pSelector = render->GetDrawSelector();
    const DWORD keptShow = render->GetShowFlags();
    render->SetShowFlags(TopTableShowFlags(this, render));
    esDrawInfo* handed = render->IsTextOrGraphMode() ? &info : nullptr;
    const int keptAux = render->AuxColor(this);
    // The visible part of the text area. It is not made the clip: tables in the text that are
    // wider than it, and figures beside it, are drawn past its edges.
    RECT text = GetClientRect();
    zRect shownText;
    if (!shownText.IntersectRect(&text, &clip)) shownText.SetRect(text.left, text.top, text.left, text.top);
    // The rows lie in one strip; this page shows the part from local x page height on.
    const int stripY = text.top - local * m_nPageHeight;
    const bool rows = GetRowCount() && GetStartRow(shownText.top - stripY) < GetRowCount();
    if (rows)
    {
        const int half = m_wCellSpacing / 2;
        text = RECT{text.left - half, text.top - half, text.right + half, text.bottom + half};
        zRect shown;
        if (IsTableMode() && m_crBack && shown.IntersectRect(&text, &clip)) FillBackRound(render, &shown);
        if (m_wFirstBackRow <= m_wLastBackRow) DrawCellBack(render, text.left, stripY, zRect(text));
    }
    form->DrawBackrounds(render, 0, 0);
    // Canvases behind the text, the grid, the text, then the canvases with and in front of it.
    form->DrawGraphics(render, &info, esPGraph::LAYER_BEHIND, edited);
    if (rows)
    {
        if (IsTableMode())
        {
            RECT area = text;
            DrawTableLines(render, GetClientRect().left, stripY, &area);
        }
        for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
            for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
                if (c->GetPgIdx() == local) c->Draw(render, handed, 0, 0);
    }
    form->DrawGraphics(render, &info, esPGraph::LAYER_TEXT, edited);
    form->DrawGraphics(render, &info, esPGraph::LAYER_FRONT, edited);
    // A figure being edited that no text anchors here (the page's own or a free one) stays
    // above the text of its page.
    if (edited && !edited->IsFixed() && edited->page() == local && !TopTableFormHolds(form, edited))
        edited->Draw(render, 0);
    m_noteTable.DrawPage(render, local, 0, 0);
    if (rows)
    {
        // The editor's marks over the page: the host's table marks, else the anchor of the
        // canvas being edited when its mark shows on this page.
        if (render->IsEditMode() && handed)
        {
            if (info.m_dwFlags)
                DrawOthers(render, &info);
            else if (render->GetCanvas() && render->GetPendingAnchor() && render->GetAnchorPage() == local)
                DrawAnchor(render, 0, 0);
        }
        if (!IsTableMode()) esTopTableDrawCoteLines(this, render, handed, GetClientRect().left, stripY, &text);
    }
    render->EnableAuxColor(keptAux);
    render->SetShowFlags(keptShow);
    if (marks && m_pParent && m_pParent->isKindOf(esDocPage::ID()))
        static_cast<esDocPage*>(m_pParent)->CollectBookMarks(local, marks);
}
