// The page list: pages, stream, layout tables, active page and modes, bookmarks and undo.
#include "document/doc/espagelist.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/doc/esbasedoc.h"
#include "document/style/esstylesheet.h"
#include "document/doc/espagerotation.h"
#include "document/doc/esdocument.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/para/espara.h"
#include "document/tables/esframetable.h"
#include "document/text/esanchoredobj.h"
#include "document/text/estextsink.h"

// Keeps the document's pages as a doubly linked chain and answers layout questions from two
// derived tables, m_gpages and m_papers, which are indexed by G page and by paper. Linking or
// unlinking a page marks the tables stale, and the queries go through CheckLayout and
// EnsureLaidOut before they index them, so a range check has to come after those calls. The active
// G page and the page mode are kept here too, and a change of mode can move the text UI into a
// header or footer frame. The same chain is what gets stored, read back, searched for bookmarks
// and asked about unsaved changes.
const WCHAR esPageList::classid_esPageList[] = u"esPageList";

namespace
{
// The page list's type code.
const WORD kTypePageList = 2;
// Streams before this version stored page kinds instead of class codes.
const DWORD kVerPageClassCodes = 0x0107000D;
// The bookmark-rename record and the message that renames bookmark indexes.
const WORD kUnRenameBookmark = 0xE05A;
const UINT kMsgRenameIndex = 272;
// Up-to-date bits of the list.
const DWORD kUpPagesAdded = 0x7;
const DWORD kUpLayout = 0x100;
// The location prefix of a bookmark name sorted by position.
const int kLocationLength = 16;
} // namespace

// The active G page stays -1 until Link adds the first page. The rotation helper is owned by the
// list and deleted in the destructor.
esPageList::esPageList(esBaseDoc* doc)
    : m_wMode(0), m_pFirst(nullptr), m_pLast(nullptr), m_undo(this), m_mstManager(nullptr), m_bLaidOut(false),
      m_bStale(false), m_nActiveGPage(-1), m_nPageMode(0), m_pRotation(new esPageRotation(this))
{
    m_wType = kTypePageList;
    SetParent(doc);
    m_mstManager.SetParent(this);
    m_undo.Initialize(doc);
    // Bookmark names are the sheet's strings: they are stored with it.
    if (doc) m_bookmarks.SetStrings(&doc->GetStyleSheet()->m_stringSheet);
}

esPageList::~esPageList()
{
    // The pages go first, while the other members of the list still exist.
    RemoveAllPages();
    delete m_pRotation;
}

ZOBJECT_KIND(esPageList, esUnitObject)

esBaseDoc* esPageList::GetDocument() const
{
    // Null both without a parent and when the parent is of another kind, so callers have to test
    // the result.
    return (m_pParent && m_pParent->isKindOf(esBaseDoc::ID())) ? static_cast<esBaseDoc*>(m_pParent) : nullptr;
}

esStyleSheet* esPageList::GetStyleSheet() const
{
    esBaseDoc* doc = GetDocument();
    return doc ? doc->GetStyleSheet() : nullptr;
}

esObject* esPageList::SearchUp(UINT level)
{
    if (level == ES_LEVEL_PAGELIST) return this;
    return esObject::SearchUp(level);
}

// ---------------------------------------------------------------- factories

esDocPage* esPageList::CreatePage(WORD typeCode)
{
    // The caller owns the new page. An unknown code gives null, which the stream readers turn into
    // an exception.
    switch (typeCode)
    {
    case ES_TYPE_TEXTPAGE: return new esTextPage();
    case ES_TYPE_GRAPPAGE:
    case ES_TYPE_OLEPAGE: return esDrawingBase::Make(typeCode);
    }
    return nullptr;
}

esDocPage* esPageList::MakeDocPage(WORD kind)
{
    switch (kind)
    {
    // Of the old text kinds only 0x2001 is set up as a stream page; 0x2002 and 0x2004 give a plain
    // text page.
    case 0x2001: {
        esTextPage* page = new esTextPage();
        page->InitAsStreamPage();
        return page;
    }
    case 0x2002:
    case 0x2004: return new esTextPage();
    case 0x2010:
    case 0x2020: return esDrawingBase::Make(ES_TYPE_GRAPPAGE);
    case 0x2040: return esDrawingBase::Make(ES_TYPE_OLEPAGE);
    }
    return nullptr;
}

// ---------------------------------------------------------------- the chain

void esPageList::Link(esDocPage* page, esDocPage* before)
{
    // A null "before" appends. The new page takes both its links before a neighbour changes,
    // because before->m_pPrevPage is still needed. With A-B in the chain, Link(X, B) sets X's next
    // to B and its previous to A, then A's next and B's previous to X.
    page->m_pNextPage = before;
    page->m_pPrevPage = before ? before->m_pPrevPage : m_pLast;
    if (page->m_pPrevPage)
        page->m_pPrevPage->m_pNextPage = page;
    else
        m_pFirst = page;
    if (before)
        before->m_pPrevPage = page;
    else
        m_pLast = page;
    page->SetParent(this);
    // Only an unset index is changed here; one that is already set keeps its value.
    if (m_nActiveGPage < 0) m_nActiveGPage = 0;
    RemoveUpFlags(kUpPagesAdded);
    // The tables are not rebuilt at once; CheckLayout does it at the next query that needs them.
    m_bStale = true;
    SetModifiedFlags(0);
}

void esPageList::Add(esDocPage* page)
{
    if (page) Link(page, nullptr);
}

void esPageList::Insert(esObject* obj, esObject* other, int after)
{
    if (!obj || !obj->isKindOf(esDocPage::ID())) return;
    esDocPage* page = static_cast<esDocPage*>(obj);
    // A neighbour that is not in this list counts as none. The page then goes to the front if
    // "after" is set and to the end otherwise.
    esDocPage* at = (other && other->GetParent() == this) ? static_cast<esDocPage*>(other) : nullptr;
    if (after)
        Link(page, at ? at->m_pNextPage : m_pFirst);
    else
        Link(page, at);
}

void esPageList::Unlink(esDocPage* page)
{
    // A page of another list is left alone, since its links belong to that chain.
    if (page->GetParent() != this) return;
    if (page->m_pPrevPage)
        page->m_pPrevPage->m_pNextPage = page->m_pNextPage;
    else
        m_pFirst = page->m_pNextPage;
    if (page->m_pNextPage)
        page->m_pNextPage->m_pPrevPage = page->m_pPrevPage;
    else
        m_pLast = page->m_pPrevPage;
    // The page is neither deleted nor given a new parent; that is left to the caller, as the catch
    // block in Serialize does.
    page->m_pNextPage = page->m_pPrevPage = nullptr;
    // No table may name the page from now on: they are emptied here and rebuilt before they
    // are read again.
    m_gpages.clear();
    m_papers.clear();
    // The loop runs over a copy, because Unregister changes the collection the marks come from.
    for (esTmplBookMark* mark : std::vector<esTmplBookMark*>(m_bookmarks.GetMarks()))
    {
        int local;
        POINT pt;
        if (mark->GetPositionInfo(local, pt) == page) m_bookmarks.Unregister(mark);
    }
    m_bStale = true;
    RemoveUpFlags(kUpPagesAdded);
}

void esPageList::RemoveAllPages()
{
    while (esDocPage* page = m_pFirst)
    {
        // The head moves on before the page is deleted, so the loop never reads a freed page.
        m_pFirst = page->m_pNextPage;
        page->m_pNextPage = page->m_pPrevPage = nullptr;
        page->SetParent(nullptr);
        delete page;
    }
    m_pLast = nullptr;
    m_gpages.clear();
    m_papers.clear();
    // With nothing laid out, CheckLayout does nothing, and the empty tables make the laid-out
    // counts 0.
    m_bLaidOut = false;
    m_bStale = false;
    SetModifiedFlags(0);
}

int esPageList::GetCount() const
{
    int n = 0;
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
        ++n;
    return n;
}

int esPageList::EnumPage(const std::function<int(esDocPage*)>& visit)
{
    // Only a result of exactly 1 stops the walk. The next link is read after the visit, so the
    // visitor must not delete the page it is given.
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
        if (visit(p) == 1) return 1;
    return 0;
}

void esPageList::SetSlideInfo(const tag_SLIDEINFO* info)
{
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
        p->SetSlideInfo(info, 0x8000);
}

int esPageList::OnMessage(esMessage* msg, DWORD flags)
{
    // The bookmark table is renamed before the message goes on to the pages. A null message skips
    // this step but is still passed on.
    if (msg && msg->GetCode() == kMsgRenameIndex)
        m_bookmarks.Rename((WORD)msg->GetFirst(), (WORD)msg->GetSecond());
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
        if (p->OnMessage(msg, flags)) SetModifiedFlags(0);
    if (esObject::OnMessage(msg, flags)) SetModifiedFlags(0);
    // This reports the state of the whole list, so it is also true when an earlier change had
    // already marked it modified.
    return IsModified();
}

// ---------------------------------------------------------------- the stream

void esPageList::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        // What is stored is the document as laid out whole.
        EnsureLaidOut(INT_MAX);
        // The order is the mode, the page count, the pages and, only when no sheet is given, the
        // undo history. Reading below has to follow the same order.
        ar.WriteWord(m_wMode);
        ar.WriteWord((WORD)GetCount());
        for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
            p->Serialize(ar, sheet, 0);
        if (!sheet) m_undo.Serialize(ar);
        return;
    }
    m_wMode = ar.ReadWord();
    const WORD count = ar.ReadWord();
    // Without a sheet the codes are taken as class codes. With one, version 0x0107000C still goes
    // through MakeDocPage, while 0x0107000D and later use CreatePage.
    const bool classCodes = !sheet || sheet->version() >= kVerPageClassCodes;
    for (WORD i = 0; i < count; i++)
    {
        const WORD code = ar.ReadWord();
        esDocPage* page = classCodes ? CreatePage(code) : MakeDocPage(code);
        // A code no page answers ends the read as damaged: a short document would later be
        // saved over the whole file.
        if (!page) zApiThrowMemoryException();
        // The page joins the chain before it reads itself, so it already has its parent during
        // Serialize. That is why a failure has to unlink it again.
        Add(page);
        try
        {
            page->Serialize(ar, sheet, 0);
        }
        catch (...)
        {
            // The pages read whole stay; the damaged one is not kept half-read.
            Unlink(page);
            // Unlink leaves the parent set, so it is cleared before the page is deleted.
            page->SetParent(nullptr);
            delete page;
            throw;
        }
        // Reached only by a page that was read whole; a damaged one is never registered.
        page->Register();
    }
    if (!sheet) m_undo.Serialize(ar);
}

void esPageList::SerializeForInsert(zArchive& ar, esStyleSheet* sheet)
{
    // Without an active page nothing is read, so the archive stays where it was.
    esDocPage* after = GetActivePage();
    if (!after) return;
    // The stored mode word is skipped; the list keeps its own mode.
    ar.ReadWord();
    const WORD count = ar.ReadWord();
    for (WORD i = 0; i < count; i++)
    {
        esDocPage* page = CreatePage(ar.ReadWord());
        // As in a file: an unknown code is damage, never a short success.
        if (!page) zApiThrowMemoryException();
        Insert(page, after, 1);
        page->Serialize(ar, sheet, 0);
        page->SetModifiedFlags(0);
        page->Register();
        page->SetUnAddInfo();
        // Each page becomes the anchor for the next, which keeps the stream's order: X and Y
        // inserted after active page A give A, X, Y.
        after = page;
    }
    RemoveUpFlags(kUpLayout);
}

// ---------------------------------------------------------------- layout tables

void esPageList::CheckLayout()
{
    // Only an existing layout is refreshed here. The first one comes through EnsureLaidOut, called
    // with the range that is needed.
    if (m_bLaidOut && m_bStale) LayoutPass();
}

// Asks for the whole document to be laid out, which can be costly. GetLaidOutGPageCount is the
// cheaper call when the part done so far is enough.
int esPageList::GetGPageCount()
{
    CheckLayout();
    EnsureLaidOut(INT_MAX);
    return (int)m_gpages.size();
}

int esPageList::IsHasInkTrance() const
{
    for (esDocPage* page = m_pFirst; page; page = page->GetNext())
        if (page->IsHasInkTrance()) return 1;
    return 0;
}

int esPageList::ClearAllInkTraces()
{
    int removed = 0;
    // Each page with traces is cleared, even after one has already reported success. The result is
    // a yes or no, not a count.
    for (esDocPage* page = m_pFirst; page; page = page->GetNext())
        if (page->IsHasInkTrance()) removed |= page->ClearInkTrace() ? 1 : 0;
    return removed;
}

int esPageList::GetPaperCount()
{
    CheckLayout();
    EnsureLaidOut(INT_MAX);
    return (int)m_papers.size();
}

int esPageList::GetLaidOutGPageCount()
{
    CheckLayout();
    return (int)m_gpages.size();
}

int esPageList::GetLaidOutPaperCount()
{
    CheckLayout();
    return (int)m_papers.size();
}

bool esPageList::TakeGrown()
{
    // Reading the flag also resets it, so one growth is reported to one caller only.
    const bool grown = m_bGrown;
    m_bGrown = false;
    return grown;
}

int esPageList::GPageToPPage(int g)
{
    if (g < 0) return -1;
    EnsureLaidOut(g);
    if (g >= GetLaidOutGPageCount()) return -1;
    // The paper index sits above the two lowest bits of dwPlace: a value of 14 gives paper 3, and
    // the remaining 2 is dropped.
    return (int)(m_gpages[(size_t)g].dwPlace >> 2);
}

int esPageList::PPageToGPage(int p)
{
    // Unlike GPageToPPage, a paper out of range gives 0 and not -1, so the result alone does not
    // tell a bad index from the first G page.
    if (p < 0) return 0;
    // The -1 asks for no particular G page; only the paper index sets how far to lay out.
    EnsureLaidOut(-1, p);
    if (p >= GetLaidOutPaperCount()) return 0;
    return m_papers[(size_t)p].nFirstGPage;
}

int esPageList::GetActivePos(LOCATIONG_POINT& pos)
{
    if (!m_pParent || !m_pParent->isKindOf(esDocument::ID())) return 0;
    esTextSink* ui = esSinkOf(static_cast<esDocument*>(m_pParent)->GetTextUI());
    if (!ui) return 0;
    // The caret may stand in a line nested in a paragraph (a formula's): the paragraph around it.
    for (esObject* up = ui->GetCaretOwner(); up; up = up->GetParent())
        if (up->isKindOf(esPara::ID())) return static_cast<esPara*>(up)->GetLocatingPos(pos);
    return 0;
}

int esPageList::GetActiveGPage()
{
    // An index beyond the laid-out pages reads as 0 here, but the stored value is not changed.
    return (m_nActiveGPage >= 0 && m_nActiveGPage < GetLaidOutGPageCount()) ? m_nActiveGPage : 0;
}

int esPageList::GetActivePPage()
{
    if (m_nActiveGPage < 0 || m_nActiveGPage >= GetLaidOutGPageCount()) return 0;
    return GPageToPPage(m_nActiveGPage);
}

esDocPage* esPageList::GetPage(int g)
{
    // A negative index means the active G page. One that is still out of range after layout gives
    // the last page, so null comes back only from an empty chain.
    if (g < 0) g = m_nActiveGPage;
    if (g >= 0) EnsureLaidOut(g);
    if (g < 0 || g >= GetLaidOutGPageCount()) return m_pLast;
    return m_gpages[(size_t)g].pPage;
}

const tag_EPPAPER* esPageList::GetPaper(int p)
{
    if (p < 0) return nullptr;
    EnsureLaidOut(-1, p);
    if (p >= GetLaidOutPaperCount()) return nullptr;
    // The pointer leads into the table itself. It must not be kept across a page change or a new
    // layout, which clear or rebuild that table.
    return &m_papers[(size_t)p];
}

RECT esPageList::GetPaperRect(int p)
{
    if (p < 0) p = GetActivePPage();
    if (GetLaidOutPaperCount() == 0) return RECT{0, 0, 0, 0};
    // An index past the laid-out papers falls back to the first paper. This method does not extend
    // the layout to reach it, as GetPaper does.
    if (p >= (int)m_papers.size()) p = 0;
    return m_papers[(size_t)p].rcPaper;
}

int esPageList::GetBkPageType(int g)
{
    if (g < 0) g = m_nActiveGPage;
    const tag_EPPAPER* paper = GetPaper(GPageToPPage(g));
    // The type is held in bits 3 and 4 of the flags: 0x10 gives 2 and 0x18 gives 3.
    return paper ? (int)((paper->dwFlags >> 3) & 3) : 0;
}

int esPageList::GetPageName(int p, zwstr& name)
{
    const tag_EPPAPER* paper = GetPaper(p);
    if (!paper || !paper->pPage) return 0;
    paper->pPage->GetSliceName(name, paper->nFirstGPage, nullptr);
    return 1;
}

int esPageList::PageIDtoPPage(WORD id)
{
    if (id == 0) return -1;
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
        if (p->m_wPageID == id) return GPageToPPage(p->GetStartGPage());
    return -1;
}

int esPageList::GetSafePPage(WORD id, int local)
{
    if (id == 0) return -1;
    // The local index counts G pages within the page. If the page starts at G page 4 and has 3 of
    // them, local 2 leads to G page 6 and local 3 gives -1.
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
        if (p->m_wPageID == id) return (local >= 0 && local < p->GetPageCount()) ? GPageToPPage(p->GetStartGPage() + local) : -1;
    return -1;
}

int esPageList::IsValid()
{
    return (m_bLaidOut && GetLaidOutGPageCount() > 0) ? 1 : 0;
}

int esPageList::IsLastInPageOjbect(int i)
{
    // An index beyond the end also counts as last. With 5 papers, 3 gives 0, while 4 and 9 give 1.
    return i + 1 >= GetPaperCount() ? 1 : 0;
}

// ---------------------------------------------------------------- active page and modes

int esPageList::SetActiveGPage(int g, int query)
{
    if (g < 0) return m_nActiveGPage;
    EnsureLaidOut(g);
    const int count = GetLaidOutGPageCount();
    // The index is clamped to what exists: with 5 G pages, 9 becomes 4. With none, it becomes -1
    // here and 0 on the next line.
    if (g > count - 1) g = count - 1;
    if (g < 0) g = 0;
    // A query gets the clamped index back without switching pages.
    if (g == m_nActiveGPage || query) return g;
    m_nActiveGPage = g;
    // A turn belongs to the page it was made for.
    m_pRotation->Reset();
    // The document is told last, when the new index is stored and the turn is reset.
    if (esBaseDoc* doc = GetDocument()) doc->OnActivePageChange();
    return g;
}

// Returns 1 only if the mode really changed; a refused mode and the current one both give 0.
int esPageList::SetPageMode(int mode)
{
    esDocPage* page = GetActivePage();
    if (!page) return 0;
    // Only text pages have a fixed canvas to write on; a header or footer is edited only where
    // the active G page has one.
    if ((mode == 0 || mode == 1) && page->type() != ES_TYPE_TEXTPAGE) mode = 0;
    if (mode == 2 && !page->GetHeader(m_nActiveGPage)) return 0;
    if (mode == 3 && !page->GetFooter(m_nActiveGPage)) return 0;
    if (mode == m_nPageMode) return 0;
    const int before = m_nPageMode;
    m_nPageMode = mode;
    // The new mode is already stored, because RebindTextUI reads it. It runs on entering a header
    // or footer, on leaving one and on going from one to the other.
    if (mode == 2 || mode == 3 || before == 2 || before == 3) RebindTextUI();
    return 1;
}

void esPageList::RebindTextUI()
{
    if (!m_pParent || !m_pParent->isKindOf(esDocument::ID())) return;
    esTextSink* ui = esSinkOf(static_cast<esDocument*>(m_pParent)->GetTextUI());
    esDocPage* page = GetActivePage();
    if (!ui || ui->IsBindingLocked() || !page) return;
    // The header and footer modes have no canvas of their own to find the frame through: the
    // frame of the active G page is bound directly.
    if (m_nPageMode == 2 || m_nPageMode == 3)
    {
        esFrameTable* frame = m_nPageMode == 2 ? page->GetHeader(m_nActiveGPage) : page->GetFooter(m_nActiveGPage);
        // A frame that is already bound is not bound a second time.
        if (frame && ui->GetBoundOwner() != frame) ui->BindOwner(frame);
        return;
    }
    // Out of the band: the frame is let go, and in the writing mode the focused page canvas
    // takes the body.
    if (ui->GetBoundType() == ES_TYPE_FRAMETABLE) ui->BindOwner(nullptr);
    // This has to follow the release of the frame above, since the body is taken only when nothing
    // is bound any more.
    const esAnchoredObj* canvas = esAnchoredObj::Of(GetActiveCanvas(1));
    if (canvas && canvas->IsFocused() && !ui->GetBoundOwner()) CheckSetTextUI(0);
}

void esPageList::OnActive(int a, int b)
{
    if (a != b) return;
    m_nPageMode = 0;
    m_nActiveGPage = 0;
}

// ---------------------------------------------------------------- bookmarks

int esPageList::RegisterBookmark(esTmplBookMark* mark)
{
    if (mark) m_bookmarks.Register(mark);
    return 1;
}

int esPageList::GetMarkPosition(const WCHAR* name, POINT& pt)
{
    esTmplBookMark* mark = m_bookmarks.Find(name);
    if (!mark) return -1;
    int local;
    esDocPage* page = mark->GetPositionInfo(local, pt);
    // The mark may stand on a page of another list, or its local index may lie outside the page;
    // neither has a G page here.
    if (!page || page->GetPPL() != this || local < 0 || local >= page->GetPageCount()) return -1;
    // Start indexes shift when pages come or go, so stale tables are rebuilt before the start is
    // read.
    CheckLayout();
    return page->GetStartGPage() + local;
}

esTmplBookMark* esPageList::GetBookMark(int g, POINT pt)
{
    if (g < 0 || g >= GetGPageCount()) return nullptr;
    esDocPage* page = GetPage(g);
    if (!page) return nullptr;
    // The page looks up bookmarks by its own count, so the document-wide index is made relative to
    // the page's first G page.
    const int local = g - page->GetStartGPage();
    if (local < 0 || local >= page->GetPageCount()) return nullptr;
    return page->GetBookMark(local, pt);
}

int esPageList::GetBookMarkList(zWstrArray* list, int byPosition)
{
    if (!list) return 0;
    std::vector<zwstr> entries;
    for (esTmplBookMark* mark : m_bookmarks.GetMarks())
    {
        const WCHAR* name = m_bookmarks.GetName(mark->GetNameIndex());
        if (!name) continue;
        zwstr entry;
        if (byPosition)
        {
            CheckLayout();
            // An unplaced bookmark sorts first, with a blank location.
            if (!mark->GetLocationString(entry)) entry = u"                ";
        }
        entry += name;
        entries.push_back(entry);
    }
    // With locations in front, this orders by position and then by name; otherwise by name alone.
    // Case is ignored, and equal entries keep the order of the table.
    std::stable_sort(entries.begin(), entries.end(), [](const zwstr& a, const zwstr& b) { return a.CompareNoCase(b) < 0; });
    // The 16 characters of location served only for sorting and are cut off, so 16 blanks followed
    // by "Intro" are listed as "Intro".
    for (const zwstr& e : entries)
        list->Add(byPosition ? (const WCHAR*)e + kLocationLength : (const WCHAR*)e);
    return (int)list->GetCount();
}

// ---------------------------------------------------------------- change tracking and undo

void* esPageList::Undata(WORD& code, void* data, int& size)
{
    if (code != kUnRenameBookmark) return esObject::Undata(code, data, size);
    // The record holds two words, 4 bytes in all. A shorter one is handed back without being
    // applied.
    if (!data || size < 4) return data;
    WORD words[2];
    memcpy(words, data, sizeof(words));
    // A record of 3 and 7 sends the message with 3, 7 and is handed back as 7, 3, so applying it
    // again reverses the rename.
    SendEpMessage(GetStyleSheet(), kMsgRenameIndex, words[0], words[1]);
    // The record undoes the opposite way next time.
    std::swap(words[0], words[1]);
    memcpy(data, words, sizeof(words));
    return data;
}

namespace
{
// The format page of a page whose master sits in the master manager, or null.
esFmtPage* ManagedFmtPage(const esDocPage* page)
{
    esFmtPage* fmt = page->GetFmtPage();
    return fmt && fmt->IsValide() ? fmt : nullptr;
}
} // namespace

int esPageList::IsChanged(int point)
{
    // The list's own history is asked first; the pages are walked only if it shows no change.
    if (m_undo.IsChanged(point)) return 1;
    // Format and background pages edited in their own modes keep histories of their own.
    for (esDocPage* page = m_pFirst; page; page = page->GetNext())
        if (esFmtPage* fmt = ManagedFmtPage(page))
            if (fmt->IsChanged(point) || static_cast<esMstPage*>(fmt->GetParent())->IsChanged(point)) return 1;
    return 0;
}

void esPageList::SetSavePoint(int point)
{
    // Has to mark the same histories that IsChanged reads. If one were left out, a change in it
    // would still be reported after the save point was set.
    m_undo.SetSavePoint(point);
    for (esDocPage* page = m_pFirst; page; page = page->GetNext())
        if (esFmtPage* fmt = ManagedFmtPage(page))
        {
            fmt->SetSavePoint(point);
            // The cast relies on ManagedFmtPage, which lets through only format pages that have a
            // master as their parent.
            static_cast<esMstPage*>(fmt->GetParent())->SetSavePoint(point);
        }
}
