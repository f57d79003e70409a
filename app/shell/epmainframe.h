#pragma once
// The program's main MDI window (a plain second start opens another). On top of the
// framework's MDI frame it holds the bars and panes, the "PagePainter" thread that the
// page-thumbnail panes share, the clipboard viewer link (the question-bank pane drops its cut
// mark when the clipboard changes), the frame's accelerators (resource 103), the receiver of a
// second start's hand-over, the automatic-backup timer, the frame's own commands and the
// characters of the symbol tools, and the decisions of closing: print preview only ends the
// preview; then the application asks each modified document of the frame, and a cancel keeps
// the frame and every document open.
//
// The framework's can-destroy flag guards the window: it is set at construction, cleared once
// the user interface is built and set again just before a close the user has not refused, so
// stray DestroyWindow calls during the frame's life do nothing. The show mode is the
// framework's too; the frame only decides which of its bars each mode shows.
//
// Made with new; like every frame it deletes itself when its window is destroyed. Everything runs
// on the user-interface thread except the page painter's procedure.
#include <afxwin.h>

#include "app/panes/eppageview.h"
#include "app/shell/services/epframemessages.h"
#include "app/view/epviewmessages.h"
#include "base/zthread.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xdoctabpanel.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xmenubar.h"
#include "ui/frame/xstatusbar.h"

class epDimenSwitch;
class xDockPanel;
class xToolbarPanel;
namespace epbars
{
struct Builder;
}
class esBaseDoc;
class xToolbarPanel;

// The frame's show modes as the program names them (the framework's own).
constexpr eShowMode SHOWMODE_NORMAL = eShowNormal;
constexpr eShowMode SHOWMODE_COMPACT = eShowNormal2;
constexpr eShowMode SHOWMODE_FOREGROUND = eShowMaximized;
constexpr eShowMode SHOWMODE_PREVIEW = eShowPreview;
constexpr eShowMode SHOWMODE_FULLSCREEN = eShowPresentation;
constexpr eShowMode SHOWMODE_FILEPANEL = eShowMenuBar;
constexpr eShowMode SHOWMODE_STARTPAGE = eShowNoClient;
constexpr eShowMode SHOWMODE_LASTNORMAL = eShowRestore; // a request: back to the last of modes 0 and 1

// The user's 36 favourite symbols ("Setting"/"Symbols", 72 bytes), program-wide; commands
// 33501 to 33536 type them. Loaded when a frame's user interface is built; any stored value of
// another length gives the defaults.
constexpr UINT EP_FAVOURITE_SYMBOLS = 36;
constexpr UINT EP_FAVOURITE_FIRST_COMMAND = 33501;

// The main frame's commands (the handlers below say what each does).
constexpr UINT EP_ID_ABOUT_DOC_TAB = 34831;
constexpr UINT EP_ID_HOME_PAGE = 34500;
constexpr UINT EP_ID_CLOSE_WINDOW = 5323;
constexpr UINT EP_ID_CLOSE_ALL = 554;
constexpr UINT EP_ID_CLOSE_OTHER_WINDOWS = 34971;
constexpr UINT EP_ID_SAVE_ALL_IN_FRAME = 32977;
constexpr UINT EP_ID_EDIT_FAVOURITE_SYMBOLS = 33249;
constexpr UINT EP_ID_NOTHING = 754;
constexpr UINT EP_ID_BACKUP_MANAGER = 34490;
constexpr UINT EP_ID_OPTIONS = 934;
constexpr UINT EP_ID_RESET_WINDOW_SIZE = 57649;
constexpr UINT EP_ID_COMPACT_MODE = 34830;
constexpr UINT EP_ID_ADDIN_REGISTER = 802;
constexpr UINT EP_ID_ADDIN_UNREGISTER = 803;
// The interface languages, in the order of enmLG from Chinese.
constexpr UINT EP_ID_LANGUAGE_CHINESE = 1191;
constexpr UINT EP_ID_LANGUAGE_ENGLISH = 1192;
constexpr UINT EP_ID_LANGUAGE_KOREAN = 1193;
extern WCHAR epFavouriteSymbols[EP_FAVOURITE_SYMBOLS];
void epLoadFavouriteSymbols();

// The main window's class name.
constexpr const WCHAR* kMainFrameClass = u"_Varnica";

// The frame's resource: title, accelerators.
constexpr UINT IDR_MAINFRAME = 103;

// The frame's timers: the automatic backup (every 5 s while it is switched on) and the
// delayed screen capture.
constexpr UINT_PTR EP_BACKUP_TIMER = 933;
constexpr UINT_PTR EP_CAPTURE_TIMER = 934;

namespace Gdiplus
{
class Bitmap;
}

class epFindPanel;
class xToolbarContainer;
class epFrontPageBar;
class epWndBankBar;
class epWndOutlineBar;
class epMstPageBar;
class epColorPageBar;
class epResourcePanel;
class epToolBoxPanel;
class epSchemeViewBar;

class epMainFrame : public xMDIFrameWnd
{
    DECLARE_DYNCREATE(epMainFrame)
public:
    epMainFrame();
    ~epMainFrame() override;
    // The find and replace panel of the frame's document views; never null.
    epFindPanel* GetFindPanel() const { return m_pFindPanel; }
    // Context menus: the panel shown as a pop-up menu of the frame at the screen point, the frame
    // owning it so that its commands are routed as menu commands. A panel that cannot be shown
    // is deleted; 0 then (epframepopup.cpp).
    int ShowPopupPanel(xToolbarPanel* panel, POINT screenPt);

    BOOL LoadFrame(UINT nIDResource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    // The framework's frame window, under the class name "_Varnica" that a second start looks
    // for, with WS_CLIPCHILDREN.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Nothing, answering 0, while the can-destroy flag is clear; else closes the on-demand tool
    // windows, then the frame.
    BOOL DestroyWindow() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;
    // Before the windows see them: a click outside the completion pop-up hides it; two releases
    // of Ctrl (or Apps) within 300 ms post command 1007 (or 1198), a third starts a new pair.
    // While the text controller waits on a Space chord (or Apps is down) the input method's
    // placeholder key becomes the real one; Alt presses and releases go to the document view's
    // Alt taps and are eaten.
    BOOL PreTranslateMessage(MSG* msg) override;
    // Escape (923) first lets the active document view's agent end a tool or capture; when it
    // did, the command does not run.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Destroys the windows of the three tool windows; a pointer is forgotten only when its
    // window's destruction succeeded. The next use makes the window again.
    void DestroyToolWindows();
    // Hides each visible character window other than `tool`, then shows `tool`.
    void ShowToolWindow(CWnd* tool, int showCmd);
    // The word-completion pop-up; with create, made on first use (null when that fails).
    CWnd* GetContextWindow(int create);
    // Kills the frame's timers and leaves the application's frame registry.
    void OnPreCloseWindow() override;
    // The layout again, then the view's fit-to-window zoom (command 32914), drawn once.
    void OnFitView() override;
    // The dock layout under the data folder's "EState" (nothing without one).
    void SaveState() override;
    void LoadState();

    // Once after the start page: the bars, the dock layout, the tool tips; 0 when any fails.
    BOOL InitFrameUi();
    // The start page fills the client area and the frame shows with the show command.
    BOOL ShowStartPage(int showCmd);
    // Before the frame closes: every document window showing a slideshow stops it, after the
    // user agreed once (message 2700, Yes); FALSE when the user did not, and nothing stopped.
    BOOL CloseSlideshows();
    // Ends print preview: 1 when the frame was previewing, else 0.
    BOOL ClosePrintPreview();
    BOOL OnFinishToolbarCreate();
    // Builds the bars, tabs and panes from the command-to-button model: 1 built, -1 some bar
    // missing (the set-up goes on), 0 failed.
    int BuildMainFrameUi();
    // The main toolbar: the file and login buttons and the ten tabs with their groups (full: the
    // full start's tabs and items too). 1 built, 0 a range of buttons named a command without a
    // description, -1 the first tab could not be docked.
    int BuildMainToolbar(BOOL full);
    // The status bar with its seven panes and the zoom range; 0 when it cannot be made.
    int BuildStatusBar();
    // The two caption bands: the editing one (logo, quick-access toolbar, title, window
    // buttons) and print preview's (its commands instead of the quick-access ones). 1 built, -1
    // a band's window could not be made.
    int BuildCaptionBars(BOOL full);
    // The backstage menu view, hidden, with the return arrow and the file commands in its left
    // menu; made once. 1 built, -1 its window could not be made.
    int BuildMenuBar();
    // Both side bars with their eight panes (an embedded start: the right one with two); 0 when a
    // bar cannot be docked.
    int BuildSideBars(BOOL full);
    // The values the toolbar's pickers show, each made only where missing.
    void AddToolbarValues();
    // The groups of one tab; FALSE when a range stopped the build.
    BOOL FillToolbarTab(const epbars::Builder& b, xDockPanel* page, UINT caption);
    // The canvas group (9876) of the drawing and the animation tabs; the animation tab's first
    // menu has no guides entry.
    void FillCanvasGroup(const epbars::Builder& b, xDockPanel* page, BOOL withGuides);

    // The bars of the new show mode, then the framework's part.
    void OnShowModeChange() override;

    // ------------------------------------------------ the start page (epstartpage.cpp)
    // Whether the start page fills the client area (show mode 6).
    BOOL IsStartPageShown() const;
    // The start page goes (no show-mode change is signalled) when it is shown.
    void LeaveStartPage();
    // Once a document window's active view has a window the start page goes: 1, else 0.
    BOOL DropStartPage();
    // ShowStartPage's work: with a show command the start page fills the client area (show mode
    // 6) and the frame shows with the command; with 0 the start page goes. 0 without an
    // application of the framework or a window, else 1.
    BOOL PlaceStartPage(int showCmd);
    // A start page that went is hidden at once and freed here, when the start page comes back
    // or the frame goes: its own buttons' handlers, and the idle updates that creating a
    // document sends within them, may still be running when it leaves.
    void FreeRetiredStartPages();
    // The start panel over the client area with its recent-document and new-document columns,
    // filled; FALSE when its window cannot be made.
    BOOL BuildStartPanel();
    // The menu view's right side becomes a new recent-document panel, or with newDocuments a
    // new-document panel, filled; the menu view shows and lays out (epstartpage_filepanel.cpp).
    void InstallFilePanel(BOOL newDocuments);

    // The bars the layout shows in the current show mode (null: none); each call also shows
    // the bars it returns and hides the others.
    CWnd* ShowCaptionBar();
    // The caption bar's window the show mode shows, without showing it.
    CWnd* ShownCaptionWnd() const;
    CWnd* ShowStatusBar();
    CWnd* ShowDocTabPanel();

    // ------------------------------------------------ backups (epframetimers.cpp)
    // Sets the backup timer when bit 0 of the first options word is on, else kills it: the timer
    // call's answer, 0 without a window.
    UINT_PTR ArmBackupTimer();
    // The backups an earlier run left: at start-up the next backup number follows the highest
    // one left, and without any the timer is armed and FALSE answered. Otherwise the backup
    // manager shows (the timer stopped meanwhile) until the user restores something or leaves
    // it; the timer is armed again. TRUE when documents were restored.
    BOOL RestoreBackups(BOOL startup);

    // ------------------------------------------------ screen capture (epframecapture.cpp)
    // Copies the screen and opens the capture window over it; nothing without a copy.
    void StartScreenCapture();
    // The picture cut by the capture window, taken: inserted through the active editor view
    // (at its caret, or as the picture stamp's picture); deleted without such a view.
    void InsertCapturedPicture(Gdiplus::Bitmap* picture);
    // The capture state, one for the process: the clock reading when the pointer last moved
    // while a delayed capture waits (0: none waits), the pointer then, and the show command
    // the capture window gives the frame at its end (0 none, 1 normal, 3 maximised).
    static DWORD m_dwCaptureStart;
    static POINT m_ptCapture;
    static int m_nCaptureRestore;

    // ------------------------------------------------ services to documents and panes
    // The status bar's progress with the integer's absolute value.
    void ShowProgress(LPCWSTR text, int value);
    void SetPaneText(int index, LPCWSTR text);
    // The status bar's zoom for a scale at the screen's dpi, rounded to the nearest percent of
    // 96 dpi.
    void SetStatusScale(int scale);
    // The value with that id, made with the default when missing.
    xButtonValue* GetButtonValue(eValID id, DWORD def);
    // The value with that id when it is an extended one; null for id 0 (nothing looked up).
    xBtnValueEx* GetBtnValueEx(eValID id);
    xButtonValue* FindValue(eValID id) { return m_valueManager.Find(id); }
    DWORD GetValue(eValID id, DWORD def) { return m_valueManager.GetValue(id, def); }
    xValueManager* GetValueManager() { return &m_valueManager; }
    // The document tabs follow the document windows (xChildWnd); the layout is recalculated,
    // except for a tab removed while the frame closes.
    void AddDocTab(CWnd* window);
    void RemoveDocTab(CWnd* window);
    void UpdateDocTabs();
    // The panes that show a document forget it.
    void OnDocumentClosed(esBaseDoc* doc);
    // The dictionary dialogs call it with 1 before and 0 after they read or write the dictionary
    // files: the completion's hold on the built-in dictionary is given up meanwhile.
    void PauseDictWorker(int pause);
    BOOL IsPrintPreviewMode() { return GetDockManager()->IsPrintPreviewMode(); }
    // Every tabbed panel of the bars whose tab is the command becomes the active tab of its
    // container.
    void EnumTabPanel(UINT dockId);
    // The switch the documents' text controllers get; owned (null until the input-mode group
    // is built).
    epDimenSwitch* GetDimenSwitch() const { return m_pDimenSwitch; }
    void SetDimenSwitch(epDimenSwitch* sw);
    // The framework's title; then the caption bar, the tabs and the command states follow.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The caption bar's document text: the active document window's caption text (its
    // document's title, with a homework identifier), empty without a program document window.
    const zwstr& GetDocumentTitle() const { return m_strDocumentTitle; }
    // The framework's scale (percent of 96 dpi) given to the active editor view, whose zoom is in
    // percent of the screen; the zoom the view applied comes back in the framework's terms. The
    // scale unchanged without an editor view.
    int OnChangeViewScale(int scale) override;

    HWND GetNextClipboardViewer() const { return m_hNextViewer; }
    zThread* GetPagePainter() { return &m_pagePainter; }
    // The page pane's bar, docked at the left side in a full start.
    epFrontPageBar* GetFrontPageBar() const { return m_pFrontPageBar; }
    // The question-bank pane's bar, docked at the right side in a full start.
    epWndBankBar* GetBankBar() const { return m_pBankBar; }
    // The other side panes: the outline, master and colour page panes join the page pane at the
    // left (full start only); the resource and tool box panes stand first at the right, the
    // colour scheme pane after the question banks (full start only).
    epWndOutlineBar* GetOutlineBar() const { return m_pOutlineBar; }
    epMstPageBar* GetMasterPageBar() const { return m_pMasterPageBar; }
    epColorPageBar* GetColorPageBar() const { return m_pColorPageBar; }
    epResourcePanel* GetResourcePanel() const { return m_pResourcePanel; }
    epToolBoxPanel* GetToolBoxPanel() const { return m_pToolBoxPanel; }
    epSchemeViewBar* GetSchemeViewBar() const { return m_pSchemeViewBar; }

    // The page painter's procedure: one pass of the pane that set itself as the parameter, 1 (the
    // loop ends) when there is none or it has nothing waiting.
    static DWORD PagePainterThread(void* pane);

    // Last automatic backup, in program milliseconds.
    DWORD m_dwLastBackupTime = 0;
    // The bars the UI build makes (the frame's children, owned by their windows); null until
    // then. The status bar's own visibility is switched by its command.
    CWnd* m_pCaptionBar = nullptr;
    CWnd* m_pPreviewCaptionBar = nullptr;
    CWnd* m_pStatusBar = nullptr;
    CWnd* m_pDocTabs = nullptr;
    // The document tab strip; its window is made by the UI build.
    xDocTabPanel m_wndDocTabs;
    xBaseDockPanel* GetDocTabPanel() override { return m_wndDocTabs.IsValid() ? &m_wndDocTabs : nullptr; }
    // The status bar; its window is made by the UI build.
    xStatusBar m_wndStatusBar;
    xBaseDockPanel* GetStatusBar() override { return m_wndStatusBar.IsValid() ? &m_wndStatusBar : nullptr; }
    // The caption bands; their windows are made by the UI build.
    xCaptionDockBar m_wndCaptionBar;
    xCaptionDockBar m_wndPreviewCaptionBar;
    // The backstage menu view (full start only); its window is made by the UI build.
    xMenuBar m_wndMenuBar;
    xMenuBar* GetMainMenuBar() override { return m_wndMenuBar.IsValid() ? &m_wndMenuBar : nullptr; }
    // The band of the current show mode (print preview's in preview, none over the file panel
    // and the start page); null before the build.
    xBaseDockPanel* GetCaptionBar() override;
    BOOL m_bStatusBarOn = TRUE;
    // The tool windows made on demand by the character input; owned, destroyed with the frame.
    CWnd* m_pWndContext = nullptr;
    CWnd* m_pDlgOtherChar = nullptr;
    CWnd* m_pDlgSymbol = nullptr;
    // The find and replace panel the document views share; owned, for the frame's lifetime.
    epFindPanel* m_pFindPanel = nullptr;
    epFrontPageBar* m_pFrontPageBar = nullptr; // owned
    epWndBankBar* m_pBankBar = nullptr;        // owned
    epWndOutlineBar* m_pOutlineBar = nullptr;  // owned
    epResourcePanel* m_pResourcePanel = nullptr; // owned
    epMstPageBar* m_pMasterPageBar = nullptr;  // owned
    epColorPageBar* m_pColorPageBar = nullptr; // owned
    epToolBoxPanel* m_pToolBoxPanel = nullptr; // owned
    epSchemeViewBar* m_pSchemeViewBar = nullptr; // owned

protected:
    afx_msg int OnMainFrameCreate(LPCREATESTRUCT cs);
    afx_msg void OnMainFrameClose();
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg LRESULT OnChangeCbChain(WPARAM removed, LPARAM next);
    afx_msg LRESULT OnDrawClipboard(WPARAM, LPARAM);
    // Leaves the clipboard chain and the application's frame registry.
    afx_msg void OnDestroy();
    afx_msg LRESULT OnActivateTopLevelMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAnswerOne(WPARAM, LPARAM);
    // A master file was written (lParam its path): the master library pane shows it.
    afx_msg LRESULT OnMasterSaved(WPARAM, LPARAM path);
    // The colour buttons' document colours: the active view appends the colours its document
    // uses for command wParam to the zArray<DWORD> at lParam. Always 0.
    afx_msg LRESULT OnGetDocumentColors(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCopyDataMsg(WPARAM wParam, LPARAM lParam);
    // EPM_INSERTCHAR: the character (wParam) typed into the active document view; a bracket
    // brings its partner, with the caret between them. With lParam other than -1 the view
    // inserts it as a symbol of that font (EPM_INSERTSYMBOL). Always 1.
    afx_msg LRESULT OnInsertChar(WPARAM wParam, LPARAM lParam);
    afx_msg void OnInsertFavourite(UINT id);
    // 895: the other-character window with the favourites; 33249 (always enabled): the same in
    // the layout where the favourites are edited, its window made again when it was destroyed;
    // 855: the symbol window. Each made on first use; a window that cannot be made shows nothing.
    afx_msg void OnOtherCharWindow();
    afx_msg void OnEditFavouriteSymbols();
    afx_msg void OnUpdateEditFavouriteSymbols(CCmdUI* ui);
    afx_msg void OnSymbolWindow();
    void OpenOtherCharWindow(int expanded);
    // Timer 933: the application's backup pass once the interval has passed since the last.
    afx_msg void OnMainFrameTimer(UINT_PTR id);
    // Command 34490: the backup manager, after leaving preview, slideshow and file panel.
    afx_msg void OnBackupManager();
    // Command 934: the options dialog on the library's options; when confirmed, the backup
    // timer follows the switch and a changed second word redraws every document's views; else
    // the three words are put back.
    afx_msg void OnOptions();
    // 33384: the capture at once, the frame left as it is afterwards. 33385: the capture once
    // the pointer has rested, the frame restored (maximised or normal) afterwards. Both
    // disabled while a capture waits.
    afx_msg void OnCaptureNow();
    afx_msg void OnCaptureAfterRest();
    afx_msg void OnUpdateCapture(CCmdUI* ui);
    // Timer 934: a moved pointer starts the rest again; more than 1500 ms of rest start the
    // capture; without a waiting capture the timer goes.
    void OnCaptureTimer();
    // 5323: WM_CLOSE to the active document window (the frame itself without one); 554: every
    // document closes after all modified ones were saved; both enabled while a frame is active.
    afx_msg void OnCloseActiveWindow();
    afx_msg void OnCloseAllDocuments();
    afx_msg void OnUpdateCloseCommands(CCmdUI* ui);
    // 34971: the other document windows close in turn until one is kept.
    afx_msg void OnCloseOtherWindows();
    // 32977, enabled while a document of this frame is modified.
    afx_msg void OnSaveAllInFrame();
    afx_msg void OnUpdateSaveAllInFrame(CCmdUI* ui);
    // 1184: the status bar's own switch (it shows in the normal mode only).
    afx_msg void OnToggleStatusBar();
    afx_msg void OnUpdateToggleStatusBar(CCmdUI* ui);
    // 57649: back to 1366 x 768 at the screen's corner.
    afx_msg void OnResetWindowSize();
    // 34830 (F4): show modes 0 and 1 in turn, enabled in those two only.
    afx_msg void OnToggleCompactMode();
    // 33004 (F1): the help file "Quintrel.CHM" beside the program, opened by the desktop.
    afx_msg void OnHelp();
    // 34500: the home page: the README beside the program, or the profile's web address.
    afx_msg void OnHomePage();
    // 802 registers, 803 unregisters the add-in library "Bramblet.dll" beside the program through
    // its own entry points, with administrator rights only; the outcome is told. A library that
    // does not load ends the command silently.
    afx_msg void RegisterAddinDll(UINT id);
    afx_msg void OnUpdateToggleCompactMode(CCmdUI* ui);
    // A second start's command line (code 5555) or another program's path (4787), opened here or
    // in a new main window that comes to the front: 0 taken over, 1 declined; other codes get
    // default processing.
    LRESULT OnMainFrameCopyData(HWND source, const COPYDATASTRUCT* cds);
    afx_msg void OnNothing();
    afx_msg void OnUpdateNothing(CCmdUI*);
    // 1191-1193: the interface language Chinese, English or Korean. Both language tables of the
    // new language must load, else the old language stays; then the fonts, every frame and the
    // profile's "Settings"/"Language" follow. Choosing the current language does nothing.
    afx_msg void OnSwitchLanguage(UINT id);
    afx_msg void OnUpdateSwitchLanguage(CCmdUI* ui);
    // The look (epframecommands_look.cpp): visual style 1185-1187, icon options 1188-1190 and
    // texture options 1194-1196, each told to every main frame.
    afx_msg void OnVisualStyle(UINT id);
    afx_msg void OnUpdateVisualStyle(CCmdUI* ui);
    afx_msg void OnIconOption(UINT id);
    afx_msg void OnUpdateIconOption(CCmdUI* ui);
    afx_msg void OnTextureOption(UINT id);
    afx_msg void OnUpdateTextureOption(CCmdUI* ui);
public:
    // The document tab's menu (epframecommands_tabmenu.cpp): built for the child's document,
    // shown at the pointer. BuildTabMenu answers a new panel the caller owns, or null when the
    // child shows no program document.
    void OnTabMenu(xChildWnd* child) override;
    class xPopupMenuPanel* BuildTabMenu(xChildWnd* child);
    // Fills the pop-up panels whose items follow the program's state (epframepopup.cpp): the
    // blank menu (1853) lists the style sheet's blank schemes by name. 1.
    BOOL OnInitPopupPanel(UINT id, xBasePopupPanel* panel) override;
    static void FillBlankMenu(xBasePopupPanel* panel);

protected:
    // The idle update drops the start page once a document view is active.
    afx_msg LRESULT OnStartPageIdleUpdate(WPARAM wParam, LPARAM lParam);
    // 1857 (Ctrl+N) and 1858 (Ctrl+O): the application's New and Open outside the backstage
    // file panel; enabled unless the frame is in its compact mode.
    afx_msg void OnFilePanelNew();
    afx_msg void OnFilePanelOpen();
    afx_msg void OnUpdateFilePanelKeys(CCmdUI* ui);
    // 247: the backstage menu view over the whole window (show mode 5); the recent-file page
    // comes with the start panels, so its page area stays empty until then. Enabled without an
    // active document window or with a plain document of this program.
    afx_msg void OnFilePanelRecent();
    afx_msg void OnUpdateFilePanelRecent(CCmdUI* ui);
    // 248: back from the menu view to the documents (the last of modes 0 and 1); nothing on the
    // start page or without a menu view.
    afx_msg void OnFilePanelClose();
    // The window's own non-client area while the caption band stands in for the system
    // caption (epmainframe_nonclient.cpp); elsewhere the system's frame stays.
public:
    BOOL CaptionBandReplacesCaption();
    // Has the system size the non-client area again when the band's stand-in changed since.
    void SyncFrameBorder();
protected:
    afx_msg LRESULT OnMainFrameNcCalcSize(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMainFrameNcActivate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMainFrameNcPaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The framework's close procedure: the frame's own view decides, else the application asks
    // each modified document of the frame; a refusal clears the can-destroy flag.
    void CloseByFramework();
    // Closing while another program embeds documents of this one: each such document window is
    // asked to close; when the user (or the remembered answer) keeps the program for its
    // container, the frame minimises and TRUE ends the close.
    BOOL CloseEmbeddedDocuments();
    static void ShowBar(CWnd* bar, BOOL on);

    zThread m_pagePainter;
    xValueManager m_valueManager;
    epDimenSwitch* m_pDimenSwitch = nullptr;
    CString m_strLastTitle;
    zwstr m_strDocumentTitle;
    HWND m_hNextViewer = nullptr;
};

// The colour button of command 33242 (large: style 130, else 128) with the automatic,
// no-colour and more-colours entries, showing the frame's value 10; 1 when it was appended,
// 0 for another id or one without a description. The bars and the view's context menus use it.
int AddColorPickerButton(epMainFrame* frame, xToolbarPanel* panel, UINT id, BOOL large);

