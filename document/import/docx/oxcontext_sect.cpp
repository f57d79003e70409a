// Sections of the .docx import: page size, margins, section type and columns of a w:sectPr,
// the last section's headers and footers, and the document background.
#include "base/zxml.h"
#include "document/brushes/esbrush.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxhfreader.h"
#include "document/layout/escolumninfo.h"
#include "document/style/esfillstyle.h"
#include "document/style/espagesheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"
#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

namespace
{
// The page the body is being read into. Null when the document, its page list or a last page is
// missing, or when the last page is not a text page, so callers have one null to test for.
esTextPage* SectLastTextPage(esBaseDoc* doc)
{
    esDocPage* last = doc && doc->get_ppl() ? doc->get_ppl()->GetLastPage() : nullptr;
    return last && last->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(last) : nullptr;
}

// The last cell of the page's top table, the one whose lines and columns the section code changes.
// Accepts a null page and answers null without a top table.
esCell* SectMainCell(esTextPage* page)
{
    return page && page->GetTopTable() ? page->GetTopTable()->GetLastCell() : nullptr;
}

// What one w:sectPr gives.
struct SectRecord
{
    // One bit for each measure that was present: 1 width, 2 height, 0x10 top, 0x20 left, 0x40
    // right, 0x80 bottom. The bits tell an explicit zero from an absent attribute, which the
    // values alone cannot.
    int given = 0;
    int width = 0, height = 0, top = 0, left = 0, right = 0, bottom = 0;
    std::u16string_view type = u"nextPage";
    // This pointer and the references below are borrowed from the w:sectPr tree, so a record must
    // not outlive the XML it was read from.
    const zXmlElement* cols = nullptr;
    std::vector<const zXmlElement*> headers, footers;
};

// Stores the measure and its bit only when the attribute exists. w:top="0" sets bit 0x10 with the
// value 0 and later gives a zero margin; without w:top the master's margin stays.
void SectReadMeasure(SectRecord& r, const zXmlElement* e, const WCHAR* name, int bit, int& into)
{
    if (const zXmlAttribute* a = e->FindAttribute(name))
    {
        into = oxGetMeasure(a, 1);
        r.given |= bit;
    }
}

// Header and footer references are only collected here, in document order. Of a repeated w:cols or
// measure the last one counts.
void SectRead(SectRecord& r, const zXmlElement* sectPr, oxContext& context)
{
    sectPr->EachElement(
        [&](const zXmlElement* e)
        {
            const std::u16string_view name = oxName(e);
            if (name == u"w:pgSz")
            {
                SectReadMeasure(r, e, u"w:w", 1, r.width);
                SectReadMeasure(r, e, u"w:h", 2, r.height);
            }
            else if (name == u"w:pgMar")
            {
                SectReadMeasure(r, e, u"w:top", 0x10, r.top);
                SectReadMeasure(r, e, u"w:left", 0x20, r.left);
                SectReadMeasure(r, e, u"w:right", 0x40, r.right);
                SectReadMeasure(r, e, u"w:bottom", 0x80, r.bottom);
            }
            else if (name == u"w:type")
            {
                // An unknown or missing value leaves the type as it was, which is "nextPage"
                // unless an earlier w:type set another.
                const std::u16string_view v = oxValue(e->FindAttribute(u"w:val"));
                if (v == u"continuous" || v == u"nextColumn" || v == u"evenPage" || v == u"oddPage" ||
                    v == u"nextPage")
                    r.type = v;
            }
            else if (name == u"w:cols")
                r.cols = e;
            else if (name == u"w:headerReference")
                r.headers.push_back(e);
            else if (name == u"w:footerReference")
                r.footers.push_back(e);
            else if (name == u"w:titlePg")
                context.titlePage = 1;
        });
}

// A continuous section's page that holds only its main cell joins the previous text page; the
// page now current.
esTextPage* SectMergeContinuous(esTextPage* page)
{
    // The merge needs a text page in front and a top table with exactly one cell on this page. A
    // page with more cells is answered unchanged, since only the lines of its main cell would be
    // moved.
    esDocPage* prev = page->GetPrev();
    esTopTable* top = page->GetTopTable();
    if (!prev || !prev->isKindOf(esTextPage::ID()) || !top || top->GetFirstCell() != top->GetLastCell()) return page;
    auto* previous = static_cast<esTextPage*>(prev);
    esCell* from = SectMainCell(page);
    esCell* to = SectMainCell(previous);
    if (!from || !to) return page;
    esTextLine* first = from->GetFirst();
    // The empty paragraph a new page starts with is no content of the section.
    if (first && first == from->GetLast() && first->length() == 0) first = nullptr;
    if (first)
    {
        // The lines are taken out of the old cell before they enter the new one, behind its last
        // line, so that deleting the page below does not take them along.
        esTextLine* last = from->GetLast();
        from->DetachLines(first, last);
        to->InsertTextLines(to->GetLast(), first, last, 1);
    }
    // The page is gone after this. A caller must go on with the answer and drop its own pointer,
    // as ReadSectPr does.
    page->Detach();
    delete page;
    return previous;
}

// The given sizes and margins on the page's master, or on a registered clone of it for a page
// after the first; the factor the client width changed by.
float SectApplyFormat(esTextPage* page, const SectRecord& r, esStyleSheet* sheet)
{
    esMstPage* master = page->GetMstPage();
    if (!master || !sheet) return 1.0f;
    // Read before InitAsPaperMaster, because on the first page the target is this same master and
    // the old width would be lost. With an old client width of 60000 and a new one of 45000 the
    // factor is 0.75.
    const int oldWidth = (int)master->GetPageClientSize().cx;
    // A later page begins on the format page of the section before it, so changing the master in
    // place would change that earlier section too. The first page has no predecessor and its
    // master is changed directly.
    esMstPage* target = page->GetPrev() ? master->Clone(sheet) : master;
    if (!target) return 1.0f;
    SIZE size = target->GetPaperSize();
    RECT margins = target->GetMargins();
    if (r.given & 1) size.cx = r.width;
    if (r.given & 2) size.cy = r.height;
    if (r.given & 0x10) margins.top = r.top;
    if (r.given & 0x20) margins.left = r.left;
    if (r.given & 0x40) margins.right = r.right;
    if (r.given & 0x80) margins.bottom = r.bottom;
    target->InitAsPaperMaster(size, &margins);
    // Without an old width the factor would be infinite: the tables stay.
    const float factor = oldWidth > 0 ? (float)target->GetPageClientSize().cx / (float)oldWidth : 1.0f;
    if (target == master) return factor;
    // The section repeated the values its master already had: the clone is dropped and the page
    // keeps its format page, so equal masters do not pile up in the sheet.
    if (target->IsEqual(master, sheet))
    {
        delete target;
        return factor;
    }
    // From here the sheet's own entry is used, read back by index, and not the clone. A negative
    // index or an empty slot leaves the page on its old master.
    const int index = sheet->m_mstPageSheet.GetIndex(target);
    esMstPage* registered = index >= 0 ? sheet->m_mstPageSheet[index] : nullptr;
    if (!registered) return factor;
    // GetFmtPage(0) needs at least one format page, which a newly registered master may not have
    // yet.
    if (registered->GetFmtPageCount() == 0) registered->AppendFmtPage(new esFmtPage(), sheet, nullptr);
    page->SetFmtPage(registered->GetFmtPage(0), 0);
    page->Register();
    return factor;
}
} // namespace

void oxContext::ReadSectPr(int, int lastSection, const zXmlElement* sectPr)
{
    esTextPage* page = SectLastTextPage(m_pDocument);
    if (!page || !sectPr) return;
    SectRecord r;
    SectRead(r, sectPr, *this);
    // "nextColumn" is handled like "continuous". After a merge the page is the previous one, which
    // keeps its section type but takes the size, margins and columns read here.
    if (r.type == u"continuous" || r.type == u"nextColumn")
        page = SectMergeContinuous(page);
    else
        page->SetSectionType(r.type == u"evenPage" ? 2 : r.type == u"oddPage" ? 1 : 0, nullptr);
    const float factor = r.given ? SectApplyFormat(page, r, m_pSheet) : 1.0f;
    // Called even when the factor is 1, because the call also empties the list. Otherwise tables
    // of this section would wait on and be scaled by the width change of a later one.
    ScaleTables(factor);
    // The columns come after the format, since their widths are worked out from the master's new
    // client width.
    if (r.cols) ReadColumsInfo(page, r.cols);
    if (!lastSection)
    {
        esPageList* list = m_pDocument->get_ppl();
        esObject* made = list->CreateObject(ES_TYPE_TEXTPAGE);
        // CreateObject answers a general object. One of another kind is deleted, and the body then
        // goes on in the present page.
        esTextPage* next = made && made->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(made) : nullptr;
        if (!next)
        {
            delete made;
            return;
        }
        list->Insert(next, page, 1);
        next->InitAsStreamPage();
        // The new page starts on the format of the section just ended, so a measure the next
        // w:sectPr leaves out keeps this section's value.
        next->SetFmtPage(page->GetFmtPageIndex(), 0);
        next->Initialize(m_pSheet);
        next->Register();
        return;
    }
    // The references are read only after the whole w:sectPr has been walked: w:titlePg may stand
    // behind them, and ReadHeaderFooter refuses a "first" part until titlePage is set.
    for (const zXmlElement* reference : r.headers) ReadHeaderFooter(1, page, reference);
    for (const zXmlElement* reference : r.footers) ReadHeaderFooter(0, page, reference);
}

int oxContext::ReadColumsInfo(esTextPage* page, const zXmlElement* cols)
{
    auto* cell = dynamic_cast<esCellEx*>(SectMainCell(page));
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    if (!cell || !cols) return 0;
    // Without attributes this is one column of equal width, which leaves the cell without column
    // info.
    int equal = 1, count = 1, separator = 0;
    long long space = 3600;
    if (const zXmlAttribute* a = cols->FindAttribute(u"w:equalWidth")) equal = a->IsTrue();
    if (const zXmlAttribute* a = cols->FindAttribute(u"w:num")) count = a->toInt(0);
    if (const zXmlAttribute* a = cols->FindAttribute(u"w:sep")) separator = a->IsTrue();
    if (const zXmlAttribute* a = cols->FindAttribute(u"w:space")) space = oxGetMeasure(a, 1);
    // The count is stored in a byte and the layout takes at most 45 columns.
    count = std::clamp(count, 1, MaxColumns);
    space = std::max(space, 0LL);
    std::vector<std::pair<long long, long long>> records;
    cols->EachElement(
        [&](const zXmlElement* col)
        {
            // Entries past the 45th and entries without w:w are skipped; negative widths and
            // spaces become 0.
            if (oxName(col) != u"w:col" || (int)records.size() >= MaxColumns) return;
            const zXmlAttribute* w = col->FindAttribute(u"w:w");
            if (!w) return;
            const zXmlAttribute* s = col->FindAttribute(u"w:space");
            records.emplace_back(std::max(oxGetMeasure(w, 1), 0), s ? std::max(oxGetMeasure(s, 1), 0) : 0);
        });
    const long long W = master ? std::max<long long>(master->GetPageClientSize().cx, 0) : 0;
    esColumnInfo* info = nullptr;
    if (equal)
    {
        if (count < 2) return 1;
        // A space larger than the width gives the minimum, never a wrapped width.
        const long long width = std::max<long long>((W + space) / count - space, 800);
        // SetColumnInfo gets widths and spaces divided by 40. For W 68000, two columns and a space
        // of 3600, the width is (68000 + 3600) / 2 - 3600 = 32200: two widths of 805, a space of
        // 90 and a total of 68000 / 40 + 1 = 1701.
        std::vector<DWORD> widths((size_t)count, (DWORD)(width / 40)), spaces((size_t)count, (DWORD)(space / 40));
        info = new esColumnInfo();
        info->SetModeFlags((BYTE)(info->GetModeFlags() | esColumnInfo::MODE_SHARED));
        info->SetColumnInfo(widths.data(), spaces.data(), (BYTE)count, (int)(W / 40 + 1));
    }
    else if (!records.empty())
    {
        if (records.size() < 2) return 1;
        // The space of the last column is left out of the total, because no column follows it. A
        // total of 0 ends the work before it could become a divisor.
        double total = 0;
        for (size_t i = 0; i < records.size(); i++)
            total += (double)records[i].first + (i + 1 < records.size() ? (double)records[i].second : 0.0);
        if (total <= 0) return 1;
        // The given widths count only as proportions and are stretched or shrunk to fill the page.
        // With W 68000, U is 1700; columns of 20000 and 30000 with 5000 between them total 55000
        // and become 618 and 927 with a space of 154.
        const double U = (double)(W / 40);
        std::vector<DWORD> widths, spaces;
        for (const auto& [w, s] : records)
        {
            widths.push_back((DWORD)((double)w * U / total));
            spaces.push_back((DWORD)((double)s * U / total));
        }
        info = new esColumnInfo();
        info->SetModeFlags((BYTE)(info->GetModeFlags() & ~esColumnInfo::MODE_SHARED));
        info->SetColumnInfo(widths.data(), spaces.data(), (BYTE)records.size(), (int)(W / 40 + 1));
    }
    if (!info) return 1;
    if (separator)
    {
        info->SetLineStyle(3);
        // The automatic colour, the same reference GetThemeColorRef answers for a name it does not
        // know.
        info->SetLineColor(0xFF01);
    }
    cell->ResetColumnInfo(info);
    return 1;
}

void oxContext::ReadHeaderFooter(int header, esTextPage* page, const zXmlElement* reference)
{
    if (!page || !reference || !m_pSheet) return;
    const zXmlAttribute* id = reference->FindAttribute(u"r:id");
    const std::u16string_view kind = oxValue(reference->FindAttribute(u"w:type"));
    // A missing or unknown w:type counts as the default kind, 0.
    const int type = kind == u"first" ? 1 : kind == u"even" ? 2 : 0;
    const oxRelationship* record = id ? FindRelationship(id->toString()) : nullptr;
    if (!record || !record->target.GetString() || !record->target.GetString()[0]) return;
    // Parts for first or even pages are read only when the section or the settings switch them on,
    // so the settings must have been read before.
    if ((type == 1 && !titlePage) || (type == 2 && !evenAndOddHeaders)) return;
    // A copy, because the record belongs to a relationship map of the context, and ReadPart works
    // on those maps while the name is still in use.
    const zwstr target = record->target;
    esMstPage* master = page->GetMstPage();
    ReadPart(target.GetString(),
             [&](zXmlDocument* document)
             {
                 document->EachElement(
                     [&](const zXmlElement* part)
                     {
                         const std::u16string_view name = oxName(part);
                         const bool isHeader = name == u"w:hdr";
                         // The root must match the reference: w:hdr for a header, w:ftr for a
                         // footer. A part of the other kind creates no frame.
                         if ((!isHeader && name != u"w:ftr") || (header != 0) != isHeader) return;
                         esFrameTable* frame = page->CreateHF(isHeader ? 1 : 0, m_pSheet, type);
                         esCell* first = frame ? frame->GetFirstCell() : nullptr;
                         if (!first) return;
                         // The sheet's cell style without border lines.
                         first->m_wStyle = 0;
                         // Start of the offset for the part's floating content. A header distance
                         // of 5000 gives y = -5000 - 2800 = -7800; without a master the distance
                         // counts as 0. A footer replaces both values below.
                         POINT offset{-2000, -(master ? master->GetHeaderDistance() : 0) - 2800};
                         if (!isHeader)
                         {
                             RECT rect{};
                             if (master) master->GetFmtPageRect(&rect, 0);
                             offset = POINT{rect.left, rect.top + (master ? master->GetFooterDistance() : 0)};
                         }
                         // Text pages have no page canvas: floating pictures of the part have none to go to.
                         if (isHeader)
                             oxHeaderReader(frame, nullptr, offset.x, offset.y).ReadContent(part, this);
                         else
                             oxFooterReader(frame, nullptr, offset.x, offset.y).ReadContent(part, this);
                     });
                 return 1;
             });
}

int esOxmlReader::ReadBackround(const zXmlElement* background, oxContext* context)
{
    esStyleSheet* sheet = context ? context->GetStyleSheet() : nullptr;
    esPageList* list = m_pDocument ? m_pDocument->get_ppl() : nullptr;
    if (!background || !sheet || !list) return 1;
    // 0 stands for no colour. Fill index 0 is then still written to the masters, so their former
    // fill does not stay.
    const DWORD colour = context->ReadColor(background, 0);
    // A picture background ("v:background" / "v:fill") is not taken: picture brushes have no
    // stored form yet, and a document holding one could not be saved.
    int fillIndex = 0;
    if (colour) fillIndex = sheet->m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush(colour, 255)));
    // Fill indexes are stored in 16 bits; a negative answer becomes 0 instead of wrapping to a
    // large index.
    const WORD fill = (WORD)std::clamp(fillIndex, 0, 0xFFFF);
    esMstPgManager* manager = list->GetMPageManager();
    // Reaches the masters the manager lists at this moment; one added afterwards is not touched by
    // this loop.
    for (int i = 0; manager && i < manager->GetCount(); i++)
    {
        esMstPage* master = sheet->m_mstPageSheet[manager->GetAt((UINT)i)];
        if (!master) continue;
        esPageStyle& style = master->GetPageStyle();
        // First and even pages can have background pages of their own, which must get the fill
        // along with the master's page 0, or those pages would look different.
        if (style.m_pFirstBkPage) style.m_pFirstBkPage->SetFillStyle(fill, 0);
        if (style.m_pEvenBkPage) style.m_pEvenBkPage->SetFillStyle(fill, 0);
        if (esBkPage* own = master->GetBkPage(0)) own->SetFillStyle(fill, 0);
    }
    return 1;
}
