// The outline view: change detection, the tree's upkeep, layout, drawing and presses.
#include "document/doc/esoutlineview.h"

#include <windows.h>

#include "base/zsystem.h"
#include "document/core/epinput.h"
#include "document/core/espagerender.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/style/esfontlist.h"
#include "document/core/essettings.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esfontexchanger.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"

// ---------------------------------------------------------------- the control base

int esBaseContrl::ModifyStyle(DWORD add, DWORD remove)
{
    const DWORD old = m_dwStyle;
    m_dwStyle = (m_dwStyle | add) & ~remove;
    return m_dwStyle != old ? 1 : 0;
}

int esBaseContrl::GetScale()
{
    m_nScale = zScale();
    if (m_nScale <= 0) m_nScale = 100;
    return m_nScale;
}

void esBaseContrl::SetBoders(int left, int top, int right, int bottom)
{
    m_nBorderLeft = left;
    m_nBorderTop = top;
    m_nBorderRight = right;
    m_nBorderBottom = bottom;
}

int esBaseContrl::CheckVisualStyle(int style)
{
    if (style == m_nVisualStyle) return 0;
    m_nVisualStyle = style;
    return 1;
}

DWORD esBaseContrl::GetColor(UINT i) const
{
    return i >= 1 && i <= 5 ? m_colors[i - 1] : 0;
}

void esBaseContrl::SetColor(UINT i, DWORD colour)
{
    if (i >= 1 && i <= 5) m_colors[i - 1] = colour;
}

// ---------------------------------------------------------------- the view

esOutlineView::esOutlineView(esOutlineWindowAgant* agent) : m_pAgent(agent) {}

esOutlineView::~esOutlineView()
{
    if (m_pDocument) m_pDocument->Release();
    m_pDocument = nullptr;
}

esStyleSheet* esOutlineView::GetStyleSheet() const
{
    return m_pDocument ? m_pDocument->GetStyleSheet() : nullptr;
}

void esOutlineView::Select(esEntry* entry)
{
    m_pSelected = entry;
    m_pSelectedPara = entry ? entry->GetPara() : nullptr;
}

int esOutlineView::GetSelEntryRect(zRect& rect) const
{
    if (!m_pSelected) return 0;
    rect = m_pSelected->GetItemRectInView(this);
    return 1;
}

void esOutlineView::FollowCaret()
{
    esPageList* list = m_pDocument->get_ppl();
    if (!list || list->GetPageMode() != 0) return;
    LOCATIONG_POINT pos{};
    if (list->GetActivePos(pos))
    {
        LOCATIONG_POINT at{};
        if (!m_pSelected || (m_pSelected->GetPos(at) && at != pos))
        {
            esEntry* e = m_root.GetEntryByPos(pos);
            if (e != m_pSelected)
            {
                Select(e);
                if (m_pAgent) m_pAgent->ShowSelection();
            }
        }
    }
    list->SetUpFlags(8);
}

int esOutlineView::CheckOutlineUpFlags(esBaseDoc* doc)
{
    if (doc != m_pDocument)
    {
        Select(nullptr);
        m_nRebuild |= 7;
    }
    else if (esPageList* list = m_pDocument ? m_pDocument->get_ppl() : nullptr)
    {
        const DWORD kept = list->TakeUpFlags(7);
        m_nRebuild |= (int)(~kept & 7);
        if (!m_nRebuild && !list->IsModified() && list->CheckUpdate(8))
        {
            esConsumpt guard(m_pDocument, 3);
            if (guard.IsLocked()) FollowCaret();
        }
    }
    if (doc != m_pDocument)
    {
        if (doc) doc->AddRef();
        esBaseDoc* old = m_pDocument;
        m_pDocument = doc;
        if (old) old->Release();
    }
    return m_nRebuild ? 1 : 0;
}

void esOutlineView::Rebuild(const esPara* select)
{
    if (!m_pDocument) return;
    Select(m_root.Reload(m_pDocument->get_ppl(), select));
}

int esOutlineView::OnDraw(const std::function<void()>& onEntries)
{
    zSectionLocker lock(&m_lock);
    CheckOutlineUpFlags(m_pDocument);
    if (!m_pDocument) return 0;
    if (m_nRebuild)
    {
        const esPara* remembered = m_pSelectedPara;
        m_root.Clear();
        Select(nullptr);
        {
            esConsumpt guard(m_pDocument, 1);
            if (guard.IsLocked()) Rebuild(remembered);
        }
        m_nRebuild = 0;
    }
    if (m_root.IsModified()) CalcRelayout();
    if (!m_root.IsHasChildren()) return 0;
    if (onEntries) onEntries();
    return 1;
}

void esOutlineView::CalcRelayout()
{
    if (m_pDocument && m_root.IsModified())
    {
        esConsumpt guard(m_pDocument, 2);
        if (guard.IsLocked())
        {
            if (m_wFontId1 == 0xFFFF && esSetting::m_pFontList)
                m_wFontId1 = m_wFontId2 = esSetting::m_pFontList->GetFontID(u"微软雅黑", u"Microsoft YaHei");
            // Without a font list the sheet's first face stands in.
            const WORD face1 = m_wFontId1 == 0xFFFF ? 0 : m_wFontId1, face2 = m_wFontId2 == 0xFFFF ? 0 : m_wFontId2;
            esFontExchanger exchanger(m_pDocument->GetStyleSheet(), m_nFontSize, face1, face2, 0x1FFF01);
            eg_gui::GDC screen;
            screen.CreateCompatibleDC(nullptr);
            m_root.UpdateText(&screen, &exchanger);
        }
    }
    GetScale();
    int maxRight = 0;
    const int bottom = m_root.CalcRelayout(0, 0, maxRight);
    const zSize size(toDpX(maxRight + 1000), toDpY(bottom + 4000));
    if (size.cx != m_size.cx || size.cy != m_size.cy)
    {
        m_size = size;
        if (m_pAgent) m_pAgent->OnContentSize();
    }
}

entry_hitcode esOutlineView::OnHitTest(POINT pt)
{
    esEntry* e = m_root.GetAt(toLpY(pt.y));
    return e ? e->GetHitCode(toLpX(pt.x)) : ENTRY_HIT_NONE;
}

void esOutlineView::CheckFolderExapnd(zqEntryMsg& m, const Send& send)
{
    esEntry* e = m.entry;
    if (!e || !e->IsHasChildren()) return;
    if (e->IsExpanded())
    {
        e->SetExpanded(0);
        m_bChanged = 1;
        m.code = zqEntryMsg::COLLAPSED;
        send(m);
    }
    else
    {
        m.code = zqEntryMsg::EXPANDING;
        if (!send(m)) return;
        e->SetExpanded(1);
        m_bChanged = 1;
        m.code = zqEntryMsg::EXPANDED;
        send(m);
    }
    CalcRelayout();
}

void esOutlineView::OnPressed(int msg, UINT, POINT pt, const Send& send)
{
    // A pending rebuild means the tree may point at entries a layout deleted.
    if (m_nRebuild || pt.y > m_size.cy || (msg != ZQ_LBUTTONDOWN && msg != ZQ_LBUTTONDBLCLK)) return;
    esEntry* e = m_root.GetAt(toLpY(pt.y));
    if (!e) return;
    const entry_hitcode h = e->GetHitCode(toLpX(pt.x));
    if (h == ENTRY_HIT_NONE) return;
    zqEntryMsg m;
    m.code = zqEntryMsg::PRESSED;
    m.entry = e;
    m.rect = e->GetItemRectInView(this);
    m.hitCode = h;
    if (!send(m)) return;
    if (h == ENTRY_HIT_BUTTON || e == m_pSelected)
    {
        CheckFolderExapnd(m, send);
        // The next check leaves the selection where the user put it.
        if (esPageList* list = m_pDocument ? m_pDocument->get_ppl() : nullptr) list->SetUpFlags(8);
        return;
    }
    m.code = zqEntryMsg::JUMPING;
    if (!send(m) || !m_pDocument) return;
    if (!m_pDocument->SetActiveTitle(e->GetPara())) return;
    m.code = zqEntryMsg::JUMPED;
    Select(e);
    if (m_pAgent) m_pAgent->RedrawNow(nullptr);
    epDoEvent(-1);
    send(m);
}

// ---------------------------------------------------------------- drawing

void esOutlineView::OnDraw(esRender* render)
{
    zSectionLocker lock(&m_lock);
    if (!m_pDocument || !render || !m_pAgent) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    RECT client{};
    m_pAgent->GetClientRect(&client);
    const int limit = toLpX(client.right - zPixel(30));
    const DWORD oldFixed = render->SetFixedColor(GetColor(2));
    g->TranslateTransform((float)m_nBorderLeft, (float)m_nBorderTop);
    // Nothing while the root is modified: its entries are not laid out yet.
    if (!m_root.IsModified())
        for (int i = 0; i < m_root.GetCount(); ++i) DrawItem(m_root.GetChild(i), render, limit);
    g->TranslateTransform((float)-m_nBorderLeft, (float)-m_nBorderTop);
    render->SetFixedColor(oldFixed);
}

void esOutlineView::DrawItem(esEntry* entry, esRender* render, int limit)
{
    if (entry->IsModified()) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    const int x = entry->m_x, y = entry->m_y, w = entry->GetWidth(), h = entry->GetHeight();
    if (g->IsVisible(x, y, w, h))
    {
        if (esEQLine* line = entry->GetTitleLine())
        {
            const int tx = x + esEntry::m_step + esEntry::m_boder;
            const int ty = y + (h + esEntry::m_boder - line->Height()) / 2;
            const int room = limit - tx;
            if (entry == m_pSelected)
            {
                Gdiplus::Rect clip;
                render->GetGraphics(1);
                g->GetVisibleClipBounds(&clip);
                eg_graphics::egSolidBrush brush(Gdiplus::Color(GetColor(3)));
                g->FillRectangle(&brush, clip.X, y, clip.Width, h);
                render->GetGraphics(0);
                if (room > 0)
                {
                    const DWORD old = render->SetFixedColor(GetColor(5));
                    line->DrawEx(render, tx, ty, room);
                    render->SetFixedColor(old);
                }
            }
            else if (room > 0)
                line->DrawEx(render, tx, ty, room);
        }
        if (entry->IsHasChildren()) DrawFoldGlyph(entry, render);
    }
    if (entry->IsHasChildren() && entry->IsExpanded() && g->IsVisible(x, y + h, w, entry->GetSubtreeHeight() - h))
    {
        g->TranslateTransform(0.0f, (float)y);
        for (int i = 0; i < entry->GetCount(); ++i) DrawItem(entry->GetChild(i), render, limit);
        g->TranslateTransform(0.0f, (float)-y);
    }
}

void esOutlineView::DrawFoldGlyph(esEntry* entry, esRender* render)
{
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    RECT button{entry->m_x, entry->m_y, entry->m_x + esEntry::m_step, entry->m_y + entry->GetHeight()};
    const DWORD colour = GetColor(entry == m_pSelected ? 5 : 1);
    const int expanded = entry->IsExpanded();
    g->EnterDevice([&](const eg_graphics::egTransfromer& t) {
        t.Transform(&button);
        const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
        const int a = (button.right - button.left) / 4, b = a / 2;
        const int left = cx - a, top = cy - a, right = cx + a, bottom = cy + a;
        Gdiplus::Point pts[3];
        if (expanded)
        {
            pts[0] = Gdiplus::Point(left, cy - b);
            pts[1] = Gdiplus::Point(cx, bottom - b);
            pts[2] = Gdiplus::Point(right, cy - b);
        }
        else
        {
            pts[0] = Gdiplus::Point(cx - b, top);
            pts[1] = Gdiplus::Point(right - b, cy);
            pts[2] = Gdiplus::Point(cx - b, bottom);
        }
        eg_graphics::egPen pen(colour, (float)zPixel(2));
        g->DrawLines(&pen, pts, 3);
    });
}

// ---------------------------------------------------------------- the pane's side

void esOutlineWindowAgant::Draw(eg_gui::GDC* dc)
{
    if (!dc) return;
    const int scale = m_view.GetScale();
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(10000, 10000);
    dc->SetViewportExt(scale, scale);
    dc->SetWindowOrg(0, 0);
    esPageRender render(dc, m_view.GetStyleSheet());
    render.GetGraphics(0);
    try
    {
        m_view.OnDraw(&render);
    }
    catch (...)
    {
        // A failed title leaves the pane as far as it was drawn.
    }
    render.ReleaseGraphics();
}

int esOutlineWindowAgant::CheckOutlineChange(esBaseDoc* doc)
{
    zSectionLocker lock(&m_view.GetLock());
    if (!m_view.CheckOutlineUpFlags(doc)) return 0;
    Invalidate(nullptr);
    return 1;
}

void esOutlineWindowAgant::OnMouseEvent(int msg, POINT pt, UINT keys)
{
    m_view.OnPressed(msg, keys, pt, [this](const zqEntryMsg& m) { return OnEvent(m); });
    if (m_view.IsModified()) Invalidate(nullptr);
}
