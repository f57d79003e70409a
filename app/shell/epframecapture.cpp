// The main frame's options command and its screen capture: at once, or once the pointer has
// rested while timer 934 watches it.
#include "app/dialogs/page/epdlgoptions.h"
#include "app/dialogs/page/epwndscreencaputer.h"
#include "app/shell/epapp.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epuifunc.h"
#include "app/view/epdocview.h"
#include "document/core/eshelper.h"
#include "base/ztime.h"
#include "document/core/essettings.h"
#include "ui/controls/xprofile.h"

#include <gdiplus.h>

namespace
{
constexpr UINT kCaptureTickMs = 200;
// The rest must exceed this and is tested once a tick: with ticks on time, 1400 ms is too short
// and 1600 ms starts the capture.
constexpr DWORD kCaptureRestMs = 1500;
constexpr UINT kCaptureBackupTickMs = 5000;
constexpr UINT kIdsScreenUnreadable = 9530;
} // namespace

// Zero means that no capture is waiting. The commands' enabling and the timer both go by this
// value.
DWORD epMainFrame::m_dwCaptureStart = 0;
POINT epMainFrame::m_ptCapture = {0, 0};
int epMainFrame::m_nCaptureRestore = 0;

void epMainFrame::OnOptions()
{
    CheckRecoverShowMode();
    // Copies, not references: the option pages may change the live settings while the dialog is
    // still open.
    const tag_OPTIONS kept = esSetting::m_Options;
    const DWORD keptUI = m_dwUIOption, keptTab = m_dwTabDelay, keptButton = m_dwButtonDelay;
    const int keptHook = (int)xProfile().GetInt(u"Settings", u"KeyHook", 0);
    auto* app = dynamic_cast<epApp*>(AfxGetApp());
    CString edition;
    if (app) app->GetProfileName(3, edition);
    epDlgOptions dialog(this, zwstr((LPCWSTR)edition), [app] { if (app) app->UpdateKeyHook(); });
    if (RunModalDialog(&dialog) != IDOK)
    {
        // Whatever a page took in before the dialog was left comes back as it was.
        esSetting::m_Options = kept;
        m_dwUIOption = keptUI, m_dwTabDelay = keptTab, m_dwButtonDelay = keptButton;
        // The key hook lives in the profile, not in m_Options, so it is restored separately, and
        // the hook is updated only if the stored value really changed.
        if ((int)xProfile().GetInt(u"Settings", u"KeyHook", 0) != keptHook)
        {
            xProfile().WriteInt(u"Settings", u"KeyHook", keptHook);
            if (app) app->UpdateKeyHook();
        }
        return;
    }
    const tag_OPTIONS& now = esSetting::m_Options;
    // The XOR leaves bit 0 set only if it changed. An unchanged setting leaves a running backup
    // timer alone, as setting it again would restart its interval.
    if ((now.Options1 ^ kept.Options1) & 1)
    {
        if (now.Options1 & 1)
            SetTimer(EP_BACKUP_TIMER, kCaptureBackupTickMs, nullptr);
        else
            KillTimer(EP_BACKUP_TIMER);
    }
    if (now.Options2 != kept.Options2)
    {
        CWinApp* app = AfxGetApp();
        for (POSITION t = app ? app->GetFirstDocTemplatePosition() : nullptr; t;)
        {
            CDocTemplate* docs = app->GetNextDocTemplate(t);
            for (POSITION d = docs->GetFirstDocPosition(); d;)
                if (auto* doc = dynamic_cast<epDoc*>(docs->GetNextDoc(d))) doc->GetDocument()->UpdateAllViews();
        }
    }
}

void epMainFrame::OnCaptureNow()
{
    // Zero stands for no show state to restore; only the delayed capture records one.
    m_nCaptureRestore = 0;
    StartScreenCapture();
}

void epMainFrame::OnCaptureAfterRest()
{
    // A capture already waiting keeps its start time and pointer position.
    if (m_dwCaptureStart) return;
    m_nCaptureRestore = ::IsZoomed(m_hWnd) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    ::GetCursorPos(&m_ptCapture);
    m_dwCaptureStart = zApiGetTickCount();
    SetTimer(EP_CAPTURE_TIMER, kCaptureTickMs, nullptr);
}

void epMainFrame::OnUpdateCapture(CCmdUI* ui)
{
    ui->Enable(m_dwCaptureStart == 0);
}

void epMainFrame::OnCaptureTimer()
{
    // KillTimer does not remove a tick already in the queue, so one can still arrive after the
    // wait has ended.
    if (!m_dwCaptureStart)
    {
        KillTimer(EP_CAPTURE_TIMER);
        return;
    }
    POINT pointer;
    ::GetCursorPos(&pointer);
    const DWORD now = zApiGetTickCount();
    // Any movement starts the rest again from the new position. So does a tick count that has
    // wrapped round to a smaller value.
    if (now < m_dwCaptureStart || pointer.x != m_ptCapture.x || pointer.y != m_ptCapture.y)
    {
        m_ptCapture = pointer;
        m_dwCaptureStart = now;
    }
    else if (now - m_dwCaptureStart > kCaptureRestMs)
        StartScreenCapture();
}

void epMainFrame::StartScreenCapture()
{
    // Stopped before the message box below, whose message loop would go on delivering ticks.
    KillTimer(EP_CAPTURE_TIMER);
    // Cleared first: a copy that fails leaves both commands enabled again.
    m_dwCaptureStart = 0;
    // The screen is copied before the capture window exists, or that window would cover what is to
    // be copied.
    CBitmap* screen = CaptureScreenBitmap();
    if (!screen)
    {
        esMsgBox((WORD)kIdsScreenUnreadable, MB_ICONINFORMATION);
        return;
    }
    auto* window = new epWndScreenCaputer;
    // Until Start is called, this method owns both the bitmap and the window and must free them on
    // failure.
    if (!window->Create(this, WS_POPUP, CRect(0, 0, 0, 0)))
    {
        delete screen;
        delete window;
        return;
    }
    window->ModifyStyle(WS_CAPTION, 0);
    window->ShowWindow(SW_SHOWMAXIMIZED);
    ::SetWindowPos(window->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Start receives the bitmap, which is not deleted here afterwards. The callback holds this
    // frame, so the frame must outlive the capture window.
    window->Start(this, screen, m_nCaptureRestore, [this](Gdiplus::Bitmap* picture) { InsertCapturedPicture(picture); });
}

void epMainFrame::InsertCapturedPicture(Gdiplus::Bitmap* picture)
{
    // Into the active editor view's document at its caret, else as the picture stamp's picture.
    if (auto* view = dynamic_cast<epDocView*>(epGetActiveView(this)))
    {
        view->InsertPicture(picture);
        return;
    }
    // Without an active editor view nothing takes the picture over, so it is freed here.
    delete picture;
}
