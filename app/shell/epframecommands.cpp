// The main frame's own commands for its document windows, its status bar, its size and the
// compact show mode; help, the home page and the add-in library's registration.
#include "app/shell/epapp.h"
#include "app/shell/epdocmanager.h"
#include "app/shell/epmainframe.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "base/zobject.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xprofile.h"

#include <shellapi.h>
#include <winmodule.h>

#include <string_view>
#include <vector>

namespace
{
constexpr int kResetWidth = 1366;
constexpr int kResetHeight = 768;
} // namespace

void epMainFrame::OnCloseActiveWindow()
{
    // The active document window, or the frame itself when there is none.
    if (CFrameWnd* active = GetActiveFrame()) active->PostMessage(WM_CLOSE);
}

void epMainFrame::OnCloseAllDocuments()
{
    CWinApp* app = AfxGetApp();
    if (app && app->SaveAllModified()) app->CloseAllDocuments(FALSE);
}

void epMainFrame::OnUpdateCloseCommands(CCmdUI* ui)
{
    ui->Enable(GetActiveFrame() != nullptr);
}

void epMainFrame::OnCloseOtherWindows()
{
    CFrameWnd* active = GetActiveFrame();
    if (!active || active == this || !active->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) return;
    CDocument* keep = active->GetActiveDocument();
    if (!keep) return;
    EnumAllChildren(
        [keep](CFrameWnd* child)
        {
            if (child->GetActiveDocument() == keep) return FALSE;
            HWND hwnd = child->GetSafeHwnd();
            child->SendMessage(WM_CLOSE);
            // Still there: the user kept it, and the windows after it stay too.
            return ::IsWindow(hwnd) ? TRUE : FALSE;
        });
}

void epMainFrame::OnSaveAllInFrame()
{
    if (epDocManager* manager = epGetDocManager()) manager->SaveDocumentsInFrame(this, FALSE);
}

void epMainFrame::OnUpdateSaveAllInFrame(CCmdUI* ui)
{
    epDocManager* manager = epGetDocManager();
    ui->Enable(manager && manager->SaveDocumentsInFrame(this, TRUE));
}

void epMainFrame::OnToggleStatusBar()
{
    m_bStatusBarOn = !m_bStatusBarOn;
    ShowStatusBar();
    RecalcLayout(TRUE);
}

void epMainFrame::OnUpdateToggleStatusBar(CCmdUI* ui)
{
    ui->SetCheck(m_bStatusBarOn ? 1 : 0);
}

void epMainFrame::OnResetWindowSize()
{
    MoveWindow(0, 0, kResetWidth, kResetHeight, TRUE);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(kResetWidth, kResetHeight));
}

void epMainFrame::OnToggleCompactMode()
{
    if (m_nShowMode == SHOWMODE_NORMAL)
        SetShowMode(SHOWMODE_COMPACT);
    else if (m_nShowMode == SHOWMODE_COMPACT)
        SetShowMode(SHOWMODE_NORMAL);
}

void epMainFrame::OnUpdateToggleCompactMode(CCmdUI* ui)
{
    ui->Enable(m_nShowMode == SHOWMODE_NORMAL || m_nShowMode == SHOWMODE_COMPACT);
}

// ---------------------------------------------------------------- help, home page, add-in

namespace
{
constexpr const WCHAR* kHelpFile = u"Quintrel.CHM";
constexpr const WCHAR* kReadme = u"README.md";
constexpr const WCHAR* kAddinLibrary = u"Bramblet.dll";

bool IsWebAddress(const WCHAR* address)
{
    const std::u16string_view text(address);
    return text.starts_with(u"https://") || text.starts_with(u"http://");
}

BOOL OpenWithShell(HWND owner, const WCHAR* file, const WCHAR* folder)
{
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = owner;
    info.lpVerb = u"open";
    info.lpFile = file;
    info.lpDirectory = folder;
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&info);
}
} // namespace

void epMainFrame::OnHelp()
{
    // The help file lies beside the program; the shell opens it from there.
    const zwstr folder = epGetAppPath();
    OpenWithShell(GetSafeHwnd(), kHelpFile, folder);
}

void epMainFrame::OnHomePage()
{
    // The program's own README beside it, unless the profile names a web address to open
    // instead ("Settings", "HomePage"). Only a web address: the desktop would run a program.
    const zwstr address = xProfile().GetString(u"Settings", u"HomePage", u"");
    if (IsWebAddress(address))
        OpenWithShell(nullptr, address, nullptr);
    else
        OpenWithShell(nullptr, kReadme, epGetAppPath());
}

void epMainFrame::RegisterAddinDll(UINT id)
{
    const zwstr path = epGetAppPath() + kAddinLibrary;
    if (!epFileExist(path, 1)) return;
    if (!IsAdminMode())
    {
        esMsgBox(u"此操作需要以管理员身份运行Varnica", MB_ICONINFORMATION);
        return;
    }
    HMODULE library = ::LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library) return;
    const bool registering = id == EP_ID_ADDIN_REGISTER;
    using SelfRegistration = HRESULT (*)();
    auto entry = reinterpret_cast<SelfRegistration>(
        ::GetProcAddress(library, registering ? "DllRegisterServer" : "DllUnregisterServer"));
    const bool done = entry && SUCCEEDED(entry());
    ::FreeLibrary(library);
    if (done)
        esMsgBox(registering ? u"注册成功!" : u"卸载成功", MB_ICONINFORMATION);
    else
        esMsgBox(registering ? u"未知错误,注册失败!" : u"未知错误,卸载失败!", MB_ICONERROR);
}

// ---------------------------------------------------------------- the interface language

namespace
{
// Set while a switch runs: the broadcast redraws frames, which must not start another.
bool g_epSwitchingLanguage = false;
} // namespace

void epMainFrame::OnSwitchLanguage(UINT id)
{
    if (g_epSwitchingLanguage) return;
    auto* app = dynamic_cast<epBaseApp*>(AfxGetApp());
    if (!app) return;
    g_epSwitchingLanguage = true;
    const enmLG old = zAppLange::GetLanguage();
    const enmLG language = (enmLG)(id - EP_ID_LANGUAGE_CHINESE + enmLG_Chinese);
    if (language != old)
    {
        zAppLange::SetLanguage(language);
        // The interface texts first: their reload rebinds the buttons already shown.
        const BOOL texts = app->LoadUiTextTable();
        if (texts && app->LoadStringTable())
        {
            SetThreadUILanguage(zAppLange::GetLangeID());
            globalData.UpdateFonts();
            app->BroadcastUiChange();
            // The tool windows come back in the new language when next used.
            DestroyToolWindows();
            xProfile().WriteInt(u"Settings", u"Language", (int)language);
        }
        else
        {
            zAppLange::SetLanguage(old);
            // A text table already replaced goes back to the old language's.
            if (texts) app->LoadUiTextTable();
        }
    }
    g_epSwitchingLanguage = false;
}

void epMainFrame::OnUpdateSwitchLanguage(CCmdUI* ui)
{
    ui->SetCheck((int)zAppLange::GetLanguage() == (int)(ui->m_nID - EP_ID_LANGUAGE_CHINESE + enmLG_Chinese));
}
