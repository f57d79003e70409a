#pragma once
// The document: the root of the model. It owns the style sheet, the page list, the print
// settings, the page-number format, its eight texts and the homework record, and it reads and
// writes itself as a .qrd file (magic, version, header flags, then the password field and the
// body; see esdocfile.cpp for the layout and the result codes).
//
// It is shared by reference count: holders AddRef, the last Release deletes it. The host
// derives its own document (from esDocument) and overrides the notification hooks.
#include <windows.h>
#include "base/zarray.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include <atomic>
#include "document/core/esobject.h"
#include "document/doc/esautotext.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/espagelist.h"
#include "document/style/esserialidmap.h"
#include "document/doc/espagenumber.h"
#include "document/doc/esprintlog.h"
#include "document/doc/esprintpage.h"
#include "document/style/esstylesheet.h"

// The host program's document interface (the MFC document that contains this one).
class zOleDoc;
class esHomework;
class esMstPage;
class esTextUI;
class esPara;
class esCanvas;
struct tag_REFLINE_OPTION;
class esColorScheme;
class esOleObject;
class esBrushInfo;
class ndSheet;
class ndNode;
class zFile;

// The kinds of container the edit controller can edit, as bits: GetTUI's kinds, and what
// esTextUI::CheckUIType answers for its owner.
enum : UINT
{
    ES_TUI_BODY = 1,
    ES_TUI_FRAMETABLE = 2,
    ES_TUI_TEXTBOX = 4,
    ES_TUI_FORMULA = 8,
    ES_TUI_NOTES = 16,
    ES_TUI_ANY = 31,
};

// Level code of the document in SearchUp.
enum : UINT
{
    ES_LEVEL_DOCUMENT = 0,
};

// The document's texts, in the order it keeps them.
enum : int
{
    ES_DOC_TITLE = 0,
    ES_DOC_TOPIC,
    ES_DOC_KEYWORDS,
    ES_DOC_REMARK,
    ES_DOC_AUTHOR,
    ES_DOC_EMAIL,
    ES_DOC_SECTION,
    ES_DOC_ACCOUNT,
    ES_DOC_TEXTS
};

// Header flag bits.
enum : DWORD
{
    ES_HDR_REFLINE_B = 0x10,
    ES_HDR_REFLINE_A = 0x20,
    ES_HDR_ENTIRE_PAGE = 0x100,
    ES_HDR_SINGLE_PAGE = 0x200,
    ES_HDR_VIEW_MASK = 0x300,
    // Cleared whenever a file is read.
    ES_HDR_TRANSIENT = 0xC00,
};

// Document flag bits.
enum : DWORD
{
    ES_DOC_VERT_LINES = 0x01,
    ES_DOC_HOMEWORK = 0x20,
};

// The kind of save in progress: 1 ordinary, 3 as a homework template; 2 and 4 count as 1.
typedef int eSaveCode;

// Results of reading and writing a file.
enum : UINT
{
    ES_DOC_OK = 0,
    ES_DOC_FAILED = 1,
    ES_DOC_CANNOT_OPEN = 2,
    ES_DOC_BAD_MAGIC = 3,
    ES_DOC_REFUSED_VERSION = 4,
    ES_DOC_MISSING = 5,
    ES_DOC_PASSWORD = 6,
};

struct tag_EPPLAYOPTIONS
{
    DWORD dwOptions1;
    DWORD dwOptions2;
};

class esBaseDoc : public esObject
{
public:
    // The host is borrowed and may be null.
    explicit esBaseDoc(zOleDoc* host);
    Z_NO_COPY(esBaseDoc);
    ~esBaseDoc() override;

    static const WCHAR classid_esBaseDoc[];
    static const WCHAR* ID() { return classid_esBaseDoc; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    // The document keeps the inherited className ("esTypedObject").

    // Answers level 0; every other level goes up (the document is the root: null).
    esObject* SearchUp(UINT level) override;

    // ------------------------------------------------ notification hooks, in slot order
    virtual void OnActivePageChange() {}
    // A change of the document (its command number) as the scene page hears of it.
    virtual void OnScenePageChange(int) {}
    virtual void OnRelayoutPages() {}
    virtual void UpdateAllViews() {}
    virtual void OnDocTitleChanged() {}
    virtual void OnNotifyEmbedChanged() {}
    virtual void OnResetScrollSizes() {}
    // Makes the document lock inert (releasing a waiting writer); the document may live on.
    virtual void OnCloseDocument() { m_mutex.dissolution(); }
    // Relays the pages out when the document is modified (under a write hold, tag 1); 1 when
    // the document has an active page.
    virtual int AdjustLayoutPages(int updateSelection);
    // AdjustLayoutPages for a document just read: only the first `pages` G pages are laid out
    // when the document allows it (esPageList::RecalcLayoutFirstPages), the rest by
    // ContinueLayout, which the program's idle time calls, or on demand.
    int AdjustLayoutFirstPages(int pages);
    // One step of the rest of the layout (a changed document is laid out whole instead); the
    // views hear of the pages added. 1 while more remains.
    int ContinueLayout();
    int IsLayoutPending() const;
    // Asks the host for the password of a protected file; 0 refuses it.
    virtual int OnCheckPassword(DWORD* digest, zwstr& password);
    // Sets both changed flags, counts the change and relays out; with updateViews the views
    // are redrawn.
    virtual void NotifyDocumentChange(int updateViews);
    // Something stored beside the pages (the presenter's kept ink) changed: the next close asks
    // to save and the next save writes it; nothing is laid out again.
    void MarkChanged() { m_bChangedA = m_bChangedB = 1; }

    // ------------------------------------------------ the edit controller (edit/esbasedoc_controller.cpp)
    // The document's one edit controller, made on first use on the document's style sheet.
    esTextUI* GetTextUI();
    // The controller when it is locked on its owner or its owner's kind is among the kind bits
    // (ES_TUI_BODY ... ES_TUI_ANY), else null.
    esTextUI* GetTUI(UINT kinds);
    // The active edit controller lets go of what it edits (a page it edits is about to go).
    void ReleaseTextUI();
    // A page of the editing view is being repainted: the selection's pending repaint is part of it.
    void OnEditPageRepaint();
    // The page list's active canvas, or null.
    esCanvas* GetActiveCanvas();
    // Fills the option with the page list's guide lines (option word and origin) and returns the
    // canvas they belong to; without guide lines the option is cleared and the result is null.
    esCanvas* GetOrigin(tag_REFLINE_OPTION& option);
    // The embedded object of the active shape while it is open in its server; null while no
    // shape kind holds an embedded object, as now.
    esOleObject* GetActiveOleItem();
    // Closes that object; 1 when one was closed.
    int CheckOleClose();
    // The page list's paragraphs with the document's style sheet (esPageList::EnumParagraphs).
    int EnumParagraphs(const std::function<int(esPara*)>& visitor, DWORD flags);
    // Makes the G page that shows an outline heading the active one and puts the caret at the
    // heading's start (binding the controller to the body text when it edits none). 0 while the
    // layout is not current (the document modified, or the page list's outline bits 0x7 not all
    // set), for a paragraph whose first row is no laid-out text row of a cell, or one on a page
    // of another document (edit/esbasedoc_controller.cpp).
    int SetActiveTitle(esPara* para);
    // The clipboard record of the selection (the caller owns the block): kind 4 (low four bits)
    // the active canvas's selected shapes, any other kind the edit controller's selection; null
    // when nothing of that kind is selected (esbasedoc_clip.cpp).
    void* GetClipData(BYTE kind);
    // Binds the edit controller to a floating text (text box, formula box or frame table) held
    // by the focused active canvas; 0 when the box lies on no such canvas or has no text line.
    // Null releases a controller that edits floating text (1); body text stays bound.
    int SetFloatTextboxUI(esObject* box);
    // The exam block of the selected questions (the caller owns it) and its clipboard format
    // (single or multiple question data); null without a controller or selected questions.
    void* GetClipExamData(UINT& format);
    // 0 while the controller edits text; else the active canvas's dynamic mode (0 without one).
    int IsDynamicMode();
    // The page that holds G page g (-1: the active one); the page list's last page for a number
    // outside it, null without pages.
    esDocPage* GetPage(int g) { return m_pPageList->GetPage(g); }

    // ------------------------------------------------ lifetime and identity
    int AddRef() { return ++m_nRefCount; }
    // Deletes the document when the count reaches 0; the count left.
    int Release();
    int GetRefCount() const { return m_nRefCount; }
    zOleDoc* GetOleDoc() const { return m_pOleDoc; }
    // Entry 0 stays empty so that identifiers start at 1.
    zArray<esObject*>* GetObjectIdManager() { return &m_idManager; }
    esStyleSheet* GetStyleSheet() { return &m_sheet; }
    esPageList* get_ppl() { return m_pPageList; }
    int IsEmpty() const { return m_pPageList->GetFirstPage() == nullptr; }
    // The map page IDs are handed out and renumbered by.
    esSerialIdMap* GetSerialIdMap() { return &m_sheet.GetSerialIdMap(); }
    esPrintLog* GetPrintLog() { return &m_printLog; }
    esPrintManager* GetPrintManager() { return &m_printManager; }
    WORD GetPrintStart() const { return m_wPrintStart; }
    void SetPrintStart(WORD number) { m_wPrintStart = number; }
    esPageNumber* GetPageNumber() { return &m_pageNumber; }

    // ------------------------------------------------ view, play and texts
    WORD GetViewType() const { return (WORD)(m_dwHeaderFlags & ES_HDR_VIEW_MASK); }
    void SetViewType(WORD type) { m_dwHeaderFlags = (m_dwHeaderFlags & ~ES_HDR_VIEW_MASK) | (type & ES_HDR_VIEW_MASK); }
    int IsEntirePageMode() const { return GetViewType() == ES_HDR_ENTIRE_PAGE; }
    int IsSinglePageMode() const { return GetViewType() == ES_HDR_SINGLE_PAGE; }
    DWORD GetHeaderFlags() const { return m_dwHeaderFlags; }
    DWORD GetDocFlags() const { return m_dwDocFlags; }
    const tag_EPPLAYOPTIONS& GetPlayOptions() const { return m_playOptions; }
    // 0 when unchanged, else both words are stored and the result is 1.
    int SetPlayOption(const tag_EPPLAYOPTIONS& options);
    // Switching play on tells the sheet's role list that a show begins.
    void OnPlaying(int playing);
    int IsPlaying() const { return m_bPlaying; }
    BYTE GetFrameRate() const { return m_byFrameRate; }

    // The folder is the path up to its last backslash (or slash).
    void SetFilePath(const zwstr& path);
    const zwstr& GetFolder() const { return m_strFolder; }
    void OnNewDocTmplate() { m_strTexts[ES_DOC_TITLE].Empty(); }
    // 0 when the title is the current one; else it is stored and the host hears of it (1).
    int SetTitle(const WCHAR* title);
    const zwstr& GetDocText(int which) const { return m_strTexts[which]; }
    // 0 when the text is the current one, else it is stored (1); the caller notifies.
    int SetDocText(int which, const WCHAR* text)
    {
        if (which < 0 || which >= ES_DOC_TEXTS || m_strTexts[which] == (text ? text : u"")) return 0;
        m_strTexts[which] = text ? text : u"";
        return 1;
    }
    void GetPassword(zwstr& out) const { out = m_strPassword; }
    // Null clears the password.
    void SetPassword(const WCHAR* password);
    // Fills out and returns 1 for the auto text codes 16, 32, 64, 128 and 257 to 259, else 0.
    int GetAutoText(WORD code, zwstr& out) const;
    // Registers text (borrowed) and lets it take its value once; the registry's item, which
    // the text keeps as its link.
    esAutoTextItem* RegisterAutoText(esAutoText* text);
    // Whether any registered auto text changed.
    int UpdateAutoTexts() { return m_autoTexts.UpdateAll(this); }
    esAutoTextList* GetAutoTextList() { return &m_autoTexts; }

    // Mask bits 1 and 2 switch the reference lines A and B, 4 takes the colour, 8 the style;
    // a change is notified.
    void OnReflineStyleChange(DWORD mask, int switchA, int switchB, DWORD colour, WORD style);
    DWORD GetReflineColor() const { return m_crRefline; }
    WORD GetReflineStyle() const { return m_wReflineStyle; }
    // Tells the whole tree that paragraph styles changed (message 274 with the flags).
    void OnParaStyleChanged(DWORD flags);
    // The page list hears the message; the result is the document's modified flag.
    int OnMessage(esMessage* msg, DWORD flags) override;

    // ------------------------------------------------ the document lock
    // Makes the lock live; the host calls it once the document is ready for workers.
    int ConstructLocker() { return m_mutex.construction(); }
    // Both stamp the document clock first.
    int BeginProduction(int tag);
    int EndProduction(int tag);
    int BeginConsumption(int tag) { return m_mutex.begin_consumption(tag); }
    int EndConsumption(int tag) { return m_mutex.end_consumption(tag); }
    int IsSafety(int w) const { return m_mutex.is_safety(w); }
    int IsSafetyEx(int w) const { return m_mutex.is_safety_ex(w); }
    int IsProducing() const { return m_mutex.is_producing(); }
    int IsLiving() const { return m_mutex.IsLiving(); }
    esDocMutex* GetMutex() { return &m_mutex; }
    // The document clock, in milliseconds of the program clock; 0 while nothing is pending.
    static DWORD Clock();
    static void LockClock() { m_dwClock = 0; }
    static DWORD GetClock() { return m_dwClock; }
    static std::atomic<DWORD> m_dwClock;

    // ------------------------------------------------ change notification
    // Counts the change (the status number), tells embedders with notifyEmbed and asks for the
    // command states to be refreshed.
    void OnDocumentChange(int command, int notifyEmbed);
    // flag A = (flag is 0); flag B = 1.
    void OnDocumentRestored(int flag);
    int GetStatusID() const { return m_nStatus; }

    // ------------------------------------------------ homework
    esHomework* GetHomeWorkInfo() const { return m_pHomework; }
    // With tell, message 2594 first; 1 when the document has a record.
    int IsHomeWork(int tell);
    int IsHomewordTemplate() const;
    void RemoveHomworkInfo();

    // ------------------------------------------------ pages
    // The first page of the kind (the pages of another kind are removed first); null for a
    // kind the page list cannot make.
    esDocPage* InitFirstPage(WORD kind);
    // The master page a new first page of the kind gets for m_szNewPageSize; the caller owns it.
    esMstPage* MakeFirstMaster(WORD kind);
    // The document's plain text as UTF-16 code units (the page list's text).
    void GetText(zArchive& ar) { m_pPageList->GetText(ar); }
    // The page list's thumbnail points with the document's style sheet.
    int GetPageUnPoints(PAGEPOINTS* points) { return m_pPageList->GetPageUnPoints(&m_sheet, points); }
    // Replaces the document by one text page holding the text; 0 while no text page can be made.
    int SetTextContent(const WCHAR* text, int count);
    static SIZE m_szNewPageSize;
    // The queries below take a G page number; -1 is the active G page (esbasedoc_pages.cpp).
    // The margins (left, top, right, bottom) of the page's master; rect untouched without one.
    void GetPaperMargins(RECT* rect, int g);
    // The client height of the page's master; 0 without one.
    int GetPageClientHeight(int g);
    // Whether G page g lies within the active page (the current section).
    int IsOnCurrentSection(int g);
    // G page numbers relative to the active page: a local number outside the page maps to its
    // first G page, a G page outside it to local 0; both 0 without an active page.
    int LocalPageToGlobalPage(int local);
    int GlobalPageToLocalPage(int g);
    // The colour scheme the page's master selects from the style sheet; null without a page or
    // when the master's index names no scheme.
    esColorScheme* GetColorScheme(int g);
    // The fills shown in the current page mode, for the background dialog: flag and both
    // descriptions start as "not set" (type 255), scheme (when given) takes the active master's
    // scheme. Mode 4: fill the format page's, flag its hide-background bit, backFill the
    // background page's. Mode 8: fill the background page's. Lower modes: fill the page's own,
    // flag its hide-background bit, backFill the format page's or else the background page's.
    // Nothing more without an active page.
    void GetPageBackround(esBrushInfo* fill, esBrushInfo* backFill, esColorScheme* scheme, int& flag);
    // The fill becomes a fill style of the sheet that the background page (mode 8), the format
    // page (mode 4) or the active page takes, hiding the background by scope. The caller opens
    // the bracket.
    void SetPageBackround(esBrushInfo* fill, int scope);
    // A scheme the active paper shows in the editing view instead of its master's (a scheme being
    // tried out); borrowed, null for none.
    void SetCurPageScheme(const esColorScheme* scheme) { m_pCurPageScheme = scheme; }
    const esColorScheme* GetCurPageScheme() const { return m_pCurPageScheme; }
    // The active page and its master load their properties; 0 without an active page.
    int GetCurrentPageInfo(esPropManager* bag);
    // The active page takes the bag's values; scope 0 its master too, scope 1 every master in use.
    void SetDocPageInfo(esPropManager* bag, int scope);
    // A new bag (the caller owns it) with group 0x4000: with doc the document's print numbering
    // and item 0x4003 the print start number, else the active page's format page's numbering
    // and 0x4003 the page's start number. Null without an active page.
    esPropManager* GetPageNumberProp(int doc);
    // With group 0x4000 the document's print numbering takes the bag's values and item 0x4003,
    // when present, the print start number.
    void SetPrintPageNumberProp(esPropManager* bag);

    // ------------------------------------------------ the file (esdocfile.cpp)
    // Reads or writes the whole file by the archive's direction; the results above. The
    // object family's Serialize stays reachable beside it.
    int Serialize(zArchive& ar);
    using esObject::Serialize;
    // Writes the file through a temporary file that replaces path only when complete:
    // 0 saved, 1 failed (the old file is untouched).
    int SaveDocument(const WCHAR* path);
    UINT OnWriteDocument(zArchive& ar);
    UINT OnReadDocument(zArchive& ar);
    // The body; 1 success.
    int WriteDocument(zArchive& ar);
    int ReadDocument(zArchive& ar);
    // The ink kept from the show, after the body's trailer (see esInkTraces::WriteKept); defined
    // with the ink, in canvas/. Reading gives 1 when ink was read.
    void WriteKeptInk(zArchive& ar);
    int ReadKeptInk(zArchive& ar);
    // The first page is an OLE page (type code 0x200F).
    int IsEmbedded() const;
    // The version to write, or 0 when the style sheet refuses (it is being cloned).
    // The stream by which one document is inserted into another: the version, the style sheet
    // and the page list. Writing gives 0 while the style sheet refuses to start (it is being
    // cloned), else 1. Reading needs an active page and a readable version (else 0 and nothing
    // changes); the pages are inserted after the active one and laid out, and the result is 1.
    int WriteDocument_ForInsert(zArchive& ar);
    int ReadDocumentForInsert(zArchive& ar);
    DWORD BeginSave(enmSMode mode);
    // The table data file: the style sheet and the first page's text frame, written only when
    // the first page is a text page with one. Written through a temporary file that replaces
    // path when complete; failures are silent and leave an existing file as it was.
    void SaveForObData(const WCHAR* path);
    // The mark-up export: the document as EML (or its XML form with asXml) in UTF-8 into the
    // open file. 1 written; 0 for no file or a write the file refused.
    int Save(zFile* file, int asXml);
    // The document's part of the mark-up: its texts, the paragraph declaration and one
    // "section" environment per page.
    void OnSave(ndSheet* sheet, ndNode* node, DWORD flags);
    void EndSave() { m_sheet.EndSerilize(); }
    // Waits (pumping messages, at most 5000 ms of the program clock) while another save's code
    // is set; 0 when it gave up, else the code is set and the result is 1.
    int SetSaveCode(eSaveCode code);
    eSaveCode GetSaveCode() const { return m_eSaveCode; }

    static const BYTE kMagic[8];

protected:
    // AdjustLayoutPages, with firstPages > 0 AdjustLayoutFirstPages.
    int AdjustLayout(int firstPages);
    // The controller lets go of its owner and goes (the destructor's, before the pages go).
    void FreeTextUI();

    esPageNumber m_pageNumber;
    esAutoTextList m_autoTexts;
    WORD m_wPrintStart;
    BYTE m_byFrameRate;
    DWORD m_dwHeaderFlags;
    DWORD m_dwDocFlags;
    esStyleSheet m_sheet;
    DWORD m_crRefline;
    WORD m_wReflineStyle;
    zwstr m_strTexts[ES_DOC_TEXTS];
    zwstr m_strPassword;
    zwstr m_strFolder;
    // Borrowed.
    zOleDoc* m_pOleDoc;
    esPrintLog m_printLog;
    esPrintManager m_printManager;
    esPageList m_pageList;
    esPageList* m_pPageList;
    tag_EPPLAYOPTIONS m_playOptions;
    // Owned; null when the document is no homework.
    esHomework* m_pHomework;
    eSaveCode m_eSaveCode;
    // Atomic: a background painter holds a reference for the length of one pass.
    std::atomic<int> m_nRefCount;
    int m_bPlaying;
    zArray<esObject*> m_idManager;
    esDocMutex m_mutex;
    // Changed flags A and B (per save point) and the status number, counted modulo 0xFFFF.
    int m_bChangedA;
    int m_bChangedB;
    int m_nStatus;
    // Owned; made on first use.
    esTextUI* m_pTUI = nullptr;
    // Borrowed; null for none.
    const esColorScheme* m_pCurPageScheme = nullptr;
};
