#pragma once
// The program's document manager and document templates, and the administrator test of the
// shell registration. The manager decides how a path is opened (quotes stripped, an open path
// only activates its frame, every file goes to the program's template) and writes the file
// types for the desktop: the per-user file registry, a desktop entry and a MIME package under
// $XDG_DATA_HOME, each only when it differs. Nothing asks for more rights than the user's own.
#include <afxwin.h>

#include <string>

class epDocManager : public CDocManager
{
    DECLARE_DYNAMIC(epDocManager)
public:
    epDocManager() = default;

    // The registry entries of every template with a type id, the desktop entry and the MIME
    // package of the program's extension; the argument is ignored.
    void RegisterShellFileTypes(BOOL compat) override;
    // A path between quotation marks opens without them; an open path activates its frame;
    // a missing file is null without a message; no template for an existing file shows 61697.
    CDocument* OpenDocumentFile(LPCWSTR path, BOOL addToRecent = TRUE) override;

    // The first registered template (the program's), or null.
    CDocTemplate* GetFirstTemplate() const;
    // RegisterShellFileTypes' work: how many entries and files it wrote (0 when all were
    // already as wanted), -1 when a registry write failed and the registration stopped.
    int RegisterFileTypes();

    // The documents of one main frame, in template and document order (epdocmanager_frames.cpp).
    // Each one with a view in the frame is asked to save its changes: FALSE at the first refusal.
    BOOL SaveModifiedInFrame(CFrameWnd* frame);
    // Closes, without asking, each document whose views all lie in the frame.
    void CloseDocumentsInFrame(CFrameWnd* frame);
    // Saves each modified document with a view in the frame until one is still modified after
    // its save: TRUE when one was saved before that (testOnly: when one is modified).
    BOOL SaveDocumentsInFrame(CFrameWnd* frame, BOOL testOnly);

private:
    // fn for each document until it answers false.
    template <class Fn> void ForEachDocument(Fn fn);
};

// Whether some view of the document has the frame among its parent frames.
BOOL DocumentHasViewInFrame(CDocument* doc, CFrameWnd* frame);
// The application's document manager when it is the program's; null otherwise.
epDocManager* epGetDocManager();

class epDocTemplate : public CMultiDocTemplate
{
    DECLARE_DYNAMIC(epDocTemplate)
public:
    using CMultiDocTemplate::CMultiDocTemplate;

    // Already open (with the document) for an open path; otherwise the program's template
    // (104) takes every file whatever its extension, and any other template none.
    Confidence MatchDocType(LPCWSTR path, CDocument*& match) override;
    // The framework's default title, then one more untitled document counted.
    void SetDefaultTitle(CDocument* doc) override;
    BOOL SaveAllModified() override;
    // OpenTemplateDocument with the recent-list flag set.
    CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE) override;
    // A file fills a new program document by its kind (epDoc::OpenFileByKind), which sets the
    // path and title itself; without a path a new untitled document (embedded when not visible)
    // counts one more untitled document. Null, the frame and document gone, when it fails.
    CDocument* OpenTemplateDocument(LPCWSTR path, BOOL addToRecent, BOOL makeVisible);

    static constexpr UINT kProgramTemplate = 104;
};

// Never: the program runs with the user's own rights and asks for no others.
BOOL IsAdminMode();
// Never starts anything: there is no elevation here.
BOOL RelaunchAsAdministrator();
// "<operation> failed w/err 0x<code>", and shown with it in an error box.
CString ApiErrorText(LPCWSTR operation, DWORD code);
void ShowApiError(LPCWSTR operation, DWORD code);
// Writes the value (under the value name, else the key's default) into the per-user file
// registry unless it is stored already, ignoring case: TRUE when it is stored afterwards.
// `written` (optional) counts a write.
BOOL SetRegKeyIfChanged(HKEY root, LPCWSTR subKey, LPCWSTR value, LPCWSTR valueName = nullptr,
                        int* written = nullptr);
// The path as one argument of a desktop entry's Exec line (UTF-8): quoted, the quoting's
// special characters escaped, then the entry's string escapes and "%" doubled.
std::string DesktopExecArgument(const std::string& path);
