#pragma once
// The program's library document. The library has no windows: it calls the hooks below when its
// pages, layout or title change and around undo and redo, and this class answers them by reaching
// the view agents attached to it and, through the zOleDoc host, the program's document.
//
// The agents form a doubly linked list through their own two links; the document only links and
// unlinks them and never deletes one. Every list operation and notification runs on the
// user-interface thread; a hostless scratch document has no agents, so its notifications reach
// no window and it may be read on a worker thread.
#include <functional>

#include "document/doc/esdocument.h"

class CDC;
struct CPrintInfo;
class epUIAgent;
class esProgress;
class esRender;
class zOleDoc;

class epDocument : public esDocument
{
public:
    // The host is borrowed and may be null (a scratch document read from a file).
    explicit epDocument(zOleDoc* host);
    ~epDocument() override;

    static const WCHAR classid_epDocument[];
    static const WCHAR* ID() { return classid_epDocument; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    // The library's own class name, so that the library treats this document as its own.
    const WCHAR* className() const override { return esDocument::ID(); }

    void OnActivePageChange() override;
    void OnRelayoutPages() override;
    void UpdateAllViews() override;
    void OnDocTitleChanged() override;
    void OnNotifyEmbedChanged() override;
    void OnResetScrollSizes() override;
    void OnCloseDocument() override;
    // Asks the user for the password whose MD5 digest the file stores; 1 with the typed
    // password in password, else 0 and password empty. Always 0 without a main frame to own the
    // dialog (a hostless document, or during start-up).
    int OnCheckPassword(DWORD* digest, zwstr& password) override;

    // ------------------------------------------------ the agents
    // Appends the agent at the end of the list. The agent is borrowed.
    void AttachAgent(epUIAgent* agent);
    // Unlinks the agent and clears its links; an agent that is not in the list is left alone.
    void DetachAgent(epUIAgent* agent);
    // The first agent whose window is the active view of its child frame, or null.
    epUIAgent* GetActiveAgent() const;
    // Calls back with every attached agent, first to last. The next agent is read before the
    // call, so the callback may detach the agent it is given.
    void ForEachAgent(const std::function<void(epUIAgent*)>& callback) const;
    epUIAgent* GetFirstAgent() const { return m_pFirstAgent; }
    epUIAgent* GetLastAgent() const { return m_pLastAgent; }

    // Writes the papers whose 1-based numbers lie in ranges (zero-terminated, each
    // (first << 16) | last) to a PDF file at path, with the document information and, when flags
    // has 0x8000, an outline of the headings (style index in bits 0-3, open levels in bits 4-7,
    // 0x100, 0x200 and 0x400 leave item symbols, numbers and bullet characters out of the
    // titles). 0 when nothing was written; an existing file then stays as it was.
    BOOL ExportPdf(const WCHAR* path, const WCHAR* title, const WCHAR* subject, const WCHAR* author,
                   const WCHAR* keywords, int quality, WORD flags, DWORD colour, const DWORD* ranges,
                   esProgress* progress);

    // ------------------------------------------------ the framework's print loop
    // Builds the papers of the print log's range; FALSE (nothing is printed) without a paper.
    // Otherwise pages 1 to the paper count, the first current.
    virtual BOOL PreparePrinting(CPrintInfo* info);
    // Turns the printer to the current paper's orientation (through the print dialog's device
    // mode) when it differs; called before each printed page.
    virtual void PrepareDC(CDC* dc, CPrintInfo* info);
    // Draws the current paper (modulo the paper count) on the open printer page: its pages in
    // the print log's cells, or copies of its first page, mirrored when the log says so, and the
    // page number.
    virtual void PrintPaper(CDC* dc, CPrintInfo* info);
    // Lets go of the papers.
    virtual void EndPrinting();

    // Draws the editing decorations of the canvas the render context works on: with render
    // flag 0x20 the frame of every canvas of the active page; else the canvas's editing guides
    // (not for a fixed canvas) and, in graphics mode, its control states. The view's overlays
    // call it DrawEditStates.
    void DrawEditDecorations(esRender* render);
    void DrawEditStates(esRender* render) { DrawEditDecorations(render); }

protected:
    void SaveStateTo(esUnRecoder* recorder, esUnRecoder* other) override;
    void RestoreStateFrom(esUnRecoder* recorder) override;
    int DoUndoRedo(esUndo* history, esUnRecoder* set) override;

private:
    epUIAgent* m_pFirstAgent;
    epUIAgent* m_pLastAgent;
};
