// The papers pane of the tests and the benchmark.
#include "app/panes/tests/paperpane.h"

#include <gdiplus.h>

#include <algorithm>
#include <memory>
#include <string>

#include "document/core/epgeometry.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "document/doc/esmstpage.h"
#include "document/doc/esdocpage.h"
#include "document/testing/pages_fixture.h"
#include "graphics/render/eggraphics.h"

namespace panetest
{
int PaperPane::HitTest(POINT client)
{
    const CPoint scroll = m_hWnd ? GetDeviceScrollPos() : CPoint(0, 0);
    zSectionLocker hold(&m_cache.m_lock);
    for (size_t i = 0; i < items.size(); ++i)
    {
        const RECT& r = items[i].rc;
        const LONG x = client.x + scroll.x, y = client.y + scroll.y;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return (int)i;
    }
    return -1;
}

void PaperPane::ClearItems()
{
    zSectionLocker hold(&m_cache.m_lock);
    items.clear();
}

int PaperPane::LayoutItems(esBaseDoc* doc)
{
    ++layouts;
    esPageList* list = doc ? doc->get_ppl() : nullptr;
    const int count = list ? list->GetPaperCount() : 0;
    RECT client{0, 0, width, height};
    if (m_hWnd) client = GetLayoutRect();
    const epPageListMetrics& m = epGetPageListMetrics();
    const int avail = std::max<int>(client.right - client.left - m.kLeftMargin - m.kRightMargin, m.kMinThumbWidth);
    std::vector<Item> laid;
    int y = 0, maxW = 1, maxH = 1;
    for (int i = 0; i < count; ++i)
    {
        const tag_EPPAPER* paper = list->GetPaper(i);
        const int pw = std::max<int>(paper->rcPaper.right - paper->rcPaper.left, 1);
        const int ph = std::max<int>(paper->rcPaper.bottom - paper->rcPaper.top, 1);
        int w = avail, h = (int)((long long)avail * ph / pw);
        if (h > m.kMaxThumbHeight)
        {
            h = m.kMaxThumbHeight;
            w = std::max(1, (int)((long long)h * pw / ph));
        }
        y += m.kThumbGap;
        const int x = m.kLeftMargin + (avail - w) / 2;
        laid.push_back(Item{RECT{x, y, x + w, y + h}, i});
        y += h;
        maxW = std::max(maxW, w);
        maxH = std::max(maxH, h);
    }
    {
        zSectionLocker hold(&m_cache.m_lock);
        items = laid;
        m_nCount = count;
        m_szTotal = zSize(client.right - client.left, y + m.kThumbGap);
        m_cache.LayoutThumbnailGrid(list, count, maxW, maxH, client, [list](epPgMap* cell) {
            return list->GetSafePPage(cell->pageId, cell->slice);
        });
    }
    return 1;
}

BOOL PaperPane::GetItemRect(int index, RECT* rect)
{
    zSectionLocker hold(&m_cache.m_lock);
    if (index < 0 || index >= (int)items.size()) return 0;
    *rect = items[index].rc;
    return 1;
}

int PaperPane::DrawItems(CDC* dc, RECT* paint)
{
    const CPoint scroll = m_hWnd ? GetDeviceScrollPos() : CPoint(0, 0);
    if (!m_cache.BeginPaint(dc)) return 0;
    int drawn = 0;
    for (size_t i = 0; i < items.size(); ++i)
    {
        RECT r = items[i].rc;
        const LONG dx = -scroll.x - paint->left, dy = -scroll.y - paint->top;
        r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
        if (r.bottom < 0 || r.top > paint->bottom - paint->top) continue;
        m_cache.DrawCell(dc, (int)i, r);
        // A grey frame, blue round the current item.
        const COLORREF frame = (int)i == m_nCurrent ? RGB(0, 90, 200) : RGB(160, 160, 160);
        CBrush brush(frame);
        RECT outer{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
        ::FrameRect(dc->GetSafeHdc(), &outer, (HBRUSH)brush.m_hObject);
        ++drawn;
    }
    m_cache.EndPaint();
    return drawn;
}

bool PaperPane::DrawPaper(esBaseDoc* doc, int paperIndex, Gdiplus::Bitmap& picture)
{
    esPageList* list = doc ? doc->get_ppl() : nullptr;
    const tag_EPPAPER* paper = list ? list->GetPaper(paperIndex) : nullptr;
    const int w = (int)picture.GetWidth();
    if (!paper || w <= 0 || picture.GetHeight() == 0) return false;
    float sx, sy;
    epCalcScaleXY(sx, sy, 96, 96, 100);
    const float pw = (float)std::max<LONG>(paper->rcPaper.right - paper->rcPaper.left, 1);
    const float f = (float)w / (pw * sx);
    eg_graphics::egGraphics graphics(&picture, 1, 1);
    esPageRender render(&graphics, doc->GetStyleSheet(), sx * f, sy * f);
    render.SetModeFlags(render.GetModeFlags() | 0x4000 | 0x2000);
    graphics.BeginDraw();
    graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
    const UINT state = graphics.Save();
    graphics.TranslateTransform((float)-paper->rcPaper.left, (float)-paper->rcPaper.top);
    esPageDrawInfo info(paperIndex, nullptr);
    list->OnDrawPage(&render, &info);
    graphics.Restore(state);
    graphics.EndDraw();
    return true;
}

bool PaperPane::RenderPaper(esBaseDoc* doc, int paperIndex, int w, int h, CDC& dc, CBitmap& bitmap)
{
    if (w <= 0 || h <= 0) return false;
    Gdiplus::Bitmap picture(w, h, Gdiplus::PixelFormat32bppARGB);
    if (!DrawPaper(doc, paperIndex, picture)) return false;
    HBITMAP hbm = nullptr;
    if (picture.GetHBITMAP(Gdiplus::Color(0xFFFFFFFF), &hbm) != Gdiplus::Ok || !hbm) return false;
    bitmap.Attach(hbm);
    if (!dc.CreateCompatibleDC(nullptr)) return false;
    dc.SelectObject(&bitmap);
    return true;
}

BOOL PaperPane::RenderCell(epPgMap* cell)
{
    // The item as it is now, read under the cache lock: a relayout may replace the table.
    int index, paper, w, h;
    {
        zSectionLocker hold(&m_cache.m_lock);
        index = cell->index;
        if (index < 0 || index >= (int)items.size()) return 0;
        paper = items[index].paper;
        w = items[index].rc.right - items[index].rc.left;
        h = items[index].rc.bottom - items[index].rc.top;
    }
    esBaseDoc* doc = GetPassDocument();
    Gdiplus::Bitmap* picture = m_canvas.Begin(m_cache, cell, index, w, h);
    if (!picture || !DrawPaper(doc, paper, *picture)) return 0;
    const tag_EPPAPER* record = doc->get_ppl()->GetPaper(paper);
    const BOOL stored = m_canvas.Store(m_cache, cell, index);
    if (stored)
    {
        zSectionLocker hold(&m_cache.m_lock);
        if (record && record->pPage)
        {
            esMstPage* master = record->pPage->GetMstPage();
            cell->SetKeyFromPaper(record, master ? master->GetCurColorScheme() : (WORD)0xFFFF);
        }
        ++renders;
    }
    return stored;
}

void PaintOffScreen(PaperPane& pane, int w, int h)
{
    CDC screen;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, w, h);
    HGDIOBJ old = dc.SelectObject(&bitmap);
    pane.OnDraw(&dc, zRect(0, 0, w, h));
    dc.SelectObject(old);
}

esDocument* NewPagesDocument(int count)
{
    auto* doc = new esDocument(nullptr);
    doc->AddRef();
    esDocPage* first = doc->InitFirstPage(ES_KIND_WRITING);
    static_cast<esTextPage*>(first)->SetTopTable(doctest::Frame({{u"Page 1"}}));
    for (int i = 1; i < count; ++i)
    {
        auto* page = new esTextPage();
        page->SetFmtPage(first->GetFmtPageIndex(), 0);
        page->Initialize(doc->GetStyleSheet());
        page->SetTopTable(doctest::Frame({{u"Page " + std::u16string(1, (char16_t)(u'1' + i % 9))}}));
        doc->get_ppl()->Add(page);
    }
    doc->get_ppl()->RecalcLayoutPages();
    return doc;
}
} // namespace panetest
