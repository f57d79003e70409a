// Which master and format page each page shows: the pages' look-ups and registration, the page
// list's master-page manager, and the document-level operations that add, retarget and remove
// masters and format pages, each one undo step.
#include <vector>
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/esheader.h"
#include "document/doc/espagelist.h"
#include "document/style/esstylesheet.h"

namespace
{
// Command numbers of the undo steps.
const UINT kCmdAddFmtPage = 301;
const UINT kCmdInsertMaster = 302;
const UINT kCmdRemoveFmtPage = 303;
const UINT kCmdRemoveMaster = 304;
// Up-to-date bits of the page list.
const DWORD kUpMasterFormat = 0xF00;
const DWORD kUpFmtPages = 0x200;
const DWORD kUpMasterBk = 0xF0;

esDocument* AsDocument(esBaseDoc* doc)
{
    return doc && doc->isKindOf(esDocument::ID()) ? static_cast<esDocument*>(doc) : nullptr;
}
} // namespace

// ---------------------------------------------------------------- the page's side

void esDocPage::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet) return;
    esFmtPageSheet& formats = sheet->m_fmtPageSheet;
    if (formats.CollectStyles(m_wFmtPage, 1) && m_wFmtPage < formats.GetCount()) formats[m_wFmtPage]->CollectStyles(sheet);
    sheet->m_brushSheet.CollectStyles(m_wFillStyle, 1);
    if (m_pHeader) m_pHeader->CollectStyles(sheet);
    if (m_pFooter) m_pFooter->CollectStyles(sheet);
}

esFmtPage* esDocPage::GetFmtPage() const
{
    esBaseDoc* doc = GetDocument();
    if (!doc || m_wFmtPage == 0xFFFF) return nullptr;
    esFmtPageSheet& list = doc->GetStyleSheet()->m_fmtPageSheet;
    return m_wFmtPage < list.GetCount() ? list[m_wFmtPage] : nullptr;
}

int esDocPage::IsRestorableFmtPage(WORD index) const
{
    esBaseDoc* doc = GetDocument();
    if (!doc || index == 0xFFFF) return 0;
    esFmtPageSheet& list = doc->GetStyleSheet()->m_fmtPageSheet;
    esFmtPage* page = index < list.GetCount() ? list[index] : nullptr;
    return page && page->GetMstPage() ? 1 : 0;
}

esMstPage* esDocPage::GetMstPage() const
{
    esFmtPage* page = GetFmtPage();
    return page ? page->GetMstPage() : nullptr;
}

int esDocPage::Register()
{
    esPageList* list = GetPPL();
    esMstPage* master = GetMstPage();
    if (!list || !master || master->m_wIndex == 0xFFFF) return 0;
    list->GetMPageManager()->Append(master, esObject::GetUndo());
    return 1;
}

// ---------------------------------------------------------------- the list's side

void esPageList::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet) return;
    m_mstManager.CollectStyles(sheet);
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
        p->CollectStyles(sheet);
}

esStyleSheet* esPageList::SheetForMasters()
{
    esBaseDoc* doc = GetDocument();
    return doc ? doc->GetStyleSheet() : nullptr;
}

esMstPgManager* esPageList::GetMPageManager()
{
    if (!m_mstManager.GetMasterList())
        if (esStyleSheet* sheet = SheetForMasters()) m_mstManager.SetMasterList(&sheet->m_mstPageSheet);
    return &m_mstManager;
}

void esPageList::OnMstPageFormatChange(esMstPage* master)
{
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
        if (p->GetMstPage() == master) p->OnPageFormatChange();
    RemoveUpFlags(kUpMasterFormat);
    if (master) master->RemoveUpFlags(kUpMasterBk);
}

void esPageList::KeepActiveInPage(int remembered)
{
    esDocPage* page = GetActivePage();
    if (!page) return;
    CheckLayout();
    if (remembered < page->GetStartGPage())
        SetActiveGPage(page->GetStartGPage(), 0);
    else if (remembered > page->GetLastGPage())
        SetActiveGPage(page->GetLastGPage(), 0);
}

esFmtPage* esPageList::GetSimpleFmtPage(esMstPage* master)
{
    esStyleSheet* sheet = SheetForMasters();
    if (!master) return nullptr;
    if (!sheet)
    {
        delete master;
        return nullptr;
    }
    esMstPgManager* manager = GetMPageManager();
    esMstPage* used = manager->FindEqual(master);
    if (used)
        delete master;
    else
    {
        const int index = sheet->m_mstPageSheet.GetIndex(master);
        if (index < 0) return nullptr;
        used = sheet->m_mstPageSheet[index];
        manager->Append(used, nullptr);
    }
    if (used->GetFmtPageCount() == 0)
    {
        // The first format page numbers its pages as the user last saved as the default.
        auto* format = new esFmtPage();
        format->GetPageNumber()->LoadDefault(sheet);
        used->AppendFmtPage(format, sheet, nullptr);
    }
    const WORD first = used->GetFmtPage(0);
    return first < sheet->m_fmtPageSheet.GetCount() ? sheet->m_fmtPageSheet[first] : nullptr;
}

esMstPage* esPageList::AddMsterPage_(esMstPage* master)
{
    esStyleSheet* sheet = SheetForMasters();
    if (!master || !sheet) return nullptr;
    esMstPgManager* manager = GetMPageManager();
    if (esMstPage* equal = manager->FindEqual(master)) return equal;
    if (master->m_wIndex == 0xFFFF)
    {
        const int index = sheet->m_mstPageSheet.GetIndex(master);
        if (index < 0) return nullptr;
        master = sheet->m_mstPageSheet[index];
    }
    manager->Append(master, esObject::GetUndo());
    return master;
}

int esPageList::InsertNewMstPage(esMstPage* source)
{
    esDocument* doc = AsDocument(GetDocument());
    if (!doc || !source) return 0;
    esStyleSheet* sheet = doc->GetStyleSheet();
    esUndoLogger step(doc, kCmdInsertMaster, 1, 0);
    const int index = sheet->m_mstPageSheet.GetIndex(new esMstPage(source));
    esMstPage* master = index >= 0 ? sheet->m_mstPageSheet[index] : nullptr;
    if (!master || !GetMPageManager()->Append(master, esObject::GetUndo()))
    {
        step.EndLogger();
        return 0;
    }
    master->AppendFmtPage(new esFmtPage(), sheet, nullptr);
    if (!step.EndLogger()) doc->NotifyDocumentChange(0);
    return 1;
}

int esPageList::AddNewFmtPage(WORD masterIndex, WORD)
{
    esDocument* doc = AsDocument(GetDocument());
    if (!doc) return 0;
    esStyleSheet* sheet = doc->GetStyleSheet();
    if (masterIndex >= sheet->m_mstPageSheet.GetCount()) return 0;
    esMstPage* master = sheet->m_mstPageSheet[masterIndex];
    const int remembered = GetActiveGPage();
    esUndoLogger step(doc, kCmdAddFmtPage, 1, 0);
    esFmtPage* page = new esFmtPage();
    if (master->AppendFmtPage(page, sheet, esObject::GetUndo()))
    {
        if (esDocPage* active = GetActivePage()) active->SetFmtPage(page->m_wIndex, 0);
    }
    if (step.EndLogger())
        KeepActiveInPage(remembered);
    else
        doc->NotifyDocumentChange(0);
    RemoveUpFlags(kUpFmtPages);
    return 1;
}

int esPageList::RemoveMstPage(WORD masterIndex)
{
    esDocument* doc = AsDocument(GetDocument());
    if (!doc) return 0;
    esMstPgManager* manager = GetMPageManager();
    esStyleSheet* sheet = doc->GetStyleSheet();
    esDocPage* active = GetActivePage();
    if (manager->GetCount() < 2 || masterIndex >= sheet->m_mstPageSheet.GetCount() || !active) return 0;
    esMstPage* master = sheet->m_mstPageSheet[masterIndex];
    if (active->GetMstPage() == master) return 0;
    const int remembered = GetActiveGPage();
    esUndoLogger step(doc, kCmdRemoveMaster, 1, 0);
    const WORD replacement = active->GetFmtPageIndex();
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
        if (p->GetMstPage() == master) p->SetFmtPage(replacement, 0);
    manager->Remove(masterIndex, esObject::GetUndo());
    if (!step.EndLogger()) return 0;
    KeepActiveInPage(remembered);
    return 1;
}

int esPageList::RemoveFmtPage(WORD formatIndex)
{
    esDocument* doc = AsDocument(GetDocument());
    if (!doc) return 0;
    esStyleSheet* sheet = doc->GetStyleSheet();
    if (formatIndex >= sheet->m_fmtPageSheet.GetCount()) return 0;
    esFmtPage* page = sheet->m_fmtPageSheet[formatIndex];
    esMstPage* master = page->GetMstPage();
    if (!master || master->GetFmtPageCount() <= 1) return 0;
    esDocPage* active = GetActivePage();
    WORD replacement = active ? active->GetFmtPageIndex() : 0;
    if (!active || replacement == formatIndex)
    {
        replacement = 0;
        for (int k = 0; k < master->GetFmtPageCount(); k++)
            if (master->GetFmtPage((UINT)k) != formatIndex)
            {
                replacement = master->GetFmtPage((UINT)k);
                break;
            }
    }
    const int remembered = GetActiveGPage();
    esUndoLogger step(doc, kCmdRemoveFmtPage, 1, 0);
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
        if (p->GetFmtPageIndex() == formatIndex) p->SetFmtPage(replacement, 0);
    if (master->RemoveFmtPage(page)) RemoveUpFlags(kUpFmtPages);
    if (step.EndLogger())
    {
        doc->AdjustLayoutPages(1);
        KeepActiveInPage(remembered);
    }
    else
        doc->NotifyDocumentChange(0);
    return 1;
}

int esPageList::GetPageUsage(WORD index, int byMaster)
{
    esDocument* doc = AsDocument(GetDocument());
    if (!doc) return 0;
    esStyleSheet* sheet = doc->GetStyleSheet();
    esMstPage* master = byMaster && index < sheet->m_mstPageSheet.GetCount() ? sheet->m_mstPageSheet[index] : nullptr;
    int count = 0;
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
        if (byMaster ? (master && p->GetMstPage() == master) : p->GetFmtPageIndex() == index) count++;
    return count;
}

void esPageList::ResetMstPageList()
{
    GetMPageManager()->RemoveAll();
    for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage)
        p->Register();
}
