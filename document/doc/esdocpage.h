#pragma once
// Pages: the elements of the page list. A text page (esTextPage, code 0x2001) is a section of
// flowing text over as many G pages as it needs; a drawing page (esGrapPage, 0x2002) and the
// drawing of an embedded OLE document (esOlePage, 0x200F) are one G page each.
//
// A page carries its section settings (numbering start, header and footer modes, backgrounds),
// its slideshow settings, its slice name, its page ID and its place in the layout, and it reads
// and writes itself in the page-list stream (esdocpage.cpp has the layout).
//
// Every page owns its canvas list, whose first canvas is the page's own drawing layer. A list
// that holds nothing but an untouched page canvas is stored as a zero word (as pages were stored
// before they kept canvases), so that pages without drawings keep their compact form. A text
// page's text frame (its page table) is written after the canvases.
#include <windows.h>
#include <functional>
#include <vector>
#include <memory>
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/animation/esslideinfo.h"
#include "document/core/esobject.h"
#include "document/text/esanchoredobj.h"

class esPageList;
class esBaseDoc;
class esSerialIdMap;
class esFmtPage;
class esMstPage;
class esNumAllocatorEx;
class esPageHeader;
class esPageFooter;
class esFrameTable;
class esTopTable;
class ndSheet;
class ndNode;
class esPropGroup;
class esStyleSheet;
struct tag_EPPAGE;
struct tag_EPPAPER;
class esRender;
class elfPage;
class esTmplBookMark;
class esEntry;
class elfSubject;
class esMarkArray;
class esFillStyle;
class esBrushInfo;
class esCanvasList;
class esCanvas;
class esInkTraces;
class esShapeBox;

// Deletes a page's ink traces, which the drawing keeps (defined with them).
struct esInkTracesDelete
{
    void operator()(esInkTraces* traces) const;
};

// The page numbers of a page: its first G page's and the last of its numbering run.
struct EP_PAGENUMBER
{
    WORD wFirst;
    WORD wLast;
};

typedef DWORD tag_EPSECTION;

// Section flag bits.
enum : DWORD
{
    ES_SEC_TYPE_MASK = 0x3,
    ES_SEC_SLIDEINFO = 0x4,
    ES_SEC_FIRST_BKGND = 0x8,
    ES_SEC_EVEN_BKGND = 0x10,
    ES_SEC_HIDE_BKGND = 0x20,
    ES_SEC_NO_FIRST_HEADER = 0x40,
    ES_SEC_HEADER_MASK = 0x180,
    ES_SEC_NO_FIRST_FOOTER = 0x200,
    ES_SEC_FOOTER_MASK = 0xC00,
    // Bits copied with the page style: the slide-info bit and the further section settings.
    ES_SEC_STYLE_COPY = 0x4 | 0x1000 | 0x1C000 | 0xE0000,
};

// Class type codes and page kinds.
enum : WORD
{
    ES_TYPE_TEXTPAGE = 0x2001,
    ES_TYPE_GRAPPAGE = 0x2002,
    ES_TYPE_OLEPAGE = 0x200F,
    ES_KIND_WRITING = 0x2001,
    ES_KIND_TABULAR = 0x2002,
    ES_KIND_DRAWING = 0x2010,
    ES_KIND_OLE = 0x2040,
};

// Level codes of SearchUp for the page list and the page.
enum : UINT
{
    ES_LEVEL_PAGELIST = 1,
    ES_LEVEL_PAGE = 2,
};

class esDocPage : public esObject
{
public:
    explicit esDocPage(WORD typeCode);
    // A page is one element of one list: copies would share its place and its links.
    Z_NO_COPY(esDocPage);
    ~esDocPage() override;

    static const WCHAR classid_esDocPage[];
    static const WCHAR* ID() { return classid_esDocPage; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;

    // ------------------------------------------------ esObject slots
    // The format page (its own styles the first time it is counted), the fill style, then the
    // own header and footer.
    void CollectStyles(esStyleSheet* sheet) const override;
    void LoadProp(esPropManager* bag, DWORD flags) override;
    void SaveProp(esPropManager* bag, DWORD flags) override;
    void* Undata(WORD& code, void* data, int& size) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    int GetNextObjID() override;
    void Detach() override;
    // The page's own stream (see esdocpage.cpp); the class code is written here and read by
    // the page list.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    esObject* SearchUp(UINT level) override;
    // Detaches and deletes the page unless it is the only one; see DeleteSlef(int).
    esObject* DeleteSlef(int flags, int mode) override;

    // ------------------------------------------------ the family's operations, in slot order
    virtual int GetPageCount() const { return 1; }
    virtual void OnPageFormatChange() { SetModifiedFlags(0); }
    // Sets a new page up in the sheet once it sits in its list with its format page.
    virtual void Initialize(esStyleSheet*) {}
    virtual void CopyPageStyleTo(esDocPage* target);
    virtual void SetUpFlags(UINT localGPage, BYTE bits) = 0;
    virtual BYTE GetUpFlags(UINT localGPage, BYTE bits) const = 0;
    virtual void RemoveUpFlags(int localGPage) = 0;
    // Lays the page out from G page firstGPage; the numbering state goes on to the next page
    // (null after a drawing page: numbering restarts).
    virtual esNumAllocatorEx* RecalcLayout(int firstGPage, esNumAllocatorEx* numbering);

    // ------------------------------------------------ layout and numbering (eslayout.cpp)
    // Numbers the run that starts here; the page starting the next run, or null.
    esDocPage* SetPageNumter(EP_PAGENUMBER* previous);
    // The G pages and papers the page takes; the result says whether its last paper is full.
    int GetPageCounts(int closed, int& gPages, int& papers);
    // Fills the page's records at the cursors and moves them on; the papers it started.
    int LayoutPages(tag_EPPAPER*& paper, tag_EPPAGE*& gPage);
    // number = the number shown on G page g (-1: the first); the run's last number.
    int GetPageNumber(int g, int& number) const;
    int GetPageNumber(int local) const;

    // ------------------------------------------------ drawing (espagedraw.cpp)
    // Bit 2 own fill, bit 1 format page's fill, bit 0 the master's background fill, each to be
    // painted in that page mode (bottom up); 0 without document.
    WORD GetFillCode(int mode) const;
    // Paints the fills of code bottom up over rect; base is the opacity under the first one.
    void FillBackround(esRender* render, RECT* rect, WORD code, int backgroundKind, int baseOpacity);
    // The headers, footers, page number and (in edit mode) the page-break label of the render's
    // current G page; marks (may be null) collects bookmarks.
    virtual void DrawPage(esRender* render, int mode, esMarkArray* marks);
    // The header, footer and page number of the scene page's G page into subject of the
    // play-mode scene.
    virtual void LoadPage(elfPage* scene, elfSubject* subject);
    // The fills of code bottom up into the scene; the lowest fill goes over the base opacity.
    void LoadBackround(elfPage* scene, elfSubject* subject, RECT* rect, WORD code, int backgroundKind, int baseOpacity);
    // Adds the bookmarks placed on local page local of this page to marks (may be null).
    void CollectBookMarks(int local, esMarkArray* marks);
    // 1 when the label "#serial(local/count) - g" went to the render (not below zoom 0.002).
    int DrawPageBreak(esRender* render);
    int IsDrawBkPage(int mode, esStyleSheet* sheet) const;
    void DrawBackround(esRender* render, int mode, RECT* rect);
    // 1 when the page has its own fill brush, described into info.
    int GetFillInfo(esStyleSheet* sheet, esBrushInfo* info) const;
    // The page's own fill style, or null.
    esFillStyle* GetOwnFill(esStyleSheet* sheet) const;
    // ------------------------------------------------ master and format page
    // Null without a document or when the sheet has no such format page.
    esFmtPage* GetFmtPage() const;
    esMstPage* GetMstPage() const;
    // The master of the format page joins the list's manager; false without one.
    int Register();
    // Whether index names a format page of the document's sheet that belongs to a master.
    int IsRestorableFmtPage(WORD index) const;

    // ------------------------------------------------ ink written while presenting (esinktraces.cpp)
    // The box of the index, made empty when there is none.
    esShapeBox* MakeTraceBox(int index);
    // Null where no box was made.
    esShapeBox* GetTrace(int index) const;
    // 0 without ink; else every box goes and the result is 1.
    int ClearInkTrace();
    int IsHasInkTrance() const;
    esInkTraces* GetInkTraces() { return m_inkTraces.get(); }
    // The ink of the index drawn, or loaded into the play-mode scene; nothing where none was made.
    void DrawTrace(int index, esRender* render) const;
    void LoadTrace(int index, elfPage* scene, elfSubject* subject) const;

    // ------------------------------------------------ headers and footers (esheader.cpp)
    // The frame shown on G page g (-1: the first); null when there is none.
    esFrameTable* GetHeader(int g);
    esFrameTable* GetFooter(int g);
    // Mode 2 (own), the own header or footer made when missing, and its table of the kind.
    esFrameTable* CreateHF(int header, esStyleSheet* sheet, int kind);
    // Section items of one side (header or footer): mode 2 makes the own frames (the first-page
    // and even ones as the items ask), another mode drops them, each recorded for undo.
    void SaveHFProp(esPropGroup* group, int header, DWORD flags);
    // Undo of an own header or footer: an existing one is taken (its data returned) and
    // deleted, a missing one made from data.
    void* ToggleOwnHF(int header, void* data, int& size);
    // While drawing: a frame whose width is not the master's client width takes that width, the
    // origin, and the top (header) or bottom (footer) margin as its height, and is marked
    // modified.
    void SetHeaderFotterSize(esFrameTable* frame, int isHeader);
    // Lays a modified frame out, then places it: a header its height and the header distance
    // above the client area, a footer the footer distance below it.
    void AdjustLayoutHF(esFrameTable* frame, int isHeader);
    esPageHeader* GetOwnHeader() const { return m_pHeader; }
    esPageFooter* GetOwnFooter() const { return m_pFooter; }
    // Takes the header and footer (either may be null) over as its own, in mode 2; ones it had
    // are deleted. No undo record: for readers building a page.
    void TakeOwnHeaderFooter(esPageHeader* header, esPageFooter* footer);

    // Mark-up of the page into its "section" environment: kind, ID, title and start number,
    // then its header and footer (esdoceml.cpp).
    virtual void OnSave(ndSheet* sheet, ndNode* node, DWORD flags);

    // ------------------------------------------------ identity and place
    // 0x2001 writing, 0x2002 tabular, 0x2010 drawing, 0x2040 OLE; 0 for anything else.
    WORD GetPageType() const;
    // A fresh ID from the document's map the first time it is asked for in a list.
    WORD GetPageID();
    esPageList* GetPPL() const;
    esBaseDoc* GetDocument() const;
    esDocPage* GetNext() const { return m_pNextPage; }
    esDocPage* GetPrev() const { return m_pPrevPage; }
    int GetStartGPage() const { return m_nFirstGPage; }
    // Places a bookmark of this page's text: its page position from the row that holds it (the
    // local page of that row's column), and registers it with the page list so that it shows
    // and can be found. Nothing for a mark in no laid-out row.
    void AddBookMark(esTmplBookMark* mark);
    int GetLastGPage() const { return m_nFirstGPage + GetPageCount() - 1; }
    int GetSerial() const { return m_nSerial; }
    // The page itself when it is a text page, else the nearest text page that way, or null.
    esDocPage* GetNearbyWritingPage(int forward);
    // For a writing page with a next page: that page's section type; else -1.
    int GetCoteLineType() const;
    // False for the only page of its list; true for a dry run; else the page goes, true.
    int DeleteSlef(int dryRun);
    // A running slot number for print grouping; the next free slot.
    int set_temp_page_number(int n);
    int get_temp_page_number() const { return m_nTempPageNumber; }

    // ------------------------------------------------ section settings and style
    tag_EPSECTION GetSectionInfo() const { return m_dwSection; }
    // The whole flags word, unrecorded (a page not yet in a list).
    void SetSectionInfo(tag_EPSECTION flags) { m_dwSection = flags; }
    UINT GetSectionType() const { return m_dwSection & ES_SEC_TYPE_MASK; }
    // False when unchanged; the old flags are recorded under 0x8704 when undo is given.
    int SetSectionType(UINT type, esUndo* undo);
    WORD GetFmtPageIndex() const { return m_wFmtPage; }
    // Whether the index changed (recorded under 0x8707).
    int SetFmtPage(WORD index, int updatePlaceholders);
    WORD GetFillStyle() const { return m_wFillStyle; }
    void SetFillStyle(WORD fill, int hideBackground);
    WORD GetStartNumber() const { return m_wStartNumber; }
    void SetStartNumber(WORD number) { m_wStartNumber = number; }
    const EP_PAGENUMBER& GetPageNumbers() const { return m_pageNumber; }

    // An empty name changes nothing.
    void SetSliceName(const WCHAR* name);
    const zwstr& GetSliceNameRaw() const { return m_strSliceName; }
    // The slice name, or the default name by kind; a note or the G page within the page
    // follows in brackets.
    void GetSliceName(zwstr& out, int g, const WCHAR* note) const;

    // ------------------------------------------------ slideshow
    const tag_SLIDEINFO* GetSlideInfo() const { return &m_slideInfo; }
    WORD GetSkipCode() const { return m_wSkipCode; }
    // Skip code 0x8000 leaves the skip code alone.
    void SetSlideInfo(const tag_SLIDEINFO* info, WORD skipCode);
    void SetSwitchMode(int mode);
    int GetSwitchMode() const { return (m_slideInfo.wNext >> 8) & 3; }

    // The longest slice name the stream's one-byte length can carry.
    static const int kMaxSliceName = 255;

protected:
    friend class esPageList;
    // Text pages write their canvases and text frame, drawing pages their canvas list.
    virtual void SerializeKindPart(zArchive& ar, esStyleSheet* sheet) = 0;

public:
    // The page's drawing canvases: the page canvas first. Never null for a page.
    virtual esCanvasList* GetCanvasList() { return m_canvases.get(); }
    // The outline entries of the page's text, in order; a page without body text has none.
    virtual void EnumEntries(esStyleSheet* sheet, const std::function<void(esEntry*)>& visit) { (void)sheet, (void)visit; }
    // The bookmark shown at a document point of the page's local G page; a page without body
    // text has none.
    virtual esTmplBookMark* GetBookMark(int localGPage, POINT pt) { (void)localGPage, (void)pt; return nullptr; }
    // Each canvas of the list in order.
    void EnumCanvas(const std::function<void(esCanvas*)>& visit);
    // The canvas list's change flag.
    int IsChanged(int);
    void RemoveChageFlag(int);
    // The canvases, then the object's own answer; a canvas that changed marks the page modified.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // Old files (before 1.6.7.11) keep the backgrounds' canvases with the page: each read canvas
    // goes to its master's background of the page it names (0 first page, 2 even pages, else the
    // master's own), whose main canvas takes its shapes (canvas/esdoc_canvas.cpp).
    void ReadOldBkPage(zArchive& ar, esStyleSheet* sheet);

protected:
    // The canvas list's record; a list holding only an untouched page canvas is a zero word.
    void SerializeCanvases(zArchive& ar, esStyleSheet* sheet);
    // The fields shared by all pages (after the class code, before the kind part).
    void SerializePagePart(zArchive& ar, esStyleSheet* sheet);
    // The stream form of versions up to 0x0106060A.
    void Serialize_V166(zArchive& ar, esStyleSheet* sheet);
    // The map IDs come from: the document's, or null outside a document.
    esSerialIdMap* GetIdMap() const;
    // Records a 16-bit value under code in the open history, when one is open.
    void RecordWord(WORD code, WORD old);
    void RecordFlags();
    // By header or footer mode: none, the own one's table for number n, or the previous page's.
    esFrameTable* GetHFItem(int header, int n);
    esFrameTable* GetHFOfGPage(int header, int g);

    int m_nSerial;
    WORD m_wFmtPage;
    // Borrowed neighbours; the page list owns every page.
    esDocPage* m_pNextPage;
    esDocPage* m_pPrevPage;
    WORD m_wPageID;
    int m_nFirstGPage;
    WORD m_wStartNumber;
    EP_PAGENUMBER m_pageNumber;
    WORD m_wSkipCode;
    WORD m_wFillStyle;
    tag_EPSECTION m_dwSection;
    tag_SLIDEINFO m_slideInfo;
    zwstr m_strSliceName;
    int m_nTempPageNumber;
    // Owned, may be null.
    esPageHeader* m_pHeader;
    esPageFooter* m_pFooter;
    // Never stored.
    std::unique_ptr<esInkTraces, esInkTracesDelete> m_inkTraces;
    // Owns the page's canvases; the page is its owner and sets its kind. Never null.
    std::unique_ptr<esCanvasList, esCanvasListDelete> m_canvases;

    // The canvas of list that counts as active on the render's active G page: the list's active
    // canvas when it is the render's active canvas and, with fixedInModeOne, fixed exactly in
    // page mode 1; else null.
    esAnchoredObj* GetDrawActiveCanvas(esRender* render, int mode, int fixedInModeOne);
};

class esTextPage : public esDocPage
{
public:
    esTextPage();
    // Deletes its page table.
    ~esTextPage() override;

    ZOBJECT_IDENTITY_DECL(esTextPage) { return esDocPage::ID(); }

    int GetPageCount() const override;
    // The text frame is marked modified: its text area follows the new format.
    void OnPageFormatChange() override;
    // The text frame as wide and high as the master's client area, with one cell holding one
    // paragraph.
    void Initialize(esStyleSheet* sheet) override;
    // The text frame's paragraphs and cells first, then the page's own styles.
    void CollectStyles(esStyleSheet* sheet) const override;
    void CopyPageStyleTo(esDocPage* target) override;
    esNumAllocatorEx* RecalcLayout(int firstGPage, esNumAllocatorEx* numbering) override;
    void SetUpFlags(UINT localGPage, BYTE bits) override;
    BYTE GetUpFlags(UINT localGPage, BYTE bits) const override;
    void RemoveUpFlags(int localGPage) override;

    int IsTableMode() const;
    void SetTableMode(int on);
    // Table mode off; the text frame's cell spacing 0, 400, 0, 400 (left, top, right, bottom).
    void InitAsStreamPage();
    // The text frame's cell spacing word i (0 left, 1 top, 2 right, 3 bottom).
    WORD GetSpacing(int i) const;
    // The G pages the text runs over (set by the text layout).
    void SetPageCount(int count);
    int IsWriteMode() const;
    int IsBkrndMode() const;
    // Only on its own G pages: the page canvas, then the text frame's local page and the
    // esDocPage layers; while the page canvas is the one edited, the text area's outline instead.
    void DrawPage(esRender* render, int mode, esMarkArray* marks) override;
    // The page canvas, the text frame's part of the scene page's G page, then the esDocPage parts.
    void LoadPage(elfPage* scene, elfSubject* subject) override;
    // The page's part, then its text frame (flags bit 0 in table mode).
    void OnSave(ndSheet* sheet, ndNode* node, DWORD flags) override;

    // After the text frame's layout: every bookmark in the paragraphs of its cells is listed by
    // the page list's registry and stands where its row now is.
    void AllocBookMarks();
    // Every cell's outline entries of the text frame, cell by cell.
    void EnumEntries(esStyleSheet* sheet, const std::function<void(esEntry*)>& visit) override;
    // The text frame's bookmark at the point.
    esTmplBookMark* GetBookMark(int localGPage, POINT pt) override;
    // The table that holds the page's body text: the page always has one. Borrowed view.
    esTopTable* GetTopTable() const { return m_pTopTable; }
    // Old layouts: a list of the page's figures, then the text frame; each figure is anchored
    // in the text nearest its top-left corner on its page and joins the page's list, or is
    // dropped when no text takes it.
    void ReadOldForamt(zArchive& ar, esStyleSheet* sheet);
    // Takes the table over (the previous one is deleted; null puts an empty one in its place);
    // the table's parent becomes the page, and the page keeps its kind: the new table takes
    // the old one's table mode and cell spacing.
    void SetTopTable(esTopTable* table);

protected:
    void SerializeKindPart(zArchive& ar, esStyleSheet* sheet) override;

private:
    // Owned, never null.
    esTopTable* m_pTopTable = nullptr;
    // One up-to-date mask per local G page.
    std::vector<BYTE> m_upFlags;
};

class esDrawingBase : public esDocPage
{
public:
    explicit esDrawingBase(WORD typeCode) : esDocPage(typeCode), m_byUpMask(0) {}

    ZOBJECT_IDENTITY_DECL(esDrawingBase) { return esDrawingBase::ID(); }

    void SetUpFlags(UINT, BYTE bits) override { m_byUpMask |= bits; }
    BYTE GetUpFlags(UINT, BYTE bits) const override { return m_byUpMask & bits; }
    void RemoveUpFlags(int) override { m_byUpMask = 0; }
    esNumAllocatorEx* RecalcLayout(int firstGPage, esNumAllocatorEx* numbering) override;
    // The canvases' styles, then the page's own.
    void CollectStyles(esStyleSheet* sheet) const override;
    // A drawing page for ES_TYPE_GRAPPAGE, an OLE page for ES_TYPE_OLEPAGE, else null. Their
    // content is nothing but canvases, so they are declared and defined with the canvas
    // (document/canvas/esdrawingpage.h).
    static esDrawingBase* Make(WORD typeCode);
    // What older documents keep of a drawing page apart from its record: its canvas list alone
    // (before 1.6.7.11) and its page canvas's guide lines after the page. Neither on an OLE page.
    virtual void ReadOldForamt(zArchive&, esStyleSheet*) {}
    virtual void SerializeOldGuides(zArchive&, esStyleSheet*) {}

protected:
    BYTE m_byUpMask;
};
