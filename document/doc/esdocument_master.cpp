// The masters and format pages the pages stand on: a master handed over by the host, a format
// page for one or many pages, and a margin dragged on a page. Each is one undo step.
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esobject.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/style/esstylesheet.h"

namespace
{
const UINT kCmdOffsetMargins = 307;
const UINT kCmdSetFmtPage = 322;
const UINT kCmdApplyMaster = 325;
const DWORD kMasterPayloadMask = 0xF10FFFF;

// A master the sheet does not list belongs to nobody once refused.
void DropUnlisted(esMstPage* master)
{
    if (master && master->m_wIndex == 0xFFFF) delete master;
}

// The indexes that follow the style sheet in the host's payload.
struct MasterChoice
{
    esMstPage* master = nullptr;
    WORD fmtIndex = 0xFFFF;
    WORD scheme = 0xFFFF;
};

// Reads the payload through the document's host; 0 for a refused version or a payload that
// ends early (nothing is read past the block's size).
int ReadMasterPayload(zSharedMemory& block, zOleDoc* host, esStyleSheet* sheet, MasterChoice& out)
{
    int begun = 0;
    int read = 0;
    zArchive ar(&block, 1);
    ar.SetOleDoc(host);
    try
    {
        const DWORD version = ar.ReadDWord();
        if (esObject::IsCanRead(version, 1) && sheet->BeginSerilize(2, version))
        {
            begun = 1;
            sheet->Serialize(ar, kMasterPayloadMask);
            WORD masterIndex = ar.ReadWord();
            out.fmtIndex = ar.ReadWord();
            out.scheme = ar.ReadWord();
            sheet->m_mstPageSheet.Update(masterIndex);
            if (masterIndex < sheet->m_mstPageSheet.GetCount())
            {
                out.master = sheet->m_mstPageSheet[masterIndex];
                read = out.master ? 1 : 0;
            }
        }
    }
    catch (...)
    {
        read = 0;
    }
    if (begun) sheet->EndSerilize();
    ar.SetOleDoc(nullptr);
    return read;
}
} // namespace

int esDocument::ApplyMsterPage(void* payload, WORD)
{
    esPageList* list = get_ppl();
    if (!list || !payload) return 0;
    esStyleSheet* sheet = GetStyleSheet();
    esUndoLogger logger(this, kCmdApplyMaster, 1, 0);
    if (!logger.IsOpen()) return 0;

    MasterChoice choice;
    {
        // The block stays the host's: it is read, never freed here.
        zSharedMemory block(payload);
        const int read = ReadMasterPayload(block, GetOleDoc(), sheet, choice);
        block.Detach();
        if (!read) return 0;
    }
    esMstPage* master = choice.master;
    const WORD fmt = master->GetFmtPage(choice.fmtIndex == 0xFFFF ? 0u : choice.fmtIndex);
    esDocPage* active = list->GetActivePage();
    if (fmt == 0xFFFF || !active)
    {
        DropUnlisted(master);
        return 0;
    }
    esMstPage* used = list->AddMsterPage_(master);
    if (!used) return 0;
    if (used != master)
    {
        DropUnlisted(master);
        if (used->GetFmtPageIndex(fmt) < 0) return 0;
        master = used;
    }
    if (choice.scheme != 0xFFFF)
    {
        const WORD scheme = master->GetColorScheme(choice.scheme);
        if (scheme != 0xFFFF) master->SetColorScheme(scheme, esObject::GetUndo());
    }
    active->SetFmtPage(fmt, 1);
    logger.EndLogger();
    return 1;
}

int esDocument::SetFmtPage(int fmt, int scope)
{
    esPageList* list = get_ppl();
    esStyleSheet* sheet = GetStyleSheet();
    // A page on a format page the sheet does not hold would stand on no master.
    if (!list || !sheet || fmt < 0 || fmt >= sheet->m_fmtPageSheet.GetCount()) return 0;
    int switched = 0;
    if (list->GetPageMode() != 0)
    {
        if (!OnSetPageMode(0)) return 0;
        switched = 1;
    }
    esDocPage* active = list->GetActivePage();
    if (!active) return switched;
    const int remembered = list->GetActiveGPage();
    esUndoLogger logger(this, kCmdSetFmtPage, 1, 0);
    if (!logger.IsOpen()) return 0;
    const int withPlaceholders = scope >= 0 ? 1 : 0;
    esDocPage* first = scope >= 2 ? list->GetFirstPage() : active;
    esDocPage* last = scope >= 1 ? nullptr : active->GetNext();
    for (esDocPage* page = first; page && page != last; page = page->GetNext())
        if (page->SetFmtPage((WORD)fmt, withPlaceholders)) list->SetModifiedFlags(1);
    if (logger.EndLogger())
    {
        // The pages' G pages moved: the active G page stays within the active page.
        list->CheckLayout();
        if (remembered < active->GetStartGPage())
            list->SetActiveGPage(active->GetStartGPage(), 0);
        else if (remembered > active->GetLastGPage())
            list->SetActiveGPage(active->GetLastGPage(), 0);
        return 1;
    }
    if (!switched) return 0;
    UpdateAllViews();
    return 1;
}

void esDocument::OffsetPageMargins(int g, int side, int delta)
{
    esPageList* list = get_ppl();
    if (!list || g < 0 || g >= list->GetGPageCount()) return;
    esDocPage* page = list->GetPage(g);
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    if (!master) return;
    esUndoLogger logger(this, kCmdOffsetMargins, 1, 0);
    if (!logger.IsOpen()) return;
    master->OffsetPageMargins(GetStyleSheet(), side, delta, page->GetPageNumber(g - page->GetStartGPage()));
    list->OnMstPageFormatChange(master);
    logger.EndLogger();
}
