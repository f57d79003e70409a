// What the main frame does with keys and characters before the document view: the double tap
// of Ctrl or Apps, the input method's placeholder key, Alt taps, Escape, the completion pop-up
// that a click elsewhere hides, and the characters the symbol tools choose, brackets with their
// partners.
#include "app/shell/epmainframe.h"
#include "app/shell/epcommandids.h"
#include "app/dialogs/page/print/xprintpreview.h"
#include "app/find/dict/epwndcontext.h"
#include "app/shell/services/epuifunc.h"
#include "app/view/epdocview.h"
#include "document/core/epinput.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "ui/controls/xprofile.h"
#include "winimm.h"

#include <cstring>
#include <iterator>
#include <string>

WCHAR epFavouriteSymbols[EP_FAVOURITE_SYMBOLS];

namespace
{
const WCHAR kDefaultFavourites[EP_FAVOURITE_SYMBOLS + 1] =
    u",。、；:！…～‘“(《｛〖【＃※○◎□·＋－×÷№＄￥§‰㎏㎜㎝㎡㏕—";

// Each opening bracket and, at the same place, its partner.
const WCHAR kOpening[] = u"(｛〔【〖《〈﹙﹛﹝‘“〝ˋ「『︻︹﹁﹃︿︽︵︷";
const WCHAR kClosing[] = u")｝〕】〗》〉﹚﹜﹞’”〞ˊ」』︼︺﹂﹄﹀︾︶︸";
static_assert(sizeof kOpening == sizeof kClosing, "every opening bracket has its partner");

// Two releases of the same key closer than this are a double tap.
constexpr DWORD kDoubleTapMs = 300;
constexpr UINT kCtrlDoubleTap = 1007;
constexpr UINT kAppsDoubleTap = 1198;
// Esc in the frame's accelerators.

// The last key released and when, program-wide.
DWORD g_lastKeyUpTime = 0;
WPARAM g_lastKeyUp = 0;

epDocView* ActiveDocView(CWnd* frame)
{
    CView* view = epGetActiveView(frame);
    return view && view->IsKindOf(RUNTIME_CLASS(epDocView)) ? static_cast<epDocView*>(view) : nullptr;
}
} // namespace

void epLoadFavouriteSymbols()
{
    BYTE* data = nullptr;
    UINT size = 0;
    const bool stored = xProfile().GetBinary(u"Setting", u"Symbols", &data, &size) && size == sizeof epFavouriteSymbols;
    std::memcpy(epFavouriteSymbols, stored ? static_cast<const void*>(data) : kDefaultFavourites,
                sizeof epFavouriteSymbols);
    delete[] data;
}

BOOL epMainFrame::PreTranslateMessage(MSG* msg)
{
    switch (msg->message)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        // A click anywhere outside the completion pop-up puts it away.
        if (m_pWndContext && ::IsWindow(m_pWndContext->GetSafeHwnd()) && m_pWndContext->IsWindowVisible())
        {
            POINT pt{};
            ::GetCursorPos(&pt);
            CRect rect;
            m_pWndContext->GetWindowRect(&rect);
            if (!rect.PtInRect(pt)) m_pWndContext->ShowWindow(SW_HIDE);
        }
        break;
    case WM_KEYDOWN:
        // The input method holds the key; while the controller waits on a Space chord, or with
        // Apps down, the view needs the real one.
        if (msg->wParam == VK_PROCESSKEY)
        {
            epDocView* view = ActiveDocView(this);
            esTextUI* ui = view ? view->GetAgent()->GetTUI(ES_TUI_ANY) : nullptr;
            const int state = ui ? ui->m_keyTimes.nSpaceState : 0;
            if (state == 2 || state == 5 || state == 6 || (::GetKeyState(VK_APPS) & 0x8000))
            {
                const UINT real = ::ImmGetVirtualKey(msg->hwnd);
                if (real >= 32) msg->wParam = real;
            }
        }
        break;
    case WM_KEYUP:
    {
        const WPARAM key = msg->wParam;
        const DWORD now = ::GetTickCount();
        if (key == g_lastKeyUp && (key == VK_CONTROL || key == VK_APPS) && now - g_lastKeyUpTime < kDoubleTapMs)
        {
            PostMessage(WM_COMMAND, key == VK_CONTROL ? kCtrlDoubleTap : kAppsDoubleTap);
            // A third tap starts a new pair.
            g_lastKeyUpTime = 0;
        }
        else
            g_lastKeyUpTime = now;
        g_lastKeyUp = key;
        break;
    }
    default:
        // Alt on the main keyboard (not AltGr, whose extended bit is set) is the view's tap.
        if (msg->wParam == VK_MENU && msg->lParam != 0 && !(msg->lParam & (1 << 24)))
        {
            epDocView* view = ActiveDocView(this);
            if (msg->message == WM_SYSKEYUP && view)
            {
                view->OnAltKeyUp();
                return TRUE;
            }
            if (msg->message == WM_SYSKEYDOWN && !(msg->lParam & (1 << 30)) && view)
            {
                view->OnAltKeyDown();
                return TRUE;
            }
        }
        break;
    }
    return xMDIFrameWnd::PreTranslateMessage(msg);
}

BOOL epMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Escape first ends what the agent is doing with the mouse; only when nothing was under way
    // does it run as a command.
    if (message == WM_COMMAND && LOWORD(wParam) == epcmd::kCancel)
    {
        epDocView* view = ActiveDocView(this);
        if (view && ::IsWindow(view->GetSafeHwnd()) && view->GetAgent()->EscapeInteraction())
        {
            if (result) *result = 0;
            return TRUE;
        }
    }
    // In print preview the wheel of any window scrolls the preview, and goes nowhere else.
    if (message == WM_MOUSEWHEEL && IsPrintPreviewMode())
    {
        auto* preview = dynamic_cast<xPrintPreview*>(GetActiveView());
        // The view's own wheel handler scrolls it; it does not pass the wheel on.
        if (preview && ::IsWindow(preview->GetSafeHwnd())) preview->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
        if (result) *result = 0;
        return TRUE;
    }
    return xMDIFrameWnd::OnWndMsg(message, wParam, lParam, result);
}

LRESULT epMainFrame::OnInsertChar(WPARAM wParam, LPARAM lParam)
{
    epDocView* view = ActiveDocView(this);
    if (!view) return 1;
    view->SetFocus();
    if (lParam != -1)
    {
        view->PostMessage(EPM_INSERTSYMBOL, wParam, lParam);
        return 1;
    }
    const auto ch = (WCHAR)wParam;
    const WCHAR* open = ch ? std::char_traits<WCHAR>::find(kOpening, std::size(kOpening) - 1, ch) : nullptr;
    const WCHAR* close = ch ? std::char_traits<WCHAR>::find(kClosing, std::size(kClosing) - 1, ch) : nullptr;
    if (!open && !close)
    {
        view->PostMessage(WM_CHAR, wParam, 1);
        return 1;
    }
    // Either member of a pair types the whole pair, with the caret between the two.
    const size_t i = open ? (size_t)(open - kOpening) : (size_t)(close - kClosing);
    view->PostMessage(WM_CHAR, kOpening[i], 1);
    view->PostMessage(WM_CHAR, kClosing[i], 1);
    epDoEvent(-1);
    view->PostMessage(WM_KEYDOWN, VK_LEFT, 0);
    return 1;
}

void epMainFrame::OnInsertFavourite(UINT id)
{
    const UINT i = id - EP_FAVOURITE_FIRST_COMMAND;
    if (i < EP_FAVOURITE_SYMBOLS) OnInsertChar(epFavouriteSymbols[i], -1);
}

CWnd* epMainFrame::GetContextWindow(int create)
{
    if (!create || m_pWndContext) return m_pWndContext;
    auto* popup = new epWndContext;
    if (!popup->CreatePopup(this))
    {
        delete popup;
        return nullptr;
    }
    m_pWndContext = popup;
    return m_pWndContext;
}
