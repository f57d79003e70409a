// The application object: start-up, the readiness check, the background task, the idle hook and
// shut-down.
#include "app/shell/epapp.h"
#include "app/dialogs/shape/epbrushimage.h"
#include "app/dialogs/text/eprecentchars.h"
#include "app/shell/epaboutdlg.h"
#include "app/shell/epchildframe.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/shell/epdocmanager.h"
#include "app/shell/epkeyfilter.h"
#include "app/shell/eplanguage.h"
#include "app/shell/epframeservice.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epoleobjlist.h"
#include "app/shell/epresources.h"
#include "app/shell/services/epuifunc.h"
#include "app/shell/epwndstart.h"
#include "app/slideshow/epwndtimeline.h"
#include "app/view/epdocview.h"
#include "base/zfile.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "base/zthread.h"
#include "document/core/escolorset.h"
#include "document/core/esdocqueue.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/core/epinput.h"
#include "document/core/essettings.h"
#include "document/dimensions/esdimitem.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/style/esfontlist.h"
#include "graphics/render/eggraphics.h"
#include "ui/controls/xfontcombobox.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xmdiframewnd.h"
#include "web/ewstart.h"

#include <gdiplus.h>
#include <winregbatch.h>

#include <cstdlib>
#include <thread>
#include <vector>
#include <ctime>
#include <unistd.h>

epToolBoxSelectionData epToolBoxPick;
DWORD epFeatureWord = 0;

namespace
{
// The type library of the program.
constexpr GUID kTypeLibId = {0x1BB0A3E8, 0xD523, 0x416D, {0x82, 0xA5, 0x2D, 0x84, 0x93, 0x14, 0x9B, 0x27}};
constexpr UINT kDocTemplate = 104;
constexpr UINT kEmbedTemplate = 105;
constexpr UINT kInPlaceContainerResource = 129;
constexpr UINT kInPlaceServerResource = 919;
constexpr WORD kDataFileNotWritable = 2586;

// Test hook of the start-up benchmark: with this set to an open file descriptor, the program
// writes its processor time so far (nanoseconds, all threads) to it once the main frame and its
// windows have painted, and then quits the ordinary way, so that the settings are written as at
// any exit.
constexpr const char* kFirstPaintProbe = "PLUMERA_FIRST_PAINT_FD";

// Grows the calling thread's heap once by about `bytes`, which it keeps for later use: a heap of
// a thread other than the first grows a page at a time, each step a system call, and reading the
// interface's text table allocates some megabytes.
void ReserveThreadHeap(size_t bytes)
{
    // Blocks below the size the allocator maps on their own, so that they come from the heap.
    constexpr size_t kBlock = 96 * 1024;
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    for (size_t got = 0; got < bytes; got += kBlock)
    {
        // Written once, so that the compiler keeps the block.
        auto* block = static_cast<volatile char*>(std::malloc(kBlock));
        if (!block) break;
        block[0] = 0;
        blocks.push_back(const_cast<char*>(block));
    }
    for (void* block : blocks)
        std::free(block);
}

void ReportFirstPaintForProbe()
{
    const char* probe = std::getenv(kFirstPaintProbe);
    if (!probe) return;
    char* end = nullptr;
    const long fd = std::strtol(probe, &end, 10);
    if (end == probe || *end != 0 || fd <= 2 || fd >= 1024) return;
    // The frame painted itself when shown; its windows paint from the queue. Only paints and
    // what the start posted are waiting here.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT) break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    timespec cpu{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const int64_t used = (int64_t)cpu.tv_sec * 1000000000 + cpu.tv_nsec;
    (void)!::write((int)fd, &used, sizeof used);
    ::close((int)fd);
    ::unsetenv(kFirstPaintProbe);
    ::PostQuitMessage(0);
}
} // namespace

// ---------------------------------------------------------------- epBaseApp

IMPLEMENT_DYNAMIC(epBaseApp, xWinApp)

epBaseApp::epBaseApp() : m_pOleObjList(std::make_unique<epOleObjList>())
{
    m_textMap.InitHashTable(10);
    m_stringMap.InitHashTable(10);
}

epBaseApp::~epBaseApp() = default;

BOOL epBaseApp::InitInstance()
{
    if (!AfxOleInit()) return FALSE;
    const int digitizer = GetSystemMetrics(SM_DIGITIZER);
    if ((digitizer & NID_READY) && (digitizer & NID_MULTI_INPUT))
        epTouchPoints = (GetSystemMetrics(SM_MAXIMUMTOUCHES) & 0xFF) + 1;
    // The timeline's cells and bands for the screen's resolution, shared with the model.
    epWndTimeLine::InitMetrics();
    return xWinApp::InitInstance();
}

int epBaseApp::ExitInstance()
{
    m_stringMap.RemoveAll();
    m_textMap.RemoveAll();
    m_pStringTable = nullptr;
    m_pTextTable = nullptr;
    m_stringDoc.Release();
    m_textDoc.Release();
    m_pOleObjList->RemoveAll();
    return xWinApp::ExitInstance();
}

void epBaseApp::GetProfileName(int kind, CString& name)
{
    if (kind == 1)
        name = u"Tessaly";
    else if (kind == 2 || kind == 3)
        name = u"Varnica";
}

void epBaseApp::SetToolBoxSelection(CWnd* owner, int index, void* list, CWnd* box)
{
    epToolBoxPick = {owner, index, list, box};
}

// The tool box's own tool: activating it keeps the tool-box selection.
constexpr UINT kToolBoxTool = 0x800B002;

void ResetToolBoxSelection(UINT tool)
{
    if (tool == kToolBoxTool) return;
    if (auto* app = dynamic_cast<epBaseApp*>(AfxGetApp()))
        app->SetToolBoxSelection(nullptr, -1, nullptr, nullptr);
    else
        epToolBoxPick = epToolBoxSelectionData{};
}

BOOL epBaseApp::AddMainFrame(CFrameWnd* frame)
{
    const BOOL first = m_pMainWnd == nullptr;
    if (frame && std::find(m_frames.begin(), m_frames.end(), frame) == m_frames.end()) m_frames.push_back(frame);
    m_pMainWnd = frame;
    return first;
}

BOOL epBaseApp::RemoveMainFrame(CFrameWnd* frame)
{
    m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), frame), m_frames.end());
    return m_frames.empty();
}

BOOL epBaseApp::SaveModified(xMDIFrameWnd* frame)
{
    epDocManager* manager = epGetDocManager();
    return manager ? manager->SaveModifiedInFrame(frame) : TRUE;
}

void epBaseApp::CloseFrame(xMDIFrameWnd* frame)
{
    if (!frame || !::IsWindow(frame->GetSafeHwnd())) return;
    // The last main frame is asked for before it leaves the registry in its pre-close step.
    const bool last = m_frames.size() == 1 && m_frames.front() == frame && m_pMainWnd == frame;
    frame->OnPreCloseWindow();
    // Hidden after its layout is saved and before its documents go, so that nothing is seen
    // half torn down (and a program an OLE client keeps stays out of sight).
    if (last) HideApplication();
    if (GetOpenDocumentCount() > 0)
        if (epDocManager* manager = epGetDocManager()) manager->CloseDocumentsInFrame(frame);
    if (::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
    if (m_pMainWnd == frame) m_pMainWnd = nullptr;
    // Another main frame keeps the program, and its documents, running.
    if (!m_pMainWnd && !m_frames.empty()) m_pMainWnd = m_frames.back();
    if (m_pMainWnd) return;
    if (AfxOleCanExitApp())
        ::PostQuitMessage(0);
    else
        AfxOleSetUserCtrl(FALSE);
}

// ---------------------------------------------------------------- epApp

IMPLEMENT_DYNAMIC(epApp, epBaseApp)

BEGIN_MESSAGE_MAP(epApp, epBaseApp)
ON_COMMAND(EP_ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
// The dimension style manager and the common objects.
ON_COMMAND(1452, OnDimStyleManager)
ON_UPDATE_COMMAND_UI(1452, OnUpdateDimStyleManager)
ON_COMMAND(994, OnOleObjects)
END_MESSAGE_MAP()

epApp::epApp()
{
    epFeatureWord = 15;
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_ALL_ASPECTS;
    SetAppID(u"Varnica.2.0.X");
    epRegisterResources();
}

epApp::~epApp()
{
    // The library keeps a bare pointer to the labels: a later document (tests start the
    // program more than once) must not reach a destroyed one.
    if (es_static_object::m_pv == &m_implement) es_static_object::set_implement(nullptr);
    delete m_pDimManager;
}

void epApp::ShowSplash(BOOL show, BOOL fade)
{
    epWndStart* splash = epWndStart::s_pSplash;
    if (show)
    {
        if (!splash)
        {
            splash = new epWndStart;
            epWndStart::s_pSplash = splash;
            if (!splash->CreateSplash(nullptr))
            {
                epWndStart::s_pSplash = nullptr;
                delete splash;
                return;
            }
        }
        splash->ShowWindow(SW_SHOWNORMAL);
        ::SetWindowPos(splash->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return;
    }
    if (!splash) return;
    if (fade)
    {
        ::ReleaseCapture();
        splash->FadeOut();
    }
    else
        splash->DestroyWindow();
}

void epApp::OnAppAbout()
{
    epAboutDlg dialog;
    RunModalDialog(&dialog);
}

epApp* epGetApp()
{
    return dynamic_cast<epApp*>(AfxGetApp());
}

BOOL epApp::InitInstance()
{
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated) m_bEmbedded = 1;
    if (!m_bEmbedded)
    {
        HWND running = ::FindWindowExW(nullptr, nullptr, kMainFrameClass, nullptr);
        if (running && ::IsWindow(running) && HandOverCommandLine(running, cmdInfo) == 0) return FALSE;
    }

    // The start registers its file types, servers and settings key by key: the registry file is
    // written once when the start ends, however it ends, not once per key.
    struct RegistryBatch
    {
        RegistryBatch() { PlatformRegistryBeginBatch(); }
        ~RegistryBatch() { PlatformRegistryEndBatch(); }
    } registryBatch;

    // This thread edits the documents; a thread that leaves work for them wakes its loop with
    // an empty message, after which the idle time runs the work.
    esDocQueue::SetDocThread([](DWORD thread) { ::PostThreadMessageW(thread, WM_NULL, 0, 0); });
    egGraphics::InstallVarnicaGraphicsEngin();
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);

    CString maker;
    GetProfileName(1, maker);
    SetRegistryKey(maker);
    INITCOMMONCONTROLSEX controls{8, 0xFF};
    InitCommonControlsEx(&controls);
    if (!epBaseApp::InitInstance()) return FALSE;
    AfxEnableControlContainer();
    EnableTaskbarInteraction(FALSE);
    ShowSplash(TRUE, FALSE);
    LoadStdProfileSettings(30);

    const BOOL started = StartUp(cmdInfo);
    if (started) ReportFirstPaintForProbe();
    // A failed start takes its splash away at once.
    ShowSplash(FALSE, started);
    epDoEvent(1);
    if (started)
    {
        UpdateKeyHook();
        LoadFavourites();
        if (auto* frame = dynamic_cast<epMainFrame*>(m_pMainWnd)) frame->RestoreBackups(TRUE);
    }
    return started;
}

BOOL epApp::StartUp(CCommandLineInfo& cmdInfo)
{
    zwstr dataPath;
    if (!epGetDataPath(dataPath))
    {
        // Before the settings can be read: the locale's language.
        static const WCHAR* const kNoDataFolder[] = {u"找不到数据目录，请重新安装程序。",
                                                     u"The data folder cannot be found. Please reinstall the program.",
                                                     u"데이터 폴더를 찾을 수 없습니다. 프로그램을 다시 설치하십시오."};
        esMsgBox(kNoDataFolder[epLocaleLanguage() - enmLG_Chinese], 0x41);
        return FALSE;
    }

    // The stored setting, else the locale's language; before the document templates, which
    // read their names in it.
    epApplyLanguage(epStartLanguage());

    if (!m_pDocManager) m_pDocManager = new epDocManager;
    auto* docs = new epDocTemplate(kDocTemplate, RUNTIME_CLASS(epDoc), RUNTIME_CLASS(epChildFrame), RUNTIME_CLASS(epDocView));
    docs->SetContainerInfo(kInPlaceContainerResource);
    docs->SetServerInfo(kDocTemplate, kInPlaceServerResource);
    AddDocTemplate(docs);
    auto* embedded = new epDocTemplate(kEmbedTemplate, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(epEmbedFrame), nullptr);
    AddDocTemplate(embedded);
    m_server.ConnectTemplate(EP_GRAPHICS_SERVER_CLSID, embedded, FALSE);
    COleObjectFactory::RegisterAll();

    es_static_object::set_implement(&m_implement);
    globalData.UpdateFonts();
    BuildCommandTable();

    // Every return from here on joins the background task: the task manager's destructor waits.
    zTaskManager tasks(10);
    tasks.Add(new std::thread([this] { BackgroundInit(); }));

    // The probe only: a device that initialises once makes D2DDevice::IsUsable true for the
    // process, which the slideshow commands follow. No platform update can supply a missing
    // Direct2D here, so a failed probe starts the program without the slideshow, unannounced.
    {
        D2DDevice probe;
        probe.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED);
    }

    epDoc::LoadAccelerators();
    EnableShellOpen();
    RegisterShellFileTypes(FALSE);
    if (!m_bEmbedded)
    {
        if (cmdInfo.m_nShellCommand == CCommandLineInfo::AppUnregister)
        {
            UnregisterShellFileTypes();
            m_server.UpdateRegistry(OAT_INPLACE_SERVER, nullptr, nullptr, FALSE);
            AfxOleUnregisterTypeLib(kTypeLibId, 1, 0, 0);
        }
        else
        {
            m_server.UpdateRegistry(OAT_INPLACE_SERVER, nullptr, nullptr, TRUE);
            COleObjectFactory::UpdateRegistryAll(TRUE);
            AfxOleRegisterTypeLib(AfxGetInstanceHandle(), kTypeLibId);
        }
    }

    const BOOL created = CreateMainFrame(new epMainFrame, cmdInfo, [this, &tasks] { return CheckReady(&tasks); });
    // The online service's requests go through the one transport made here.
    if (created) ewStartTransport();
    return created;
}

BOOL epApp::CreateMainFrame(CFrameWnd* frame, CCommandLineInfo& cmdInfo, const std::function<BOOL()>& check)
{
    CWnd* previous = m_pMainWnd;
    m_pMainWnd = frame;
    auto* main = dynamic_cast<epMainFrame*>(frame);
    BOOL ok = frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, nullptr) && check();
    if (ok && main)
    {
        if (!m_bEmbedded && cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew)
        {
            if (previous && ::IsWindow(previous->GetSafeHwnd()))
                m_nCmdShow = ::IsZoomed(previous->GetSafeHwnd()) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
            main->ShowStartPage(m_nCmdShow);
        }
        ok = main->InitFrameUi();
    }
    if (ok)
    {
        ::DragAcceptFiles(frame->GetSafeHwnd(), TRUE);
        const int show = GetShowCommand(cmdInfo);
        if (show >= 0)
        {
            if (show > 0)
            {
                frame->ShowWindow(show);
                frame->UpdateWindow();
            }
            return TRUE;
        }
    }
    m_pMainWnd = previous;
    RemoveMainFrame(frame);
    // A frame whose set-up has finished refuses DestroyWindow; this one is being given up.
    if (main) main->SetCanClose(TRUE);
    if (!::IsWindow(frame->GetSafeHwnd()) || !frame->DestroyWindow()) delete frame;
    return FALSE;
}

int epApp::GetShowCommand(CCommandLineInfo& cmdInfo)
{
    if (cmdInfo.m_bRunEmbedded) return m_bEmbedded ? SW_SHOWNORMAL : m_nCmdShow;
    if (cmdInfo.m_bRunAutomated) return SW_HIDE;
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) return m_nCmdShow;
    int show = m_nCmdShow;
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileDDE) show = SW_SHOWMAXIMIZED;
    if (!ProcessShellCommand(cmdInfo)) return -1;
    return show;
}

BOOL epApp::CheckReady(zTaskManager* tasks)
{
    if (tasks) tasks->WaitingAll(u"StartUp");
    if (CheckAdminAndDataFile() == 1) return FALSE;
    if (!m_bReady) return FALSE;
    if (esFontList::m_dwFontSetup && Relaunch()) return FALSE;
    esColorSet::UpdateSysColors();
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    zApiGetVersionEx(&version);
    const bool modern = (version.dwMajorVersion == 6 && version.dwMinorVersion <= 2) ||
                        (version.dwMajorVersion > 5 && version.dwMinorVersion > 1);
    // Without usable themes the controls keep their plain look; the start goes on.
    xVisualControl::CreateInstance(modern ? 2 : 1);
    return TRUE;
}

int epApp::CheckAdminAndDataFile()
{
    // An administrator's start would widen the data folder's permissions for every user: that
    // is never done, and the data file is checked as for anyone.
    zwstr file = epGetDataPath(u"prodata", 1);
    if (file.IsEmpty()) return 1;
    file += u"Dict1_Cn.sav";
    if (!epFileExist(file, 1) || epFileReadOnly(file, 1)) return 1;
    if (zFile::VerifyAccess(file)) return 0;
    // Nothing restarts with raised rights: the start ends with the reason.
    esMsgBox(kDataFileNotWritable, MB_ICONINFORMATION);
    return 1;
}

BOOL epApp::Relaunch()
{
    // A start that is itself the relaunch goes on with the fonts it has: a second relaunch
    // could only repeat the first.
    if (std::getenv(kRelaunchMarker)) return FALSE;
    esMsgBox(u"已准备就绪, 现在 Varnica 需要重新启动。", 0x40);
    setenv(kRelaunchMarker, "1", 1);
    WCHAR path[4096];
    DWORD n = GetModuleFileNameW(nullptr, path, 4096);
    if (n == 0 || n >= 4096) return TRUE;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = ::GetDesktopWindow();
    info.lpVerb = u"open";
    info.lpFile = path;
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
    return TRUE;
}

void epApp::BackgroundInit()
{
    ReserveThreadHeap(16u << 20);
    if (!esSetting::Initialize()) return;
    LoadAppSettings();
    m_pDimManager = new esDimManager;
    if (!m_pDimManager->Init()) return;
    LoadIconSetsAndUiText();
    xBtnInfoList::map(&m_textMap, m_pTextTable);
    m_pOleObjList->Load();
    m_bReady = 1;
}

void epApp::SetMainFrame(CWnd* wnd)
{
    m_pMainWnd = wnd && wnd->IsKindOf(RUNTIME_CLASS(epMainFrame)) ? wnd : nullptr;
}

void epApp::UpdateKeyHook()
{
    // The Space chords come from the program's own key filter: no desktop-wide hook exists.
    if (xProfile().GetInt(u"Settings", u"KeyHook", 0) == 1)
        epInstallKeyFilter();
    else
        epRemoveKeyFilter();
}

BOOL epApp::OnIdle(LONG count)
{
    // Work other threads left for the documents (the ink of a show's pages) comes first.
    esDocQueue::RunPending();
    if (!m_pMainWnd) return FALSE;
    try
    {
        if (CWinApp::OnIdle(count)) return TRUE;
        // The framework's idle work is done: a step of each document's pending layout.
        return LayoutPendingDocuments(false) ? TRUE : FALSE;
    }
    catch (...)
    {
        return FALSE;
    }
}

BOOL epApp::PreTranslateMessage(MSG* msg)
{
    // What the user does next may reach any page (a key, a click, the wheel, the scroll bars):
    // the documents are laid out whole before it is handled.
    switch (msg ? msg->message : 0)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        LayoutPendingDocuments(true);
        break;
    default:
        break;
    }
    return epBaseApp::PreTranslateMessage(msg);
}

bool epApp::LayoutPendingDocuments(bool whole)
{
    bool more = false;
    CDocManager* manager = m_pDocManager;
    for (POSITION tp = manager ? manager->GetFirstDocTemplatePosition() : nullptr; tp;)
    {
        CDocTemplate* tmpl = manager->GetNextDocTemplate(tp);
        for (POSITION dp = tmpl->GetFirstDocPosition(); dp;)
        {
            auto* doc = dynamic_cast<epDoc*>(tmpl->GetNextDoc(dp));
            epDocument* document = doc ? doc->GetDocument() : nullptr;
            if (!document || !document->IsLayoutPending()) continue;
            while (document->ContinueLayout() && whole) {}
            more = more || document->IsLayoutPending();
        }
    }
    return more;
}

int epApp::ExitInstance()
{
    // The face list's preview painter must be out of its sheet before the fonts go.
    xFontComboBoxEx::OnExitApp();
    if (esSetting::m_pFontList)
    {
        SaveAppSettingsOnExit();
        SaveOptionsOnExit();
    }
    SaveFavourites();
    epSaveRecentChars();
    AfxOleTerm(FALSE);
    xVisualControl::DeleteInstance();
    epRemoveKeyFilter();
    xCleanUp();
    epDoc::FreeAccelerators();
    // The textures' pictures and thumbnails go while the picture library still runs.
    epFreeTextureList();
    esSetting::Release();
    delete m_pDimManager;
    m_pDimManager = nullptr;
    egGraphics::UninstallVarnicaGraphicsEngin();
    D2DDevice::Uninitialize();
    if (m_gdiplusToken) Gdiplus::GdiplusShutdown(m_gdiplusToken);
    m_gdiplusToken = 0;
    return epBaseApp::ExitInstance();
}
