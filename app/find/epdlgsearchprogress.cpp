// The search progress window.
#include "app/find/epdlgsearchprogress.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "app/shell/services/epdialogtemplate.h"
#include "base/zstring.h"
#include "document/edit/esspider.h"
#include "ui/controls/xmemdc.h"

namespace
{
// The window's texts exist in one language and are used as they stand.
#include "app/find/epdlgsearchprogress.dlg.h"

void RegisterSearchProgressTemplate()
{
    epRegisterDialogTemplate(IDD_SEARCH_PROGRESS, kSearchProgressTemplate);
}

// The start time is never 0, which stands for a window already shown.
DWORD ProgressNow()
{
    const DWORD now = ::GetTickCount();
    // The tick count wraps to 0 about every 49.7 days, so a real 0 can occur; using 1 instead
    // shifts the start by a millisecond.
    return now ? now : 1;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgSearchProgress, xDialog)
ON_BN_CLICKED(IDC_SEARCH_PROGRESS_STOP, OnStop)
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

epDlgSearchProgress::epDlgSearchProgress(esSpider* spider)
    : xDialog(IDD_SEARCH_PROGRESS, nullptr), m_dwStart(ProgressNow()), m_pSpider(spider)
{
    RegisterSearchProgressTemplate();
}

epDlgSearchProgress::~epDlgSearchProgress()
{
    // Destroying the window here, while this class is still whole, lets OnDestroy run and stop the
    // timer.
    EndProgress();
}

BOOL epDlgSearchProgress::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The frame only gives the bar its place.
    HideDlgItem(IDC_SEARCH_PROGRESS_BAR);
    return TRUE;
}

BOOL epDlgSearchProgress::CreateHidden(CWnd* parent)
{
    // Create runs OnInitDialog before it returns. The window then stays hidden until OnTimer finds
    // the run long enough.
    if (!Create(IDD_SEARCH_PROGRESS, parent)) return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

void epDlgSearchProgress::StartTimer()
{
    // The delay counts from construction, not from this call. With ticks 500 and 1000 ms after the
    // start the window is still hidden, as the limit must be exceeded, and it appears at 1500 ms.
    if (m_hWnd) SetTimer(kTimer, kPeriod, nullptr);
}

void epDlgSearchProgress::EndProgress()
{
    // A call after the window is gone finds no handle and does nothing, so the destructor may
    // follow an explicit call.
    if (m_hWnd) DestroyWindow();
}

void epDlgSearchProgress::OnTimer(UINT_PTR id)
{
    if (id == kTimer)
    {
        if (m_dwStart != 0)
        {
            // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFF00 to 0x300
            // is 0x400, or 1024 ms, and the window shows.
            if (::GetTickCount() - m_dwStart > kShowAfter)
            {
                m_dwStart = 0;
                // Shown without activation, so the keyboard focus stays where the user has it. The
                // first drawing comes from OnPaint, later ones from the timer.
                ShowWindow(SW_SHOWNA);
            }
        }
        else
            Redraw();
    }
    xDialog::OnTimer(id);
}

void epDlgSearchProgress::Redraw()
{
    if (!m_hWnd || m_dwStart != 0) return;
    CClientDC dc(this);
    DrawProgress(&dc);
}

void epDlgSearchProgress::DrawProgress(CDC* dc)
{
    if (!dc || !m_pSpider) return;
    RECT bar{};
    // The hidden control still has its rectangle, which is where the bar is drawn.
    if (!GetItemRect(IDC_SEARCH_PROGRESS_BAR, &bar)) return;
    const int width = bar.right - bar.left, height = bar.bottom - bar.top;
    if (width > 0 && height > 0)
    {
        xMemDC mem(dc, &bar);
        if (mem.m_hDC)
        {
            RECT all{0, 0, width, height};
            ::FillRect(mem.m_hDC, &all, ::GetSysColorBrush(COLOR_WINDOW));
            // Progress is asked for in pixels and clamped to the bar: at width 200, an answer of
            // 250 draws 200 and -5 draws nothing.
            const int done = std::min(width, std::max(0, m_pSpider->CalcProcess(width)));
            RECT filled{0, 0, done, height};
            if (done > 0) ::FillRect(mem.m_hDC, &filled, ::GetSysColorBrush(COLOR_HIGHLIGHT));
            ::FrameRect(mem.m_hDC, &all, ::GetSysColorBrush(COLOR_BTNSHADOW));
            mem.EndPaint(SRCCOPY);
        }
    }
    const int count = m_pSpider->m_nCollected;
    // The text is set only when the count changes, which spares the label needless repainting. The
    // last count starts at -1, so a count of 0 is written too.
    if (count != m_nLastCount)
    {
        m_nLastCount = count;
        // The status line in the interface language, with the count.
        zwstr text;
        text.Format(u"%s (%d)", PlatformDialogText(u"正在搜索，请稍后..."), count);
        SetDlgItemText(IDC_SEARCH_PROGRESS_TEXT, text.GetString());
    }
}

void epDlgSearchProgress::OnPaint()
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    dc.Draw3dRect(&client, window, window);
    // The second frame lies one pixel inside the first, giving a shadow line with a
    // window-coloured margin around it.
    RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    dc.Draw3dRect(&inner, shadow, shadow);
    DrawProgress(&dc);
}

void epDlgSearchProgress::OnStop()
{
    // Stopping is a request to the spider; the window stays up until EndProgress, with the button
    // disabled against a second click.
    EnableDlgItem(IDC_SEARCH_PROGRESS_STOP, FALSE);
    if (m_pSpider) m_pSpider->Stop();
}

void epDlgSearchProgress::OnDestroy()
{
    KillTimer(kTimer);
    xDialog::OnDestroy();
}
