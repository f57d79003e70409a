// Headers and footers: table choice by page number, creation and deletion with undo, the record.
#include "document/doc/esheader.h"
#include <cstdlib>
#include <memory>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esframetable.h"

// Picks the frame table a G page shows as its header or footer, and makes, removes, undoes and
// stores such tables. The G page is first turned into a page number, negated for a page's first
// one; GetHFItem then walks back to the nearest page whose mode is not 0, where GetAt chooses
// among the first-page, even and odd tables. Property edits come through SaveHFProp, which records
// what it makes or removes, and ToggleOwned swaps a part in or out from such a record.
const WCHAR esPageHeader::classid_esPageHeader[] = u"esPageHeader";
const WCHAR esPageFooter::classid_esPageFooter[] = u"esPageFooter";

namespace
{
// An undo toggle of an owned part: a present part goes, its data returned; else, given data, one
// made by make() under parent reads it (and is deleted again if reading throws), size set to 0.
template <class T, class Make>
void* ToggleOwned(T*& slot, esObject* parent, Make make, void* data, int& size)
{
    if (slot)
    {
        // The data must be read before the delete. The buffer passes to the caller; SaveHFProp
        // hands it to the history or releases it with free.
        BYTE* stored = slot->GetObjData(size);
        delete slot;
        slot = nullptr;
        return stored;
    }
    if (!data || size <= 0) return nullptr;
    // The slot is filled only once the data has been read in full, so a throw leaves it null and
    // not on a half-read part.
    std::unique_ptr<T> made(make());
    made->SetParent(parent);
    made->SetObjData((BYTE*)data, size, 0);
    slot = made.release();
    // Null with size 0 stands for an absent part, the same record CreateNew writes, so undo and
    // redo can alternate.
    size = 0;
    return nullptr;
}

// Files below this version follow each table with an int32.
const DWORD kVerHFNoExtra = 0x01070210;
const LONG kNewWidth = 10000;
const LONG kNewHeight = 1000;

WORD CodeOfKind(int kind)
{
    return kind == 1 ? ES_UN_HF_FIRST : kind == 2 ? ES_UN_HF_EVEN : ES_UN_HF_ODD;
}
} // namespace

esPageHeader::esPageHeader() : m_pOdd(nullptr), m_pFirst(nullptr), m_pEven(nullptr)
{
    m_wType = ES_TYPE_PAGEHEADER;
}

esPageHeader::~esPageHeader()
{
    delete m_pOdd;
    delete m_pFirst;
    delete m_pEven;
}

ZOBJECT_KIND(esPageHeader, esObject)

esPageFooter::esPageFooter()
{
    m_wType = ES_TYPE_PAGEFOOTER;
}

ZOBJECT_KIND(esPageFooter, esPageHeader)

esFrameTable*& esPageHeader::Slot(int kind)
{
    // A reference, so that callers can replace the pointer in place. Unlike GetTable, an unknown
    // kind lands on the odd slot, so check the kind first.
    return kind == 1 ? m_pFirst : kind == 2 ? m_pEven : m_pOdd;
}

esFrameTable* esPageHeader::GetTable(int kind) const
{
    return kind == 1 ? m_pFirst : kind == 2 ? m_pEven : kind == 0 ? m_pOdd : nullptr;
}

esFrameTable* esPageHeader::GetAt(int n) const
{
    // Without a first-page table a negative number falls through to the parity test: -4 % 2 is 0
    // and takes the even table, -3 % 2 is -1 and takes the odd one.
    if (n < 0 && m_pFirst) return m_pFirst;
    if (n % 2 == 0 && m_pEven) return m_pEven;
    return m_pOdd;
}

int esPageHeader::GetType(const esFrameTable* table) const
{
    // Missing tables are null members, so a null argument could otherwise match one.
    if (!table) return -1;
    if (table == m_pFirst) return 1;
    if (table == m_pEven) return 2;
    if (table == m_pOdd) return m_pEven ? 3 : 0;
    return -1;
}

esFrameTable* esPageHeader::CreateNew(esStyleSheet* sheet, WORD code, esUndo* undo)
{
    esFrameTable* table = new esFrameTable();
    table->SetParent(this);
    table->Initialize(sheet, kNewWidth, kNewHeight);
    table->SetCellStyle(0);
    // Recorded without data, as there was no table before: undoing finds the slot filled and takes
    // the table out. Create puts the table into its slot.
    if (undo) undo->Rec_Data(this, code, nullptr, 0);
    return table;
}

esFrameTable* esPageHeader::Create(int kind, esStyleSheet* sheet, esUndo* undo)
{
    if (kind < 0 || kind > 2) return nullptr;
    esFrameTable*& slot = Slot(kind);
    if (!slot) slot = CreateNew(sheet, CodeOfKind(kind), undo);
    SetModifiedFlags(0);
    return slot;
}

void esPageHeader::Delete(int kind, esUndo* undo)
{
    if (kind != 1 && kind != 2) return;
    esFrameTable*& slot = Slot(kind);
    if (!slot) return;
    if (undo)
    {
        int size = 0;
        BYTE* data = slot->GetObjData(size);
        undo->Rec_Data(this, CodeOfKind(kind), data, size);
    }
    delete slot;
    slot = nullptr;
    SetModifiedFlags(0);
}

void esPageHeader::RecalcLayout()
{
    if (!IsModified()) return;
    for (esFrameTable* table : {m_pOdd, m_pFirst, m_pEven})
        if (table && table->IsModified()) table->RecalcLayout();
    EraseModifyFlags(0);
}

void* esPageHeader::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UN_HF_FIRST && code != ES_UN_HF_ODD && code != ES_UN_HF_EVEN)
        return esObject::Undata(code, data, size);
    esFrameTable*& slot = Slot(code == ES_UN_HF_FIRST ? 1 : code == ES_UN_HF_EVEN ? 2 : 0);
    SetModifiedFlags(0);
    return ToggleOwned(slot, this, [] { return new esFrameTable(); }, data, size);
}

void esPageHeader::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        // An odd and a first-page table give 1 | 4 = 5. The tables must follow in bit order,
        // because loading tells them apart by their bits alone.
        ar.WriteByte((BYTE)((m_pOdd ? 1 : 0) | (m_pEven ? 2 : 0) | (m_pFirst ? 4 : 0)));
        for (esFrameTable* table : {m_pOdd, m_pEven, m_pFirst})
            if (table) table->Serialize(ar, sheet, flags);
        esObject::Serialize(ar, sheet, flags);
        return;
    }
    const BYTE present = ar.ReadByte();
    const int extra = sheet && sheet->version() < kVerHFNoExtra;
    const int kinds[] = {0, 2, 1};
    for (int i = 0; i < 3; i++)
    {
        if (!(present & (1 << i))) continue;
        esFrameTable*& slot = Slot(kinds[i]);
        delete slot;
        slot = new esFrameTable();
        slot->SetParent(this);
        slot->Serialize(ar, sheet, flags);
        if (extra) ar.ReadInt32();
    }
    esObject::Serialize(ar, sheet, flags);
}

void esPageHeader::CollectStyles(esStyleSheet* sheet) const
{
    for (esFrameTable* table : {m_pOdd, m_pEven, m_pFirst})
        if (table) table->CollectStyles(sheet, 255);
}

int esPageHeader::OnMessage(esMessage* msg, DWORD pass)
{
    // A non-zero answer marks the header too, which RecalcLayout needs to get past its first test;
    // the answer is not passed on to the caller.
    for (esFrameTable* table : {m_pOdd, m_pEven, m_pFirst})
        if (table && table->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esObject::OnMessage(msg, pass);
}

// ---------------------------------------------------------------- the page's side

esFrameTable* esDocPage::GetHFItem(int header, int n)
{
    // Mode 0 defers to the previous page: walked in a loop, not down the stack.
    for (esDocPage* p = this; p; p = p->m_pPrevPage)
    {
        const DWORD mode = header ? (p->m_dwSection & ES_SEC_HEADER_MASK) >> 7 : (p->m_dwSection & ES_SEC_FOOTER_MASK) >> 10;
        if (mode == 1) return nullptr;
        if (mode >= 2)
        {
            esPageHeader* own = header ? p->m_pHeader : p->m_pFooter;
            // A page with its own mode ends the walk even when it has no fitting table; nothing is
            // inherited then.
            return own ? own->GetAt(n) : nullptr;
        }
    }
    return nullptr;
}

esFrameTable* esDocPage::GetHeader(int g)
{
    return GetHFOfGPage(1, g);
}

esFrameTable* esDocPage::GetFooter(int g)
{
    return GetHFOfGPage(0, g);
}

esFrameTable* esDocPage::GetHFOfGPage(int header, int g)
{
    int n;
    GetPageNumber(g, n);
    // A section's first G page may go without, and asks by the negated number.
    if (g < 0 || g == m_nFirstGPage)
    {
        if (m_dwSection & (header ? ES_SEC_NO_FIRST_HEADER : ES_SEC_NO_FIRST_FOOTER)) return nullptr;
        // For a page starting at G page 4 with number 7, g = 4 asks for -7 and g = 5 for 8. The
        // sign survives the walk back, so an inherited header shows its first-page table here too.
        n = -n;
    }
    return GetHFItem(header, n);
}

esFrameTable* esDocPage::CreateHF(int header, esStyleSheet* sheet, int kind)
{
    if (header)
    {
        // Mode 2, the page's own header; under mode 0 or 1 GetHFItem would not look at m_pHeader.
        // Nothing is recorded for undo here.
        m_dwSection = (m_dwSection & ~ES_SEC_HEADER_MASK) | (2u << 7);
        if (!m_pHeader)
        {
            m_pHeader = new esPageHeader();
            m_pHeader->SetParent(this);
        }
        return m_pHeader->Create(kind, sheet, nullptr);
    }
    m_dwSection = (m_dwSection & ~ES_SEC_FOOTER_MASK) | (2u << 10);
    if (!m_pFooter)
    {
        m_pFooter = new esPageFooter();
        m_pFooter->SetParent(this);
    }
    return m_pFooter->Create(kind, sheet, nullptr);
}

void esDocPage::SaveHFProp(esPropGroup* group, int header, DWORD flags)
{
    // The part's undo code. The first-page and even-page properties lie at code + 2 and code + 3,
    // so 0x3304 and 0x3305 for a header.
    const WORD code = header ? 0x3302 : 0x3306;
    const DWORD mode = header ? (flags & ES_SEC_HEADER_MASK) >> 7 : (flags & ES_SEC_FOOTER_MASK) >> 10;
    esPageHeader* own = header ? m_pHeader : m_pFooter;
    esUndo* undo = esObject::GetUndo();
    if (mode != 2)
    {
        if (!own) return;
        int size = 0;
        // Null data makes the toggle one-way: it can remove the part but not make one.
        void* data = ToggleOwnHF(header, nullptr, size);
        if (undo)
            undo->Rec_Data(this, code, data, size);
        else
            free(data);
        return;
    }
    esBaseDoc* doc = GetDocument();
    esStyleSheet* sheet = doc ? doc->GetStyleSheet() : nullptr;
    // A frame made with the header itself is undone with it.
    esUndo* frameUndo = own ? undo : nullptr;
    if (!own)
    {
        if (undo) undo->Rec_Data(this, code, nullptr, 0);
        if (header)
            own = m_pHeader = new esPageHeader();
        else
            own = m_pFooter = new esPageFooter();
        own->SetParent(this);
        // The odd table is made at once: GetAt falls back on it, and Delete does not remove it.
        own->Create(0, sheet, nullptr);
    }
    const WORD items[2] = {(WORD)(code + 2), (WORD)(code + 3)};
    for (int kind = 1; kind <= 2; kind++)
    {
        esPropItem* item = group->Find(items[kind - 1]);
        if (!item || !item->IsModified()) continue;
        if (item->GetIntValue())
            own->Create(kind, sheet, frameUndo);
        else
            own->Delete(kind, frameUndo);
    }
    own->RecalcLayout();
}

void esDocPage::TakeOwnHeaderFooter(esPageHeader* header, esPageFooter* footer)
{
    // The page becomes the owner and deletes its old header first, so the argument must not be the
    // one it already holds. Null leaves this side as it is.
    if (header)
    {
        delete m_pHeader;
        m_pHeader = header;
        header->SetParent(this);
        // 0x100 is 2 << 7, mode 2 for the header, as 0x800 below is 2 << 10 for the footer.
        m_dwSection = (m_dwSection & ~ES_SEC_HEADER_MASK) | 0x100;
    }
    if (footer)
    {
        delete m_pFooter;
        m_pFooter = footer;
        footer->SetParent(this);
        m_dwSection = (m_dwSection & ~ES_SEC_FOOTER_MASK) | 0x800;
    }
}

void* esDocPage::ToggleOwnHF(int header, void* data, int& size)
{
    SetModifiedFlags(0);
    if (header) return ToggleOwned(m_pHeader, this, [] { return new esPageHeader(); }, data, size);
    return ToggleOwned(m_pFooter, this, [] { return new esPageFooter(); }, data, size);
}
