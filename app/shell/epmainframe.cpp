// The main frame: creation, the accelerators, closing, the clipboard viewer link, the bars by
// show mode and the page painter's procedure.
#include "app/shell/epmainframe.h"
#include "app/shell/epwndtooltipex.h"
#include "app/shell/epcommandids.h"
#include "app/exam/epwndbankbar.h"
#include "app/panes/eppagebars.h"
#include "app/panes/epsidepanes.h"
#include "app/panes/epwndtoolbox.h"
#include "app/shell/epapp.h"
#include "app/shell/epdlgoleclose.h"
#include "app/shell/epstartpage.h"
#include "app/find/epfindpanel.h"
#include "app/dialogs/text/epdlgotherchar.h"
#include "app/dialogs/text/epdlgsymbol.h"
#include "app/shell/services/epuifunc.h"
#include "app/slideshow/epplayview.h"
#include "app/view/epview.h"
#include "document/core/eshelper.h"
#include "base/ztime.h"
#include "document/core/ephost.h"
#include "document/core/epinput.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xlibrary.h"
#include "ui/controls/xwinapp.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwndtooltip.h"

#include "platform/user/include/winsyscmd.h"

#include <afxole.h>
#include <afxprint.h>

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_DYNCREATE(epMainFrame, xMDIFrameWnd)

// The main window's icon: a sheet of paper with a radical sign on a blue tile, drawn here (the
// program ships no icon file), 4 x 4 samples per pixel.
namespace epframeicon
{
constexpr DWORD kTile = 0xFF2456A6;  // the blue tile
constexpr DWORD kPaper = 0xFFFFFFFF; // the sheet
constexpr DWORD kFold = 0xFFC9D3E3;  // its folded corner
constexpr DWORD kInk = 0xFFD03A2F;   // the radical sign

// The distance from p to the segment a-b.
double ToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double len = dx * dx + dy * dy;
    const double t = len > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len, 0.0, 1.0) : 0.0;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The colour at a point of the unit square (0 outside the tile).
DWORD ColourAt(double x, double y)
{
    // The radical: a tick, the long stroke up and the bar over the radicand.
    static const double stroke[][2] = {{0.33, 0.56}, {0.41, 0.51}, {0.49, 0.71}, {0.58, 0.31}, {0.70, 0.31}};
    for (size_t i = 0; i + 1 < std::size(stroke); ++i)
        if (ToSegment(x, y, stroke[i][0], stroke[i][1], stroke[i + 1][0], stroke[i + 1][1]) < 0.035) return kInk;
    const double left = 0.22, top = 0.14, right = 0.78, bottom = 0.86, fold = 0.16;
    if (x >= left && x < right && y >= top && y < bottom)
    {
        const double inCorner = (x - (right - fold)) + (top + fold - y); // > 0 beyond the fold's line
        if (x >= right - fold && y < top + fold)
        {
            if (inCorner > fold) return kTile; // cut away: the tile shows
            return kFold;
        }
        return kPaper;
    }
    // The tile: a square with rounded corners.
    const double r = 0.18;
    const double cx = std::clamp(x, r, 1 - r), cy = std::clamp(y, r, 1 - r);
    return std::hypot(x - cx, y - cy) <= r ? kTile : 0;
}
// A new icon of size x size pixels (16 to 256; null otherwise).
HICON EpMainFrameIcon(int size)
{
    if (size < 16 || size > 256) return nullptr;
    std::vector<DWORD> argb((size_t)size * size);
    constexpr int kSamples = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px)
        {
            // Premultiplied sums of the samples.
            unsigned a = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                {
                    const DWORD c = ColourAt((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size);
                    const unsigned alpha = c >> 24;
                    a += alpha;
                    r += ((c >> 16) & 0xFF) * alpha / 255;
                    g += ((c >> 8) & 0xFF) * alpha / 255;
                    b += (c & 0xFF) * alpha / 255;
                }
            const unsigned n = kSamples * kSamples;
            argb[(size_t)py * size + px] = ((a / n) << 24) | ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
    return PlatformCreateIconFromPixels(TRUE, size, size, POINT{0, 0}, argb.data());
}
} // namespace epframeicon

namespace
{
constexpr int kMinTrackWidth = 640;
constexpr int kMinTrackHeight = 480;
constexpr UINT kDocTabPanelId = 20103;
constexpr WORD kIdsStopSlideshow = 2700;
// The caption's system commands (minimize, maximize, close, size) and their images; the window
// layer carries the commands out for the caption's buttons.
constexpr struct
{
    UINT command;
    WORD image;
} kCaptionButtons[] = {{SC_MINIMIZE, 101}, {SC_MAXIMIZE, 102}, {SC_CLOSE, 103}, {SC_SIZE, 104}};
} // namespace

BEGIN_MESSAGE_MAP(epMainFrame, xMDIFrameWnd)
AFX_ON_WM(WM_CREATE, AfxSig_i_cs, AFX_PMSGW_cs, OnMainFrameCreate)
AFX_ON_WM(WM_CLOSE, AfxSig_v_v, AFX_PMSGW_v, OnMainFrameClose)
ON_WM_SYSCOMMAND()
AFX_ON_WM(WM_TIMER, AfxSig_v_up, AFX_PMSGW_up, OnMainFrameTimer)
ON_MESSAGE(WM_COPYDATA, OnCopyDataMsg)
ON_WM_GETMINMAXINFO()
ON_MESSAGE(WM_CHANGECBCHAIN, OnChangeCbChain)
ON_WM_DESTROY()
ON_MESSAGE(WM_DRAWCLIPBOARD, OnDrawClipboard)
ON_MESSAGE(WM_ACTIVATETOPLEVEL, OnActivateTopLevelMsg)
ON_MESSAGE(EPM_INSERTCHAR, OnInsertChar)
ON_MESSAGE(EPM_FAVSYMBOLSCHANGED, OnAnswerOne)
ON_MESSAGE(EPM_FRAMEPING, OnAnswerOne)
ON_MESSAGE(epWndMstPageList::WM_MASTER_SAVED, OnMasterSaved)
ON_REGISTERED_MESSAGE(WQM_GETDOCUMENTCOLORS, OnGetDocumentColors)
ON_COMMAND(epcmd::kHelp, OnHelp)
ON_COMMAND(EP_ID_CLOSE_WINDOW, OnCloseActiveWindow)
ON_UPDATE_COMMAND_UI(EP_ID_CLOSE_WINDOW, OnUpdateCloseCommands)
ON_COMMAND(EP_ID_CLOSE_ALL, OnCloseAllDocuments)
ON_UPDATE_COMMAND_UI(EP_ID_CLOSE_ALL, OnUpdateCloseCommands)
ON_COMMAND(epcmd::kOtherCharacters, OnOtherCharWindow)
ON_COMMAND(EP_ID_EDIT_FAVOURITE_SYMBOLS, OnEditFavouriteSymbols)
ON_UPDATE_COMMAND_UI(EP_ID_EDIT_FAVOURITE_SYMBOLS, OnUpdateEditFavouriteSymbols)
ON_COMMAND_RANGE(EP_FAVOURITE_FIRST_COMMAND, EP_FAVOURITE_FIRST_COMMAND + EP_FAVOURITE_SYMBOLS - 1, OnInsertFavourite)
ON_COMMAND(epcmd::kSymbols, OnSymbolWindow)
ON_COMMAND(EP_ID_NOTHING, OnNothing)
ON_UPDATE_COMMAND_UI(EP_ID_NOTHING, OnUpdateNothing)
ON_COMMAND(EP_ID_BACKUP_MANAGER, OnBackupManager)
ON_COMMAND(EP_ID_OPTIONS, OnOptions)
ON_COMMAND(epcmd::kCaptureNow, OnCaptureNow)
ON_COMMAND(epcmd::kCaptureAfterRest, OnCaptureAfterRest)
ON_UPDATE_COMMAND_UI(epcmd::kCaptureNow, OnUpdateCapture)
ON_UPDATE_COMMAND_UI(epcmd::kCaptureAfterRest, OnUpdateCapture)
ON_COMMAND(EP_ID_HOME_PAGE, OnHomePage)
ON_COMMAND(EP_ID_RESET_WINDOW_SIZE, OnResetWindowSize)
ON_COMMAND(EP_ID_COMPACT_MODE, OnToggleCompactMode)
ON_UPDATE_COMMAND_UI(EP_ID_COMPACT_MODE, OnUpdateToggleCompactMode)
ON_COMMAND(epcmd::kStatusBar, OnToggleStatusBar)
ON_UPDATE_COMMAND_UI(epcmd::kStatusBar, OnUpdateToggleStatusBar)
ON_COMMAND(EP_ID_SAVE_ALL_IN_FRAME, OnSaveAllInFrame)
ON_UPDATE_COMMAND_UI(EP_ID_SAVE_ALL_IN_FRAME, OnUpdateSaveAllInFrame)
ON_COMMAND(EP_ID_CLOSE_OTHER_WINDOWS, OnCloseOtherWindows)
ON_COMMAND_RANGE(EP_ID_ADDIN_REGISTER, EP_ID_ADDIN_UNREGISTER, RegisterAddinDll)
ON_COMMAND_RANGE(EP_ID_LANGUAGE_CHINESE, EP_ID_LANGUAGE_KOREAN, OnSwitchLanguage)
ON_UPDATE_COMMAND_UI_RANGE(EP_ID_LANGUAGE_CHINESE, EP_ID_LANGUAGE_KOREAN, OnUpdateSwitchLanguage)
// The look: visual style, icon and texture options.
ON_COMMAND_RANGE(epcmd::kVisualStyle1, epcmd::kVisualStyle3, OnVisualStyle)
ON_UPDATE_COMMAND_UI_RANGE(epcmd::kVisualStyle1, epcmd::kVisualStyle3, OnUpdateVisualStyle)
ON_COMMAND_RANGE(epcmd::kIconOption1, epcmd::kIconOption3, OnIconOption)
ON_UPDATE_COMMAND_UI_RANGE(epcmd::kIconOption1, epcmd::kIconOption3, OnUpdateIconOption)
ON_COMMAND_RANGE(epcmd::kTexture1, epcmd::kTexture3, OnTextureOption)
ON_UPDATE_COMMAND_UI_RANGE(epcmd::kTexture1, epcmd::kTexture3, OnUpdateTextureOption)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnStartPageIdleUpdate)
ON_COMMAND(EP_ID_FILEPANEL_NEW, OnFilePanelNew)
ON_COMMAND(EP_ID_FILEPANEL_OPEN, OnFilePanelOpen)
ON_UPDATE_COMMAND_UI(EP_ID_FILEPANEL_NEW, OnUpdateFilePanelKeys)
ON_UPDATE_COMMAND_UI(EP_ID_FILEPANEL_OPEN, OnUpdateFilePanelKeys)
ON_COMMAND(EP_ID_FILEPANEL_RECENT, OnFilePanelRecent)
ON_UPDATE_COMMAND_UI(EP_ID_FILEPANEL_RECENT, OnUpdateFilePanelRecent)
ON_COMMAND(EP_ID_FILEPANEL_CLOSE, OnFilePanelClose)
// The non-client area follows the caption band.
ON_MESSAGE(WM_NCCALCSIZE, OnMainFrameNcCalcSize)
ON_MESSAGE(WM_NCACTIVATE, OnMainFrameNcActivate)
ON_MESSAGE(WM_NCPAINT, OnMainFrameNcPaint)
END_MESSAGE_MAP()

epMainFrame::epMainFrame() : m_pagePainter(&epMainFrame::PagePainterThread, nullptr)
{
    m_pagePainter.SetThreadName(u"PagePainter");
    m_dwLastBackupTime = zApiGetTickCount();
    m_pFindPanel = new epFindPanel;
    m_pFrontPageBar = new epFrontPageBar;
    m_pFrontPageBar->SetPainter(&m_pagePainter);
    m_pBankBar = new epWndBankBar;
    m_pOutlineBar = new epWndOutlineBar;
    m_pResourcePanel = new epResourcePanel;
    m_pMasterPageBar = new epMstPageBar;
    m_pMasterPageBar->SetPainter(&m_pagePainter);
    m_pColorPageBar = new epColorPageBar;
    m_pColorPageBar->SetPainter(&m_pagePainter);
    m_pToolBoxPanel = new epToolBoxPanel;
    m_pSchemeViewBar = new epSchemeViewBar;
}

epMainFrame::~epMainFrame()
{
    // The painter stops while the panes it may be asking still live (a pane let go of the
    // painter first could not take itself off the painter when it goes), then the panes let go.
    m_pagePainter.Exit();
    m_pFrontPageBar->SetPainter(nullptr);
    m_pMasterPageBar->SetPainter(nullptr);
    m_pColorPageBar->SetPainter(nullptr);
    delete m_pSchemeViewBar;
    delete m_pToolBoxPanel;
    delete m_pColorPageBar;
    delete m_pMasterPageBar;
    delete m_pResourcePanel;
    delete m_pOutlineBar;
    m_pSchemeViewBar = nullptr;
    m_pToolBoxPanel = nullptr;
    m_pColorPageBar = nullptr;
    m_pMasterPageBar = nullptr;
    m_pResourcePanel = nullptr;
    m_pOutlineBar = nullptr;
    delete m_pBankBar;
    m_pBankBar = nullptr;
    delete m_pFrontPageBar;
    m_pFrontPageBar = nullptr;
    SetDimenSwitch(nullptr);
    delete m_pFindPanel;
}

DWORD epMainFrame::PagePainterThread(void* pane)
{
    auto* p = static_cast<epPagePainterPane*>(pane);
    if (!p || !p->HasPagesWaiting()) return 1;
    p->PaintPagesPass();
    return 0;
}

BOOL epMainFrame::LoadFrame(UINT nIDResource, DWORD style, CWnd* parent, CCreateContext* context)
{
    if (!xMDIFrameWnd::LoadFrame(nIDResource, style, parent, context)) return 0;
    CWinApp* app = AfxGetApp();
    if (!app) return 0;
    if (auto* ep = dynamic_cast<epBaseApp*>(app))
    {
        ep->AddMainFrame(this);
        // The caption's own buttons, with the images 101 to 104.
        for (const auto& [command, image] : kCaptionButtons)
            xBtnInfoList::AddInfo(new xBtnInfo(command, image));
    }
    else if (!app->m_pMainWnd)
        app->m_pMainWnd = this;
    xVisualManager::GetInstance()->LoadState();
    return 1;
}

BOOL epMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!xMDIFrameWnd::PreCreateWindow(cs)) return FALSE;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProcW; // the frame gets the framework's procedure at creation
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(INT_PTR)(COLOR_WINDOW + 1);
    wc.lpszClassName = kMainFrameClass;
    // The program's picture, made once for the class (a task bar takes the size it shows).
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    if (!::GetClassInfoExW(wc.hInstance, kMainFrameClass, &known))
    {
        wc.hIcon = epframeicon::EpMainFrameIcon(32);
        wc.hIconSm = epframeicon::EpMainFrameIcon(16);
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return FALSE;
    }
    cs.lpszClass = kMainFrameClass;
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

BOOL epMainFrame::DestroyWindow()
{
    if (!m_bCanClose) return 0;
    DestroyToolWindows();
    return xMDIFrameWnd::DestroyWindow();
}

void epMainFrame::DestroyToolWindows()
{
    // A pointer is forgotten only when its window is gone.
    for (CWnd** tool : {&m_pWndContext, &m_pDlgOtherChar, &m_pDlgSymbol})
    {
        if (*tool && (!::IsWindow((*tool)->GetSafeHwnd()) || (*tool)->DestroyWindow()))
        {
            delete *tool;
            *tool = nullptr;
        }
    }
}

void epMainFrame::ShowToolWindow(CWnd* tool, int showCmd)
{
    for (CWnd* other : {m_pDlgOtherChar, m_pDlgSymbol})
        if (other && other != tool && ::IsWindow(other->GetSafeHwnd()) && other->IsWindowVisible())
            other->ShowWindow(SW_HIDE);
    if (tool && ::IsWindow(tool->GetSafeHwnd())) tool->ShowWindow(showCmd);
}

void epMainFrame::OpenOtherCharWindow(int expanded)
{
    auto* dialog = static_cast<epDlgOtherChar*>(m_pDlgOtherChar);
    if (dialog && expanded && !::IsWindow(dialog->GetSafeHwnd()) && !dialog->Create(this)) return;
    if (!dialog)
    {
        dialog = new epDlgOtherChar(this);
        if (!dialog->Create(this))
        {
            delete dialog;
            return;
        }
        m_pDlgOtherChar = dialog;
    }
    dialog->SetFavourites(epFavouriteSymbols, EP_FAVOURITE_SYMBOLS, expanded);
    ShowToolWindow(dialog, SW_SHOWNOACTIVATE);
}

void epMainFrame::OnOtherCharWindow()
{
    OpenOtherCharWindow(0);
}

void epMainFrame::OnEditFavouriteSymbols()
{
    OpenOtherCharWindow(1);
}

void epMainFrame::OnUpdateEditFavouriteSymbols(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

void epMainFrame::OnSymbolWindow()
{
    if (!m_pDlgSymbol)
    {
        auto* dialog = new epDlgSymbol(1, this);
        if (!dialog->Create(this))
        {
            delete dialog;
            return;
        }
        m_pDlgSymbol = dialog;
    }
    ShowToolWindow(m_pDlgSymbol, SW_SHOWNOACTIVATE);
}

BOOL epMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    const BOOL handled = CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, handlerInfo);
    // A symbol picked elsewhere (the preview tip) takes the tool box's selection away.
    if (nID == epWndToolBox::kInsertPicked && nCode == CN_COMMAND && !handlerInfo && m_pToolBoxPanel)
        if (epWndToolBox* box = m_pToolBoxPanel->GetToolBox()) box->DeselectSymbol();
    return handled ? 1 : 0;
}

void epMainFrame::OnPreCloseWindow()
{
    xMDIFrameWnd::OnPreCloseWindow();
    KillTimer(EP_BACKUP_TIMER);
    KillTimer(EP_CAPTURE_TIMER);
    if (auto* app = dynamic_cast<epBaseApp*>(AfxGetApp())) app->RemoveMainFrame(this);
}

void epMainFrame::OnFitView()
{
    const BOOL locked = ::LockWindowUpdate(m_hWnd);
    RecalcLayout(TRUE);
    SendMessage(WM_COMMAND, EP_ID_ZOOM_SHOW_PAGE);
    if (locked) ::LockWindowUpdate(nullptr);
}

void epMainFrame::SaveState()
{
    xMDIFrameWnd::SaveState();
    // The dock layout goes under "EState"; without a data folder nothing is saved.
    const zwstr folder = epGetDataPath(u"EState", 1);
    if (folder.IsEmpty()) return;
    GetDockManager()->SaveState(folder);
}

void epMainFrame::LoadState()
{
    const zwstr folder = epGetDataPath(u"EState", 1);
    if (!folder.IsEmpty()) GetDockManager()->LoadState(folder);
    RecalcLayout(TRUE);
}

int epMainFrame::OnMainFrameCreate(LPCREATESTRUCT cs)
{
    if (xMDIFrameWnd::OnCreate(cs) == -1) return -1;
    // A second start hands its command line over with WM_COPYDATA.
    ChangeWindowMessageFilter(WM_COPYDATA, MSGFLT_ADD);
    m_hNextViewer = ::SetClipboardViewer(m_hWnd);
    return 0;
}

int epMainFrame::BuildMainFrameUi()
{
    auto* app = dynamic_cast<xWinApp*>(AfxGetApp());
    if (!app) return 0;
    auto* ep = dynamic_cast<epApp*>(app);
    const BOOL full = ep ? !ep->m_bEmbedded : TRUE;
    // The four edge bars and the main dock bar; a second build finds them made.
    if (!EnableDocking(0xF000)) return 0;
    if (!BuildStatusBar()) return 0;
    // The document tab strip: child, visible, at the top. The other bars come from the
    // command-to-button model with their own build.
    if (!m_wndDocTabs.IsValid())
    {
        if (!m_wndDocTabs.Create(this, 0x50002800, kDocTabPanelId)) return -1;
        m_pDocTabs = m_wndDocTabs.GetPanelWnd();
        ShowDocTabPanel();
    }
    // The caption bands replace the system caption.
    if (!m_wndCaptionBar.IsValid() || !m_wndPreviewCaptionBar.IsValid())
    {
        if (const int built = BuildCaptionBars(full); built != 1) return built;
    }
    // The backstage menu view, which the file button opens.
    if (full)
    {
        if (const int built = BuildMenuBar(); built != 1) return built;
    }
    // The main toolbar; its pictures come from the icon sets.
    if (!GetDockManager()->GetDockBar(20000) || !GetDockManager()->GetDockBar(20000)->GetHead())
    {
        if (const int built = BuildMainToolbar(full); built != 1) return built;
    }
    return 1;
}

BOOL epMainFrame::InitFrameUi()
{
    epLoadFavouriteSymbols();
    if (BuildMainFrameUi() == 0) return 0;
    LoadState();
    if (!OnFinishToolbarCreate()) return 0;
    auto* tip = new epWndToolTipEx;
    if (!tip->Create(this))
    {
        delete tip;
        return 0;
    }
    m_pToolTip = tip;
    m_bCanClose = FALSE;
    return 1;
}

BOOL epMainFrame::OnFinishToolbarCreate()
{
    // The document tabs take their controls, then every docked bar (the side panes make their
    // windows), the caption bands too; a bar that cannot fails the set-up. The status bar makes
    // its zoom box.
    if (m_wndStatusBar.IsValid() && !m_wndStatusBar.OnXMessage(1, 1, 0)) return 0;
    if (m_wndDocTabs.IsValid() && !m_wndDocTabs.OnXMessage(1, 1, 0)) return 0;
    for (xCaptionDockBar* band : {&m_wndCaptionBar, &m_wndPreviewCaptionBar})
        if (band->IsValid() && !band->OnXMessage(1, 1, 0)) return 0;
    return xMDIFrameWnd::OnFinishToolbarCreate();
}

BOOL epMainFrame::ShowStartPage(int showCmd)
{
    if (!PlaceStartPage(showCmd)) return 0;
    SyncFrameBorder();
    return TRUE;
}

BOOL epMainFrame::CloseSlideshows()
{
    bool confirmed = false;
    bool refused = false;
    EnumAllChildren(
        [&](CFrameWnd* child)
        {
            auto* play = dynamic_cast<epPlayView*>(child->GetActiveView());
            if (!play) return FALSE;
            if (!confirmed)
            {
                if (esMsgBox(kIdsStopSlideshow, MB_YESNO | MB_ICONQUESTION) != IDYES)
                {
                    refused = true;
                    return TRUE;
                }
                confirmed = true;
            }
            play->CloseForAppExit();
            return FALSE;
        });
    return refused ? FALSE : TRUE;
}

BOOL epMainFrame::ClosePrintPreview()
{
    if (m_nShowMode != SHOWMODE_PREVIEW) return 0;
    CView* view = GetActiveView();
    if (!view || !view->IsKindOf(RUNTIME_CLASS(CPreviewView))) return 0;
    view->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    return 1;
}

void epMainFrame::OnShowModeChange()
{
    // The layout asks for the bars of the mode; asking shows them and hides the others.
    ShowCaptionBar();
    SyncFrameBorder();
    ShowStatusBar();
    ShowDocTabPanel();
    // The main toolbar and the side bars belong to editing: print preview and the other modes
    // have the frame to themselves (the preview's bar would otherwise lie over the tabs).
    for (UINT key : {20000u, 20002u, 20001u, 20003u, 20004u})
        if (xDockBar* bar = GetDockManager()->GetDockBar(key)) bar->SetVisible(m_nShowMode == SHOWMODE_NORMAL);
    xMDIFrameWnd::OnShowModeChange();
}

void epMainFrame::ShowBar(CWnd* bar, BOOL on)
{
    if (bar && ::IsWindow(bar->GetSafeHwnd())) bar->ShowWindow(on ? SW_SHOWNA : SW_HIDE);
}

CWnd* epMainFrame::ShowCaptionBar()
{
    CWnd* bar = ShownCaptionWnd();
    ShowBar(m_pPreviewCaptionBar, bar && bar == m_pPreviewCaptionBar);
    ShowBar(m_pCaptionBar, bar && bar == m_pCaptionBar);
    // The dock manager lays a band out only while it reads as visible.
    m_wndPreviewCaptionBar.SetVisible(bar && bar == m_pPreviewCaptionBar);
    m_wndCaptionBar.SetVisible(bar && bar == m_pCaptionBar);
    return bar;
}

xBaseDockPanel* epMainFrame::GetCaptionBar()
{
    CWnd* shown = ShownCaptionWnd();
    for (xCaptionDockBar* band : {&m_wndCaptionBar, &m_wndPreviewCaptionBar})
        if (shown && band->IsValid() && (CWnd*)band->GetPanelWnd() == shown) return band;
    return nullptr;
}

CWnd* epMainFrame::ShownCaptionWnd() const
{
    switch (m_nShowMode)
    {
    case SHOWMODE_PREVIEW:
        return m_pPreviewCaptionBar;
    case SHOWMODE_FILEPANEL:
        return nullptr;
    case SHOWMODE_STARTPAGE:
        // A start panel brings its own caption; without one the frame's caption stays.
        return GetBeginingPanel() ? nullptr : m_pCaptionBar;
    default:
        return m_pCaptionBar;
    }
}

CWnd* epMainFrame::ShowStatusBar()
{
    // The dock manager lays the bar out only while the panel reads as visible.
    m_wndStatusBar.SetVisible(m_nShowMode == SHOWMODE_NORMAL && m_bStatusBarOn);
    if (m_nShowMode == SHOWMODE_NORMAL && m_bStatusBarOn)
    {
        ShowBar(m_pStatusBar, TRUE);
        return m_pStatusBar;
    }
    ShowBar(m_pStatusBar, FALSE);
    return nullptr;
}

CWnd* epMainFrame::ShowDocTabPanel()
{
    // The dock manager lays the strip out only while the panel reads as visible.
    m_wndDocTabs.SetVisible(m_nShowMode == SHOWMODE_NORMAL);
    ShowBar(m_pDocTabs, m_nShowMode == SHOWMODE_NORMAL);
    return m_nShowMode == SHOWMODE_NORMAL ? m_pDocTabs : nullptr;
}

BOOL epMainFrame::CloseEmbeddedDocuments()
{
    bool asked = false;
    bool docOnly = false;
    EnumAllChildren(
        [&](CFrameWnd* child)
        {
            CView* view = child->GetActiveView();
            auto* server = view ? dynamic_cast<COleServerDoc*>(view->GetDocument()) : nullptr;
            if (!server || !server->IsEmbedded()) return FALSE;
            // One question for all of them.
            if (!asked)
            {
                asked = true;
                xProfile profile;
                if (profile.GetInt(u"Settings", u"OleCloseDialog", 1) == 1)
                {
                    epDlgOleClose dialog(this);
                    RunModalDialog(&dialog);
                    docOnly = dialog.IsDocOnly() != 0;
                }
                else
                    docOnly = profile.GetInt(u"Settings", u"OleCloseDocOnly", 1) == 1;
            }
            child->PostMessage(WM_CLOSE);
            return FALSE;
        });
    if (!docOnly) return FALSE;
    // The program keeps serving its container.
    m_bCanClose = FALSE;
    ShowWindow(SW_MINIMIZE);
    return TRUE;
}

void epMainFrame::OnMainFrameClose()
{
    if (ClosePrintPreview()) return;
    if (CloseEmbeddedDocuments()) return;
    if (!CloseSlideshows()) return;
    if (::IsWindow(m_hWnd) && IsWindowVisible() && m_nShowMode == SHOWMODE_NORMAL) SaveState();
    epDoEvent(0);
    m_bCanClose = TRUE;
    CloseByFramework();
}

void epMainFrame::CloseByFramework()
{
    CView* own = CFrameWnd::GetActiveView();
    CDocument* doc = own ? own->GetDocument() : nullptr;
    auto* app = dynamic_cast<xWinApp*>(AfxGetApp());
    if (doc)
    {
        if (!doc->CanCloseFrame(this))
        {
            m_bCanClose = FALSE;
            return;
        }
    }
    else if (app && !app->SaveModified(this))
    {
        m_bCanClose = FALSE;
        return;
    }
    if (app)
        app->CloseFrame(this);
    else
        DestroyWindow();
}

void epMainFrame::OnSysCommand(UINT id, LPARAM lParam)
{
    if (id == EP_ID_APP_ABOUT)
        if (CWinApp* app = AfxGetApp()) app->OnCmdMsg(EP_ID_APP_ABOUT, CN_COMMAND, nullptr, nullptr);
    xMDIFrameWnd::OnSysCommand(id, lParam);
}

void epMainFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = kMinTrackWidth;
    info->ptMinTrackSize.y = kMinTrackHeight;
    xMDIFrameWnd::OnGetMinMaxInfo(info);
}

LRESULT epMainFrame::OnChangeCbChain(WPARAM removed, LPARAM next)
{
    Default();
    if ((HWND)removed == m_hNextViewer)
        m_hNextViewer = (HWND)next;
    else if (m_hNextViewer)
        ::SendMessageW(m_hNextViewer, WM_CHANGECBCHAIN, removed, next);
    return 0;
}

LRESULT epMainFrame::OnDrawClipboard(WPARAM wParam, LPARAM lParam)
{
    if (!::IsWindow(m_hWnd)) return 0;
    Default();
    // A cut bank item stays marked only while the clipboard holds it.
    if (m_pBankBar) m_pBankBar->GetView().RefreshCutMark();
    if (m_hNextViewer) ::SendMessageW(m_hNextViewer, WM_DRAWCLIPBOARD, wParam, lParam);
    return 0;
}

void epMainFrame::OnDestroy()
{
    ::ChangeClipboardChain(m_hWnd, m_hNextViewer);
    m_hNextViewer = nullptr;
    // A frame destroyed without the close procedure must not stay registered, nor keep its
    // tool windows' objects.
    if (auto* app = dynamic_cast<epBaseApp*>(AfxGetApp())) app->RemoveMainFrame(this);
    FreeRetiredStartPages();
    DestroyToolWindows();
    xMDIFrameWnd::OnDestroy();
}

LRESULT epMainFrame::OnActivateTopLevelMsg(WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) & 3)
        if (epApp* app = epGetApp()) app->SetMainFrame(this);
    return Default();
}

LRESULT epMainFrame::OnAnswerOne(WPARAM, LPARAM)
{
    return 1;
}

LRESULT epMainFrame::OnMasterSaved(WPARAM, LPARAM path)
{
    if (m_pSchemeViewBar && path) m_pSchemeViewBar->GetPanel().OnMasterSaved(reinterpret_cast<const WCHAR*>(path));
    return 1;
}

void epMainFrame::OnNothing() {}

void epMainFrame::OnUpdateNothing(CCmdUI*) {}
