// Master pages: construction, lists of colour schemes and format pages, the stored record,
// equality, style collection, the master file and the master-page manager.
#include "document/doc/esmstpage.h"
#include "base/zobject.h"
#include "document/doc/esdoc_internal.h"
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esheader.h"
#include "document/doc/espagelist.h"
#include "document/tables/esframetable.h"
#include "document/style/esstylesheet.h"
#include "platform/win32/include/winsave.h"

// Builds, edits, stores and compares master pages, and keeps the ordered list of masters a page
// list uses. A master owns its background page but names its format pages and colour schemes by
// 16-bit index into the sheet, so a lookup needs the style sheet and an index must be checked
// against the sheet's count; 0xFFFF stands for none. Edits that take or find an undo object record
// the old state before overwriting or erasing it, and the manager's Undata plays its records back
// in both directions. A master file is a whole sheet written between BeginSerilize and EndSerilize
// with the master's index after it, and loading checks that index before giving it out.
const WCHAR esMstPage::classid_esMstPage[] = u"esMstPage";
const WCHAR esMstPgManager::classid_esMstPgManager[] = u"esMstPgManager";

namespace
{
const LONG kCentimetre = 4000;
const DWORD kMasterFileVersion = 0x02000837;
const DWORD kMasterFileSections = 0xF10FFFF;
// Written and compared as eight separate words, without the closing zero and without a length in
// front. With the four-byte version after it, the sheet's data starts at byte 20 of a master file.
const WCHAR kMasterMagic[] = u"EpMaster";
// Up-to-date bits of the page list that master changes clear.
const DWORD kUpMasters = 0xF00;
const DWORD kUpMasterPlace = 0x200;

// The client is the length cut to whole centimetres less one (the whole length when that
// would be negative); the margins share the rest, the odd unit going to the far side.
void SlideMargins(LONG length, LONG& nearSide, LONG& farSide)
{
    // A length of 25401 holds six whole centimetres, 24000, so the client is 20000 and the
    // remaining 5401 splits into 2700 near and 2701 far. Below 4000 the subtraction goes negative,
    // the client takes the whole length and both margins are 0. From 4000 to 7999 the client is 0,
    // which is not negative, so the margins take everything.
    LONG client = length / kCentimetre * kCentimetre - kCentimetre;
    if (client < 0) client = length;
    nearSide = (length - client) / 2;
    farSide = length - client - nearSide;
}

// A {position, index} record on the C run-time heap, as undo data records are.
void* NewPair(int position, WORD index)
{
    WORD* pair = (WORD*)malloc(2 * sizeof(WORD));
    pair[0] = (WORD)position;
    pair[1] = index;
    return pair;
}

int SameWords(const std::vector<WORD>& a, const std::vector<WORD>& b) { return a == b ? 1 : 0; }

// Both absent, or both present and equal.
int SamePage(esBkPage* a, esBkPage* b, esStyleSheet* sheet)
{
    // With at least one side null, the pointers can only match when both are null.
    if (!a || !b) return a == b ? 1 : 0;
    return a->IsEqual(b, sheet);
}
} // namespace

// ---------------------------------------------------------------- construction

esMstPage::esMstPage()
    : m_wIndex(0xFFFF), m_size{0, 0}, m_rcMargins{0, 0, 0, 0}, m_wColorScheme(0), m_nHeaderDist(1200),
      m_nFooterDist(1200), m_pBkPage(new esBkPage(this, ES_TYPE_BKPAGE_MASTER))
{
    m_wType = ES_TYPE_MSTPAGE;
}

// Runs the default constructor first, so the new master has a background page of its own even for
// a null source. Only size, margins, header and footer distances and the scheme list are taken
// over; format pages, backgrounds and page style are not. The current scheme becomes the first one
// in the source's list, because AddColorScheme makes the first entry current.
esMstPage::esMstPage(const esMstPage* source) : esMstPage()
{
    if (!source) return;
    m_size = source->m_size;
    m_rcMargins = source->m_rcMargins;
    m_nHeaderDist = source->m_nHeaderDist;
    m_nFooterDist = source->m_nFooterDist;
    for (WORD scheme : source->m_colorSchemes)
        AddColorScheme(scheme);
    // The style flags were not copied, so the landscape bit has to be worked out from the copied
    // size.
    SetLandscape();
}

esMstPage::~esMstPage()
{
    // Format pages are held by index and live in the sheet, so there is nothing to delete for them
    // here.
    delete m_pBkPage;
}

ZOBJECT_KIND(esMstPage, esObject)

void esMstPage::SetLandscape()
{
    // A square page counts as portrait. Only bit 1 is touched, because the same word carries other
    // flags, such as bit 2, which puts the gutter at the top. Whatever sets m_size must call this
    // afterwards, or the bit no longer matches the size.
    if (m_size.cy < m_size.cx)
        m_pageStyle.m_dwFlags |= 1;
    else
        m_pageStyle.m_dwFlags &= ~1u;
}

void esMstPage::InitAsOld()
{
    m_size = {40000, 40000};
    // Left and top take 20000 each and right and bottom nothing, which leaves a client of 20000 by
    // 20000.
    m_rcMargins = {20000, 20000, 0, 0};
    SetLandscape();
}

void esMstPage::InitAsSlideMaster(SIZE size, WORD colourScheme)
{
    m_size = size;
    // The scheme is made current without being put in the scheme list, so the current scheme need
    // not be a listed one.
    m_wColorScheme = colourScheme;
    SlideMargins(size.cx, m_rcMargins.left, m_rcMargins.right);
    SlideMargins(size.cy, m_rcMargins.top, m_rcMargins.bottom);
    SetLandscape();
}

void esMstPage::InitAsPaperMaster(SIZE size, const RECT* margins)
{
    m_size = size;
    // The margins are read without a test, so the caller must pass a rectangle.
    m_rcMargins = *margins;
    SetLandscape();
}

esMstPage* esMstPage::Clone(esStyleSheet* sheet)
{
    esMstPage* copy = new esMstPage();
    try
    {
        // CloneObject fills an already constructed master; if it throws, the half-filled copy is
        // deleted and the exception goes on to the caller.
        CloneObject(copy, sheet, 0);
    }
    catch (...)
    {
        delete copy;
        throw;
    }
    return copy;
}

// Makes this master a copy of source and gives it a fresh copy of source's format page n, added to
// the sheet under its own index. An n out of range adds no page. The answer is this master's first
// format page, or 0xFFFF when it has none.
WORD esMstPage::Initialize(esMstPage* source, int n, esStyleSheet* sheet)
{
    if (!source || !sheet) return 0xFFFF;
    source->CloneObject(this, sheet, 0);
    const WORD index = source->GetFmtPage((UINT)n);
    if (index != 0xFFFF && index < sheet->m_fmtPageSheet.GetCount())
    {
        esFmtPage* copy = new esFmtPage();
        sheet->m_fmtPageSheet[index]->CloneObject(copy, sheet, 0);
        copy->SetParent(this);
        // The copy's index is read only after the sheet has accepted it, since the list must hold
        // the index it has in the sheet.
        if (sheet->m_fmtPageSheet.Append(0xFFFF, copy) >= 0) m_fmtPages.push_back(copy->m_wIndex);
    }
    return GetFmtPage(0);
}

// ---------------------------------------------------------------- queries

WORD esMstPage::GetFmtPage(UINT i) const
{
    // A negative position cast to UINT, as Initialize may pass, becomes a huge number and so also
    // answers 0xFFFF.
    return i < m_fmtPages.size() ? m_fmtPages[i] : 0xFFFF;
}

WORD esMstPage::GetColorScheme(UINT i) const
{
    return i < m_colorSchemes.size() ? m_colorSchemes[i] : 0xFFFF;
}

int esMstPage::GetFmtPageIndex(WORD index) const
{
    for (size_t i = 0; i < m_fmtPages.size(); i++)
        if (m_fmtPages[i] == index) return (int)i;
    return -1;
}

int esMstPage::GetColorSchemeIndex(WORD index) const
{
    for (size_t i = 0; i < m_colorSchemes.size(); i++)
        if (m_colorSchemes[i] == index) return (int)i;
    return -1;
}

// The page may be one of this master's own, in which case the answer can be that same page;
// TransferFormatPage tests for this.
esFmtPage* esMstPage::FindEqual(esFmtPage* page, esStyleSheet* sheet)
{
    if (!page || !sheet) return nullptr;
    for (WORD index : m_fmtPages)
    {
        if (index >= sheet->m_fmtPageSheet.GetCount()) continue;
        esFmtPage* mine = sheet->m_fmtPageSheet[index];
        if (mine->IsEqual(page, sheet)) return mine;
    }
    return nullptr;
}

int esMstPage::GetBkPageInfo() const
{
    // A bit mask: 2 for a first-page background, 1 for an even-page one, so 3 means both exist and
    // 0 means only the master's own.
    return (m_pageStyle.m_pFirstBkPage ? 2 : 0) | (m_pageStyle.m_pEvenBkPage ? 1 : 0);
}

// A first or even background that does not exist falls back to the master's own, so callers asking
// for a kind need no test of their own.
esBkPage* esMstPage::GetBkPage(int kind) const
{
    if (kind == 2 && m_pageStyle.m_pFirstBkPage) return m_pageStyle.m_pFirstBkPage;
    if (kind == 1 && m_pageStyle.m_pEvenBkPage) return m_pageStyle.m_pEvenBkPage;
    return m_pBkPage;
}

// Names the kind that GetBkPage really answers for the same argument, so asking for 2 without a
// first-page background gives 0.
int esMstPage::GetSafeBkPageType(int kind) const
{
    if (kind == 2 && m_pageStyle.m_pFirstBkPage) return 2;
    if (kind == 1 && m_pageStyle.m_pEvenBkPage) return 1;
    return 0;
}

// Unlike GetBkPage, this creates a missing first or even background. Merely asking therefore
// changes the master: GetBkPageInfo reports the new page from then on.
esBkPage* esMstPage::GetBkPageEx(int kind)
{
    if (kind == 2 && !m_pageStyle.m_pFirstBkPage) m_pageStyle.m_pFirstBkPage = new esBkPage(this, ES_TYPE_BKPAGE_FIRST);
    if (kind == 1 && !m_pageStyle.m_pEvenBkPage) m_pageStyle.m_pEvenBkPage = new esBkPage(this, ES_TYPE_BKPAGE_EVEN);
    return GetBkPage(kind);
}

// ---------------------------------------------------------------- colour schemes

void esMstPage::RecordPair(esUndo* undo, WORD code, int position, WORD index)
{
    // The pair is allocated only when there is an undo to take it, and it is not freed here.
    if (undo) undo->Rec_Data(this, code, NewPair(position, index), 2 * sizeof(WORD));
}

// Adds without an undo record, and the first scheme of an empty list also becomes current. The
// overload below records its changes and sets the current scheme only when asked.
int esMstPage::AddColorScheme(WORD index)
{
    if (GetColorSchemeIndex(index) >= 0) return 0;
    m_colorSchemes.push_back(index);
    if (m_colorSchemes.size() == 1) m_wColorScheme = index;
    return 1;
}

int esMstPage::AddColorScheme(WORD index, int makeCurrent)
{
    int changed = 0;
    if (GetColorSchemeIndex(index) < 0)
    {
        m_colorSchemes.push_back(index);
        RecordPair(esObject::GetUndo(), ES_UN_ADDCOLORSCHEME, (int)m_colorSchemes.size() - 1, index);
        changed = 1;
    }
    if (makeCurrent && m_wColorScheme != index)
    {
        // Adding and making current are recorded separately, so a call that does both leaves two
        // records, the addition first.
        if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(this, ES_UN_CURCOLORSCHEME, m_wColorScheme);
        m_wColorScheme = index;
        changed = 1;
    }
    return changed;
}

namespace
{
// The position given when it holds index, else the first one that does, else -1.
int PlaceOf(const std::vector<WORD>& list, int position, WORD index)
{
    // The position is a hint that matters when an index occurs twice. In the list 5, 7, 5,
    // position 2 with index 5 answers 2, while a stale position 1 falls back to the search and
    // answers 0.
    if (position >= 0 && position < (int)list.size() && list[position] == index) return position;
    for (size_t i = 0; i < list.size(); i++)
        if (list[i] == index) return (int)i;
    return -1;
}
} // namespace

void esMstPage::ModifyColorScheme(int position, WORD oldIndex, WORD newIndex)
{
    const int at = PlaceOf(m_colorSchemes, position, oldIndex);
    if (at < 0) return;
    // The record carries the place found, not the position asked for, so undoing reaches the entry
    // that was really changed.
    RecordPair(esObject::GetUndo(), ES_UN_MODCOLORSCHEME, at, oldIndex);
    m_colorSchemes[at] = newIndex;
}

// Only the list changes: a deleted scheme that was current stays current.
void esMstPage::DeleteColorScheme(int position, WORD index, esUndo* undo)
{
    const int at = PlaceOf(m_colorSchemes, position, index);
    if (at < 0) return;
    RecordPair(undo, ES_UN_DELCOLORSCHEME, at, index);
    m_colorSchemes.erase(m_colorSchemes.begin() + at);
}

void esMstPage::SetColorScheme(WORD index, esUndo* undo)
{
    if (index == m_wColorScheme) return;
    // A scheme not yet listed takes over the entry of the current one instead of lengthening the
    // list. With the list 3, 5 and 5 current, setting 9 gives 3, 9 with 9 current. If the current
    // scheme is not listed either, the list stays as it is and only the current index changes.
    if (GetColorSchemeIndex(index) < 0)
    {
        int at = -1;
        for (size_t i = 0; i < m_colorSchemes.size(); i++)
            if (m_colorSchemes[i] == m_wColorScheme) at = (int)i;
        if (at >= 0)
        {
            RecordPair(undo, ES_UN_MODCOLORSCHEME, at, m_colorSchemes[at]);
            m_colorSchemes[at] = index;
        }
    }
    if (undo) undo->Rec_UShort(this, ES_UN_CURCOLORSCHEME, m_wColorScheme);
    m_wColorScheme = index;
}

void esMstPage::ResetColorSchemes(const WORD* indexes, UINT count)
{
    // The new list is built before anything is touched, so an identical one returns without
    // leaving an undo record.
    std::vector<WORD> next(indexes, indexes + count);
    if (next == m_colorSchemes) return;
    if (esUndo* undo = esObject::GetUndo())
    {
        const int bytes = (int)(m_colorSchemes.size() * sizeof(WORD));
        // An empty list still allocates one byte, because malloc(0) may answer null; the recorded
        // size stays 0.
        void* copy = malloc(bytes > 0 ? bytes : 1);
        if (bytes > 0) memcpy(copy, m_colorSchemes.data(), bytes);
        undo->Rec_Data(this, ES_UN_RESETCOLORSCHEMES, copy, bytes);
    }
    m_colorSchemes = std::move(next);
}

// ---------------------------------------------------------------- format pages

int esMstPage::AppendFmtPage(esFmtPage* page, esStyleSheet* sheet, esUndo* undo)
{
    if (!page) return 0;
    // Index 0xFFFF marks a page the sheet does not hold yet. Only then is the sheet needed, so
    // callers with an already indexed page may pass null for it.
    if (page->m_wIndex == 0xFFFF)
    {
        if (!sheet || sheet->m_fmtPageSheet.Append(0xFFFF, page) < 0) return 0;
    }
    if (GetFmtPageIndex(page->m_wIndex) >= 0) return 0;
    page->SetParent(this);
    m_fmtPages.push_back(page->m_wIndex);
    RecordPair(undo, ES_UN_APPENDFMTPAGE, (int)m_fmtPages.size() - 1, page->m_wIndex);
    return 1;
}

int esMstPage::RemoveFmtPage(esFmtPage* page)
{
    // The last format page cannot be removed, so a master that has pages keeps at least one.
    if (!page || m_fmtPages.size() <= 1) return 0;
    const int at = GetFmtPageIndex(page->m_wIndex);
    if (at < 0) return 0;
    RecordPair(esObject::GetUndo(), ES_UN_REMOVEFMTPAGE, at, page->m_wIndex);
    // The page itself stays in the sheet; it only loses its parent and its place in this list.
    page->SetParent(nullptr);
    m_fmtPages.erase(m_fmtPages.begin() + at);
    return 1;
}

int esMstPage::TransferFormatPage(esStyleSheet* sheet, WORD index)
{
    if (!sheet || index >= sheet->m_fmtPageSheet.GetCount()) return 0;
    esFmtPage* page = sheet->m_fmtPageSheet[index];
    if (esFmtPage* equal = FindEqual(page, sheet))
    {
        if (equal != page)
        {
            // An equal page is already here, so the sheet is told to map the incoming index to
            // that page instead of listing a duplicate. Nothing was appended, hence the 0.
            sheet->m_fmtPageSheet.ResetMap(index, equal->m_wIndex);
            return 0;
        }
    }
    page->SetParent(nullptr);
    return AppendFmtPage(page, nullptr, nullptr);
}

int esMstPage::TransferFormatPagesTo(esStyleSheet* sheet, esMstPage* target)
{
    if (!target) return 0;
    int any = 0;
    // The loop runs over a copy, so changes to either master's list on the way cannot upset it.
    // This master's own list is not shortened here.
    const std::vector<WORD> mine = m_fmtPages;
    for (WORD index : mine)
        if (target->TransferFormatPage(sheet, index)) any = 1;
    return any;
}

// ---------------------------------------------------------------- change tracking

int esMstPage::IsChanged(int point)
{
    // Only the backgrounds are asked. A change in a format page does not show up in this answer.
    for (int kind = 0; kind < 3; kind++)
    {
        esBkPage* page = kind == 0 ? m_pBkPage : kind == 1 ? m_pageStyle.m_pEvenBkPage : m_pageStyle.m_pFirstBkPage;
        if (page && page->IsChanged(point)) return 1;
    }
    return 0;
}

void esMstPage::SetSavePoint(int point)
{
    for (esBkPage* page : {m_pBkPage, m_pageStyle.m_pFirstBkPage, m_pageStyle.m_pEvenBkPage})
        if (page) page->SetSavePoint(point);
}

void esMstPage::RemoveUpFlags(DWORD flags)
{
    // The qualified name calls the esUnitObject version directly and bypasses any override in the
    // background page's class.
    for (esBkPage* page : {m_pBkPage, m_pageStyle.m_pFirstBkPage, m_pageStyle.m_pEvenBkPage})
        if (page) page->esUnitObject::RemoveUpFlags(flags);
}

void esMstPage::SetAllUpFlags(DWORD flags, esStyleSheet* sheet)
{
    for (esBkPage* page : {m_pBkPage, m_pageStyle.m_pFirstBkPage, m_pageStyle.m_pEvenBkPage})
        if (page) page->SetUpFlags(flags);
    if (!sheet) return;
    for (WORD index : m_fmtPages)
        if (index < sheet->m_fmtPageSheet.GetCount()) sheet->m_fmtPageSheet[index]->SetUpFlags(flags);
}

esObject* esMstPage::GetPageListAbove() const
{
    esObject* grand = GetGrand();
    // The kind test is what makes the static_cast in OnMstPageSizeChange valid; a master outside a
    // page list gets null and the size change is told to no one.
    return grand && grand->isKindOf(esPageList::ID()) ? grand : nullptr;
}

void esMstPage::OnMstPageSizeChange()
{
    if (esObject* list = GetPageListAbove()) static_cast<esPageList*>(list)->OnMstPageFormatChange(this);
}

// ---------------------------------------------------------------- record, equality, styles

void esMstPage::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // Both branches must keep the same field order, as the record has no field tags. Storing ends
    // with the format pages, whereas reading stops before them and leaves them in the archive for
    // SerializeFmtPages.
    if (ar.IsStoring())
    {
        ar.WriteWord(ES_TYPE_MSTPAGE);
        ar.WriteInt32(m_size.cx);
        ar.WriteInt32(m_size.cy);
        ar << m_rcMargins;
        ar.WriteShort(m_nHeaderDist);
        ar.WriteShort(m_nFooterDist);
        m_pBkPage->Serialize(ar, sheet, 0);
        ar.WriteWord((WORD)m_colorSchemes.size());
        for (WORD scheme : m_colorSchemes)
            ar.WriteWord(scheme);
        ar.WriteWord(m_wColorScheme);
        m_pageStyle.Serialize(this, ar, sheet);
        SerializeFmtPages(ar, sheet, flags);
        return;
    }
    const WORD stored = ar.ReadWord();
    if (stored != ES_TYPE_MSTPAGE && stored != ES_TYPE_MSTPAGE_OLD) zApiThrowMemoryException();
    m_wType = ES_TYPE_MSTPAGE;
    m_size.cx = ar.ReadInt32();
    m_size.cy = ar.ReadInt32();
    ar >> m_rcMargins;
    m_nHeaderDist = ar.ReadInt16();
    m_nFooterDist = ar.ReadInt16();
    m_pBkPage->Serialize(ar, sheet, 0);
    const WORD count = ar.ReadWord();
    m_colorSchemes.clear();
    for (WORD i = 0; i < count; i++)
    {
        WORD scheme = ar.ReadWord();
        // Stored indexes belong to the file's numbering, so each is mapped to the sheet's before
        // it is kept.
        if (sheet) sheet->m_colorSheet.Update(scheme);
        m_colorSchemes.push_back(scheme);
    }
    m_wColorScheme = ar.ReadWord();
    if (sheet && m_wColorScheme != 0xFFFF) sheet->m_colorSheet.Update(m_wColorScheme);
    m_pOldPageNumber.reset();
    if (sheet && sheet->version() < kVerFmtPageNumber)
    {
        // Older files hold one page number for the whole master. It is parked here until
        // SerializeFmtPages copies it into each page it reads.
        m_pOldPageNumber = std::make_unique<esPageNumber>();
        m_pOldPageNumber->Serialize(ar, sheet, 0);
    }
    // The old record type has no page style after it, so reading one would eat into the data that
    // follows.
    if (stored != ES_TYPE_MSTPAGE_OLD) m_pageStyle.Serialize(this, ar, sheet);
}

void esMstPage::SerializeFmtPages(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        ar.WriteWord((WORD)m_fmtPages.size());
        for (WORD index : m_fmtPages)
        {
            ar.WriteWord(index);
            if (!sheet || index >= sheet->m_fmtPageSheet.GetCount())
            {
                // Without the sheet the page is written empty, so the record stays readable.
                esFmtPage blank;
                blank.Serialize(ar, sheet, flags);
                continue;
            }
            sheet->m_fmtPageSheet[index]->Serialize(ar, sheet, flags);
        }
        return;
    }
    const WORD count = ar.ReadWord();
    for (WORD i = 0; i < count; i++)
    {
        const WORD stored = ar.ReadWord();
        std::unique_ptr<esFmtPage> page(new esFmtPage());
        page->Serialize(ar, sheet, flags);
        if (m_pOldPageNumber) *page->GetPageNumber() = *m_pOldPageNumber;
        // Without a sheet the page is still read and then dropped, which moves the archive past it
        // to the next one.
        if (!sheet) continue;
        esFmtPage* kept = page.release();
        if (sheet->m_fmtPageSheet.Append(stored, kept) < 0) continue;
        // The page now has its index from the sheet, so no sheet is passed, and loading leaves no
        // undo record.
        AppendFmtPage(kept, nullptr, nullptr);
    }
    // Dropped once used, so that a later read cannot apply this file's page number to other pages.
    m_pOldPageNumber.reset();
}

// Format pages are not compared, so two masters with different format pages can be equal. The
// cheap number tests come first and the background pages, the deepest comparison, last.
int esMstPage::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esObject::IsEqual(other, sheet)) return 0;
    esMstPage* o = static_cast<esMstPage*>(other);
    return m_nHeaderDist == o->m_nHeaderDist && m_nFooterDist == o->m_nFooterDist && m_size.cx == o->m_size.cx &&
           m_size.cy == o->m_size.cy && m_rcMargins.left == o->m_rcMargins.left &&
           m_rcMargins.top == o->m_rcMargins.top && m_rcMargins.right == o->m_rcMargins.right &&
           m_rcMargins.bottom == o->m_rcMargins.bottom && m_wColorScheme == o->m_wColorScheme &&
           SameWords(m_colorSchemes, o->m_colorSchemes) && m_pageStyle.IsEqual(o->m_pageStyle, sheet) &&
           SamePage(m_pBkPage, o->m_pBkPage, sheet);
}

void esMstPage::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet) return;
    for (esBkPage* page : {m_pBkPage, m_pageStyle.m_pFirstBkPage, m_pageStyle.m_pEvenBkPage})
        if (page) page->CollectStyles(sheet);
    for (WORD scheme : m_colorSchemes)
        sheet->m_colorSheet.CollectStyles(scheme, 1);
    // The current scheme is collected separately because it need not be in the list.
    if (m_wColorScheme != 0xFFFF) sheet->m_colorSheet.CollectStyles(m_wColorScheme, 1);
    for (WORD index : m_fmtPages)
        if (sheet->m_fmtPageSheet.CollectStyles(index, 1) && index < sheet->m_fmtPageSheet.GetCount())
            sheet->m_fmtPageSheet[index]->CollectStyles(sheet);
}

// A background that reacts marks the master as modified, but the result returned is the base
// class's alone.
int esMstPage::OnMessage(esMessage* msg, DWORD pass)
{
    for (esBkPage* page : {m_pBkPage, m_pageStyle.m_pFirstBkPage, m_pageStyle.m_pEvenBkPage})
        if (page && page->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esObject::OnMessage(msg, pass);
}

// ---------------------------------------------------------------- the master file

int esMstPage::Save(esStyleSheet* sheet, const WCHAR* path)
{
    if (!sheet || !path) return 0;
    if (!sheet->BeginSerilize(3, kMasterFileVersion)) return 0;
    zMemory block;
    try
    {
        // Collecting has to come before the sheet is written, and the master itself is collected
        // as well as the styles it uses.
        CollectStyles(sheet);
        sheet->m_mstPageSheet.CollectStyles(m_wIndex, 1);
        zArchive ar(&block, 0);
        for (int i = 0; i < 8; i++)
            ar.WriteWord((WORD)kMasterMagic[i]);
        ar.WriteDWord(kMasterFileVersion);
        sheet->Serialize(ar, kMasterFileSections);
        ar.WriteWord(m_wIndex);
        ar.Close();
    }
    catch (...)
    {
        // Each way out after a successful BeginSerilize must call EndSerilize. A failure up to
        // here has not touched the file, since everything goes to memory first.
        sheet->EndSerilize();
        return 0;
    }
    sheet->EndSerilize();
    return PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()) ? 1 : 0;
}

WORD esMstPage::LoadMasterFile(esStyleSheet* sheet, const WCHAR* path)
{
    if (!sheet || !path) return 0xFFFF;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return 0xFFFF;
    // The whole file is taken into memory first, so that the sheet's reader can never run past
    // what the file holds and a huge file is refused before anything is allocated for it.
    const LONG length = file.GetLength();
    if (length < 0 || (DWORD)length > kMaxMasterFile) return 0xFFFF;
    std::vector<BYTE> bytes((size_t)length);
    // An empty file skips the read, as an empty vector may have no buffer to pass.
    if (length && file.Read(bytes.data(), (unsigned)length) != 1) return 0xFFFF;
    file.Close();
    return LoadMasterBytes(sheet, bytes.data(), bytes.size());
}

WORD esMstPage::LoadMasterBytes(esStyleSheet* sheet, const BYTE* data, size_t length)
{
    // Null data is accepted only together with a zero length.
    if (!sheet || (!data && length) || length > kMaxMasterFile) return 0xFFFF;
    // The reader never writes: the block only lends these bytes to the archive.
    zMemory block(const_cast<BYTE*>(data), (unsigned)length);
    WORD result = 0xFFFF;
    // Set once BeginSerilize has succeeded, so the common exit calls EndSerilize only when it is
    // owed. The throws inside the block just jump to the handler, which turns each failure into
    // 0xFFFF.
    int begun = 0;
    try
    {
        zArchive ar(&block, 1);
        for (int i = 0; i < 8; i++)
            if (ar.ReadWord() != (WORD)kMasterMagic[i]) throw 0;
        const DWORD version = ar.ReadDWord();
        if (!esObject::IsCanRead(version, 0)) throw 0;
        if (!sheet->BeginSerilize(4, version)) throw 0;
        begun = 1;
        sheet->Serialize(ar, kMasterFileSections);
        WORD index = ar.ReadWord();
        // The index must lie among the masters the file stored: mapping one past them would
        // answer the shared sheet's first master, another file's.
        if (index >= sheet->m_mstPageSheet.GetBufferSize()) throw 0;
        sheet->m_mstPageSheet.Update(index);
        // The stored index must name a master the sheet really holds.
        if (index < sheet->m_mstPageSheet.GetCount() && sheet->m_mstPageSheet[index]) result = index;
    }
    catch (...)
    {
        result = 0xFFFF;
    }
    if (begun) sheet->EndSerilize();
    // The bytes belong to the caller, so the block must let go of them before it is destroyed. The
    // archive has already gone with the try block.
    block.Detach();
    return result;
}

// Orders by ten times width over height made whole, then by path without regard to case. A paper
// of 40000 by 30000 gives 13.33 and counts as 13, so nearly equal shapes form one group sorted by
// path. A missing master or a zero height counts as 0 and comes before the usual shapes.
int esMasterItem::Compare(const esMasterItem* other) const
{
    auto aspect = [](const esMstPage* m) -> LONG {
        const SIZE s = m ? m->GetPaperSize() : SIZE{0, 0};
        return s.cy ? zFtoL(10.0 * s.cx / s.cy) : 0;
    };
    const LONG a = aspect(m_pMaster), b = aspect(other ? other->m_pMaster : nullptr);
    if (a != b) return a < b ? -1 : 1;
    return m_strPath.CompareNoCase(other ? (const WCHAR*)other->m_strPath : u"");
}

// ---------------------------------------------------------------- the manager

esMstPgManager::esMstPgManager(esMstPageSheet* list) : m_pList(list)
{
    m_wType = ES_TYPE_MSTPGMANAGER;
}

ZOBJECT_KIND(esMstPgManager, esObject)

void esMstPgManager::TellPageList(DWORD flags)
{
    if (m_pParent && m_pParent->isKindOf(esPageList::ID())) static_cast<esPageList*>(m_pParent)->RemoveUpFlags(flags);
}

int esMstPgManager::Find(WORD index) const
{
    for (size_t i = 0; i < m_indexes.size(); i++)
        if (m_indexes[i] == index) return (int)i;
    return -1;
}

// A master whose index is already listed is refused, so no index occurs twice through this path.
int esMstPgManager::Append(esMstPage* master, esUndo* undo)
{
    if (!master || Find(master->m_wIndex) >= 0) return 0;
    master->SetParent(this);
    m_indexes.push_back(master->m_wIndex);
    if (undo) undo->Rec_Data(this, ES_UN_APPENDMASTER, NewPair((int)m_indexes.size() - 1, master->m_wIndex), 4);
    TellPageList(kUpMasters);
    return 1;
}

void esMstPgManager::Remove(WORD index, esUndo* undo)
{
    const int at = Find(index);
    // The last master cannot be removed.
    if (m_indexes.size() < 2 || at < 0) return;
    if (undo) undo->Rec_Data(this, ES_UN_REMOVEMASTER, NewPair(at, index), 4);
    // Clearing the parent also matters for undo: Undata puts a removed master back only while it
    // has no parent.
    if (esMstPage* master = GetMstPage(index)) master->SetParent(nullptr);
    m_indexes.erase(m_indexes.begin() + at);
    TellPageList(kUpMasters);
}

WORD esMstPgManager::GetAt(UINT i) const
{
    return i < m_indexes.size() ? m_indexes[i] : 0xFFFF;
}

esMstPage* esMstPgManager::GetMstPage(WORD index) const
{
    if (!m_pList || index >= m_pList->GetCount()) return nullptr;
    return (*m_pList)[index];
}

esMstPage* esMstPgManager::FindEqual(esMstPage* master)
{
    if (!master || !m_pList) return nullptr;
    for (WORD index : m_indexes)
        if (esMstPage* mine = GetMstPage(index))
            if (mine->IsEqual(master, m_pList->GetOwner())) return mine;
    return nullptr;
}

void esMstPgManager::SetAllUpFlags(int flags)
{
    esStyleSheet* sheet = m_pList ? m_pList->GetOwner() : nullptr;
    for (WORD index : m_indexes)
        if (esMstPage* master = GetMstPage(index)) master->SetAllUpFlags((DWORD)flags, sheet);
}

void esMstPgManager::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet) return;
    for (WORD index : m_indexes)
    {
        if (esMstPage* master = GetMstPage(index)) master->CollectStyles(sheet);
        sheet->m_mstPageSheet.CollectStyles(index, 1);
    }
}

// Only the indexes are stored here; the masters themselves are kept by the sheet, which must be
// loaded before this list is read.
void esMstPgManager::Serialize(zArchive& ar, esStyleSheet*, WORD flags)
{
    if (ar.IsStoring())
    {
        ar.WriteWord((WORD)m_indexes.size());
        for (WORD index : m_indexes)
            ar.WriteWord(index);
        return;
    }
    (void)flags;
    RemoveAll();
    const WORD count = ar.ReadWord();
    for (WORD i = 0; i < count; i++)
    {
        WORD index = ar.ReadWord();
        if (m_pList)
        {
            m_pList->Update(index);
            // An index the list does not hold is damage, not a master to skip.
            if (index != 0xFFFF && index >= m_pList->GetCount()) zApiThrowMemoryException();
        }
        // An index of 0xFFFF finds no master and is passed over, and a repeated index is dropped
        // by Append.
        if (esMstPage* master = GetMstPage(index)) Append(master, nullptr);
    }
}

// Undoes a record and turns it into its opposite, so the same data serves for redo. With the list
// 2, 8, a removal record of position 1 and index 5 restores 2, 5, 8 and becomes an append record;
// playing that takes 5 out again.
void* esMstPgManager::Undata(WORD& code, void* data, int& size)
{
    if ((code != ES_UN_REMOVEMASTER && code != ES_UN_APPENDMASTER) || !data || size < 4)
        return esObject::Undata(code, data, size);
    WORD pair[2];
    memcpy(pair, data, sizeof(pair));
    esMstPage* master = GetMstPage(pair[1]);
    if (code == ES_UN_REMOVEMASTER)
    {
        // A position equal to the size is allowed, as it inserts at the end. If a test fails, the
        // list and the code stay unchanged.
        if (master && !master->GetParent() && pair[0] <= m_indexes.size())
        {
            m_indexes.insert(m_indexes.begin() + pair[0], pair[1]);
            master->SetParent(this);
            code = ES_UN_APPENDMASTER;
        }
    }
    else if (master && master->GetParent() == this && pair[0] < m_indexes.size() && m_indexes[pair[0]] == pair[1])
    {
        m_indexes.erase(m_indexes.begin() + pair[0]);
        master->SetParent(nullptr);
        code = ES_UN_REMOVEMASTER;
    }
    // Clears just the one placement bit, where Append and Remove clear the wider group.
    TellPageList(kUpMasterPlace);
    return data;
}

void esMstPage::ReadOldBkPage(zArchive& ar, esStyleSheet* sheet, esPageHeader*& header, esPageFooter*& footer)
{
    // Presence bit, background kind, header and footer table kind, in stored order.
    static const int kOrder[3][3] = {{1, 2, 1}, {2, 0, 0}, {4, 1, 2}};
    // One bit for each background stored. A value of 5 means the first-page background and then
    // the even-page one, with none for the master itself.
    const BYTE present = ar.ReadByte();
    for (const auto& entry : kOrder)
    {
        if (!(present & entry[0])) continue;
        // The first and even backgrounds are created when the file has them, while the master's
        // own already exists.
        esBkPage* page = entry[1] ? GetBkPageEx(entry[1]) : GetBkPage(0);
        page->Serialize(ar, sheet, 0);
        // Bit 1 announces a header table and bit 2 a footer table, with the header stored first.
        // The owners are created at the first table that needs them and shared by later entries;
        // they reach the caller through the two reference parameters.
        const BYTE h = ar.ReadByte();
        for (int isHeader = 1; isHeader >= 0; isHeader--)
        {
            if (!(h & (isHeader ? 1 : 2))) continue;
            esPageHeader* owner;
            if (isHeader)
                owner = header ? header : (header = new esPageHeader());
            else
                owner = footer ? footer : (footer = new esPageFooter());
            esFrameTable* table = owner->Create(entry[2], sheet, nullptr);
            table->Serialize(ar, sheet, 0);
            // A 32-bit value follows each table; it is read only to bring the archive to the next
            // item.
            ar.ReadInt32();
        }
    }
}

esColorScheme* esMstPage::GetCurColorSchemeObj(esStyleSheet* sheet) const
{
    if (!sheet || m_wColorScheme >= sheet->m_colorSheet.GetCount()) return nullptr;
    return sheet->m_colorSheet.GetStyleObj(m_wColorScheme);
}

void esMstPage::SetHeaderFooterDistances(int header, int footer)
{
    // The distances are kept and stored as 16-bit numbers. A value of 40000 is held at 32767,
    // where a plain cast would wrap to -25536.
    auto held = [](int d) { return (short)(d < -32768 ? -32768 : d > 32767 ? 32767 : d); };
    m_nHeaderDist = held(header);
    m_nFooterDist = held(footer);
}
