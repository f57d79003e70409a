#pragma once
// The application object: one per process, built when the program loads and driven by the
// framework. InitInstance is the whole start-up: the command line, the document templates and
// the OLE server, the interface language, then the main frame, loaded while a background task
// reads the settings, the dimension styles and the button texts. The frame is shown only after
// the readiness check has joined that task and found the data file writable. ExitInstance shuts
// everything down in the reverse order of need.
//
// Threads: everything runs on the user-interface thread except BackgroundInit; what it writes
// (the settings statics, the ready flag, the dimension manager) is read only after the join.
#include <afxwin.h>
#include <afxole.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/shell/epimplement.h"
#include "app/shell/services/eptouch.h"
#include "app/view/epdocfile.h"
#include "app/view/epviewmessages.h"
#include "ui/controls/xwinapp.h"

class epDoc;
class epIconMap;
class epOleObjList;
class epRecentDateGroups;
class esDimManager;
class esPrintLog;
class esTopTable;
class zArchive;
class zBuffer;
class zTaskManager;
class xMDIFrameWnd;

// What the tool box last chose: the pane, the symbol's index, its list and the list's box.
struct epToolBoxSelectionData
{
    CWnd* owner = nullptr;
    int index = -1;
    void* list = nullptr;
    CWnd* box = nullptr;
};
extern epToolBoxSelectionData epToolBoxPick;
// Activating any tool but the tool-box's own (0x800B002) clears the tool-box selection.
void ResetToolBoxSelection(UINT tool);

// The program's choices the start reads: the special-tab command in use (0 to 5) and whether
// the grid hides itself.
extern int epOtherTab;
extern int epAutoHideGrid;

// Bit 1: template folders on the start page; bits 2 and 3: the view's guide-line drawing.
extern DWORD epFeatureWord;

// The program's embeddable graphics object: its OLE server class.
constexpr CLSID EP_GRAPHICS_SERVER_CLSID = {0x905CE936, 0x4A7A, 0x4BE0, {0xBA, 0xEB, 0xBC, 0x3B, 0xDB, 0xFC, 0x23, 0x3E}};

// The notice the application sends to the active view (wParam 0, lParam 0) is EPM_VIEWNOTIFY.

// The environment marker of a program started again after installing its fonts: such a start
// never relaunches itself.
constexpr const char* kRelaunchMarker = "PLUMERA_RELAUNCHED";

// The application's About command; the main frame's system menu sends it too.
constexpr UINT EP_ID_APP_ABOUT = 57664;

class epBaseApp : public xWinApp
{
    DECLARE_DYNAMIC(epBaseApp)
public:
    epBaseApp();
    ~epBaseApp() override;

    // OLE (FALSE when it cannot start), touch detection, then the framework's start.
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Kind 1 the maker "Tessaly", 2 and 3 "Varnica"; any other kind leaves the name.
    virtual void GetProfileName(int kind, CString& name);
    virtual void SetToolBoxSelection(CWnd* owner, int index, void* list, CWnd* box);
    // The open program document that carries the backup number, or else (a path given) whose
    // path is that path without regard to case; null when none, or the main window is no main
    // frame.
    virtual epDoc* FindOpenDocument(int, const WCHAR*) { return nullptr; }
    // Backs up the open documents (every one with force) and rewrites the backup list: TRUE
    // when the list was written.
    virtual BOOL BackupDocuments(BOOL) { return FALSE; }

    // The open main frames (borrowed: each removes itself before it is destroyed). AddMainFrame
    // makes the frame the main window: TRUE when there was none before. RemoveMainFrame: TRUE
    // when no frame is left.
    BOOL AddMainFrame(CFrameWnd* frame);
    BOOL RemoveMainFrame(CFrameWnd* frame);
    int GetMainFrameCount() const { return (int)m_frames.size(); }

    // The modified documents of that frame are asked to save: FALSE when one refuses.
    BOOL SaveModified(xMDIFrameWnd* frame) override;
    // The frame prepares and leaves the registry, its documents close, its window goes; after
    // the last main frame the program ends unless an OLE client holds it. Another open main
    // frame becomes the main window.
    void CloseFrame(xMDIFrameWnd* frame) override;

    // The visual manager's state is saved, then every registered main frame redraws for the
    // changed user interface (epappservices.cpp).
    void BroadcastUiChange();
    // EPM_VIEWNOTIFY to the active view of the main window's active document window (a running
    // placement of a library item ends); nothing without one.
    void NotifyActiveView();
    // TRUE, after message 2303, for the program's own embeddable class: it cannot be inserted
    // into its own documents.
    virtual BOOL IsOwnObjectClass(REFCLSID clsid);
    // The insertable OLE classes the user keeps; loaded by the start-up task, emptied at exit.
    epOleObjList* GetOleObjList() const { return m_pOleObjList.get(); }

    // ------------------------------------------------ language tables (epapptables.cpp)
    // "StringTable_cn.qrd", "_en" or "_kr" (by the current language) from the folder "Language"
    // beside the program: its first page's top table of two columns, id and text, rows from 1
    // on mapped by id. FALSE for no language, a missing or damaged file or a wrong table; a table
    // of the wrong width stays remembered with an empty map, so every text is empty.
    BOOL LoadStringTable();
    // The text of a string id (escape sequences processed), loading the string table on the
    // first request; empty for id 0, an unknown id or no table. The text lives until this
    // thread's next request.
    const WCHAR* GetTableString(WORD id);
    // "varnica_cn.qrd" (or "_en", "_kr"): the buttons' texts, five columns keyed by context id.
    // Its fonts take the interface's size and colour; a reload rebinds every button's texts.
    BOOL LoadUiTextTable();
    // The rich tip of a context id (column 3) as a lines record: FALSE without the table, the
    // id's row or the cell.
    BOOL GetRichTip(WORD contextId, zArchive& ar);
    esTopTable* GetUiTextTable() const { return m_pTextTable; }
    CMapWordToPtr* GetUiTextMap() { return &m_textMap; }
    // The file of a table for a language (1 to 3): the language folder and the name; empty
    // for another language.
    zwstr GetTableFilePath(BOOL uiText, int language);
    // The program folder and "Language\"; tests point it at tables of their own.
    virtual zwstr GetLanguageFolder();

protected:
    std::vector<CFrameWnd*> m_frames;
    std::unique_ptr<epOleObjList> m_pOleObjList;
    CMapWordToPtr m_textMap;
    CMapWordToPtr m_stringMap;
    epDocFile m_stringDoc;
    epDocFile m_textDoc;
    // Top tables inside the held documents; borrowed from them.
    esTopTable* m_pStringTable = nullptr;
    esTopTable* m_pTextTable = nullptr;
};

class epApp : public epBaseApp
{
    DECLARE_DYNAMIC(epApp)
    DECLARE_MESSAGE_MAP()
public:
    epApp();
    ~epApp() override;

    BOOL InitInstance() override;
    // Work left for the documents, the framework's idle work, then a step of each pending layout.
    BOOL OnIdle(LONG count) override;
    // Input that may reach beyond the pages laid out waits for the documents' layouts.
    BOOL PreTranslateMessage(MSG* msg) override;
    int ExitInstance() override;
    // A step of each document's pending layout (whole: all of it); whether any remains.
    bool LayoutPendingDocuments(bool whole);
    // The automatic backups (epbackup.cpp).
    epDoc* FindOpenDocument(int number, const WCHAR* path) override;
    BOOL BackupDocuments(BOOL force) override;

    // The main initialisation after the framework's: FALSE ends the start.
    BOOL StartUp(CCommandLineInfo& cmdInfo);
    // One button description per command of the program (epcommandtable.cpp); texts and images
    // are bound to them later. Always TRUE.
    BOOL BuildCommandTable();
    // The background task's body: settings, dimension styles, button texts, then the ready flag.
    void BackgroundInit();
    // Loads, checks (the check runs after the frame is loaded), prepares and shows a main frame;
    // on failure the previous main window comes back and the frame is destroyed. The frame is
    // handed over: it deletes itself with its window.
    BOOL CreateMainFrame(CFrameWnd* frame, CCommandLineInfo& cmdInfo, const std::function<BOOL()>& check);
    // The show command of a new main frame, -1 when the shell command failed.
    int GetShowCommand(CCommandLineInfo& cmdInfo);
    // The readiness check: joins the background task, then the data file, the ready flag and
    // the fonts installed during this start (the program starts again).
    BOOL CheckReady(zTaskManager* tasks);
    // The main window becomes the window when it is a main frame, null otherwise.
    void SetMainFrame(CWnd* wnd);
    // With show, the splash window (made when there is none) comes to the top; without, it goes:
    // faded out with fade, else at once (epwndstart.h).
    void ShowSplash(BOOL show, BOOL fade);
    // 57664: the About dialog, modal through the program's runner.
    afx_msg void OnAppAbout();
    // Fills a font combo from the library's font list, the recent fonts first, when the list
    // changed since the combo was last filled: TRUE when it was filled (epappservices.cpp).
    int OnLoadFonts(xFontComboBoxEx* box) override;
    // "%08X-%04X%04X-%02X%02X%02X%02X" of a GUID made on the first call; the same text for the
    // rest of the process (empty when no GUID could be made).
    static const CString& GetInstanceId();
    // Installs or removes the Space-chord key filter (epkeyfilter.h) as "Settings"/"KeyHook" says.
    void UpdateKeyHook();
    // The command line as the record a running instance reads (ReadCommandLine, ephandover.h).
    static void SerializeCommandLine(const CCommandLineInfo& info, zBuffer& out);
    // The user's options from "profile.ini" into the library's (epsettings.cpp): the options
    // words and backup interval, the default font and pen, the colours of typed text, the style
    // shield, the slide switch mode and the program's own choices; the global style sheet is
    // made on the way. Always 1.
    int LoadAppSettings();
    // The recent fonts and the special-tab choice; nothing else.
    void SaveAppSettingsOnExit();
    // The snap option and the three options words the options dialog edits in place.
    void SaveOptionsOnExit();

    // ------------------------------------------------ commands and opening (epappcommands.cpp)
    // 57600: the new-document dialog over the main frame (after any special show mode ends);
    // its type and page size make the new document through the first template, or its template
    // file opens.
    afx_msg void OnFileNew();
    // 57601: the open dialog over the main frame; the chosen file opens and joins the recent list.
    afx_msg void OnFileOpen();
    // 1452: the dimension style manager over the main window, enabled while the manager holds
    // styles.
    afx_msg void OnDimStyleManager();
    afx_msg void OnUpdateDimStyleManager(CCmdUI* ui);
    // 994: the common objects dialog over the main window; a list it changed is saved.
    afx_msg void OnOleObjects();
    // Nothing while a modal dialog of the main frame is open; the start page goes first.
    CDocument* OpenDocumentFile(LPCWSTR path) override;
    CDocument* OpenDocumentFile(LPCWSTR path, BOOL addToRecent) override;
    // A missing file is told (message 2533) and opens nothing; a program document that opened
    // joins the recent list when asked and gets the frame's dimension switch.
    CDocument* OpenDocumentFileEx(LPCWSTR path, BOOL addToRecent);
    // A new document of the kind (0, 1, 2) and page size (1/400 mm) through the first template,
    // its tab panel brought forward; null without a main frame or template, or on failure.
    CDocument* NewDocumentOfKind(int kind, int width, int height);
    // A template file opened as a new untitled document, always a new one through the first
    // template: the template open as a document of its own stays as it is. The new document, or
    // null when the file is missing (told) or does not open.
    CDocument* OpenFile(LPCWSTR path);
    // An existing file joins the recent list (written at once) and its last access becomes now.
    void AddToRecentFileList(LPCWSTR path) override;

    // ------------------------------------------------ recent files (eprecentfiles.cpp)
    // The recent list's files, from its last entry to its first, into the groups as records of
    // title, path, creation and last-access time (local); an entry whose file is gone leaves the
    // list, one that cannot be read makes no record. The recent list, null without one (or
    // without groups).
    CRecentFileList* FillRecentRecords(epRecentDateGroups* groups);

    // ------------------------------------------------ printer paper (epappprint.cpp)
    // The printer defaults take the document's paper: the printer's paper of that code or the
    // nearest size, else the document's own size as the user-defined paper when the printer
    // has one. FALSE without printer defaults or when the printer's paper could not be chosen;
    // TRUE without a log.
    BOOL SetPrinterPaper(esPrintLog* log);
    // The printer of the defaults' device names asked for its papers: TRUE with `id` kept on an
    // exact code, or replaced by the nearest listed size (each side within 4 tenths of a
    // millimetre, or any distance when the printer has no user-defined paper); FALSE when the
    // printer cannot be read or has no papers, or when only the user-defined paper fits.
    // `flags` gets kPrinterHasUserPaper when a user-defined paper came before the match.
    BOOL MatchPrinterPaper(short& id, DWORD& flags, int width, int length);
    static constexpr DWORD kPrinterHasUserPaper = 1;
    // The program's print dialog for a job on the application's printer: IDCANCEL without a
    // printer; IDOK for a preview job (the dialog commits its settings without showing); else
    // the dialog's answer, where its Preview becomes IDCANCEL with the preview command posted
    // to the main window. The printer the dialog chose becomes the application's.
    int RunPrintDialog(CPrintInfo* info, esPrintLog* log);

    // ------------------------------------------------ icon sets (epapptables.cpp)
    // The set file from the folder "Images" beside the program, read and registered (with bind
    // its icons become the buttons' images): null when the file is missing or unreadable.
    epIconMap* LoadIconSet(const WCHAR* file, int large, int second, int bind);
    // "IconEx.qrd", unbound, read on the first request once the start is ready; null without it.
    epIconMap* GetIconSetEx();
    // The program folder and "Images\"; tests point it at sets of their own.
    virtual zwstr GetImagesFolder();
    // The four bound sets, each file read on its own thread, then registered in the order
    // "Icon32.qrd", "Icon16.qrd", "Icons.qrd", "Icon16x.qrd" so their image numbers are the same
    // on every start. The UI text table loads meanwhile on this thread.
    void LoadIconSetsAndUiText();

    int m_nAdminChoice = 0; // negative: start again with administrator rights at exit
    COleTemplateServer m_server;
    esDimManager* m_pDimManager = nullptr;
    int m_bReady = 0;
    int m_bEmbedded = 0;
    epImplement m_implement;
    ULONG_PTR m_gdiplusToken = 0;
    // Not owned: the framework's image list deletes it at clean-up.
    epIconMap* m_pIconSetEx = nullptr;

protected:
    // 1 when the start must end: no data folder, the data file missing or read-only, or not
    // writable (after the administrator dialog).
    int CheckAdminAndDataFile();
    // The program again, at most once: FALSE with nothing started when this start was itself a
    // relaunch.
    BOOL Relaunch();
    // The hand-over of the command line to a running instance's main window: 0 when it took the
    // request over.
    virtual LRESULT HandOverCommandLine(HWND running, CCommandLineInfo& cmdInfo);
};

// The application when it is the program's (null in a process without one).
epApp* epGetApp();
