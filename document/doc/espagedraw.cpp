// Drawing a paper layer by layer, and exporting it as a bitmap or a metafile.
#include "document/doc/espagedraw.h"
#include <string>
#include <vector>
#include "base/zsystem.h"
#include "document/brushes/esbrush.h"
#include "document/core/epdraw.h"
#include "document/core/esdrawfuctions.h"
#include "document/core/epgeometry.h"
#include "document/core/esbrushinfo.h"
#include "document/core/eshelper.h"
#include "document/core/espagerender.h"
#include "document/core/estextpainter.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdoc_internal.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esheader.h"
#include "document/doc/esbookmarks.h"
#include "document/doc/esmstpage.h"
#include "document/layout/esmarkarray.h"
#include "document/layout/estmplmark.h"
#include "document/doc/espagelist.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfillstyle.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/text/eseqline.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egmetafile.h"
#include "winsave.h"

namespace
{
// The fill style at index in the sheet's brush list; null when it has no brush.
esFillStyle* PageDrawFill(esStyleSheet* sheet, WORD index)
{
    if (!sheet || index >= sheet->m_brushSheet.GetCount())
        return nullptr;
    esFillStyle* fill = sheet->m_brushSheet.GetStyleObj(index);
    return (fill && fill->GetBrush()) ? fill : nullptr;
}

// The brush's own opacity byte, which it paints with.
int PageDrawIsOpaque(const esFillStyle* fill)
{
    return fill->GetBrush()->GetBrushTrs() == 255 ? 1 : 0;
}

// No scheme, or black text on white paper.
bool PageDrawIsPlainScheme(const esColorScheme* scheme)
{
    return !scheme || ((scheme->GetSchemeColor(1) & 0xFFFFFF) == 0 && (scheme->GetSchemeColor(2) & 0xFFFFFF) == 0xFFFFFF);
}

// Paints a fill (null: none) over rect, a see-through one on the paper colour at baseOpacity.
void PageDrawPaint(const esFillStyle* fill, esRender* render, RECT* rect, int baseOpacity)
{
    if (fill)
        fill->FillPage(render, rect, baseOpacity);
}

esFillStyle* PageDrawBkFill(esMstPage* master, int kind, esStyleSheet* sheet)
{
    esBkPage* bk = master ? master->GetBkPage(kind) : nullptr;
    return bk ? PageDrawFill(sheet, bk->GetFillStyle()) : nullptr;
}

esStyleSheet* PageDrawSheet(const esDocPage* page)
{
    esBaseDoc* doc = page->GetDocument();
    return doc ? doc->GetStyleSheet() : nullptr;
}


// The page number placed about the master's client area (from its origin) in the master's
// arrangement; nothing without a master.
void PutPageNumber(const esPageNumber& mark, esMstPage* master, esStyleSheet* sheet, int page, int count,
                   const std::function<void(esEQLine*)>& put)
{
    if (!master) return;
    const SIZE client = master->GetPageClientSize();
    zRect area(0, 0, client.cx, client.cy);
    mark.OnDraw(area, sheet, master->GetDais(), page, count, put);
}
} // namespace

void esDrawPageNumberLine(esRender* render, esEQLine* line)
{
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!sheet || !line) return;
    const int n = line->length();
    const float baseline = (float)(line->m_nY + line->m_nAscent);
    esTextPainter* painter = render->GetTextPainter();
    painter->Reserve(n);
    int i = 0;
    while (i < n)
    {
        const WORD word = line->GetFontAt(i);
        esFont* font = sheet->GetFont(word, 1.0f);
        int count = 0;
        WORD face = 0xFFFF;
        for (; i < n && line->GetFontAt(i) == word; i++)
        {
            const WCHAR c = line->GetAt(i);
            if (!font || c <= 32 || c == 127) continue;
            painter->AddGlyphByFace(font, c, Gdiplus::PointF((float)(line->m_nX + line->CharX(i)), baseline), face,
                                    count);
        }
        if (font && count) painter->DrawGlyphs(font, face, count);
    }
}

namespace
{
// The render's flags for one master layer: the editing decorations only on the layer the mode
// edits.
void PageDrawLayerFlags(esRender* render, DWORD saved, int mode, int editedMode)
{
    render->SetModeFlags(mode == editedMode ? saved : 0);
}
} // namespace

// ---------------------------------------------------------------- pages

esFillStyle* esDocPage::GetOwnFill(esStyleSheet* sheet) const
{
    return PageDrawFill(sheet, m_wFillStyle);
}

WORD esDocPage::GetFillCode(int mode) const
{
    esStyleSheet* sheet = PageDrawSheet(this);
    if (!sheet)
        return 0;
    WORD code = 0;
    int stopped = 0;
    if (mode < 4)
    {
        if (esFillStyle* own = GetOwnFill(sheet))
        {
            code |= ES_FILL_OWN;
            stopped = PageDrawIsOpaque(own);
        }
    }
    if (!stopped && mode <= 4)
    {
        esFmtPage* fmt = GetFmtPage();
        if (esFillStyle* fill = fmt ? PageDrawFill(sheet, fmt->GetFillStyle()) : nullptr)
        {
            code |= ES_FILL_FMTPAGE;
            stopped = PageDrawIsOpaque(fill);
        }
    }
    if (!stopped)
        code |= ES_FILL_BACKGROUND;
    else if (esMstPage* master = GetMstPage())
    {
        // The gutter shows the background beside an opaque fill.
        if (master->GetPageStyle().m_nGutter > 0)
            code |= ES_FILL_BACKGROUND;
    }
    return code;
}

void esDocPage::FillBackround(esRender* render, RECT* rect, WORD code, int backgroundKind, int baseOpacity)
{
    esStyleSheet* sheet = PageDrawSheet(this);
    if (!(code & 7) || !sheet || !render || !rect)
        return;
    if (code & ES_FILL_BACKGROUND)
    {
        esFillStyle* fill = PageDrawBkFill(GetMstPage(), backgroundKind, sheet);
        // A background without a brush lays the scheme's background colour; the plain black on
        // white scheme leaves the paper to the target (the window's colour on the screen).
        if (fill)
            PageDrawPaint(fill, render, rect, baseOpacity);
        else if (baseOpacity && !PageDrawIsPlainScheme(render->GetColorScheme()))
            esFillStyle::FillSolidColor(render, rect, (DWORD)baseOpacity);
        baseOpacity = 0;
    }
    if (code & ES_FILL_FMTPAGE)
    {
        esFmtPage* fmt = GetFmtPage();
        PageDrawPaint(fmt ? PageDrawFill(sheet, fmt->GetFillStyle()) : nullptr, render, rect, baseOpacity);
        baseOpacity = 0;
    }
    if (code & ES_FILL_OWN)
        PageDrawPaint(GetOwnFill(sheet), render, rect, baseOpacity);
}

int esDocPage::IsDrawBkPage(int mode, esStyleSheet* sheet) const
{
    if (mode == 8)
        return 1;
    if (mode != 4 && GetOwnFill(sheet))
        return 0;
    esFmtPage* fmt = GetFmtPage();
    return (fmt && PageDrawFill(sheet, fmt->GetFillStyle())) ? 0 : 1;
}

void esDocPage::DrawBackround(esRender* render, int mode, RECT* rect)
{
    if (mode == 8 || !render || !rect)
        return;
    esStyleSheet* sheet = PageDrawSheet(this);
    if (mode < 4)
    {
        if (esFillStyle* own = GetOwnFill(sheet))
        {
            // The page's own fill covers everything under it here.
            PageDrawPaint(own, render, rect, 255);
            return;
        }
    }
    if (esFmtPage* fmt = GetFmtPage())
        PageDrawPaint(PageDrawFill(sheet, fmt->GetFillStyle()), render, rect, 255);
}

int esDocPage::GetFillInfo(esStyleSheet* sheet, esBrushInfo* info) const
{
    esFillStyle* own = GetOwnFill(sheet);
    if (!own || !info)
        return 0;
    own->GetBrush()->GetBrushInfo(info);
    return 1;
}

void esDocPage::SetHeaderFotterSize(esFrameTable* frame, int isHeader)
{
    esMstPage* master = GetMstPage();
    if (!frame || !master) return;
    const SIZE client = master->GetPageClientSize();
    if (frame->m_nWidth == client.cx) return;
    frame->m_nX = frame->m_nY = 0;
    frame->m_nWidth = client.cx;
    frame->m_nHeight = std::labs(isHeader ? master->GetMargins().top : master->GetMargins().bottom);
    frame->SetModifiedFlags(0);
}

void esDocPage::AdjustLayoutHF(esFrameTable* frame, int isHeader)
{
    esMstPage* master = GetMstPage();
    if (!frame || !master) return;
    if (frame->IsModified()) frame->RecalcLayout();
    if (isHeader)
        frame->m_nY = -frame->m_nHeight - master->GetHeaderDistance();
    else
        frame->m_nY = master->GetFooterDistance() + master->GetPageClientSize().cy;
}

void esDocPage::DrawPage(esRender* render, int mode, esMarkArray* marks)
{
    if (!render) return;
    const int g = render->GetPageIndex();
    for (int isHeader = 1; isHeader >= 0; isHeader--)
    {
        esFrameTable* frame = isHeader ? GetHeader(g) : GetFooter(g);
        if (!frame) continue;
        const int gray = render->SetPageGrayMode(mode, isHeader ? 2 : 3);
        SetHeaderFotterSize(frame, isHeader);
        AdjustLayoutHF(frame, isHeader);
        RECT bounds = frame->GetBounds();
        if (render->IsVisible(&bounds))
        {
            RECT* oldRect = render->GetPageRect();
            render->SetPageRect(&bounds);
            const int aux = render->AuxColor(frame);
            frame->Draw(render, 0, 0);
            render->EnableAuxColor(aux);
            render->SetPageRect(oldRect);
        }
        if (gray) render->SetGrayMode(0);
    }
    if (esFmtPage* fmt = GetFmtPage()) fmt->DrawPageNumber(render, this);
    if (!render->IsEditMode()) return;
    DrawPageBreak(render);
    CollectBookMarks(g - m_nFirstGPage, marks);
}

void esDocPage::CollectBookMarks(int local, esMarkArray* marks)
{
    esPageList* list = marks ? GetPPL() : nullptr;
    if (!list) return;
    // The bookmarks placed on this local page, drawn by the caller over everything else.
    for (esTmplBookMark* mark : list->GetBookMarks()->GetMarks())
    {
        int at = 0;
        POINT pt{0, 0};
        if (mark->GetPositionInfo(at, pt) == this && at == local) marks->Add(mark, pt);
    }
}

int esDocPage::DrawPageBreak(esRender* render)
{
    if (!render || render->GetScaleX() < 0.002f)
        return 0;
    esMstPage* master = GetMstPage();
    if (!master)
        return 0;
    const int g = render->GetPageIndex();
    zwstr text;
    text.Format(u"#%d(%d/%d) - %d", m_nSerial, g - m_nFirstGPage + 1, GetPageCount(), g + 1);
    RECT rect{0, 0, 0, 0};
    master->GetFmtPageRect(&rect, 0);
    render->DrawBreak(&rect, text.GetString());
    return 1;
}

esAnchoredObj* esDocPage::GetDrawActiveCanvas(esRender* render, int mode, int fixedInModeOne)
{
    esCanvasList* list = GetCanvasList();
    if (!list || !render->IsActiveGPage()) return nullptr;
    esAnchoredObj* active = esAnchoredObj::ActiveIn(list);
    if (!active || active != esAnchoredObj::Of(render->GetCanvas())) return nullptr;
    if (fixedInModeOne) return (mode <= 1 && active->IsFixed() == (mode == 1 ? 1 : 0)) ? active : nullptr;
    return active->IsFixed() ? nullptr : active;
}

void esTextPage::DrawPage(esRender* render, int mode, esMarkArray* marks)
{
    const int local = m_pTopTable->GetLocalPage(render->GetPageIndex());
    if (local < 0)
        return;
    esAnchoredObj* active = GetDrawActiveCanvas(render, mode, 1);
    const int gray = render->SetPageGrayMode(mode, mode);
    esAnchoredObj* first = esAnchoredObj::FirstIn(GetCanvasList());
    if (first) first->Draw(render, 0);
    if (first && first == active)
        // The page's own drawing layer is edited: the text stays out of the way.
        m_pTopTable->DrawTextAreaRect(render);
    else
    {
        m_pTopTable->DrawPage(render, local, marks, active);
        esDocPage::DrawPage(render, mode, marks);
    }
    if (gray)
        render->SetGrayMode(0);
}

// ---------------------------------------------------------------- masters

void esMstPage::DrawPagingLine(esRender* render, int x1, int y1, int x2, int y2) const
{
    if (!render || !(m_pageStyle.m_dwFlags & 4) || !m_pageStyle.m_dwLineColor)
        return;
    render->DrawLine((BYTE)(m_pageStyle.m_byLineStyle + 1), render->GetColor(m_pageStyle.m_dwLineColor),
                     (float)esDrawFuctions::GetPenWidth(m_pageStyle.m_byLineWidth) * 4, x1, y1, x2, y2);
}

void esMstPage::DrawTwinLine(esRender* render) const
{
    if (!IsTwinMode())
        return;
    // The middle of the gap: half the client widths of both pages and the gap.
    const LONG x = (m_size.cx - m_rcMargins.left - m_rcMargins.right - m_pageStyle.m_nGutter) / 2;
    DrawPagingLine(render, x, 0, x, m_size.cy - m_rcMargins.top - m_rcMargins.bottom);
}

// ---------------------------------------------------------------- papers

void esPageList::OnDrawPage(esRender* render)
{
    esPageDrawInfo info(0, nullptr);
    OnDrawPage(render, &info);
}

void esPageList::OnPrintPage(esRender* render, esPageDrawInfo* info, int)
{
    OnDrawPage(render, info);
}

void esPageList::OnDrawPage(esRender* render, esPageDrawInfo* info)
{
    esBaseDoc* doc = GetDocument();
    const tag_EPPAPER* paper = info ? GetPaper(info->m_nPaper) : nullptr;
    if (!render || !doc || !paper || !paper->pPage)
        return;
    RECT rect = paper->rcPaper;
    RECT* oldRect = render->GetPageRect();
    const int oldIndex = render->GetPageIndex();
    render->SetPageRect(&rect);
    const int g = paper->nFirstGPage;
    int number = 0;
    const int last = paper->pPage->GetPageNumber(g, number);
    render->SetPageIndex(g);
    render->SetPageNumber(number, last);
    const int mode = info->m_nPageMode < 0 ? m_nPageMode : info->m_nPageMode;

    const esColorScheme* oldScheme = render->GetColorScheme();
    const esColorScheme* scheme = info->m_pColorScheme;
    esMstPage* master = paper->pPage->GetMstPage();
    // A scheme being tried out shows on the active paper of the editing view only.
    if (!scheme && render->GetDrawMode() == 1 && doc->GetCurPageScheme() && info->m_nPaper == GetActivePPage())
        scheme = doc->GetCurPageScheme();
    if (!scheme && master) scheme = master->GetCurColorSchemeObj(doc->GetStyleSheet());
    render->SetColorScheme(scheme);

    int clip = info->m_bClip;
    if (render->GetDrawMode() == 1)
    {
        render->SetModeFlags(render->GetModeFlags() | 0x2000);
        if (doc->IsEntirePageMode())
            clip = 1;
        doc->OnEditPageRepaint();
    }
    FillBackGround(render, info, mode);
    if (mode <= 8)
    {
        const UINT state = clip ? render->ClipRect(&rect) : 0;
        DrawPagePattern(render, mode, info);
        if (mode < 4)
            DrawPageContent(render, info, mode);
        if (master)
            master->DrawTwinLine(render);
        if (clip)
            render->RestoreGraphics(state);
    }
    if (render->IsEditMode())
    {
        // A drawing page shows its sheet with the shadow as text pages do, in the single-page
        // view too: crop marks alone hid where the paper, and so the print, ends.
        const bool sheet = !doc->IsSinglePageMode() || paper->pPage->type() == ES_TYPE_GRAPPAGE;
        render->DrawPageEdge(&rect, mode, sheet ? 1 : 0);
    }
    render->SetColorScheme(oldScheme);
    render->SetPageRect(oldRect);
    render->SetPageIndex(oldIndex);
}

void esPageList::FillBackGround(esRender* render, esPageDrawInfo* info, int mode)
{
    const tag_EPPAPER* paper = GetPaper(info->m_nPaper);
    if (!paper || !paper->pPage)
        return;
    RECT rect = paper->rcPaper;
    const int kind = (int)((paper->dwFlags >> 3) & 3);
    int base = info->m_nBaseOpacity;
    esMstPage* master = paper->pPage->GetMstPage();
    if (!master || !master->IsTwinMode() || mode == 8)
    {
        paper->pPage->FillBackround(render, &rect, paper->pPage->GetFillCode(mode), kind, base);
        return;
    }
    esDocPage* pages[2];
    int locals[2];
    GetPaperHalves(info->m_nPaper, pages, locals);
    WORD codes[2];
    for (int i = 0; i < 2; i++)
        codes[i] = pages[i] ? pages[i]->GetFillCode(mode) : (WORD)ES_FILL_BACKGROUND;
    if (pages[0] && pages[0] == pages[1])
        codes[1] = codes[0];
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    const UINT saved = g ? g->Save() : 0;
    if ((codes[0] | codes[1]) & ES_FILL_BACKGROUND)
    {
        paper->pPage->FillBackround(render, &rect, ES_FILL_BACKGROUND, kind, base);
        codes[0] &= (WORD)~ES_FILL_BACKGROUND;
        codes[1] &= (WORD)~ES_FILL_BACKGROUND;
        base = 0;
    }
    // The halves meet in the middle of the gap between the two client areas.
    const LONG split = rect.left + master->GetMargins().left + master->GetPageClientSize().cx +
                       master->GetPageStyle().m_nTwinGap / 2;
    const RECT halves[2] = {{rect.left, rect.top, split, rect.bottom}, {split, rect.top, rect.right, rect.bottom}};
    for (int i = 0; i < 2; i++)
    {
        if (!pages[i] || !codes[i])
            continue;
        RECT half = halves[i];
        const UINT state = render->ClipRect(&half);
        pages[i]->FillBackround(render, &half, codes[i], 0, base);
        render->RestoreGraphics(state);
    }
    if (g)
        g->Restore(saved);
}

void esPageList::DrawPagePattern(esRender* render, int mode, esPageDrawInfo* info)
{
    const tag_EPPAPER* paper = GetPaper(info->m_nPaper);
    esDocPage* page = paper ? paper->pPage : nullptr;
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    if (!master) return;
    const DWORD saved = render->GetModeFlags();
    const int kind = (int)((paper->dwFlags >> 3) & 3);
    esBkPage* background = master->GetBkPage(kind);
    if (!master->IsTwinMode() || mode == 8)
    {
        esFmtPage* fmt = page->GetFmtPage();
        if (mode > 3 || !(page->GetSectionInfo() & ES_SEC_HIDE_BKGND))
        {
            if (background && (mode == 8 || !(fmt && fmt->IsHideBackground())))
            {
                PageDrawLayerFlags(render, saved, mode, 8);
                background->DrawPage(render);
            }
            if (fmt && mode <= 4)
            {
                PageDrawLayerFlags(render, saved, mode, 4);
                fmt->DrawPage(render);
                if (mode == 4) fmt->DrawPageNumber(render, page);
            }
        }
        render->SetModeFlags(saved);
        return;
    }
    esDocPage* pages[2];
    int locals[2];
    GetPaperHalves(info->m_nPaper, pages, locals);
    // Each half asks for the background alone (missing, or its page hides the graphics) or for
    // its format page and, unless that hides it, the background.
    int wantsBackground[2];
    esFmtPage* fmts[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; i++)
    {
        if (!pages[i] || (pages[i]->GetSectionInfo() & ES_SEC_HIDE_BKGND))
        {
            wantsBackground[i] = 1;
            continue;
        }
        fmts[i] = pages[i]->GetFmtPage();
        wantsBackground[i] = !(fmts[i] && fmts[i]->IsHideBackground());
    }
    const RECT rect = paper->rcPaper;
    const LONG offset = master->GetPageClientSize().cx + master->GetPageStyle().m_nTwinGap;
    const LONG split = master->GetPageClientSize().cx + master->GetPageStyle().m_nTwinGap / 2;
    PageDrawLayerFlags(render, saved, mode, 8);
    if (background && wantsBackground[0] && wantsBackground[1])
        background->DrawPage(render);
    else if (background && (wantsBackground[0] || wantsBackground[1]))
    {
        RECT half = wantsBackground[0] ? RECT{rect.left, rect.top, split, rect.bottom}
                                       : RECT{split, rect.top, rect.right, rect.bottom};
        const UINT state = render->ClipRect(&half);
        background->DrawPage(render);
        render->RestoreGraphics(state);
    }
    PageDrawLayerFlags(render, saved, mode, 4);
    const int g = render->GetPageIndex();
    const int number = render->GetPageNumber(), last = render->GetLastPageNumber();
    for (int i = 0; i < 2; i++)
    {
        if (!fmts[i]) continue;
        const int gi = pages[i]->GetStartGPage() + locals[i];
        int n = 0;
        const int runLast = pages[i]->GetPageNumber(gi, n);
        render->SetPageIndex(gi);
        render->SetPageNumber(n, runLast);
        RECT clip{0, 0, 0, 0};
        master->GetFmtPageRect(&clip, n);
        const UINT shift = i ? render->OffsetViewOrg(offset, 0, 0) : 0;
        const UINT state = render->ClipRect(&clip);
        fmts[i]->DrawPage(render);
        if (mode == 4) fmts[i]->DrawPageNumber(render, pages[i]);
        render->RestoreGraphics(state);
        if (i) render->RestoreViewOffset(shift, 0);
    }
    render->SetPageIndex(g);
    render->SetPageNumber(number, last);
    render->SetModeFlags(saved);
}

void esPageList::DrawPageContent(esRender* render, esPageDrawInfo* info, int mode)
{
    const tag_EPPAPER* paper = GetPaper(info->m_nPaper);
    if (!paper || !paper->pPage)
        return;
    RECT* oldRect = render->GetPageRect();
    RECT rect = paper->rcPaper;
    esMstPage* master = paper->pPage->GetMstPage();
    const int editing = render->GetDrawMode() == 1 ? 1 : 0;
    const int markFlag = (render->GetModeFlags() & 0x20000000) ? 1 : 0;
    esMarkArray marks;
    int inkPage = paper->nFirstGPage;
    if (!master || !master->IsTwinMode())
    {
        render->SetPageRect(&rect);
        paper->pPage->DrawPage(render, mode, editing && markFlag ? &marks : nullptr);
        if (editing) marks.Draw(render);
        render->SetPageRect(oldRect);
    }
    else
    {
        esDocPage* pages[2];
        int locals[2];
        GetPaperHalves(info->m_nPaper, pages, locals);
        const LONG gap = master->GetPageStyle().m_nTwinGap;
        const LONG offset = master->GetPageClientSize().cx + gap;
        const LONG split = master->GetPageClientSize().cx + gap / 2;
        const int g = render->GetPageIndex();
        const int number = render->GetPageNumber(), last = render->GetLastPageNumber();
        for (int i = 0; i < 2; i++)
        {
            if (!pages[i]) continue;
            // The right half draws in its own client units: shifted right by a page and the gap.
            RECT part = i ? RECT{split - offset, rect.top, rect.right - offset, rect.bottom}
                          : RECT{rect.left, rect.top, split, rect.bottom};
            const int gi = pages[i]->GetStartGPage() + locals[i];
            int n = 0;
            const int runLast = pages[i]->GetPageNumber(gi, n);
            const UINT shift = i ? render->OffsetViewOrg(offset, 0, 0) : 0;
            render->SetPageRect(&part);
            render->SetPageIndex(gi);
            render->SetPageNumber(n, runLast);
            marks.RemoveAll();
            pages[i]->DrawPage(render, mode, (i == 0 || markFlag) ? &marks : nullptr);
            // Each half's marks in that half's units.
            if (editing) marks.Draw(render);
            if (i) render->RestoreViewOffset(shift, 0);
            inkPage = gi;
        }
        render->SetPageIndex(g);
        render->SetPageNumber(number, last);
        render->SetPageRect(oldRect);
    }
    paper->pPage->DrawTrace(inkPage, render);
}

// ---------------------------------------------------------------- background and format pages

void esBkPage::Draw(esRender* render, RECT* rect)
{
    if (!render || !rect) return;
    if (esFillStyle* fill = PageDrawFill(render->GetStyleSheet(), m_wFillStyle)) fill->FillPage(render, rect, 0);
    DrawPage(render);
}

int esBkPage::DrawPage(esRender* render)
{
    EraseModifyFlags(0);
    esAnchoredObj::ListObject(m_canvases.get())->EraseModifyFlags(0);
    esAnchoredObj* first = esAnchoredObj::FirstIn(m_canvases.get());
    if (!first) return 0;
    first->Draw(render, 0);
    return first->GetNextInList() ? 1 : 0;
}

void esBkPage::DrawClouds(esRender* render)
{
    esAnchoredObj* first = esAnchoredObj::FirstIn(m_canvases.get());
    for (esAnchoredObj* c = first ? first->GetNextInList() : nullptr; c; c = c->GetNextInList())
        c->Draw(render, 0);
}

void esFmtPage::DrawPageNumber(esRender* render, esDocPage* page)
{
    if (!render || !page) return;
    const int number = render->GetPageNumber();
    if (!IsPageNumberShown(render->GetPageIndex(), page->GetStartGPage(), number)) return;
    PutPageNumber(m_pageNumber, GetMstPage(), render->GetStyleSheet(), number, render->GetLastPageNumber(),
                  [render](esEQLine* line) { esDrawPageNumberLine(render, line); });
}

int esFmtPage::DrawThumbnails(esRender* render, esBkPage* background)
{
    esMstPage* master = GetMstPage();
    eg_graphics::egGraphics* g = render ? render->GetGraphics(0) : nullptr;
    if (!master || !g) return 0;
    const int marks = background ? 1 : 0;
    if (!background) background = master->GetBkPage(0);
    int n = render->GetPageNumber();
    if (master->IsTwinMode() && n % 2 == 0) n--;
    RECT paper = {0, 0, 0, 0};
    master->GetBkPageRect(&paper, n);
    RECT* oldRect = render->GetPageRect();
    render->SetPageRect(&paper);
    esStyleSheet* sheet = render->GetStyleSheet();
    g->BeginDraw();
    // The paper's top-left corner at the device origin.
    const UINT state = g->Save();
    g->TranslateTransform((float)-paper.left, (float)-paper.top);
    esFillStyle::FillSolidColor(render, &paper, 255);
    // An own fill covers the whole paper; otherwise the background's fills the format areas.
    esFillStyle* kept = nullptr;
    if (esFillStyle* own = PageDrawFill(sheet, m_wFillStyle))
        own->FillPage(render, &paper, 0);
    else
        kept = background ? PageDrawFill(sheet, background->GetFillStyle()) : nullptr;
    RECT fr = {0, 0, 0, 0};
    master->GetFmtPageRect(&fr, n);
    const SIZE size = master->GetPageClientSize();
    RECT client = {0, 0, size.cx, size.cy};
    const DWORD flags = render->GetModeFlags();
    if (!master->IsTwinMode())
    {
        if (kept) kept->FillPage(render, &fr, 0);
        if (background && !IsHideBackground()) background->DrawPage(render);
        render->SetModeFlags(flags | 0x2000);
        DrawPage(render);
        if (marks) render->DrawMargins(&client, &fr);
    }
    else
    {
        RECT fr2 = {0, 0, 0, 0};
        master->GetFmtPageRect(&fr2, n + 1);
        const int o = size.cx + master->GetPageStyle().m_nTwinGap;
        if (kept)
        {
            kept->FillPage(render, &fr, 0);
            const UINT shift = render->OffsetViewOrg(o, 0, 1);
            kept->FillPage(render, &fr2, 0);
            render->RestoreViewOffset(shift, -1);
        }
        if (background && !IsHideBackground()) background->DrawPage(render);
        render->SetModeFlags(flags | 0x2000);
        DrawPage(render);
        if (marks) render->DrawMargins(&client, &fr);
        const UINT shift = render->OffsetViewOrg(o, 0, 1);
        DrawPage(render);
        if (marks) render->DrawMargins(&client, &fr2);
        render->RestoreViewOffset(shift, -1);
        master->DrawTwinLine(render);
    }
    render->SetModeFlags(flags);
    g->Restore(state);
    g->EndDraw();
    render->SetPageRect(oldRect);
    return 0;
}

int esMstPage::DrawThumbnails(esRender* render, esBkPage* page)
{
    eg_graphics::egGraphics* g = render ? render->GetGraphics(0) : nullptr;
    if (!g) return 0;
    if (!page) page = GetBkPage(0);
    int n = render->GetPageNumber();
    if (IsTwinMode() && n % 2 == 0) n--;
    RECT rect = {0, 0, 0, 0};
    GetBkPageRect(&rect, n);
    RECT* oldRect = render->GetPageRect();
    render->SetPageRect(&rect);
    g->BeginDraw();
    // The paper's top-left corner at the device origin.
    const UINT state = g->Save();
    g->TranslateTransform((float)-rect.left, (float)-rect.top);
    if (page) page->Draw(render, &rect);
    DrawTwinLine(render);
    const SIZE size = GetPageClientSize();
    RECT client = {0, 0, size.cx, size.cy};
    RECT fr = {0, 0, 0, 0};
    GetFmtPageRect(&fr, n);
    if (IsTwinMode())
    {
        render->DrawMargins(&client, &fr);
        GetFmtPageRect(&fr, n + 1);
        const LONG o = size.cx + m_pageStyle.m_nTwinGap;
        client.left += o;
        client.right += o;
        fr.left += o;
        fr.right += o;
    }
    render->DrawMargins(&client, &fr);
    g->Restore(state);
    g->EndDraw();
    render->SetPageRect(oldRect);
    return 0;
}

// ---------------------------------------------------------------- play-mode scene

namespace
{
// A laid-out page-number line into the scene: each run of one format as characters at their
// places on the line's baseline, in the format's font and colour.
void PageLoadNumberLine(elfPage* scene, elfSubject* subject, esEQLine* line)
{
    esStyleSheet* sheet = scene ? scene->GetStyleSheet() : nullptr;
    if (!sheet || !subject || !line) return;
    const int n = line->length();
    const float baseline = (float)(line->m_nY + line->m_nAscent);
    std::vector<WORD> chars;
    std::vector<float> origins;
    int i = 0;
    while (i < n)
    {
        const WORD word = line->GetFontAt(i);
        chars.clear();
        origins.clear();
        for (; i < n && line->GetFontAt(i) == word; i++)
        {
            const WCHAR c = line->GetAt(i);
            if (c <= 32 || c == 127) continue;
            chars.push_back((WORD)c);
            origins.push_back((float)(line->m_nX + line->CharX(i)));
            origins.push_back(baseline);
        }
        esFont* font = sheet->GetFont(word, 1.0f);
        if (!font || chars.empty()) continue;
        auto* text = new elfFixedText(chars.data(), origins.data(), (int)chars.size());
        text->SetFont(word);
        text->SetTextColor(scene->toARGB(font->m_crColor));
        subject->Add(scene, text, 1);
    }
}

// 1 when there was a fill to load.
int PageLoadFill(const esFillStyle* fill, elfPage* scene, elfSubject* subject, RECT* rect, int baseOpacity)
{
    if (!fill) return 0;
    fill->FillPage(scene, subject, rect, baseOpacity);
    return 1;
}

// A page subject among parent's children over one half of a twin paper, clipped to it; the
// right half's moved over by offset.
elfSubject* PageLoadHalf(elfPage* scene, elfSubject* parent, RECT* part, LONG offset)
{
    elfSubject* subject = scene->NewSubj(nullptr, parent, part, 0);
    subject->SetSubjectType(4);
    subject->AddClip();
    if (offset)
    {
        const Gdiplus::Matrix shift(1, 0, 0, 1, (Gdiplus::REAL)offset, 0);
        subject->SetRectB(part, &shift);
    }
    return subject;
}
} // namespace

void esDocPage::LoadBackround(elfPage* scene, elfSubject* subject, RECT* rect, WORD code, int backgroundKind,
                              int baseOpacity)
{
    esStyleSheet* sheet = PageDrawSheet(this);
    if (!(code & 7) || !sheet || !scene || !subject || !rect) return;
    // Only the lowest fill goes over the base: a see-through layer above it shows the layers
    // below, not the paper colour again.
    if ((code & ES_FILL_BACKGROUND) &&
        PageLoadFill(PageDrawBkFill(GetMstPage(), backgroundKind, sheet), scene, subject, rect, baseOpacity))
        baseOpacity = 0;
    esFmtPage* fmt = GetFmtPage();
    if ((code & ES_FILL_FMTPAGE) &&
        PageLoadFill(fmt ? PageDrawFill(sheet, fmt->GetFillStyle()) : nullptr, scene, subject, rect, baseOpacity))
        baseOpacity = 0;
    if (code & ES_FILL_OWN) PageLoadFill(GetOwnFill(sheet), scene, subject, rect, baseOpacity);
}

void esDocPage::LoadPage(elfPage* scene, elfSubject* subject)
{
    if (!scene || !subject) return;
    const int g = scene->GetLoadPageID();
    const RECT clip = scene->GetLoadRect();
    const int number = scene->GetLoadPageNumber(), last = scene->GetLoadNumberResult();
    for (int isHeader = 1; isHeader >= 0; isHeader--)
    {
        esFrameTable* frame = isHeader ? GetHeader(g) : GetFooter(g);
        if (!frame) continue;
        SetHeaderFotterSize(frame, isHeader);
        AdjustLayoutHF(frame, isHeader);
        // The frame's items are clipped to the frame while it loads.
        const RECT bounds = frame->GetBounds();
        scene->SetLoadContext(&bounds, g, number, last);
        frame->Load(scene, subject, 0, 0);
        scene->SetLoadContext(&clip, g, number, last);
    }
    if (esFmtPage* fmt = GetFmtPage()) fmt->LoadPageNumber(scene, subject, this);
}

void esTextPage::LoadPage(elfPage* scene, elfSubject* subject)
{
    if (!scene || !subject) return;
    if (esAnchoredObj* first = esAnchoredObj::FirstIn(GetCanvasList())) first->Load(scene, subject);
    m_pTopTable->Load(scene, subject);
    esDocPage::LoadPage(scene, subject);
}

int esBkPage::LoadPage(elfPage* scene, elfSubject* subject)
{
    esAnchoredObj* first = esAnchoredObj::FirstIn(m_canvases.get());
    if (!first) return 0;
    first->Load(scene, subject);
    return first->GetNextInList() ? 1 : 0;
}

void esBkPage::LoadClouds(elfPage* scene, elfSubject* subject)
{
    esAnchoredObj* first = esAnchoredObj::FirstIn(m_canvases.get());
    for (esAnchoredObj* c = first ? first->GetNextInList() : nullptr; c; c = c->GetNextInList())
        c->Load(scene, subject);
}

void esFmtPage::LoadPageNumber(elfPage* scene, elfSubject* subject, esDocPage* page)
{
    if (!scene || !subject || !page) return;
    const int number = scene->GetLoadPageNumber();
    if (!IsPageNumberShown(scene->GetLoadPageID(), page->GetStartGPage(), number)) return;
    PutPageNumber(m_pageNumber, GetMstPage(), scene->GetStyleSheet(), number, scene->GetLoadNumberResult(),
                  [scene, subject](esEQLine* line) { PageLoadNumberLine(scene, subject, line); });
}

void esMstPage::LoadTwinLine(elfPage* scene, elfSubject* subject) const
{
    if (!scene || !subject || !IsTwinMode() || !(m_pageStyle.m_dwFlags & 4) || !m_pageStyle.m_dwLineColor) return;
    const LONG x = (m_size.cx - m_rcMargins.left - m_rcMargins.right - m_pageStyle.m_nGutter) / 2;
    const BYTE style = m_pageStyle.m_byLineStyle;
    subject->Add(scene,
                 new elfPen(m_pageStyle.m_dwLineColor, (float)esDrawFuctions::GetPenWidth(m_pageStyle.m_byLineWidth) * 4,
                            style ? (style | 0x80) : 0),
                 1);
    auto* line = new elfPathGeometry(1);
    line->AddExLine(x, 0, x, m_size.cy - m_rcMargins.top - m_rcMargins.bottom);
    subject->Add(scene, line, 1);
}

void esPageList::LoadElfPage(elfPage* scene, int useMode)
{
    if (!scene) return;
    const int mode = useMode ? m_nPageMode : 0;
    if (auto* play = dynamic_cast<elfPPage*>(scene)) play->SetPageMode((WORD)mode);
    const int p = scene->GetPPage();
    const tag_EPPAPER* paper = GetPaper(p);
    if (!GetDocument() || !paper || !paper->pPage) return;
    RECT rect = paper->rcPaper;
    esDocPage* page = paper->pPage;
    const int g = paper->nFirstGPage;
    int number = 0;
    const int last = page->GetPageNumber(g, number);
    scene->SetLoadContext(&rect, g, number, last);
    scene->OnLoadPage(&rect);
    elfSubject* background = scene->AddPage(&rect, 1);
    const int kind = (int)((paper->dwFlags >> 3) & 3);
    esMstPage* master = page->GetMstPage();
    esBkPage* bk = master ? master->GetBkPage(kind) : nullptr;
    esFmtPage* fmt = page->GetFmtPage();
    const int hidesGraphics = (page->GetSectionInfo() & ES_SEC_HIDE_BKGND) ? 1 : 0;
    if (!master || !master->IsTwinMode())
    {
        page->LoadBackround(scene, background, &rect, page->GetFillCode(1), kind, 255);
        if (bk && !hidesGraphics && !(fmt && fmt->IsHideBackground())) bk->LoadPage(scene, background);
        if (mode > 7) return;
        if (fmt && !hidesGraphics) fmt->LoadPage(scene, background);
        if (mode > 3) return;
        elfSubject* content = scene->AddPage(&rect, 0);
        page->LoadPage(scene, content);
        if (mode == 0) page->LoadTrace(g, scene, content);
        return;
    }

    esDocPage* pages[2];
    int locals[2];
    GetPaperHalves(p, pages, locals);
    WORD codes[2];
    for (int i = 0; i < 2; i++)
        codes[i] = pages[i] ? pages[i]->GetFillCode(1) : (WORD)ES_FILL_BACKGROUND;
    int base = 255;
    if ((codes[0] | codes[1]) & ES_FILL_BACKGROUND)
    {
        page->LoadBackround(scene, background, &rect, ES_FILL_BACKGROUND, kind, 255);
        codes[0] &= (WORD)~ES_FILL_BACKGROUND;
        codes[1] &= (WORD)~ES_FILL_BACKGROUND;
        base = 0;
    }
    const LONG client = master->GetPageClientSize().cx;
    const LONG gap = master->GetPageStyle().m_nTwinGap;
    const LONG offset = client + gap;
    // The halves meet in the middle of the gap; the right one in its own page's units.
    const LONG split = rect.left + master->GetMargins().left + client + gap / 2;
    RECT halves[2] = {{rect.left, rect.top, split, rect.bottom}, {split, rect.top, rect.right, rect.bottom}};
    RECT parts[2] = {halves[0], {split - offset, rect.top, rect.right - offset, rect.bottom}};
    if (mode < 8)
        for (int i = 0; i < 2; i++)
            if (pages[i] && codes[i]) pages[i]->LoadBackround(scene, background, &halves[i], codes[i], 0, base);
    if (bk && !(fmt && fmt->IsHideBackground())) bk->LoadPage(scene, background);
    // Each half chosen loads into its own subject, with its own G page and number.
    auto eachHalf = [&](elfSubject* parent, auto&& chosen, auto&& load) {
        for (int i = 0; i < 2; i++)
        {
            if (!pages[i] || !chosen(pages[i])) continue;
            const int gi = pages[i]->GetStartGPage() + locals[i];
            int n = 0;
            const int runLast = pages[i]->GetPageNumber(gi, n);
            scene->SetLoadContext(&parts[i], gi, n, runLast);
            load(pages[i], PageLoadHalf(scene, parent, &parts[i], i ? offset : 0));
        }
        scene->SetLoadContext(&rect, g, number, last);
    };
    if (mode < 8)
        eachHalf(
            background,
            [](esDocPage* half) {
                esFmtPage* f = half->GetFmtPage();
                return f && !f->IsHideBackground();
            },
            [&](esDocPage* half, elfSubject* s) { half->GetFmtPage()->LoadPage(scene, s); });
    elfSubject* content = scene->AddPage(&rect, 0);
    if (mode < 4)
        eachHalf(
            content, [](esDocPage*) { return true; }, [&](esDocPage* half, elfSubject* s) { half->LoadPage(scene, s); });
    master->LoadTwinLine(scene, content);
    if (mode == 0) page->LoadTrace(g, scene, content);
}

// ---------------------------------------------------------------- export

void esPageList::RenderPaper(eg_graphics::egGraphics* graphics, int p, float sx, float sy, int clear, int baseOpacity)
{
    const tag_EPPAPER* paper = GetPaper(p);
    esBaseDoc* doc = GetDocument();
    if (!graphics || !paper || !doc)
        return;
    esPageRender render(graphics, doc->GetStyleSheet(), sx, sy);
    graphics->BeginDraw();
    const UINT state = graphics->Save();
    graphics->TranslateTransform((float)-paper->rcPaper.left, (float)-paper->rcPaper.top);
    // An opaque picture of a page without fills still shows white paper: a clear colour of alpha
    // 0 would come out black where the picture has no alpha.
    if (clear)
        graphics->Clear(Gdiplus::Color(baseOpacity ? 0xFFFFFFFF : 0x00FFFFFF));
    esPageDrawInfo info(p, nullptr);
    info.m_nBaseOpacity = baseOpacity;
    OnDrawPage(&render, &info);
    graphics->Restore(state);
    graphics->EndDraw();
}

Gdiplus::Bitmap* esPageList::CreateBitmap(int p, int dpi, int transparent)
{
    if (p < 0)
        p = GetActivePPage();
    const tag_EPPAPER* paper = GetPaper(p);
    if (!paper || dpi <= 0)
        return nullptr;
    float sx, sy;
    epCalcScaleXY(sx, sy, dpi, dpi, 100);
    const RECT& r = paper->rcPaper;
    const int width = (int)((r.right - r.left) * sx), height = (int)((r.bottom - r.top) * sy);
    if (width <= 0 || height <= 0)
        return nullptr;
    Gdiplus::Bitmap* bitmap = epCreateBitmat(width, height, transparent ? (int)Gdiplus::PixelFormat32bppARGB : (int)Gdiplus::PixelFormat32bppRGB);
    // A page too large at this resolution has no pixels to draw on: no picture rather than one
    // that fails when it is saved.
    if (bitmap && bitmap->GetLastStatus() != Gdiplus::Ok)
    {
        delete bitmap;
        bitmap = nullptr;
    }
    if (!bitmap)
        return nullptr;
    bitmap->SetResolution((Gdiplus::REAL)dpi, (Gdiplus::REAL)dpi);
    eg_graphics::egGraphics graphics(bitmap, 1, 1);
    RenderPaper(&graphics, p, sx, sy, 1, transparent ? 0 : 255);
    return bitmap;
}

int esPageList::SaveAsMetaFile(int p, const WCHAR* path, int type, HDC hdc)
{
    if (type < 0 || type > 3 || !path)
        return 0;
    if (p < 0)
        p = GetActivePPage();
    const tag_EPPAPER* paper = GetPaper(p);
    if (!paper)
        return 0;
    HDC screen = hdc ? nullptr : GetDC(nullptr);
    HDC ref = hdc ? hdc : screen;
    float sx, sy;
    epCalcScaleXY(sx, sy, GetDeviceCaps(ref, LOGPIXELSX), GetDeviceCaps(ref, LOGPIXELSY), 100);
    const RECT& r = paper->rcPaper;
    const Gdiplus::RectF frame(0, 0, (Gdiplus::REAL)(zFtoL((r.right - r.left) * sx) + 1),
                               (Gdiplus::REAL)(zFtoL((r.bottom - r.top) * sy) + 1));
    static const Gdiplus::EmfType kTypes[] = {Gdiplus::EmfTypeEmfPlusDual, Gdiplus::EmfTypeEmfPlusOnly,
                                              Gdiplus::EmfTypeEmfOnly, Gdiplus::EmfTypeEmfOnly};
    // Only the Windows metafile carries a description, and only a text of its own.
    const std::u16string description = type == 3 ? esMetafileDescription() : std::u16string();
    HENHMETAFILE emf = nullptr;
    {
        Gdiplus::Metafile picture(ref, frame, Gdiplus::MetafileFrameUnitPixel, kTypes[type],
                                  description.size() > 1 ? (const WCHAR*)description.c_str() : nullptr);
        {
            eg_graphics::egGraphics graphics(&picture, 1, 1);
            RenderPaper(&graphics, p, sx, sy, 0, 255);
        }
        emf = picture.GetHENHMETAFILE();
    }
    int result = 0;
    if (emf && type < 3)
    {
        std::vector<BYTE> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
        if (!bytes.empty())
            GetEnhMetaFileBits(emf, (UINT)bytes.size(), bytes.data());
        DeleteEnhMetaFile(emf);
        result = !bytes.empty() && PlatformAtomicSaveFile(path, bytes.data(), bytes.size()) ? 1 : 0;
    }
    else if (emf)
    {
        // The conversion takes the enhanced metafile with it; the copy writes the file.
        if (HMETAFILE wmf = eg_gui::EmfToWmf(emf, ref, 1))
        {
            HMETAFILE copy = CopyMetaFileW(wmf, path);
            result = copy ? 1 : 0;
            if (copy)
                DeleteMetaFile(copy);
            DeleteMetaFile(wmf);
        }
    }
    if (screen)
        ReleaseDC(nullptr, screen);
    return result;
}
