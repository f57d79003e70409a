#pragma once
// The editing document: what the host program derives its document from. This share adds
// opening a file by path into a document, making a document from a file, and plain-text import.
#include "base/znocopy.h"
#include "document/doc/esbasedoc.h"
#include "document/scene/elfxpage.h"

class esHomework;
class esCanvas;
class esTmplBookMark;
class esUndo;
class esUnRecoder;
struct tag_DOCUMENT_STATUS;

class esDocument : public esBaseDoc
{
public:
    explicit esDocument(zOleDoc* host) : esBaseDoc(host), m_xpage(get_ppl()) {}

    // The name of the base class, as the object family answers throughout.
    ZOBJECT_IDENTITY_DECL(esDocument) { return esBaseDoc::ID(); }

    // 5 missing, 2 unreadable, 3 shorter than 24 bytes, else the result of Serialize (1 when
    // anything escapes it). The file is closed on every path.
    UINT OpenDocument(const WCHAR* path);
    // A new document read from the file, or null (the half-read document is deleted).
    static esDocument* FromFile_(const WCHAR* path);
    // Imports a text file as one text page: 0 for a missing or unreadable file, for text with
    // forbidden characters, and while no text page can be made.
    int ReadTextFile(const WCHAR* path);
    // The text of a file's bytes by the import's rules: the encoding from the byte-order mark or
    // the bytes, and refusal (0) of characters up to 8 (zero included), of an odd UTF-16 length,
    // and of bytes that are no text in the encoding found (invalid UTF-8 or code-page sequences,
    // lone surrogates, U+FFFE and U+FFFF).
    static int DecodeTextFile(const BYTE* data, int length, zwstr& text);

    // Takes over the given font sheet's text settings. A change of the rules tells the tree
    // through message 271, else one of the formula settings through message 270 with the mask;
    // the document hears of any change, and also of none when the mask has bit 0x4000.
    void ModifyTextStyles(DWORD mask, const esFontSheet* sheet);

    // The undo history committed a set as a new step: when the text box being edited turns its
    // placeholder into a plain text box, the views are refreshed.
    void OnEndUnset();

    // The scene page of the animation project; while it is not loaded, null unless load asks
    // to load the active paper.
    elfXPage* GetXPage(int load);
    // The scene page follows the active paper.
    void OnActivePageChange() override { m_xpage.CheckValidity(); }
    // Animation edits revive the scene page, other changes unload it; page commands (300-349)
    // make it check that it still shows the active paper.
    void OnScenePageChange(int command) override
    {
        m_xpage.OnDocumentChange(command);
        if (command >= 300 && command <= 349) m_xpage.CheckValidity();
    }

    // ------------------------------------------------ the modification bracket (esmodify.cpp)
    // Opens the history the command records into and begins its undo set; null when nothing may
    // change (playing, no page list, the history cannot open). Command 0 is the query of
    // OnEndModify: the last bracket's history when the document changed since it began, else
    // null.
    esUndo* OnBeginModify(int command);
    // Commits the open set as one step (merged into the previous typing step when link asks and
    // changed flag B is set); 1 when the step changed the document. 0 when no history is open
    // or the open one belongs to another document.
    int OnEndModify(int updateViews, int link);
    // Commands 300 to 349 always record into the page list's history.
    esUndo* GetActiveUndoObj(int command);
    void CancelUndoSave();
    // Undo (1) or redo (0) of one step; 0 during a write hold or without a step.
    int OnUnset(int undo);
    void GetDocumentStatus(tag_DOCUMENT_STATUS* status);
    // k != 0 reads flag A, k == 0 flag B; clear flags ask the page list for save point k.
    int IsChanged(int k);
    void SetSavePoint(int k);
    void OnShowTableVertLine();
    // A student starts a homework: the document's record takes the student's name and class
    // data (its identifier stays) and the exam style hides answers, analyses and answer spaces.
    // Nothing without a record.
    void OnBeginHomework(const esHomework* student);
    // A homework document allows only mode 0; whether the page list switched.
    int OnSetPageMode(int mode);
    // One undoable step (command 305): with group 0x4000 and an active page, the page's format
    // page numbering takes the bag's values and item 0x4003 the page's start number; asDefault
    // also saves the numbering as the user's default.
    void SetPageNumberProp(esPropManager* bag, int asDefault);

    // ------------------------------------------------ page structure (esdocument_pages.cpp)
    // Moves (copy 0) or copies the page of paper `from` to before the page of paper to - 1
    // (to > 0) or after the page of paper -to - 1 (to < 0) as one undo step; a target beyond
    // the papers means G page 0. The paper of the moved or copied page's same slice, or -1 when
    // refused: a move onto itself or to the place it holds, the only page, a closed bracket.
    int MoveOrCopyPage(int from, int to, int copy);
    // Deletes the page as one undo step; the new active G page's SetActiveGPage result, or -1
    // for no page or the only one (nothing recorded then).
    int DeletePage(esDocPage* page);
    // The section type of the paper's page as one undo step; 1 when it changed, 0 without
    // paper or page.
    int ResetSctionType(int paper, UINT type);
    // A new page of the kind before (how 0) or after (how 1) the page at (null: the active
    // page), with at's flags and page style and the section type given, as one undo step; the
    // new page, or null outside page mode 0 or for another how. How 2 puts it at the caret of
    // the page text: the text from the caret on moves to a page of its own after it; null
    // without a page text being edited or where no break can go.
    esDocPage* InsertNewSection(esDocPage* at, WORD kind, int how, int sectionType);

    // ------------------------------------------------ other structure (esdocument_edit.cpp)
    // The top table of the text page holding G page g moves one edge of its text area (side 1
    // left, 2 right, 3 top, 4 bottom) by delta, as one undo step; nothing for other pages.
    void AdjustTextArea(int g, int side, int delta);
    // One undo step each; 1 on success. A rename to the current name or to another bookmark's
    // name, and a bookmark in no text line, give 0.
    int RenameBookMark(esTmplBookMark* mark, const WCHAR* name);
    // A bookmark of a name no bookmark has, at the caret of the body text's controller while
    // the caret or selection lies in one line (the selection is dropped).
    int InsertBookMark(const WCHAR* name);
    int DeleteBookMark(const WCHAR* name);
    // 1 when any bookmark went.
    int RemoveAllBookmarks();
    // The other document's pages and styles after the active page, as one undo step; 1 when
    // read whole. The other document is left as it was, its password included.
    int InsertDocument(esDocument* other);

    // ------------------------------------------------ masters and format pages (esdocument_master.cpp)
    // The active page takes the format page that the host's global memory block names (a
    // version, a style sheet, then the master's, the format page's and the colour scheme's
    // indexes), read only within the block's size, as one undo step; 1 when it did. The block
    // stays the host's; the WORD is not used.
    int ApplyMsterPage(void* payload, WORD unused);
    // Format page fmt for the active page (scope 0 or below), it and every later page (1) or
    // every page (2 or more), as one undo step after leaving a header, footer or format page
    // mode; 1 on success.
    int SetFmtPage(int fmt, int scope);
    // The margin (side 1 left, 2 right, 3 top, else bottom) of the master of G page g moves by
    // delta, as the master mirrors it for that G page's number, as one undo step.
    void OffsetPageMargins(int g, int side, int delta);

    // ------------------ canvases, roles (canvas/esdocument_canvas.cpp), schemes (esdocument_edit2.cpp)
    // The floating box moves to the page holding G page g inside the caller's bracket: into a
    // text page it is anchored at the page's text of that G page (1 when anchored anew or
    // placed by text); onto another kind of page it loses its anchor and joins that page's
    // canvases (0). 0 without a parent, a page of g, or for an anchor outside page text.
    int MoveActiveBoxToNewPage(esCanvas* canvas, int g);
    // Takes the canvas over into the active page inside the caller's bracket: anchored in the
    // text of a text page at the active G page, or on a drawing page with the page canvas's
    // guide-line settings; it takes the focus: 1. 0 (the canvas stays the caller's) outside
    // page mode 0, without an active page and on an OLE page.
    int InsertNewCanvas(esCanvas* canvas);
    // With a role, one undo step: the selection of the text being edited, else the active
    // canvas (or its selected shapes), gets the role, and the code it reports is answered (0
    // when nothing changed). Without a role only that code, no step. 0 without either.
    WORD SetRoleion(const WCHAR* role);
    // The colour schemes of the active page's master, one undo step each: the global sheet's
    // schemes copied in (its first selected); scheme w at position i dropped; scheme c at
    // position i replaced by a copy with light and dark exchanged (selected when c was);
    // the list replaced by count indexes (0xFFFF: kept) and s selected by the master (scope 0)
    // or by every master (scope 1): 1 when recorded.
    void LoadDefaultColorScheme();
    void DeleteColorScheme(int i, WORD w);
    void SwapColorScheme(int i, WORD c);
    int ResetColorScheme(WORD s, int scope, const WORD* list, WORD count);

    // Group 0x3000: items 0x3001 to 0x3007 are the texts from the title to the section, 0x3009
    // the frame rate.
    void LoadProp(esPropManager* bag, DWORD flags) override;
    // Takes over the items the dialog set that differ; a change is notified.
    void SaveProp(esPropManager* bag, DWORD flags) override;
    // The document's own undo data (esdocument_undata.cpp): 0x4100 a change of the exam style
    // (its compact form; the paragraphs hear what to apply again), 0x401-0x403 a change of the
    // automatic-heading table (message 0x100000); the rest goes to the object.
    void* Undata(WORD& code, void* data, int& size) override;

    // ------------------------------------------------ the presentation page
    // Whether the document's presentation page is enabled (the page's own flag, so that leaving
    // the page leaves the mode); project mode is that page shown in the single-page view, where
    // editing commands of the text and canvases are refused.
    int IsProjectEnable() const { return m_xpage.IsEnable() ? 1 : 0; }
    void EnableProject(int enable) { m_xpage.Enable(enable ? 1 : 0); }
    int IsProjectMode() const { return IsProjectEnable() && IsSinglePageMode() ? 1 : 0; }

protected:
    // Records the document status (and the selections) into the set; other is unused.
    virtual void SaveStateTo(esUnRecoder* recorder, esUnRecoder* other);
    virtual void RestoreStateFrom(esUnRecoder* recorder);
    // The scene page, made on the page list.
    elfXPage m_xpage;
    virtual int DoUndoRedo(esUndo* history, esUnRecoder* set);
    int UnsetDocument(esUndo* history, esUnRecoder* set);
};

// The scope guard of a bracket: construct it (opening the bracket), change the model, call
// EndLogger(); an early return closes the bracket through the destructor. The document is
// borrowed and kept only when the bracket opened.
class esUndoLogger
{
public:
    esUndoLogger(esDocument* doc, UINT command, int updateViews, int link);
    ~esUndoLogger();
    Z_NO_COPY(esUndoLogger);
    // OnEndModify's result; 0 when the bracket did not open (or was ended already).
    int EndLogger();
    int IsOpen() const { return m_pDoc ? 1 : 0; }

private:
    esDocument* m_pDoc;
    int m_bUpdateViews;
    int m_nLink;
};
