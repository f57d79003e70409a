// The resource tree's preview tip: loading an item's bytes, the popup's size and place, painting.
#include "app/panes/epwndrestip.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "app/panes/eprestreectrl.h"
#include "app/panes/epsbgrap.h"
#include "app/panes/epsymbollist.h"
#include "app/panes/eptoolboxselection.h"
#include <afxole.h>
#include <gdiplus.h>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/eptext.h"
#include "document/core/eshelper.h"
#include "document/core/esobject.h"
#include "document/core/essettings.h"
#include "document/doc/esminidoc.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xmousetracker.h"
#include "ui/controls/xvisualmanager.h"

IMPLEMENT_DYNAMIC(epWndResTip, CWnd)

BEGIN_MESSAGE_MAP(epWndResTip, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_SHOWWINDOW()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_SIZE()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace
{
const WORD kRpVersionRefused = 2597;
const BYTE kRpDrawing = 4;
const BYTE kRpDocument = 5;
const BYTE kRpGroup = 6;

COLORREF RpColor(int index, COLORREF fallback)
{
    xVisualManager* visual = xVisualManager::GetInstance();
    return visual ? visual->GetColor(index) : fallback;
}

void RpFrame(CDC* dc, const RECT& r, COLORREF colour)
{
    RECT frame = r;
    dc->Draw3dRect(&frame, colour, colour);
}

zwstr RpVersionText(DWORD version)
{
    const WCHAR* format = esHelper::LoadAppString(kRpVersionRefused);
    zwstr out;
    const int parts[3] = {(int)(version >> 24), (int)((version >> 16) & 0xFF), (int)((version >> 8) & 0xFF)};
    int next = 0;
    for (const WCHAR* p = format; p && *p; ++p)
    {
        if (p[0] == u'%' && p[1] == u'd' && next < 3)
        {
            for (char c : std::to_string(parts[next++]))
                out += (WCHAR)c;
            ++p;
            continue;
        }
        out += *p;
    }
    return out;
}
} // namespace

epWndResTip::epWndResTip(epResTreeCtrl* owner) : tree(owner) {}

epWndResTip::~epWndResTip()
{
    if (m_hWnd) DestroyWindow();
    delete pending;
    ResetContent();
    // A pick handed out from this tip must not outlive it.
    if (epToolBoxSelection::list == picked && picked) epToolBoxSelection::SetSelection(nullptr, -1, nullptr, nullptr);
    delete picked;
}

BOOL epWndResTip::Create(CWnd* parent)
{
    const LPCWSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    if (!CreateEx(WS_EX_TOOLWINDOW, cls, u"", WS_POPUP, CRect(0, 0, 100, 100), parent, 0)) return FALSE;
    if (tooltip.Create(this)) tooltip.Activate(TRUE);
    return TRUE;
}

BOOL epWndResTip::PreTranslateMessage(MSG* msg)
{
    if (tooltip.GetSafeHwnd()) tooltip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

void epWndResTip::SetGroupTooltips()
{
    if (!tooltip.GetSafeHwnd()) return;
    if (kind != kRpGroup || !symbols)
    {
        for (int id = tooltip.GetToolCount(); id >= 1; --id) tooltip.DelTool(this, (UINT)id);
        return;
    }
    symbols->SetTooltips(this, &tooltip);
}

void epWndResTip::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (kind == kRpGroup && symbols) SetGroupTooltips();
}

void epWndResTip::ResetContent()
{
    hover = -1;
    delete miniDoc;
    miniDoc = nullptr;
    delete symbols;
    symbols = nullptr;
    SetGroupTooltips();
}

BOOL epWndResTip::IsTipItem(HTREEITEM item) const
{
    return item == requested || (!requested && item == shown);
}

void epWndResTip::SetItem(HTREEITEM item, zSharedMemory* block)
{
    delete pending;
    pending = block;
    requested = item;
    timerState = 0;
    if (item)
        ShowPending();
    else if (m_hWnd)
    {
        timerState = -1;
        SetTimer(kTimerId, kDelayMs, nullptr);
    }
}

void epWndResTip::HideLater()
{
    if (!m_hWnd) return;
    KillTimer(kTimerId);
    requested = nullptr;
    delete pending;
    pending = nullptr;
    timerState = -1;
    SetTimer(kTimerId, kDelayMs, nullptr);
}

void epWndResTip::ShowPending()
{
    if (shown)
    {
        if (!requested) return;
        ShowWindow(SW_HIDE);
    }
    if (!pending) return;
    std::unique_ptr<zSharedMemory> block(pending);
    pending = nullptr;
    if (!LoadItem(block.get())) return;
    requested = nullptr;
    const SIZE size = GetTipSize();
    RECT item{};
    if (tree && tree->GetItemRect(shown, &item, TRUE))
        ::MapWindowPoints(tree->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&item), 2);
    RECT work{};
    zMonitor(&item).GetWorkspaceRect(&work);
    const POINT at = PlaceBeside(item, size, work);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // A grid of the size the last one had gets no WM_SIZE.
    SetGroupTooltips();
    timerState = 1;
    Invalidate(FALSE);
    SetTimer(kTimerId, kDelayMs, nullptr);
}

BOOL epWndResTip::LoadItem(zSharedMemory* block)
{
    shown = requested;
    if (!block || !AfxGetApp()) return FALSE;
    BOOL loaded = FALSE;
    try
    {
        block->Seek(0, 0);
        zArchive ar(block, 1);
        const BYTE itemKind = ar.ReadByte() & 0x3F;
        const DWORD version = ar.ReadDWord();
        if (!esObject::IsCanRead(version, 0))
        {
            text = RpVersionText(version);
            kind = 0;
            return FALSE;
        }
        ResetContent();
        // Text items carry the document's own text kinds (5, 21, 37): all show as a document.
        const bool document = (itemKind & 0x0F) == kRpDocument && itemKind <= 37;
        kind = document ? kRpDocument : itemKind;
        if (itemKind == kRpDrawing || itemKind == kRpGroup)
        {
            symbols = new epSymbolList;
            if (itemKind == kRpDrawing)
                loaded = symbols->SerializeSymbol(ar, nullptr, version) && symbols->first ? TRUE : FALSE;
            else
            {
                symbols->Serialize(ar, version);
                symbols->LayoutGrid();
                loaded = TRUE;
            }
        }
        else if (document)
        {
            miniDoc = new esMiniDoc(0xFF02);
            miniDoc->Initialize(60000, 1600, 0);
            miniDoc->SetDocData(ar, itemKind, version);
            miniDoc->RecalcLayout();
            loaded = TRUE;
        }
    }
    catch (...)
    {
        loaded = FALSE;
    }
    if (!loaded)
    {
        ResetContent();
        kind = -1;
    }
    if (m_hWnd) Invalidate(FALSE);
    return loaded;
}

int epWndResTip::ZoomFor(int width, int height)
{
    const double bx = width / 65000.0, by = height / 30000.0;
    const double most = bx > by ? bx : by;
    return most > 1 ? (int)(85 / most) : 85;
}

SIZE epWndResTip::GetTipSize()
{
    SIZE size{zPixel(100), zPixel(40)};
    torn = 0;
    if (kind == kRpDrawing && symbols && symbols->first)
    {
        const zRect solid = symbols->first->GetSolidRect(1);
        const double scale = zScale() > 0 ? zScale() : 100;
        // A damaged item may carry an inverted rectangle: no size rather than a negative one.
        double w = std::max(0.0, solid.Width() / scale), h = std::max(0.0, solid.Height() / scale);
        if (w < 1e-5 && h < 1e-5)
            w = zPixel(100), h = zPixel(40);
        else if (w <= zPixel(290) && h <= zPixel(180))
            w += zPixel(10), h += zPixel(10);
        else
        {
            const double rx = w / zPixel(300), ry = h / zPixel(190);
            if (ry < rx)
                h = h / rx, w = zPixel(300);
            else
                w = w / ry, h = zPixel(190);
        }
        if (w < zPixel(100)) w = zPixel(100);
        double cx = zPixel((int)w + zPixel(30)), cy = zPixel((int)h + zPixel(40));
        const double limit = zPixel(200);
        if (cx * cy > limit * limit)
        {
            const double f = limit / std::sqrt(cx * cy);
            cx *= f, cy *= f;
        }
        size = SIZE{(LONG)cx, (LONG)cy};
    }
    else if (kind == kRpGroup && symbols)
    {
        const SIZE grid = symbols->LayoutGrid();
        size = SIZE{grid.cx + zPixel(12), grid.cy + zPixel(12)};
        const int cuts[] = {290, 285, 240, 304};
        const int mode = symbols->GetViewMode();
        if (size.cy > zPixel(283))
        {
            size.cy = zPixel(mode >= 0 && mode < 4 ? cuts[mode] : 299);
            torn = 1;
        }
    }
    else if (kind == kRpDocument && miniDoc)
    {
        const zRect doc = miniDoc->GetDocRect();
        docOrigin = POINT{doc.left, doc.top};
        zoom = ZoomFor(doc.Width(), doc.Height());
        LONG cx = (LONG)((long long)doc.Width() * zoom / 10000),
             cy = (LONG)((long long)doc.Height() * zoom / 10000);
        docOrigin =
            POINT{(LONG)((long long)doc.left * zoom / 10000), (LONG)((long long)doc.top * zoom / 10000)};
        size = SIZE{std::max<LONG>(cx, zPixel(20)) + zPixel(20), std::max<LONG>(cy, zPixel(20)) + zPixel(20)};
        if (size.cy > zPixel(400))
        {
            size.cy = zPixel(400);
            torn = 1;
        }
    }
    return size;
}

POINT epWndResTip::PlaceBeside(const RECT& item, SIZE size, const RECT& work)
{
    const int m = zPixel(5);
    POINT at{0, 0};
    if (work.bottom - item.bottom - m < size.cy)
        at.y = work.bottom - size.cy - m;
    else if (work.top + m > item.top)
        at.y = work.top + m;
    else
        at.y = item.bottom;
    if (at.y < zPixel(m)) at.y = m;
    const int itemCentre = (item.left + item.right) / 2;
    const int workCentre = (work.left + work.right) / 2;
    at.x = itemCentre < workCentre ? item.left + zPixel(50) : item.left - size.cx - zPixel(20);
    return at;
}

// ---------------------------------------------------------------- painting

BOOL epWndResTip::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void epWndResTip::PaintSymbol(CDC* dc, const RECT& inner)
{
    epSbGrap* symbol = symbols ? symbols->first : nullptr;
    if (!symbol) return;
    const COLORREF frame = RpColor(7, RGB(128, 128, 128));
    RECT area = inner;
    area.bottom -= zPixel(zPixel(10));
    CBrush fill(RpColor(21, RGB(255, 255, 255)));
    dc->FillRect(&area, &fill);
    RpFrame(dc, area, frame);
    RECT drawing{area.left + zPixel(10), area.top + zPixel(10), area.right - zPixel(10),
                 area.bottom - zPixel(10)};
    if (drawing.right > drawing.left && drawing.bottom > drawing.top)
    {
        eg_gui::GDC gdc(dc->GetSafeHdc());
        symbol->OnDraw(&gdc, &drawing, &symbols->sheet, symbol->IsGraphic(), 0);
    }
    const zRect solid = symbol->GetSolidRect(1);
    const zwstr caption = ToPercent(solid.Width() / 4) + u" x " + ToPercent(solid.Height() / 4);
    RECT band{area.left, area.bottom, area.right, area.bottom + zPixel(13)};
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RpColor(11, RGB(0, 0, 0)));
    dc->DrawText(caption, -1, &band, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
}

void epWndResTip::PaintDocument(CDC* dc, const RECT& client)
{
    if (!miniDoc) return;
    RECT page{client.left + zPixel(12) - docOrigin.x, client.top + zPixel(12) - docOrigin.y, client.right,
              client.bottom};
    eg_gui::GDC gdc(dc->GetSafeHdc());
    miniDoc->DrawMTG(&gdc, &page, 0, nullptr);
}

void epWndResTip::PaintContent(CDC* dc, const RECT& all)
{
    CBrush face(RpColor(13, GetSysColor(COLOR_BTNFACE)));
    dc->FillRect(&all, &face);
    const COLORREF frame = RpColor(7, RGB(128, 128, 128));
    RpFrame(dc, all, frame);
    if (kind == 0)
    {
        RECT r = all;
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText(text, -1, &r, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
        return;
    }
    if (kind < 0) return;
    RECT inner{all.left + zPixel(5), all.top + zPixel(5), all.right - zPixel(5), all.bottom - zPixel(5)};
    const COLORREF back = kind == kRpGroup     ? RpColor(19, RGB(255, 255, 255))
                          : kind == kRpDrawing ? RpColor(21, RGB(255, 255, 255))
                                               : RGB(255, 255, 255);
    CBrush fill(back);
    dc->FillRect(&inner, &fill);
    if (kind == kRpDrawing)
    {
        PaintSymbol(dc, inner);
        return;
    }
    const HDC hdc = dc->GetSafeHdc();
    const int saved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, inner.left, inner.top, inner.right, inner.bottom);
    if (kind == kRpGroup && symbols)
        symbols->DrawGrid(dc, inner, -1, hover, pressed);
    else
        PaintDocument(dc, all);
    ::RestoreDC(hdc, saved);
    RpFrame(dc, inner, frame);
}

void epWndResTip::OnPaint()
{
    CPaintDC paint(this);
    // The animation draws its own frames.
    if (animating) return;
    RECT client;
    GetClientRect(&client);
    xMemDC mem(&paint, &client);
    if (!mem.m_hDC) return;
    PaintContent(&mem, mem.GetBmpRect());
    mem.EndPaint(SRCCOPY);
}

// ---------------------------------------------------------------- animation

std::vector<int> epWndResTip::FadeSteps(BOOL opening)
{
    std::vector<int> steps;
    if (opening)
        for (int i = 5; i >= 0; --i) steps.push_back((100 / 6) * i);
    else
        for (int a = 20; a <= 80; a += 20) steps.push_back(a);
    return steps;
}

void epWndResTip::DrawFadeFrame(HDC target, const RECT& rect, Gdiplus::Image* image, int a)
{
    if (!target || !image) return;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const double angle = a * 3.141592653589793 / 200.0;
    const int dx = zFtoL(a * w / 1000.0 * std::sin(angle));
    const int dy = zFtoL(a * h / 1000.0 * std::sin(angle));
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = (float)(100 - a) / 100.0f;
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    Gdiplus::Graphics graphics(target);
    graphics.DrawImage(image, Gdiplus::Rect(rect.left + dx, rect.top + dy, w - 2 * dx, h - 2 * dy), 0, 0, w, h,
                       Gdiplus::UnitPixel, &attributes);
}

Gdiplus::Image* epWndResTip::RenderContent()
{
    if (!m_hWnd) return nullptr;
    RECT client;
    GetClientRect(&client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (w <= 0 || h <= 0) return nullptr;
    CClientDC screen(this);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&screen, w, h)) return nullptr;
    HGDIOBJ old = mem.SelectObject(&bitmap);
    PaintContent(&mem, RECT{0, 0, w, h});
    mem.SelectObject(old);
    return Gdiplus::Bitmap::FromHBITMAP((HBITMAP)bitmap.m_hObject, nullptr);
}

void epWndResTip::Animate(BOOL opening)
{
    lastSteps.clear();
    if (!m_hWnd || !IsWindowVisible()) return;
    std::unique_ptr<Gdiplus::Image> content(RenderContent());
    RECT client;
    GetClientRect(&client);
    const int w = client.right, h = client.bottom;
    CClientDC dc(this);
    // What lies under the window: the animation fades the content in and out over it.
    RECT onScreen;
    GetWindowRect(&onScreen);
    HDC desktop = ::GetDC(nullptr);
    CDC under;
    under.CreateCompatibleDC(&dc);
    CBitmap snapshot;
    const bool taken = content && desktop && snapshot.CreateCompatibleBitmap(&dc, w, h);
    if (!taken)
    {
        if (desktop) ::ReleaseDC(nullptr, desktop);
        Invalidate(FALSE);
        return;
    }
    HGDIOBJ oldUnder = under.SelectObject(&snapshot);
    ::BitBlt(under.GetSafeHdc(), 0, 0, w, h, desktop, onScreen.left, onScreen.top, SRCCOPY);
    ::ReleaseDC(nullptr, desktop);
    animating = 1;
    CDC frame;
    frame.CreateCompatibleDC(&dc);
    CBitmap frameBitmap;
    frameBitmap.CreateCompatibleBitmap(&dc, w, h);
    HGDIOBJ oldFrame = frame.SelectObject(&frameBitmap);
    const HTREEITEM was = requested;
    for (int a : FadeSteps(opening))
    {
        frame.BitBlt(0, 0, w, h, &under, 0, 0, SRCCOPY);
        DrawFadeFrame(frame.GetSafeHdc(), RECT{0, 0, w, h}, content.get(), a);
        dc.BitBlt(0, 0, w, h, &frame, 0, 0, SRCCOPY);
        lastSteps.push_back(a);
        ::Sleep(20);
        // A new item asked for ends the animation early.
        if (requested != was || pending) break;
    }
    frame.SelectObject(oldFrame);
    under.SelectObject(oldUnder);
    animating = 0;
    if (opening) Invalidate(FALSE);
}

// ---------------------------------------------------------------- clicks

int epWndResTip::GroupHit(CPoint point) const
{
    if (kind != kRpGroup || !symbols || animating) return -1;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const RECT inner{client.left + 5, client.top + 5, client.right - 5, client.bottom - 5};
    return symbols->HitTestGrid(POINT{point.x - inner.left, point.y - inner.top}, inner);
}

BOOL epWndResTip::ButtonComesWithin(DWORD ms) const
{
    const DWORD start = ::GetTickCount();
    MSG msg;
    for (;;)
    {
        if (::PeekMessageW(&msg, m_hWnd, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_NOREMOVE)) return TRUE;
        if (::GetTickCount() - start >= ms) return FALSE;
        ::Sleep(10);
    }
}

void epWndResTip::OnLButtonDown(UINT flags, CPoint point)
{
    pressed = 1;
    if (animating)
    {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    if (kind == kRpGroup)
    {
        const int index = GroupHit(point);
        if (index < 0) return;
        hover = index;
        Invalidate(FALSE);
        UpdateWindow();
        // Held longer than a click, the press drags the symbol out.
        ::Sleep(250);
        MSG msg;
        if (!::PeekMessageW(&msg, m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) DragSymbol(index);
        return;
    }
    if (!tree || !shown) return;
    // A press held still drags the item itself; a click on a document inserts it.
    if (!ButtonComesWithin(200))
    {
        const HTREEITEM item = shown;
        HideLater();
        ++drags;
        tree->DoDrag(item, TRUE);
        return;
    }
    if (kind == kRpDocument)
    {
        tree->InsertTextIntoView(shown);
        HideLater();
    }
}

void epWndResTip::DragSymbol(int index)
{
    std::unique_ptr<epSymbolList> group(symbols);
    symbols = nullptr;
    pressed = 0;
    ShowWindow(SW_HIDE);
    epSbGrap* symbol = group ? group->GetAt(index) : nullptr;
    HGLOBAL block = symbol ? group->MakeSymbolData(symbol) : nullptr;
    if (!block) return;
    epResDragSource& record = epResDragSource::Current();
    record.kind = symbol->IsGraphic() ? 4 : 5;
    record.file = group->filePath;
    record.folder = group->folderPath;
    record.name = group->streamName;
    record.index = index;
    record.text = symbol->name;
    ++drags;
    {
        COleDataSource source;
        source.CacheGlobalData((CLIPFORMAT)(symbol->IsGraphic() ? esSetting::YGK_Grap : esSetting::YGK_Text), block);
        source.DoDragDrop(DROPEFFECT_COPY);
    }
    epResDragSource::Clear(0);
}

BOOL epWndResTip::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (hitTest != HTCLIENT) return CWnd::OnSetCursor(wnd, hitTest, message);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (kind == kRpGroup && GroupHit(point) < 0) return CWnd::OnSetCursor(wnd, hitTest, message);
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}

void epWndResTip::OnKillFocus(CWnd* next)
{
    CWnd::OnKillFocus(next);
    if (IsWindowVisible()) HideLater();
}

void epWndResTip::OnLButtonUp(UINT flags, CPoint point)
{
    pressed = 0;
    const int index = kind == kRpDrawing ? 0 : GroupHit(point);
    if ((kind == kRpGroup || kind == kRpDrawing) && index >= 0 && symbols && symbols->SelectAt(index))
    {
        // The group leaves the tip: the pick keeps it until the next one.
        delete picked;
        picked = symbols;
        symbols = nullptr;
        epToolBoxSelection::SetSelection(this, index, picked, picked->selected);
        if (CWnd* top = tree && tree->GetSafeHwnd() ? tree->GetTopLevelParent() : nullptr)
            top->SendMessage(WM_COMMAND, 33481, 0);
        HideLater();
        return;
    }
    CWnd::OnLButtonUp(flags, point);
}

// ---------------------------------------------------------------- hiding

void epWndResTip::OnTimer(UINT_PTR id)
{
    if (id != kTimerId)
    {
        CWnd::OnTimer(id);
        return;
    }
    const int state = timerState;
    timerState = 0;
    KillTimer(kTimerId);
    if (state == -1 && shown)
    {
        if (!xMouseTracker::IsCursorInClient(m_hWnd))
        {
            Animate(FALSE);
            ShowWindow(SW_HIDE);
        }
    }
    else if (state == 1)
        Animate(TRUE);
    if (timerState == 0) ShowPending();
}

void epWndResTip::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    if (show) return;
    kind = 0;
    ResetContent();
    shown = nullptr;
}

void epWndResTip::OnMouseMove(UINT flags, CPoint point)
{
    if (!tracking)
    {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
        tracking = ::TrackMouseEvent(&track) ? 1 : 0;
    }
    if (kind == kRpGroup && !animating)
    {
        const int at = GroupHit(point);
        if (at != hover)
        {
            hover = at;
            Invalidate(FALSE);
        }
        ::SetCursor(::LoadCursorW(nullptr, at >= 0 ? IDC_HAND : IDC_ARROW));
    }
    CWnd::OnMouseMove(flags, point);
}

void epWndResTip::OnMouseLeave()
{
    tracking = 0;
    HideLater();
}
