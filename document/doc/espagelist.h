#pragma once
// The page list of a document: its pages in order, the document's undo history, the bookmark
// registry, the page mode and active G page, and the two layout tables that map pages onto G
// pages and papers.
//
// Vocabulary: a page may run over several G pages (displayed pages, numbered from 0 through
// the document); a paper (P page) is one sheet face of the layout. Every index query tolerates
// any index (-1, 0, null or the last page, as each says).
//
// The tables are built by RecalcLayoutPages (eslayout.cpp): pages are numbered in runs, each
// G page gets its paper from its master (one per paper, or two side by side on a twin master)
// and the papers their rectangles and background kinds. Removing a page clears them, and the
// next query rebuilds them, so that no table entry ever names a page that is gone.
//
// The list also holds the master-page manager (the masters its pages use) and the document-level
// master and format page operations (esmstassign.cpp), each one undoable step.
#include <windows.h>
#include <functional>
#include <vector>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/doc/esbookmarks.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"

class esBaseDoc;
class esPara;
class esEntry;
struct LOCATIONG_POINT;
class esVolume;
class esRender;
class elfPage;
class esTextUI;
class esPageDrawInfo;
class esPrintManager;
class esPageRotation;
class esCanvas;
class esCanvasList;
class esRefLine;
class esTopTable;
namespace Gdiplus
{
class Bitmap;
}
namespace eg_graphics
{
class egGraphics;
}
class zWstrArray;

// One G page: its page, and its paper (bits 2-31) and half of it (bits 0-1).
struct tag_EPPAGE
{
    esDocPage* pPage;
    DWORD dwPlace;
};

// One paper: its first G page, rectangle, client size, page and flags (bit 0 left half used,
// bit 1 right half used, bit 2 the right half is the next page's, bits 3-4 background kind,
// bit 5 odd paper, bits 8-31 the twin gap).
struct tag_EPPAPER
{
    int nFirstGPage;
    RECT rcPaper;
    SIZE szClient;
    esDocPage* pPage;
    DWORD dwFlags;
};

// One entry of the master pane: a master (position 0) or its k-th format page (position k + 1).
struct stg_MASTERPAGE
{
    WORD wPosition;
    WORD wIndex;
    RECT rect;
    DWORD dwValue;
};

// What a thumbnail was drawn at, to see whether it must be redrawn: the undo points of the
// background, the format page and the list, and the view (page mode << 24 | active G page).
struct PAGEPOINTS
{
    int nBackground;
    int nFormat;
    int nList;
    int nView;
};

class esPageList : public esUnitObject
{
public:
    // The document is borrowed: it owns the list.
    explicit esPageList(esBaseDoc* doc);
    Z_NO_COPY(esPageList);
    // Deletes every page.
    ~esPageList() override;

    ZOBJECT_IDENTITY_DECL(esPageList) { return ID(); }

    // ------------------------------------------------ esObject slots
    // The master manager's styles, then every page's.
    void CollectStyles(esStyleSheet* sheet) const override;
    // Handles the bookmark-rename record 0xE05A.
    void* Undata(WORD& code, void* data, int& size) override;
    // With after 0: before other, or at the end without other; else after other, or first.
    void Insert(esObject* page, esObject* other, int after) override;
    // WORD mode word, WORD page count, the pages (each led by its class code), and the undo
    // history when written without a sheet (a snapshot). An unknown page code ends the read
    // as damaged.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Every page hears the message; message 272 also renames bookmark indexes.
    int OnMessage(esMessage* msg, DWORD flags) override;
    esObject* SearchUp(UINT level) override;
    esObject* CreateObject(WORD type) const override { return CreatePage(type); }

    // ------------------------------------------------ factories
    // By class code: 0x2001 text, 0x2002 drawing, 0x200F OLE; else null. The caller owns it.
    static esDocPage* CreatePage(WORD typeCode);
    // By page kind: 0x2001 a stream text page, 0x2002/0x2004 a text page, 0x2010/0x2020 a
    // drawing page, 0x2040 an OLE page; else null. The caller owns it.
    static esDocPage* MakeDocPage(WORD kind);

    // ------------------------------------------------ the pages
    // Appends the page; the list owns it from now on.
    void Add(esDocPage* page);
    // Deletes every page and both tables; the active G page stays.
    void RemoveAllPages();
    esDocPage* GetFirstPage() const { return m_pFirst; }
    // Ink a show left on the pages: whether any page has some, and removing all of it (nonzero
    // when any was removed).
    int IsHasInkTrance() const;
    int ClearAllInkTraces();
    esDocPage* GetLastPage() const { return m_pLast; }
    int GetCount() const;
    esBaseDoc* GetDocument() const;
    esStyleSheet* GetStyleSheet() const;
    // Visits the pages in order until the visitor returns 1; true when it stopped early.
    int EnumPage(const std::function<int(esDocPage*)>& visit);
    // Every page's outline entries with the document's style sheet, in document order;
    // nothing without a document. A visitor's exception ends the walk and goes no further.
    void EnumEntries(const std::function<void(esEntry*)>& visit);
    // For every flowing-text page, the text of its page table followed by CR LF.
    void GetText(zArchive& ar);
    // Every paragraph of the pages in order, with the style sheet; stops and answers 1 at the
    // first non-zero answer of the visitor, else 0. Flag 0x200 leaves the text frames out.
    int EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& visitor, DWORD flags);
    // The same over what is laid out now, without laying out more: for a reader on another
    // thread (the show's Player), which must not run the layout.
    int EnumLaidOutParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& visitor, DWORD flags);
    // Every outline paragraph of the text frames, parents before their children, as
    // visit(depth from 1, parent outline paragraph or null, paragraph). An entry is the child of
    // the nearest earlier entry of a lower rank; rank 0 (a title) stands at the top.
    void EnumOutlineDirectory(const std::function<void(int, esPara*, esPara*)>& visit);
    void SetSlideInfo(const tag_SLIDEINFO* info);

    // ------------------------------------------------ layout tables and indexes
    // The layout pass under the document's writer guard: 1 when tables were made; 0 without
    // document or pages, when nothing changed or the guard was refused (old tables stay).
    // Clears up-to-date bit 0x100 when a first G page, a G-page count or the paper count moved.
    int RecalcLayoutPages();
    // Arranges the papers in rows for a view of width size->cx and hands the positions to the
    // volume; size becomes the surface.
    void LayoutPages(esVolume* volume, SIZE* size, int gap, int margin, UINT perRow);
    // One paper (of G page g) centred on the surface; border < 0: the surface is the paper.
    void LayoutPage(esVolume* volume, int g, SIZE* size, int border);
    // A new zeroed array (the caller frees it with delete[]): each master of the manager, then
    // its format pages.
    stg_MASTERPAGE* LayoutMstPages(int& count);

    // ------------------------------------------------ masters and format pages
    esMstPgManager* GetMPageManager();
    // Pages on the master change format; bits 0xF00 here and 0xF0 on the master cleared.
    void OnMstPageFormatChange(esMstPage* master);
    // Takes master over; the first format page of it or of the equal master already listed.
    esFmtPage* GetSimpleFmtPage(esMstPage* master);
    // Takes master over unless it is returned as is; the master now in use.
    esMstPage* AddMsterPage_(esMstPage* master);
    // Each is one undo step of an esDocument; 0 when refused.
    int InsertNewMstPage(esMstPage* source);
    int AddNewFmtPage(WORD masterIndex, WORD unused);
    int RemoveMstPage(WORD masterIndex);
    int RemoveFmtPage(WORD formatIndex);
    int GetPageUsage(WORD index, int byMaster);
    // The manager lists the pages' masters in the order of their first use.
    void ResetMstPageList();
    // The whole document's counts: a layout done in part is finished first.
    int GetGPageCount();
    int GetPaperCount();
    // The counts laid out so far, finishing nothing: what a view shows while the rest follows.
    int GetLaidOutGPageCount();
    int GetLaidOutPaperCount();
    // ------------------------------------------------ laid out in part (eslayout.cpp)
    // The layout pass of a document just read: a list of one text page lays out only its first
    // `pages` G pages now (never fewer whole pages than that); the rest follows by ContinueLayout
    // or on demand. Any other list is laid out whole.
    int RecalcLayoutFirstPages(int pages);
    int IsLayoutPending() const;
    // One step of the rest, of about `chars` characters; 1 while more remains.
    int ContinueLayout(int chars = kLayoutStepChars);
    // Lays the rest out until G page g and paper p are laid out, or all of it; the index
    // queries below ask it for what lies beyond.
    void EnsureLaidOut(int g, int p = -1);
    // Whether pages were added since the last call (the views lay their papers out again).
    bool TakeGrown();
    static const int kLayoutStepChars = 4096;
    // -1 outside the table.
    int GPageToPPage(int g);
    // 0 outside the table.
    int PPageToGPage(int p);
    // The place of the paragraph holding the document's caret; 0 without a caret in a placed
    // paragraph.
    int GetActivePos(LOCATIONG_POINT& pos);
    int GetActiveGPage();
    int GetActivePPage();
    // g < 0: the active G page; the last page when g is out of range or before any layout.
    esDocPage* GetPage(int g);
    esDocPage* GetActivePage() { return GetPage(-1); }
    // ------------------------------------------------ note box hit test (espagelist_notebox.cpp)
    // On the text page owning G page g: its body table's note table when pt (page coordinates)
    // lies in the notes of that local page, else the body table; null for other pages.
    esObject* HitTestNoteBox(POINT pt, int g);
    // ------------------------------------------------ header and footer hit test (espagelist_notebox.cpp)
    // In page modes below 4: a point (page coordinates) in the client area leaves the header or
    // footer mode for mode 0; one in the active G page's header or footer enters mode 2 or 3.
    // Whether the mode changed.
    int HitTestPageMode(zPoint pt);
    const tag_EPPAPER* GetPaper(int p);
    // The paper array as it stands, laying nothing out; count takes its size.
    const tag_EPPAPER* PaperArray(size_t& count) const
    {
        count = m_papers.size();
        return m_papers.data();
    }
    // p < 0: the active paper; out of range: the first paper; none: an empty rectangle.
    RECT GetPaperRect(int p);
    // g < 0: the active G page; kind 0 without a paper.
    int GetBkPageType(int g);
    int GetPageName(int p, zwstr& name);
    int PageIDtoPPage(WORD id);
    int GetSafePPage(WORD id, int local);
    int IsValid();
    // Stores the points that differ (the background point is not written here); whether any
    // did. 0 when the active page's format page is missing or has no master.
    int GetPageUnPoints(const esStyleSheet* sheet, PAGEPOINTS* points);
    int IsLastInPageOjbect(int i);

    // ------------------------------------------------ up-to-date masks of thumbnails
    // p < 0: bits on every listed master's pages and on the list; else on both halves of paper p.
    void SetPageUpFlags(int p, BYTE bits);
    // Whether a half of paper p, its format page or its background lacks all of bits; false
    // without tables or for p out of range.
    int IsPageChanged(int p, BYTE bits);
    void RemovePageUpFlags(int p);
    // Clears the masks of papers a..b (G pages with inGPages: a missing first is 0, a missing
    // last the last paper); nothing before the first layout.
    void OnPageChange(int a, int b, int inGPages);
    // Whether the master's background of kind or the format page (0xFFFF: none) needs a redraw.
    int IsBkPageChanged(WORD master, WORD formatPage, UINT backgroundKind);

    // ------------------------------------------------ active page and modes
    // ------------------------------------------------ drawing and export (espagedraw.cpp)
    // Draws one paper; nothing without info or document.
    void OnDrawPage(esRender* render, esPageDrawInfo* info);
    // Paper 0 with a default request.
    void OnDrawPage(esRender* render);
    void OnPrintPage(esRender* render, esPageDrawInfo* info, int flags);
    // Loads the paper the scene page names into it, in the page list's page mode when useMode
    // is nonzero, else mode 0; nothing for a paper out of range or without document.
    void LoadElfPage(elfPage* scene, int useMode);
    // Paper p (< 0: the active one) as a new 32-bit bitmap at dpi, ARGB when transparent; the
    // caller owns it; null without such a paper.
    Gdiplus::Bitmap* CreateBitmap(int p, int dpi, int transparent);
    // Paper p as a metafile at path: types 0-2 enhanced (EMF+ dual, EMF+ only, EMF only), 3 a
    // Windows metafile. Written to a temporary file and renamed; 1 done, 0 (no file) otherwise.
    int SaveAsMetaFile(int p, const WCHAR* path, int type, HDC hdc);
    // ------------------------------------------------ print layout (esprintpage.cpp)
    // Rebuilds the document's print groups; with resetRange the range is every paper.
    void CreatePrintPages(int resetRange);
    // Adds the group of the run starting at first; the first page of the next run, or null.
    esDocPage* LoadPrintPages(esPrintManager* manager, esDocPage* first);

    int SetActiveGPage(int g, int query);
    int GetPageMode() const { return m_nPageMode; }
    // The turn of the active page (owned by the list); reset whenever the active G page changes.
    esPageRotation* GetPageRotation() const { return m_pRotation; }
    // Back to the page unturned: a floating text's editing ends and the current canvases lose
    // their selection first, since both were placed on the turned page (esdoc_canvas.cpp).
    void ResetPageRotation();
    void OnActive(int a, int b);
    // The canvases of the current page mode: the active page's list in the page and text modes;
    // null without an active page, and in the header and footer modes, whose frames hold no
    // canvases yet.
    esCanvasList* GetCanvasList();
    // The canvas the user works in (mode 0: the one holding the selection); null before the
    // first layout or without a canvas list.
    esCanvas* GetActiveCanvas(int mode);
    // The object with the focus: while text is edited, its text box or its frame table (with
    // strict, only a held one; a formula box or the body give null); else the focused active
    // canvas (with strict, not a fixed one), or its active shape when that is the key.
    esObject* GetFocusObject(esObject* key, int strict);
    // The guide lines of the active canvas, or null.
    esRefLine* GetRefLine();
    // Puts the document's edit controller on the text the focus belongs to: the body text, its
    // notes, the header or footer of the page mode, or (enterAnchored) the text that holds a
    // focused floating canvas. Whether the controller has an owner afterwards (steps that find
    // nothing to edit answer 0); a locked controller stays as it is.
    int CheckSetTextUI(int enterAnchored);

    // ------------------------------------------------ bookmarks
    int RegisterBookmark(esTmplBookMark* mark);
    esTmplBookMark* GetBookMark(const WCHAR* name) const { return m_bookmarks.Find(name); }
    esTmplBookMark* GetBookMark(WORD nameIndex) const { return m_bookmarks.Find(nameIndex); }
    // The bookmark shown at a document point of G page g, or null.
    esTmplBookMark* GetBookMark(int g, POINT pt);
    esBookMarks* GetBookMarks() { return &m_bookmarks; }
    // The G page holding the named bookmark and its point; -1 when it is not on a page here.
    int GetMarkPosition(const WCHAR* name, POINT& pt);
    // Adds the names (by position or by name) to list; the count of list.
    int GetBookMarkList(zWstrArray* list, int byPosition);

    // ------------------------------------------------ change tracking and undo
    int IsChanged(int point);
    void SetSavePoint(int point);
    int IsNoUndata() const { return (!m_undo.CanUnBack() && !m_undo.CanUnNext()) ? 1 : 0; }
    esUndo* GetUndoObj() { return &m_undo; }
    // The edit controller that edits the body text or the notes; it registers itself (null
    // when it leaves). Borrowed.
    void SetUI(esTextUI* ui) { m_pUI = ui; }
    esTextUI* GetUI() const { return m_pUI; }

    // The mode word of the stream; the library gives it no other meaning.
    WORD m_wMode;

protected:
    friend class esBaseDoc;
    friend class esDocument;
    friend class esDocPage;
    friend class esTextPage;
    // 0 writing, 1 fixed canvas, 2 header, 3 footer (both need the active G page's header or
    // footer), 4 format page, 8 background page; false without an active page or unchanged.
    // Entering or leaving a header or footer moves the edit controller onto the new mode's text.
    int SetPageMode(int mode);
    // The controller onto the header or footer being edited, or off it, so that typing goes
    // into the text the mode shows.
    void RebindTextUI();
    // Reads another document's page-list stream into this list after the active page.
    void SerializeForInsert(zArchive& ar, esStyleSheet* sheet);
    // Takes the page out of the chain; the tables go stale.
    void Unlink(esDocPage* page);
    // Rebuilds stale tables before they are read.
    void CheckLayout();

private:
    void Link(esDocPage* page, esDocPage* before);
    // The layers of one paper (espagedraw.cpp).
    void FillBackGround(esRender* render, esPageDrawInfo* info, int mode);
    void DrawPagePattern(esRender* render, int mode, esPageDrawInfo* info);
    void DrawPageContent(esRender* render, esPageDrawInfo* info, int mode);
    // The paper drawn through a render over graphics at scales (sx, sy), cleared first or not.
    void RenderPaper(eg_graphics::egGraphics* graphics, int p, float sx, float sy, int clear, int baseOpacity);
    // The pass itself (RecalcLayoutPages takes the guard around it).
    int LayoutPass();
    // The page table of the one text page while its layout is pending, else null.
    esTopTable* PendingTable() const;
    // ContinueLayout: 1 more remains, 0 done, -1 refused (a step already running, or the guard).
    int StepLayout(int chars);
    // Moves the active G page into the active page's G pages after a master operation.
    void KeepActiveInPage(int remembered);
    // The page and local G page of the left (0) and right (1) half of paper p; a missing half
    // has a null page. The count of halves found.
    int GetPaperHalves(int p, esDocPage* pages[2], int locals[2]);
    esStyleSheet* SheetForMasters();

    // Owned, doubly linked through the pages.
    esDocPage* m_pFirst;
    esDocPage* m_pLast;
    esUndo m_undo;
    esBookMarks m_bookmarks;
    // Its master list is the sheet's, joined on first use (the sheet is built after the list).
    esMstPgManager m_mstManager;
    std::vector<tag_EPPAGE> m_gpages;
    std::vector<tag_EPPAPER> m_papers;
    // False until the first layout.
    bool m_bLaidOut;
    bool m_bStale;
    // The G pages RecalcLayoutFirstPages asks of the pass (0: all); a step is running; pages
    // were added by steps since TakeGrown.
    int m_nFirstPages = 0;
    bool m_bContinuing = false;
    bool m_bGrown = false;
    int m_nActiveGPage;
    int m_nPageMode;
    esTextUI* m_pUI = nullptr;
    // Owned.
    esPageRotation* m_pRotation;
};
