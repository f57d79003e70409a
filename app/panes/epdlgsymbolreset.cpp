// The replace dialog of the symbol groups and the resource tree.
#include "app/panes/epdlgsymbolreset.h"
#include "app/shell/services/epdialogtemplate.h"

#include <winrand.h>

#include "app/panes/epsymbollist.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/eshelper.h"
#include "document/core/esobject.h"
#include "document/doc/esminidoc.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

// Asks for confirmation before one item replaces another by drawing both with an arrow between
// them. The caller sets either the lists or the documents before the dialog opens, because
// OnInitDialog lays out the controls by that mode. The hidden frame controls hold the layout:
// OnInitDialog may move them, and OnPaint reads their rectangles back to place the panels and the
// arrow. Each panel is drawn off screen and then copied to the window, with a message where there
// is no symbol or document to draw. The torn edges are kept in the dialog so that repaints reuse
// them.
IMPLEMENT_DYNAMIC(epDlgSymbolReset, xDialog)

BEGIN_MESSAGE_MAP(epDlgSymbolReset, xDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace
{
const WORD kSrNotShown = 2245;
const BYTE kSrTextKind = 5;

// Pen and brush are selected out before they are deleted, because GDI does not delete an object
// that is still selected into a device context. With outline 0 the null pen draws no border, and
// line has no effect.
void SrPolygon(HDC dc, const std::vector<POINT>& points, int count, COLORREF fill, COLORREF line, int outline)
{
    HBRUSH brush = ::CreateSolidBrush(fill);
    HPEN pen = ::CreatePen(outline ? PS_SOLID : PS_NULL, 1, line);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    ::Polygon(dc, points.data(), count);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

void SrPolyline(HDC dc, const std::vector<POINT>& points, int count, COLORREF line)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, line);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    ::Polyline(dc, points.data(), count);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}
#include "app/panes/epdlgsymbolreset.dlg.h"

// Gives client coordinates of the dialog, which SrPlace and the painting use. A hidden control
// still has its rectangle, so this keeps working after OnInitDialog hides the frames. A missing
// control gives an empty rectangle at 0, 0.
RECT SrChildRect(CWnd* dialog, int id)
{
    RECT r{0, 0, 0, 0};
    if (CWnd* child = dialog->GetDlgItem(id))
    {
        child->GetWindowRect(&r);
        dialog->ScreenToClient(&r);
    }
    return r;
}

void SrPlace(CWnd* dialog, int id, const RECT& r)
{
    if (CWnd* child = dialog->GetDlgItem(id))
        child->SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SrNotShown(CDC* dc, RECT area)
{
    const WCHAR* text = esHelper::LoadAppString(kSrNotShown);
    if (!text) return;
    const zwstr copy(text);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc->DrawText((const WCHAR*)copy, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
} // namespace

epDlgSymbolReset::epDlgSymbolReset(CWnd* parent) : xDialog(IDD_SYMBOLRESET, parent)
{
    epRegisterDialogTemplate(IDD_SYMBOLRESET, kSymbolResetTemplate);
}

epDlgSymbolReset::~epDlgSymbolReset()
{
    delete currentDoc;
    delete newDoc;
}

void epDlgSymbolReset::SetLists(epSymbolList* current, epSymbolList* replacement)
{
    currentList = current;
    newList = replacement;
}

// Can be called again: the previous previews are deleted first. A null or unreadable buffer leaves
// a null preview, which PaintDocument shows as the message.
void epDlgSymbolReset::SetDocuments(zBaseBuffer* currentBuffer, zBaseBuffer* newBuffer)
{
    delete currentDoc;
    delete newDoc;
    currentDoc = MakePreview(currentBuffer);
    newDoc = MakePreview(newBuffer);
}

// Reads in stored order: the kind byte, the version, then the data, which SetDocData takes from
// where the archive stands. The caller owns the result.
esMiniDoc* epDlgSymbolReset::MakePreview(zBaseBuffer* buffer)
{
    if (!buffer || !AfxGetApp()) return nullptr;
    esMiniDoc* doc = nullptr;
    try
    {
        zArchive ar(buffer, 1);
        const BYTE kind = ar.ReadByte();
        const DWORD version = ar.ReadDWord();
        // The low four bits of the kind select the item type, while SetDocData below gets the low
        // six. A kind of 0x25 passes, since 0x25 & 0x0F is 5, and is handed on as 0x25; 0x45
        // passes too but is handed on as 0x05.
        if ((kind & 0x0F) != kSrTextKind || !esObject::IsCanRead(version, 0)) return nullptr;
        doc = new esMiniDoc(0xFF02);
        doc->Initialize(60000, 1600, 0);
        doc->SetDocData(ar, (unsigned char)(kind & 0x3F), version);
        doc->RecalcLayout();
    }
    catch (...)
    {
        // An exception while reading or laying out drops the half-built document, so that the
        // caller sees null and not partial content.
        delete doc;
        doc = nullptr;
    }
    return doc;
}

BOOL epDlgSymbolReset::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    // With neither list set the dialog counts as document mode and is rearranged.
    if (!IsSymbolMode()) Rearrange();
    // The frames only mark the areas: the dialog paints the previews there itself.
    for (int id : {IDC_SYMBOLRESET_CURRENT, IDC_SYMBOLRESET_NEW})
        if (CWnd* frame = GetDlgItem(id)) frame->ShowWindow(SW_HIDE);
    return TRUE;
}

void epDlgSymbolReset::Rearrange()
{
    const int h = xVisualControl::GetButtonHeight(FALSE);
    RECT first = SrChildRect(this, IDC_SYMBOLRESET_CURRENT);
    RECT second = SrChildRect(this, IDC_SYMBOLRESET_NEW);
    const RECT firstLabel = SrChildRect(this, IDC_SYMBOLRESET_CURRENT_LABEL);
    const RECT secondLabel = SrChildRect(this, IDC_SYMBOLRESET_NEW_LABEL);
    // Measured before anything moves, so that each label ends up as far above its frame as it was.
    const int firstGap = first.top - firstLabel.top, secondGap = second.top - secondLabel.top;
    const int height = first.bottom - first.top;
    // The first spans both columns; the second stands below it, as wide.
    first.right = second.right;
    second.left = first.left;
    // With a button height of 20 and a first frame ending at 120, the second starts at 150. The 30
    // pixels between hold its label and the arrow.
    second.top = first.bottom + 3 * h / 2;
    second.bottom = second.top + height;
    SrPlace(this, IDC_SYMBOLRESET_CURRENT, first);
    SrPlace(this, IDC_SYMBOLRESET_NEW, second);
    // The labels keep their own width, so that the second one leaves the arrow above its
    // preview uncovered.
    const int labelHeight = firstLabel.bottom - firstLabel.top;
    const int labelWidth = firstLabel.right - firstLabel.left;
    SrPlace(this, IDC_SYMBOLRESET_CURRENT_LABEL,
            RECT{first.left, first.top - firstGap, first.left + labelWidth, first.top - firstGap + labelHeight});
    SrPlace(this, IDC_SYMBOLRESET_NEW_LABEL,
            RECT{second.left, second.top - secondGap, second.left + labelWidth, second.top - secondGap + labelHeight});
    RECT client;
    GetClientRect(&client);
    // The growth needed to leave two button heights below the second frame. If that frame ends at
    // 250, h is 20 and the client area is 200 high, d is 90: the buttons move down by 90 and the
    // window becomes 90 taller.
    const int d = second.bottom + 2 * h - client.bottom;
    for (int id : {IDOK, IDCANCEL})
    {
        RECT r = SrChildRect(this, id);
        r.top += d, r.bottom += d;
        SrPlace(this, id, r);
    }
    RECT window;
    GetWindowRect(&window);
    // Half of the growth goes above the old top edge, so the window keeps its vertical centre.
    SetWindowPos(nullptr, window.left, window.top - d / 2, window.right - window.left, window.bottom - window.top + d,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Walks the width one pixel column at a time, each height differing little from the last, which
// gives a ragged but connected line. A width of w gives w edge points and then three closing ones;
// PaintDocument relies on that count.
std::vector<POINT> epDlgSymbolReset::MakeEdge(const RECT& area)
{
    std::vector<POINT> edge;
    const int width = area.right - area.left;
    int y = area.bottom - 5;
    for (int x = 0; x < width; ++x)
    {
        edge.push_back(POINT{area.left + x, y});
        y += PlatformRand() % 3 - 1;
        // These two checks keep y between bottom - 10 and bottom. With bottom at 100, a step to 89
        // becomes 91 and a step to 101 becomes 99.
        if (y < area.bottom - 10) y = area.bottom - 9;
        if (y > area.bottom) y = area.bottom - 1;
    }
    // An area without width has no first point to close the outline with.
    if (edge.empty()) return edge;
    edge.push_back(POINT{area.right, area.bottom + 1});
    edge.push_back(POINT{area.left, area.bottom + 1});
    edge.push_back(edge.front());
    return edge;
}

// Both shapes fit a 32 by 32 pixel square centred between the areas. If the first ends at x 100
// and the second starts at 140, the right arrow is centred on 120.
std::vector<POINT> epDlgSymbolReset::MakeArrow(const RECT& first, const RECT& second, int down)
{
    if (!down)
    {
        const int cx = (first.right + second.left) / 2, cy = (first.top + second.bottom) / 2;
        return {{cx - 16, cy - 8}, {cx, cy - 8},      {cx, cy - 16},     {cx + 16, cy},
                {cx, cy + 16},     {cx, cy + 8},      {cx - 16, cy + 8}, {cx - 16, cy - 8}};
    }
    const int cx = (first.left + second.right) / 2, cy = (first.bottom + second.top) / 2;
    return {{cx - 8, cy - 16}, {cx - 8, cy}, {cx - 16, cy}, {cx, cy + 16},
            {cx + 16, cy},     {cx + 8, cy}, {cx + 8, cy - 16}, {cx - 8, cy - 16}};
}

void epDlgSymbolReset::PaintSymbol(CDC* dc, const RECT& area, epSymbolList* list)
{
    xMemDC mem(dc, const_cast<RECT*>(&area));
    if (!mem.m_hDC) return;
    mem.FillAndDrawBoder(FALSE);
    const RECT all = mem.GetBmpRect();
    epSbGrap* symbol = list ? list->selected : nullptr;
    if (!symbol)
        SrNotShown(&mem, all);
    else
    {
        // The margin can use up a small panel: at 20 pixels or less in either direction the symbol
        // is skipped and only the frame appears.
        RECT inner{all.left + 10, all.top + 10, all.right - 10, all.bottom - 10};
        if (inner.right > inner.left && inner.bottom > inner.top)
        {
            eg_gui::GDC gdc(mem.GetSafeHdc());
            symbol->OnDraw(&gdc, &inner, &list->sheet, symbol->IsGraphic(), 0);
        }
    }
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    RECT frame = all;
    mem.Draw3dRect(&frame, shadow, shadow);
    mem.EndPaint(SRCCOPY);
}

void epDlgSymbolReset::PaintDocument(CDC* dc, const RECT& area, esMiniDoc* doc, std::vector<POINT>& edge)
{
    xMemDC mem(dc, const_cast<RECT*>(&area));
    if (!mem.m_hDC) return;
    RECT inner = mem.GetBmpRect();
    inner.left += 1, inner.top += 1, inner.right -= 1, inner.bottom -= 1;
    // Made at the first paint, when the panel size is known. New random steps at each repaint
    // would make the edge flicker.
    if (edge.empty()) edge = MakeEdge(inner);
    mem.FillAndDrawBoder(FALSE);
    if (doc)
    {
        RECT page{inner.left + 4, inner.top, inner.right, inner.bottom};
        eg_gui::GDC gdc(mem.GetSafeHdc());
        doc->DrawMTG(&gdc, &page, 0, nullptr);
    }
    else
        SrNotShown(&mem, inner);
    if (!edge.empty())
    {
        // Has to follow the page drawing: it covers everything below the jagged line with the
        // dialog's face colour, which makes the page look torn off.
        SrPolygon(mem.GetSafeHdc(), edge, (int)edge.size(), GetSysColor(COLOR_BTNFACE), 0, 0);
        // The jagged line alone: the closing points are the outline's, not the edge's.
        SrPolyline(mem.GetSafeHdc(), edge, (int)edge.size() - 3, GetSysColor(COLOR_BTNSHADOW));
    }
    mem.EndPaint(SRCCOPY);
}

void epDlgSymbolReset::OnPaint()
{
    CPaintDC paint(this);
    const RECT first = SrChildRect(this, IDC_SYMBOLRESET_CURRENT);
    const RECT second = SrChildRect(this, IDC_SYMBOLRESET_NEW);
    const int symbols = IsSymbolMode();
    if (symbols)
    {
        PaintSymbol(&paint, first, currentList);
        PaintSymbol(&paint, second, newList);
    }
    else
    {
        PaintDocument(&paint, first, currentDoc, currentEdge);
        PaintDocument(&paint, second, newDoc, newEdge);
    }
    std::vector<POINT> arrow = MakeArrow(first, second, !symbols);
    // Drawn last and straight to the window, so the finished panels cannot cover it.
    SrPolygon(paint.GetSafeHdc(), arrow, (int)arrow.size(), RGB(64, 64, 64), RGB(64, 64, 64), 1);
}
