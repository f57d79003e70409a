// The document's page queries and page operations: margins, client height, the current section,
// local and global page numbers, colour scheme, page fill, page and master properties,
// page-number settings, the thumbnail points and the active embedded object.
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocument.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/brushes/esbrush.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esprop.h"
#include "document/doc/esfmtpage.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfillstyle.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"

#include <algorithm>
#include <string>

// Leaves the rectangle as it was when the page or its master is missing, so a caller that needs a
// known result must fill it beforehand.
void esBaseDoc::GetPaperMargins(RECT* rect, int g)
{
    esDocPage* page = m_pPageList->GetPage(g);
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    if (!rect || !master) return;
    *rect = master->GetMargins();
}

int esBaseDoc::GetPageClientHeight(int g)
{
    esDocPage* page = m_pPageList->GetPage(g);
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    return master ? (int)master->GetPageClientSize().cy : 0;
}

// The section is the active document page's run of global pages, both ends included: with a run of
// 3 to 5, page 5 gives 1 and page 6 gives 0.
int esBaseDoc::IsOnCurrentSection(int g)
{
    esDocPage* page = m_pPageList->GetActivePage();
    if (!page) return 0;
    return (g >= page->GetStartGPage() && g <= page->GetLastGPage()) ? 1 : 0;
}

// Local numbers count from zero, and one outside the section falls back to its first page. With a
// section starting at 3 and three pages long, 2 gives 5, while 3 and -1 both give 3.
int esBaseDoc::LocalPageToGlobalPage(int local)
{
    esDocPage* page = m_pPageList->GetActivePage();
    if (!page) return 0;
    if (local < 0 || local >= page->GetPageCount()) return page->GetStartGPage();
    return page->GetStartGPage() + local;
}

// The reverse of LocalPageToGlobalPage. A result of 0 means either the section's first page or a
// page outside it; IsOnCurrentSection tells the two apart.
int esBaseDoc::GlobalPageToLocalPage(int g)
{
    esDocPage* page = m_pPageList->GetActivePage();
    if (!page) return 0;
    if (g < page->GetStartGPage() || g > page->GetLastGPage()) return 0;
    return g - page->GetStartGPage();
}

esColorScheme* esBaseDoc::GetColorScheme(int g)
{
    esDocPage* page = m_pPageList->GetPage(g);
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    return master ? master->GetCurColorSchemeObj(&m_sheet) : nullptr;
}

namespace
{
// The type byte of a description the dialog shows as "not set".
const BYTE kFillNotSet = 255;

// Describes the sheet's fill style at index into info; nothing for no fill.
void DescribeFill(esStyleSheet* sheet, WORD index, esBrushInfo* info)
{
    // Leaving info untouched for an index past the sheet matters: the "not set" mark the caller
    // put there then survives.
    if (!info || index >= sheet->m_brushSheet.GetCount()) return;
    esFillStyle* style = sheet->m_brushSheet.GetStyleObj(index);
    if (style && style->GetBrush()) style->GetBrush()->GetBrushInfo(info);
}

// Makes the same checks as DescribeFill without writing, so a caller can choose between two
// sources before describing one.
int HasFill(esStyleSheet* sheet, WORD index)
{
    if (index >= sheet->m_brushSheet.GetCount()) return 0;
    esFillStyle* style = sheet->m_brushSheet.GetStyleObj(index);
    return (style && style->GetBrush()) ? 1 : 0;
}
} // namespace

// The page mode decides which fills are reported. Mode 4 gives the format page's fill, with the
// background page's behind it; mode 8 gives the background page's alone; modes below 4 give the
// page's own fill, with the format or background page's behind it. In any other mode both
// descriptions stay "not set".
void esBaseDoc::GetPageBackround(esBrushInfo* fill, esBrushInfo* backFill, esColorScheme* scheme, int& flag)
{
    flag = 0;
    esDocPage* page = m_pPageList->GetActivePage();
    if (!page) return;
    if (scheme)
        if (esColorScheme* current = GetColorScheme(-1)) *scheme = *current;
    // Both marks go in before the mode is looked at, because DescribeFill writes nothing when
    // there is no brush.
    if (fill) fill->m_byType = kFillNotSet;
    if (backFill) backFill->m_byType = kFillNotSet;

    esFmtPage* fmt = page->GetFmtPage();
    esMstPage* master = page->GetMstPage();
    esBkPage* bk = master ? master->GetBkPage(m_pPageList->GetBkPageType(-1)) : nullptr;
    const int mode = m_pPageList->GetPageMode();
    if (mode == 4)
    {
        if (fmt)
        {
            DescribeFill(&m_sheet, fmt->GetFillStyle(), fill);
            flag = fmt->IsHideBackground();
        }
        if (bk) DescribeFill(&m_sheet, bk->GetFillStyle(), backFill);
    }
    else if (mode == 8)
    {
        if (bk) DescribeFill(&m_sheet, bk->GetFillStyle(), fill);
    }
    else if (mode < 4)
    {
        // A fill on the format page takes precedence; the background page is consulted only when
        // the format page has none.
        if (fmt && HasFill(&m_sheet, fmt->GetFillStyle()))
            DescribeFill(&m_sheet, fmt->GetFillStyle(), backFill);
        else if (bk)
            DescribeFill(&m_sheet, bk->GetFillStyle(), backFill);
        DescribeFill(&m_sheet, page->GetFillStyle(), fill);
        flag = (page->GetSectionInfo() & ES_SEC_HIDE_BKGND) ? 1 : 0;
    }
}

// Writes to the object that GetPageBackround describes in fill for modes 4, 8 and below 4. The
// brush first gets an index in the style sheet, since pages refer to fills by index; a negative
// index leaves the page unchanged.
void esBaseDoc::SetPageBackround(esBrushInfo* fill, int scope)
{
    esDocPage* page = m_pPageList->GetActivePage();
    if (!page || !fill) return;
    fill->InitCreate();
    const int index = m_sheet.m_brushSheet.GetIndex(new esFillStyle(esBrush::CreateFromBrushInfo(fill, &m_sheet)));
    if (index < 0) return;
    const int mode = m_pPageList->GetPageMode();
    if (mode == 8)
    {
        esMstPage* master = page->GetMstPage();
        if (esBkPage* bk = master ? master->GetBkPage(m_pPageList->GetBkPageType(-1)) : nullptr)
            bk->SetFillStyle((WORD)index, scope);
    }
    else if (mode == 4)
    {
        if (esFmtPage* fmt = page->GetFmtPage()) fmt->SetFillStyle((WORD)index, scope);
    }
    else
        page->SetFillStyle((WORD)index, scope);
}

int esBaseDoc::GetCurrentPageInfo(esPropManager* bag)
{
    esDocPage* page = m_pPageList->GetActivePage();
    if (!page || !bag) return 0;
    page->LoadProp(bag, 0);
    if (esMstPage* master = page->GetMstPage()) master->LoadProp(bag, 0);
    return 1;
}

// The page itself takes the properties whatever the scope. Scope 0 adds its own master, scope 1
// every master the manager lists, and other values add none.
void esBaseDoc::SetDocPageInfo(esPropManager* bag, int scope)
{
    esDocPage* page = m_pPageList->GetActivePage();
    if (!page || !bag) return;
    page->SaveProp(bag, 0);
    if (scope == 0)
    {
        if (esMstPage* master = page->GetMstPage()) master->SaveProp(bag, 0);
    }
    else if (scope == 1)
    {
        esMstPgManager* manager = m_pPageList->GetMPageManager();
        // The loop counter is a position in the manager; GetAt turns it into the value GetMstPage
        // looks up.
        for (int i = 0; i < manager->GetCount(); i++)
            if (esMstPage* master = manager->GetMstPage(manager->GetAt((UINT)i))) master->SaveProp(bag, 0);
    }
}

namespace
{
const WORD kPropPageNumber = 0x4000;
const WORD kPropStartNumber = 0x4003;
// The bracket's command for page-number settings.
const UINT kCmdPageNumber = 305;
} // namespace

// Builds a new bag and keeps no pointer to it, so releasing it falls to the caller. Without an
// active page the result is null, even when the document's own settings are asked for.
esPropManager* esBaseDoc::GetPageNumberProp(int doc)
{
    esDocPage* page = m_pPageList->GetActivePage();
    if (!page) return nullptr;
    auto* bag = new esPropManager(&m_sheet);
    if (doc)
    {
        m_pageNumber.LoadProperty(bag);
        // The start number is held outside the page-number object, so LoadProperty is followed by
        // adding it to the same group.
        bag->GetPropGroup(kPropPageNumber, nullptr)->AddItem(kPropStartNumber, (int)m_wPrintStart);
    }
    else
    {
        if (esFmtPage* fmt = page->GetFmtPage()) fmt->GetPageNumber()->LoadProperty(bag);
        bag->GetPropGroup(kPropPageNumber, nullptr)->AddItem(kPropStartNumber, (int)page->GetStartNumber());
    }
    return bag;
}

// A bag without the page-number group changes nothing, and a missing start item keeps the current
// start. The value is cut to 16 bits: 65537 is stored as 1.
void esBaseDoc::SetPrintPageNumberProp(esPropManager* bag)
{
    esPropGroup* group = bag ? bag->FindGroup(kPropPageNumber) : nullptr;
    if (!group) return;
    m_pageNumber.SaveProperty(bag, nullptr);
    if (esPropItem* item = group->Find(kPropStartNumber)) m_wPrintStart = (WORD)item->GetIntValue();
}

void esDocument::SetPageNumberProp(esPropManager* bag, int asDefault)
{
    esUndoLogger logger(this, kCmdPageNumber, 1, 0);
    esPropGroup* group = bag ? bag->FindGroup(kPropPageNumber) : nullptr;
    esDocPage* page = m_pPageList->GetActivePage();
    if (!group || !page) return;
    esFmtPage* fmt = page->GetFmtPage();
    if (fmt) fmt->GetPageNumber()->SaveProperty(bag, fmt);
    if (esPropItem* item = group->Find(kPropStartNumber))
    {
        const WORD start = (WORD)item->GetIntValue();
        // Compared after the cut to 16 bits; an equal number adds no undo record and does not mark
        // the page modified.
        if (start != page->GetStartNumber())
        {
            // The old number must be recorded before SetStartNumber replaces it, or undo would
            // restore the new one.
            if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(page, kPropStartNumber, page->GetStartNumber());
            page->SetStartNumber(start);
            page->SetModifiedFlags(0);
        }
    }
    // Comes after SaveProperty, so the default is taken from the settings just applied.
    if (asDefault && fmt) fmt->GetPageNumber()->SaveAsDefault(&m_sheet);
    logger.EndLogger();
}

// Refreshes the caller's stored points and returns 1 if at least one differed, so the same
// structure should be passed again to detect a change. Without an active page, format page or
// master it returns 0 and leaves the points alone.
int esPageList::GetPageUnPoints(const esStyleSheet*, PAGEPOINTS* points)
{
    esDocPage* page = GetActivePage();
    esFmtPage* fmt = page ? page->GetFmtPage() : nullptr;
    if (!points || !fmt || !fmt->GetMstPage()) return 0;
    int changed = 0;
    auto take = [&changed](int& field, int value)
    {
        if (field == value) return;
        field = value;
        changed = 1;
    };
    // Packs the mode above bit 23 and the page below it: mode 4 on page 5 gives 0x04000005. The
    // two stay distinct only while the page lies between 0 and 0xFFFFFF.
    take(points->nView, (m_nPageMode << 24) | GetActiveGPage());
    take(points->nList, (int)m_undo.GetActivePoint());
    // The range is tested before the page is converted and its paper fetched. When a test fails,
    // nFormat keeps its earlier value and does not count as changed.
    if (m_nActiveGPage >= 0 && m_nActiveGPage < GetLaidOutGPageCount() && GetPaper(GPageToPPage(m_nActiveGPage)))
    {
        esUndo* open = esObject::GetUndo();
        take(points->nFormat, open ? (int)open->GetActivePoint() : 0);
    }
    return changed;
}
