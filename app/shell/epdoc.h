#pragma once
// The program's MFC document: one per open document window. The model lives in one library
// document (an epDocument) that epDoc creates, holds by one reference and binds to the
// framework's document, view, OLE-server and file machinery; the library reaches back through
// the host object epOleDoc, a member of the document.
//
// Opening takes any file the user chooses (OpenFileByKind): the program's own documents, empty
// files (a new document bound to the path), zipped packages and .docx, plain text, and refuses
// old compound-file documents. A read failure is reported once, by whoever met it (the reader,
// or the library), and the document is then marked given up (open state -1) so nobody adds a
// second message.
//
// Saving (epdocsave.cpp) goes through the platform's atomic save: the document is written whole
// into memory, then a temporary file beside the resolved target is written, flushed and renamed
// over it, so no failure can cost the old file. One save at a time per document: the library's
// save code makes a second one wait, and give up after 5000 ms.
//
// While the document is active its windows translate keys with the table it offers for the
// focused window (epdocaccel.cpp): text, canvas or timeline keys, or the framework's own.
//
// Every message goes through esMsgBox, the host's dialog manager, with the framework's texts
// taken from its string table. Everything runs on the user-interface thread.
#include <afxole.h>

#include "base/zmemory.h"
#include "document/core/zoledoc.h"
#include "base/zstring.h"

class esShapeOle;
class epDoc;
class epDocument;
class epMainFrame;
class esFontSheet;
class esHomework;
class zStream;

// The library's host: the document it belongs to, the modified flag, and the containers'
// repaint. The document is borrowed (the host is its member).
class epOleDoc : public zOleDoc
{
public:
    explicit epOleDoc(epDoc* doc) : m_pDoc(doc) {}
    CDocument* GetDocument() override;
    // Sets the flag; 1 when the document was not modified before.
    int SetModified(int modified) override;
    // Nothing without a document; else every served item is told the document changed.
    void NotifyChanged() override;

private:
    epDoc* m_pDoc;
};

// An MFC file as the byte store of an archive. The file is borrowed: the adapter never closes
// or deletes it. Failures of the file (its exceptions, deleted here) answer 0.
class epFile : public zBaseBuffer
{
public:
    // With rewind the file is first moved to its start.
    epFile(CFile* file, int rewind);
    LONG GetLength() const override;
    LONG GetPosition() const override;
    // Origins 0, 1, 2 are the file's begin, current and end; 1 moved, 0 refused or failed.
    int Seek(LONG offset, z_seek origin) override;
    // 1 when exactly count bytes were read.
    int Read(void* data, unsigned count) override;
    int Write(const void* data, unsigned count) override;

private:
    CFile* m_pFile;
};

// 1 a document of the program (longer than 50 bytes, starting with the document magic), 0 an
// empty file, -1 anything else (a missing or unreadable file included).
int epGetFileKind(const WCHAR* path);

// The position of the path's last separator ('\\' or '/'), -1 without one.
int epLastPathSeparator(const CString& path);

// The open state of a read that failed carries its code with one of these marks.
constexpr LONG EP_OPEN_FAILED = 0x10000000;
constexpr LONG EP_OPEN_REFUSED = 0x20000000;
constexpr LONG EP_OPEN_GIVEN_UP = -1;

// The document's commands.
constexpr UINT EP_ID_DOC_NAME = 752;
constexpr UINT EP_ID_TABLE_VERTLINE = 33606;
constexpr UINT EP_ID_SHOW_IN_FOLDER = 34969;
constexpr UINT EP_ID_COPY_PATH = 34970;
constexpr UINT EP_ID_SAVE_TEMPLATE = 34897;
constexpr UINT EP_ID_SAVE_HOMEWORK_TEMPLATE = 34909;
constexpr UINT EP_ID_EXPORT_PDF = 34922;

// The document's key tables (the text keys, 1119, are the editor view's).
constexpr UINT EP_ACCEL_CANVAS = 1120;
constexpr UINT EP_ACCEL_TIMELINE = 2179;

class epDoc : public COleServerDoc
{
    DECLARE_DYNCREATE(epDoc)
public:
    // The library document on the host, held by one reference. Takes a lock on the application.
    epDoc();
    ~epDoc() override;

    // ------------------------------------------------ the framework's entries
    // Loads only: the archive's file read as a document.
    void Serialize(CArchive& ar) override;
    // The flag alone, not the state of embedded items.
    BOOL IsModified() override { return m_bModified; }
    // Setting it clears the untouched mark.
    void SetModifiedFlag(BOOL modified = TRUE) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCWSTR path) override;
    // A save with code 1.
    BOOL OnSaveDocument(LPCWSTR path) override;
    void OnCloseDocument() override;
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    // An unchanged document is closed without asking; a changed one asks (Yes, No, Cancel).
    BOOL SaveModified() override;
    // Proposes a name when there is none, lets the user choose, then saves (or exports text).
    BOOL DoSave(LPCWSTR path, BOOL replace = TRUE) override;
    // The framework's report, through the host's message boxes.
    void ReportSaveLoadException(LPCWSTR path, CException* e, BOOL saving, UINT defaultPromptId) override;
    // An epDoc serves no embedded item.
    COleServerItem* OnGetEmbeddedItem() override { return nullptr; }
    // A new server for the site; the caller owns it.
    CDocObjectServer* GetDocObjectServer(LPOLEDOCUMENTSITE site) override;
    void OnSetItemRects(LPCRECT position, LPCRECT clip) override;
    // The MFC path name becomes the full path (an empty path empties it); the title follows.
    // Throws CFileException::badPath for a path that is too long or cannot be resolved. Adds
    // nothing to the recent-file list.
    virtual void SetDocPath(LPCWSTR path);
    // Ends the edit of an OLE shape's object when the object closes: inside undo step 969 when
    // the shape is being edited and the step opens, else without one. Nothing for null.
    virtual void CloseOleShape(esShapeOle* shape);

    // ------------------------------------------------ opening
    // Fills this new document from any file; FALSE (the user told) when it cannot.
    BOOL OpenFileByKind(LPCWSTR path);
    // Reads or writes the library document; reading also asks a homework template's student.
    // 0 success, else the library's result code (6: refused or cancelled).
    int SerializeDocument(zArchive& ar);
    // The library title, else string 2203 without a path, else the path's file title; the
    // frame's tabs and caption follow.
    void UpdateDocTitle();
    // The caption the document's child frame shows: the MFC title, followed by " (ID: ", the
    // homework identifier and " )" for a homework document.
    void GetCaptionText(zwstr& text) const;
    // The MFC path name, else the path the document was opened from.
    CString GetDocPath() const;
    // The main frame of the document's first view; null without a view or such a frame.
    epMainFrame* GetMainFrame() const;
    epDocument* GetDocument() const { return m_pDocument; }

    // ------------------------------------------------ saving (epdocsave.cpp)
    // Sets the library's save code (waiting for another save, at most 5000 ms), runs the
    // writer and clears the code; FALSE when the wait gave up or the writer failed.
    BOOL SaveWithCode(LPCWSTR path, int code);
    // Writes the whole document to the path; what follows depends on the save code.
    BOOL WriteDocumentFile(LPCWSTR path);
    // The document's text in the ANSI code page, after the user agreed (message 2361). The
    // modified flag stays as it was: no document was written.
    BOOL ExportPlainText(LPCWSTR path);
    // The framework's save-failure report with the cause of the last failed write.
    void ReportWriteFailure(LPCWSTR path);

    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();
    afx_msg void OnUpdateFileSave(CCmdUI* ui);
    afx_msg void OnUpdateFileSaveAs(CCmdUI* ui);

    // ------------------------------------------------ the document's commands (epdoccommands.cpp)
    // The title dialog; the library document takes the new title and tells this document.
    afx_msg void OnDocName();
    // Not for a homework, an embedded or an in-place active document.
    afx_msg void OnUpdateDocName(CCmdUI* ui);
    // Switches the tables' vertical lines; checked while they are shown.
    afx_msg void OnTableVertLine();
    afx_msg void OnUpdateTableVertLine(CCmdUI* ui);
    // The file manager shows the document's file (the opened one for an untitled copy).
    afx_msg void OnShowInFolder();
    // The document's path as text on the clipboard.
    afx_msg void OnCopyPath();
    // After opening a template (epdocfromtemplate.cpp): the document becomes new and untitled.
    void OnNewFromTemplate();
    // Page setup (epdocpagesetup.cpp): the page setup dialog on the current page's settings,
    // applied to the chosen scope as one undo step.
    afx_msg void OnPageProperties();
    afx_msg void OnUpdatePageProperties(CCmdUI* ui);
    // The PDF export (epdocpdf.cpp): options, file name, export, and the viewer when asked.
    afx_msg void OnExportPdf();
    // Not for an embedded document.
    afx_msg void OnUpdateExportPdf(CCmdUI* ui);

    // ------------------------------------------------ small services of the document
    // A loading item's number n kept from new items: FALSE when n is below the next number;
    // else the next number becomes n + 1.
    BOOL ReserveItemNumber(DWORD n);
    // The library document's header flags AND the mask (15: the document-kind bits).
    DWORD TestDocFlags(DWORD mask) const;
    // The text style sheet command's change, passed to the library document.
    void ModifyTextStyles(DWORD mask, const esFontSheet* sheet);
    // A view of the document became active: every other editor view drops its tool and repaints.
    void RefreshOtherViews(CView* view);

    // ------------------------------------------------ keys (epdocaccel.cpp)
    // The text, canvas and timeline tables, loaded once by the application and freed at its exit.
    static void LoadAccelerators();
    static void FreeAccelerators();
    // The table for the focused window: the framework's in a plain edit control; else the
    // timeline keys in project mode, the text keys while a text is edited, the canvas keys while
    // a canvas is (none while the label tool takes letters), none otherwise.
    HACCEL GetDefaultAccelerator() override;

    // The kind of the next new document: 0 flowing text, 1 paged text, 2 drawing. Set by the
    // application before it asks for a new document.
    static int m_nNewDocKind;
    // Set while the Save command runs, so a second Save from a nested loop is dropped.
    static BOOL m_bSaving;

    // ------------------------------------------------ template saves (epdocsave*template.cpp, epdocsavehomework.cpp)
    // The homework template's proposed file: the selection, else the title or path, cut at the
    // name's first dot, with "(作业模版)" and ".hwk".
    CString ProposeHomeworkTemplateName();
    afx_msg void OnSaveHomeworkTemplate();
    // Save as template: the password asked again first, then the template dialog's file,
    // written without the password.
    afx_msg void OnSaveAsTemplate();
    // Both template saves: disabled for an embedded document and a homework.
    afx_msg void OnUpdateSaveTemplates(CCmdUI* ui);

    // ------------------------------------------------ automatic backups (epbackup*.cpp)
    // One document's part of a backup pass: writes its backup (numbering it first when it has no
    // number yet) when it changed, or always with force, and stores its entry into the list when
    // its backup file exists afterwards. FALSE for an untouched, embedded or in-place active
    // document, a homework template being filled in, or when no backup file exists.
    BOOL BackupTo(const zwstr& folder, zStream& list, BOOL force);
    // Deletes the backup file, keeping the number: a later backup reuses the name.
    void DeleteBackupFile();
    // A document restored from a backup takes the backup's number and counts as changed.
    void SetRestoredBackupNo(int number);
    // Closes a restored document without asking; with keep its backup file survives.
    void CloseRestored(BOOL keep);
    // The number the next first backup takes: 1 at start, raised past every number given out
    // or restored.
    static int m_nNextBackupNo;

    // ------------------------------------------------ members
    epOleDoc m_oleHost;
    epDocument* m_pDocument = nullptr;
    zwstr m_strOpenedPath;
    LONG m_nOpenState = 0;
    DWORD m_nWidthScale = 200;
    int m_nBackupNo = 0;
    // Bit 0: untouched since construction.
    DWORD m_dwState = 1;

protected:
    // The read of a document file with its messages; TRUE when it was read.
    BOOL ReadDocumentFile(LPCWSTR path);
    // Prepares a loaded document for editing; unless keepTitle, the title is the path's last part.
    void FinishLoad(LPCWSTR path, BOOL keepTitle);
    // The step after a successful open: the homework copy's save, else the path.
    void AfterOpen(LPCWSTR path);
    // The name the save dialog proposes for a document without a path.
    CString ProposeSaveName();
    BOOL ReadZipPackage(class zipArchive* archive);
    BOOL ImportPlainText(LPCWSTR path);
    // Whether one of the document's agents edits a canvas.
    BOOL HasActiveCanvas() const;

    DECLARE_MESSAGE_MAP()
};
