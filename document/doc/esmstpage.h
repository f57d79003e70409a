#pragma once
// Master pages: the paper a run of pages is laid out on.
//
// A master (esMstPage, type 0x2080) holds the paper size and margins, the header and footer
// distances, its page style (orientation, gutter, arrangement mode, the twin pages' division
// line and gap, optional first-page and even-page backgrounds), the colour schemes offered with
// it, its own background page and the list of format pages built on it. Masters are styles of
// the sheet's master list; the page list's manager (esMstPgManager, type 0x2090) lists, by
// index, the masters the document uses.
//
// Lengths are document units of 1/400 mm (A4 portrait is 84000 x 118800); dialogs show 0.1 mm
// (units / 40) and, for the header and footer distances, 0.01 mm (units / 4). The geometry a
// master implies (client size, the rectangles of each page number, margin dragging) is in
// esmstgeom.cpp, its properties and undo records in esmstprop.cpp.
//
// The object tree is a contract several operations test: page list > manager > master > its
// background pages. A master's value records need the manager as parent, its data records the
// page list as grandparent; without them they are dropped.
#include <windows.h>
#include <memory>
#include <vector>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/core/esobject.h"
#include "document/doc/esfmtpage.h"

class esUndo;
class esStyleSheet;
class esColorScheme;
class esColorSheet;
class esMstPageSheet;
class esPropGroup;
class esPageNumber;

enum : WORD
{
    ES_TYPE_MSTPAGE = 0x2080,
    // A stored master without page style.
    ES_TYPE_MSTPAGE_OLD = 0x2081,
    ES_TYPE_MSTPGMANAGER = 0x2090,
};

// Property group of page setup and its items.
enum : WORD
{
    ES_PROP_MASTER = 12800,
    ES_PROP_WIDTH = 12801,
    ES_PROP_HEIGHT = 12802,
    ES_PROP_LEFT = 12803,
    ES_PROP_TOP = 12804,
    ES_PROP_RIGHT = 12805,
    ES_PROP_BOTTOM = 12806,
    ES_PROP_TWINGAP = 12807,
    ES_PROP_LINEON = 12808,
    ES_PROP_LINECOLOR = 12809,
    ES_PROP_LINESTYLE = 12810,
    ES_PROP_LINEWIDTH = 12811,
    ES_PROP_PAGESTYLE = 12812,
    ES_PROP_GUTTER = 12813,
    ES_PROP_GUTTERTOP = 12814,
    ES_PROP_DAIS = 12815,
    ES_PROP_FIRSTBK = 12816,
    ES_PROP_EVENBK = 12817,
    ES_PROP_HEADERDIST = 12818,
    ES_PROP_FOOTERDIST = 12819,
    ES_PROP_FILL = 12820,
    ES_UN_DELCOLORSCHEME = 12821,
    ES_UN_ADDCOLORSCHEME = 12822,
    ES_PROP_BOOKLET = 12823,
    ES_PROP_LANDSCAPE = 12824,
    ES_UN_CURCOLORSCHEME = 12825,
    ES_UN_MODCOLORSCHEME = 12826,
    ES_UN_REMOVEFMTPAGE = 12827,
    ES_UN_APPENDFMTPAGE = 12828,
    ES_UN_REMOVEMASTER = 12829,
    ES_UN_APPENDMASTER = 12830,
    ES_UN_RESETCOLORSCHEMES = 12831,
    ES_UN_FMTPAGEFLAGS = 12837,
};

class esMstPage;
class esRender;
class elfPage;
class elfSubject;
class esPageHeader;
class esPageFooter;

// The page style a master embeds. Owns its first-page and even-page backgrounds.
class esPageStyle
{
public:
    esPageStyle();
    Z_NO_COPY(esPageStyle);
    ~esPageStyle();

    // DWORD flags, int32 gutter, int32 twin gap, BYTE line style, BYTE line width, DWORD line
    // colour, BYTE presence (bit 0 first-page, bit 1 even-page background), the present pages.
    void Serialize(esObject* owner, zArchive& ar, esStyleSheet* sheet);
    int IsEqual(const esPageStyle& other, esStyleSheet* sheet) const;
    void LoadProp(esPropGroup* group) const;
    void SaveProp(esMstPage* master, esStyleSheet* sheet, esPropGroup* group, esUndo* undo);
    // 12812, 12816, 12817; null with code 0 for others is never returned: others give the
    // base's answer through the master.
    void* Undata(esMstPage* master, WORD& code, void* data, int& size, int& handled);
    // Nonzero when it handled the code.
    int Undo(esMstPage* master, WORD code, zArchive& out, zArchive& in);

    // Bit 0 landscape, bit 1 gutter at the top, bit 2 division line, bits 3-5 arrangement mode,
    // bits 6-9 pages-per-booklet choice.
    DWORD m_dwFlags;
    LONG m_nGutter;
    DWORD m_dwLineColor;
    BYTE m_byLineStyle;
    BYTE m_byLineWidth;
    // Owned, may be null.
    esBkPage* m_pFirstBkPage;
    esBkPage* m_pEvenBkPage;
    LONG m_nTwinGap;
};

class esMstPage : public esObject
{
public:
    esMstPage();
    // A new master for insertion: size, margins, distances and colour schemes of source, a fresh
    // background, default page style but for the landscape bit, no format pages.
    explicit esMstPage(const esMstPage* source);
    // Owns its background pages: copies go through esMstPage(const esMstPage*) or Clone.
    Z_NO_COPY(esMstPage);
    ~esMstPage() override;

    ZOBJECT_IDENTITY_DECL(esMstPage) { return ID(); }

    // ------------------------------------------------ esObject slots
    void CollectStyles(esStyleSheet* sheet) const override;
    void LoadProp(esPropManager* bag, DWORD flags) override;
    void SaveProp(esPropManager* bag, DWORD flags) override;
    void* Undata(WORD& code, void* data, int& size) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // The master's record without its format pages (SerializeFmtPages follows it).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int OnMessage(esMessage* msg, DWORD pass) override;
    // Format pages are not compared.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;

    // ------------------------------------------------ set-up
    // Paper 40000 x 40000, margins left and top 20000, right and bottom 0.
    void InitAsOld();
    // Client sides a whole number of centimetres, one fewer than fit, centred.
    void InitAsSlideMaster(SIZE size, WORD colourScheme);
    // The margins as given.
    void InitAsPaperMaster(SIZE size, const RECT* margins);
    // A new master with this one's stored state (no format pages); the caller owns it.
    esMstPage* Clone(esStyleSheet* sheet);
    // Takes source's state and a copy of its format page n, added to sheet; the first index.
    WORD Initialize(esMstPage* source, int n, esStyleSheet* sheet);

    // ------------------------------------------------ queries
    SIZE GetPaperSize() const { return m_size; }
    // left, top, right, bottom
    const RECT& GetMargins() const { return m_rcMargins; }
    int IsLandscape() const { return (m_pageStyle.m_dwFlags & 1) ? 1 : 0; }
    short GetHeaderDistance() const { return m_nHeaderDist; }
    short GetFooterDistance() const { return m_nFooterDist; }
    // Both distances; a value past the 16-bit range is held at its end.
    void SetHeaderFooterDistances(int header, int footer);
    esPageStyle& GetPageStyle() { return m_pageStyle; }
    const esPageStyle& GetPageStyle() const { return m_pageStyle; }
    int GetDais() const { return (int)((m_pageStyle.m_dwFlags >> 3) & 7); }
    int IsTwinMode() const { return GetDais() == 3 || GetDais() == 4; }
    int IsSimplePage() const { return m_pageStyle.m_nGutter == 0 && !IsTwinMode(); }
    int CanbeAdjacent(const esMstPage* other) const { return other == this; }
    // Bit 1 a first-page background, bit 0 an even-page background.
    int GetBkPageInfo() const;

    int GetFmtPageCount() const { return (int)m_fmtPages.size(); }
    int GetColorSchemeCount() const { return (int)m_colorSchemes.size(); }
    // 0xFFFF at or beyond the count.
    WORD GetFmtPage(UINT i) const;
    WORD GetColorScheme(UINT i) const;
    // The first position holding index, or -1.
    int GetFmtPageIndex(WORD index) const;
    int FindFmtPage(WORD index) const { return GetFmtPageIndex(index); }
    int GetColorSchemeIndex(WORD index) const;
    int FindColorScheme(WORD index) const { return GetColorSchemeIndex(index); }
    WORD GetCurColorScheme() const { return m_wColorScheme; }
    // The current scheme in the sheet's colour-scheme list; null without a sheet or when the index
    // names none.
    esColorScheme* GetCurColorSchemeObj(esStyleSheet* sheet) const;
    // The first listed format page equal to page, or null.
    esFmtPage* FindEqual(esFmtPage* page, esStyleSheet* sheet);

    // ------------------------------------------------ background pages
    // Kind 2 first-page, 1 even-page background when it exists; else the master's own.
    esBkPage* GetBkPage(int kind) const;
    // kind when that background exists, else 0.
    int GetSafeBkPageType(int kind) const;
    // As GetBkPage, making a missing first-page or even-page background (no undo).
    esBkPage* GetBkPageEx(int kind);

    // ------------------------------------------------ colour schemes
    int AddColorScheme(WORD index);
    int AddColorScheme(WORD index, int makeCurrent);
    void ModifyColorScheme(int position, WORD oldIndex, WORD newIndex);
    void DeleteColorScheme(int position, WORD index, esUndo* undo);
    void SetColorScheme(WORD index, esUndo* undo);
    // Call inside a modification.
    void ResetColorSchemes(const WORD* indexes, UINT count);

    // ------------------------------------------------ format pages
    int AppendFmtPage(esFmtPage* page, esStyleSheet* sheet, esUndo* undo);
    int RemoveFmtPage(esFmtPage* page);
    // 1 when the sheet's format page index was appended here, 0 when it merged into an equal one.
    int TransferFormatPage(esStyleSheet* sheet, WORD index);
    int TransferFormatPagesTo(esStyleSheet* sheet, esMstPage* target);
    // other's format-page indexes in place of this master's: for the copy of a whole sheet,
    // whose format-page list keeps every index.
    void CopyFmtPageList(const esMstPage& other) { m_fmtPages = other.m_fmtPages; }
    // WORD count, then per page its index and record.
    void SerializeFmtPages(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // The background records of files older than 1.6.7.11: BYTE presence, then for the first-page
    // background (bit 0, made when missing), the master's own (bit 1) and the even-page one
    // (bit 2, made when missing) its record and BYTE h, after which the header (h bit 0) and the
    // footer (h bit 1) of that kind read a table record and a discarded int32. A header or
    // footer made here is handed out through the references at once, so that the caller frees
    // it also when a damaged record raises.
    void ReadOldBkPage(zArchive& ar, esStyleSheet* sheet, esPageHeader*& header, esPageFooter*& footer);

    // ------------------------------------------------ change tracking
    int IsChanged(int point);
    void SetSavePoint(int point);
    void RemoveUpFlags(DWORD flags);
    void SetAllUpFlags(DWORD flags, esStyleSheet* sheet);

    // ------------------------------------------------ geometry (esmstgeom.cpp)
    SIZE GetPageClientSize() const;
    // In client coordinates; mode 7 leaves rect untouched.
    void GetFmtPageRect(RECT* rect, int n) const;
    void GetBkPageRect(RECT* rect, int n) const;
    // The division line, only when it is switched on and has a colour (espagedraw.cpp).
    void DrawPagingLine(esRender* render, int x1, int y1, int x2, int y2) const;
    // The line in the middle of the gap between twin pages, in the left page's client units.
    void DrawTwinLine(esRender* render) const;
    // The same line as a pen and a path into the play-mode scene.
    void LoadTwinLine(elfPage* scene, elfSubject* subject) const;
    // The master's thumbnail for the render's page number (twin modes start at the left page):
    // the paper at the device origin, page (null: the master's background page) with its fill,
    // the division line and the margin marks. Always 0.
    int DrawThumbnails(esRender* render, esBkPage* page);
    // Side 1 left, 2 right, 3 top, else bottom; keeps 2 cm of client. Call inside a modification.
    void OffsetPageMargins(esStyleSheet* sheet, int side, int delta, int n);

    // ------------------------------------------------ master file
    // "EpMaster", the version, the sheet with this master and the master's index: written to a
    // temporary file and renamed. 1 done; 0 (no file left) when the sheet refuses store mode,
    // the file cannot be written or anything throws.
    int Save(esStyleSheet* sheet, const WCHAR* path);
    // Reads such a file into sheet; the master's index in the sheet, or 0xFFFF for a file that
    // is not a master file, is too new or is damaged.
    static WORD LoadMasterFile(esStyleSheet* sheet, const WCHAR* path);
    // The same from bytes in memory (a file's whole content); nothing is read past length.
    static WORD LoadMasterBytes(esStyleSheet* sheet, const BYTE* data, size_t length);
    // Larger files are not master files: the reader refuses them unread.
    static constexpr DWORD kMaxMasterFile = 64u << 20;

    // Own index in the master list; 0xFFFF while in none.
    WORD m_wIndex;

protected:
    friend class esPageStyle;
    // Lays the pages out again when the master sits under a page list.
    void OnMstPageSizeChange();
    // The page list two levels up, or null (the undo data test).
    esObject* GetPageListAbove() const;
    void SetLandscape();
    // Records {position, index} under code in undo when given.
    void RecordPair(esUndo* undo, WORD code, int position, WORD index);
    // Both data-record undo helpers need the sheet of the open history.
    esStyleSheet* UndoSheet() const;

    SIZE m_size;
    RECT m_rcMargins;
    WORD m_wColorScheme;
    short m_nHeaderDist;
    short m_nFooterDist;
    std::vector<WORD> m_fmtPages;
    std::vector<WORD> m_colorSchemes;
    // Owned.
    esBkPage* m_pBkPage;
    esPageStyle m_pageStyle;
    // Files below 1.9.9.45 keep the page-number mark in the master's record; it is held from
    // the record until its format pages, read right after, have copied it.
    std::unique_ptr<esPageNumber> m_pOldPageNumber;
};

// A master saved to a file, as the master-scheme pane lists it.
class esMasterItem
{
public:
    // The master is borrowed.
    esMasterItem(esMstPage* master, const WCHAR* path) : m_pMaster(master), m_strPath(path), m_dwValue(0) {}
    esMasterItem(const esMasterItem&) = default;
    esMasterItem& operator=(const esMasterItem&) = default;
    virtual ~esMasterItem() {}

    int Save(esStyleSheet* sheet) { return m_pMaster ? m_pMaster->Save(sheet, m_strPath) : 0; }
    // By the aspect 10 * width / height (rounded), then by path without regard to case.
    int Compare(const esMasterItem* other) const;

    esMstPage* m_pMaster;
    zwstr m_strPath;
    DWORD m_dwValue;
};

// The masters a page list uses, by index into the sheet's master list, in order.
class esMstPgManager : public esObject
{
public:
    // The list is borrowed (the sheet owns it).
    explicit esMstPgManager(esMstPageSheet* list);
    Z_NO_COPY(esMstPgManager);

    ZOBJECT_IDENTITY_DECL(esMstPgManager) { return ID(); }

    void CollectStyles(esStyleSheet* sheet) const override;
    // 12829 and 12830 toggle a master's place.
    void* Undata(WORD& code, void* data, int& size) override;
    // WORD count, the indexes; reading remaps them through the master list.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

    int Append(esMstPage* master, esUndo* undo);
    void Remove(WORD index, esUndo* undo);
    // 0xFFFF at or beyond the count.
    WORD GetAt(UINT i) const;
    int GetCount() const { return (int)m_indexes.size(); }
    int Find(WORD index) const;
    esMstPage* GetMstPage(WORD index) const;
    esMstPage* FindEqual(esMstPage* master);
    void SetAllUpFlags(int flags);
    void RemoveAll() { m_indexes.clear(); }
    esMstPageSheet* GetMasterList() const { return m_pList; }
    // The list is borrowed.
    void SetMasterList(esMstPageSheet* list) { m_pList = list; }

private:
    void TellPageList(DWORD flags);

    // Borrowed.
    esMstPageSheet* m_pList;
    std::vector<WORD> m_indexes;
};
