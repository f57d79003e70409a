// Pages: identity, section and slideshow settings, properties, undo and the page stream.
//
// Page stream, after the 16-bit class code: DWORD section flags; 8 bytes of slide info when
// flag bit 2 is set; WORD format page; WORD fill style; WORD skip code; the page ID (WORD, an
// int32 in versions up to 0x0107010E); BYTE slice-name length in code units and the units; BYTE
// header/footer bits (1 header, 2 footer follow) and those records; WORD start number; the object part (undo
// snapshots only); then the kind part.
#include "document/doc/esdocpage.h"
#include <cstdlib>
#include <cstring>
#include <memory>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdoc_internal.h"
#include "document/doc/esheader.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/style/esserialidmap.h"
#include "document/tables/esframetable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

// Keeps a page's settings, records changes to them for undo and moves the page through its stream;
// a text page hands its text area on to the table it owns. A page reaches its document only
// through its parent list, so a page outside a list finds no document and gets no new ID. The
// setters that record do so before they write the new value, because the record is made from the
// field itself. Undata and Undo later exchange the recorded value with the current one. Serialize
// puts the shared page fields, the object part and the kind part in one fixed order, which reading
// must follow exactly.
const WCHAR esDocPage::classid_esDocPage[] = u"esDocPage";
const WCHAR esTextPage::classid_esTextPage[] = u"esTextPage";
const WCHAR esDrawingBase::classid_esDrawingBase[] = u"esDrawingBase";

namespace
{
// Versions at which the page stream changed.
const DWORD kVerPageV166 = 0x0106060A;
const DWORD kVerWideID = 0x0107010E;
const DWORD kVerSwitchBit = 0x0200002E;
// Host strings of the default slice names.
const WORD kIdsPageName = 3263;
const WORD kIdsDrawingName = 3265;
const WORD kIdsNoteName = 3269;
// Undo codes of the page's own fields.
const WORD kUnSwitchMode = 0x8701;
const WORD kUnSlideInfo = 0x8702;
const WORD kUnSkipCode = 0x8703;
const WORD kUnSection = 0x8704;
// The own header or footer made or dropped through the section items.
const WORD kUnOwnHeader = 0x3302;
const WORD kUnOwnFooter = 0x3306;
const WORD kUnFillStyle = 0x8705;
const WORD kUnFmtPage = 0x8707;
const WORD kUnSliceName = 0x8708;
const WORD kUnStartNumber = 0x4003;
// The property group of the section settings and its items.
const WORD kPropSection = 0x3300;

void ReadSlideInfo(zArchive& ar, tag_SLIDEINFO& info)
{
    info.wEffect = ar.ReadWord();
    info.wNext = ar.ReadWord();
    info.dwValue = ar.ReadDWord();
}

void WriteSlideInfo(zArchive& ar, const tag_SLIDEINFO& info)
{
    ar.WriteWord(info.wEffect);
    ar.WriteWord(info.wNext);
    ar.WriteDWord(info.dwValue);
}

// The length is a single byte, so at most 255 units arrive and the 256-unit buffer always holds
// them. The units carry no terminator, which is why the length goes to SetString along with them.
void ReadSliceName(zArchive& ar, zwstr& name)
{
    const int length = ar.ReadByte();
    WCHAR units[256];
    for (int i = 0; i < length; i++)
        units[i] = (WCHAR)ar.ReadWord();
    name.SetString(units, length);
}

// The section-flag field an item of the section group stands for: its mask and shift.
struct SectionItem
{
    WORD id;
    DWORD mask;
    int shift;
};
// LoadProp and SaveProp both run over this table, so a mask and its shift must agree: header mode
// 2 is 2 << 7 = 0x100 inside mask 0x180. Items 0x3304, 0x3305, 0x3308 and 0x3309 are not listed
// because they depend on which frames exist and not on a flag bit.
const SectionItem kSectionItems[] = {
    {0x3301, ES_SEC_TYPE_MASK, 0},        {0x3302, ES_SEC_HEADER_MASK, 7},     {0x3303, ES_SEC_NO_FIRST_HEADER, 6},
    {0x3306, ES_SEC_FOOTER_MASK, 10},     {0x3307, ES_SEC_NO_FIRST_FOOTER, 9}, {0x330D, ES_SEC_FIRST_BKGND, 3},
    {0x330E, ES_SEC_EVEN_BKGND, 4},
};
} // namespace

// ---------------------------------------------------------------- esDocPage

esDocPage::~esDocPage()
{
    // The page owns both; either may be null, which delete accepts.
    delete m_pHeader;
    delete m_pFooter;
}

ZOBJECT_KIND(esDocPage, esObject)

WORD esDocPage::GetPageType() const
{
    // The result is a page kind, not a class code, and the two number ranges overlap: 0x2002 is a
    // tabular text page here but a drawing page as m_wType. Compare the result only with ES_KIND
    // values.
    switch (m_wType)
    {
    case ES_TYPE_TEXTPAGE: return static_cast<const esTextPage*>(this)->IsTableMode() ? ES_KIND_TABULAR : ES_KIND_WRITING;
    case ES_TYPE_GRAPPAGE: return ES_KIND_DRAWING;
    case ES_TYPE_OLEPAGE: return ES_KIND_OLE;
    }
    return 0;
}

esPageList* esDocPage::GetPPL() const
{
    // The kind check is what makes the cast valid: a parent of another class gives null, as does a
    // page without a parent.
    return (m_pParent && m_pParent->isKindOf(esPageList::ID())) ? static_cast<esPageList*>(m_pParent) : nullptr;
}

esBaseDoc* esDocPage::GetDocument() const
{
    esPageList* list = GetPPL();
    return list ? list->GetDocument() : nullptr;
}

esSerialIdMap* esDocPage::GetIdMap() const
{
    esBaseDoc* doc = GetDocument();
    return doc ? doc->GetSerialIdMap() : nullptr;
}

WORD esDocPage::GetPageID()
{
    // 0 means that no ID has been given yet. Outside a list there is no map, so the page keeps 0
    // and the next call tries again.
    if (m_wPageID == 0)
        if (esSerialIdMap* map = GetIdMap()) m_wPageID = map->Acquire(0);
    return m_wPageID;
}

esObject* esDocPage::SearchUp(UINT level)
{
    if (level == ES_LEVEL_PAGE) return this;
    return esObject::SearchUp(level);
}

int esDocPage::GetNextObjID()
{
    return m_pNextPage ? m_pNextPage->GetID(0) : 0;
}

esDocPage* esDocPage::GetNearbyWritingPage(int forward)
{
    esDocPage* page = this;
    // The search starts with this page itself, and running off either end of the list leaves null.
    while (page && page->m_wType != ES_TYPE_TEXTPAGE)
        page = forward ? page->m_pNextPage : page->m_pPrevPage;
    return page;
}

int esDocPage::GetCoteLineType() const
{
    // The -1 cannot be mistaken for a section type, since those come from a two-bit field and run
    // from 0 to 3.
    if (GetPageType() != ES_KIND_WRITING || !m_pNextPage) return -1;
    return (int)m_pNextPage->GetSectionType();
}

void esDocPage::Detach()
{
    // The list is found through m_pParent, so unlinking has to come before the parent and the
    // neighbour links are cleared.
    if (esPageList* list = GetPPL()) list->Unlink(this);
    m_pNextPage = m_pPrevPage = nullptr;
    m_pParent = nullptr;
}

int esDocPage::DeleteSlef(int dryRun)
{
    esPageList* list = GetPPL();
    // The only page (or a page outside any list) stays.
    if (!list || (!m_pNextPage && !m_pPrevPage)) return 0;
    // A dry run answers whether the page could go and changes nothing.
    if (dryRun) return 1;
    // The page is marked modified while it still has its parent; after Detach it no longer has a
    // list to reach. After a real run the caller's pointer is dead.
    SetModifiedFlags(0);
    Detach();
    delete this;
    return 1;
}

esObject* esDocPage::DeleteSlef(int, int)
{
    // Undo removes pages whatever their number: a page added by a step goes with its undo.
    if (GetPPL()) GetPPL()->SetModifiedFlags(1);
    // Unlike the one-argument form, this one does not look for neighbours, so it also removes the
    // last page of a list. The object is gone on return, and the null result leaves the caller
    // nothing to go on using.
    Detach();
    delete this;
    return nullptr;
}

int esDocPage::set_temp_page_number(int n)
{
    m_nTempPageNumber = n;
    // The slot is raised until it is odd or even like the page's first number. With n = 4, no
    // start number, wFirst = 7 and 3 G pages, the slot becomes 5 and the next free one is 8.
    if (m_wStartNumber && n % 2 == 0) m_nTempPageNumber = n + 1;
    if ((m_nTempPageNumber & 1) != (m_pageNumber.wFirst & 1)) m_nTempPageNumber++;
    return m_nTempPageNumber + GetPageCount();
}

void esDocPage::RecordWord(WORD code, WORD old)
{
    // Without an open history nothing is recorded and the caller's change still goes through.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(this, code, old);
}

void esDocPage::RecordFlags()
{
    if (esUndo* undo = esObject::GetUndo())
    {
        // Call this before changing m_dwSection, as it copies the whole flags word as it stands.
        // The copy goes to the undo in its own heap block, which is not freed here.
        DWORD* old = (DWORD*)malloc(sizeof(DWORD));
        *old = m_dwSection;
        undo->Rec_Data(this, kUnSection, old, sizeof(DWORD));
    }
}

int esDocPage::SetSectionType(UINT type, esUndo* undo)
{
    // Only the low two bits of type count, so 5 is the same as 1. The undo comes from the caller
    // and not from the open history: with null the type changes without a record and without
    // marking the page modified.
    if ((m_dwSection & ES_SEC_TYPE_MASK) == (type & 3)) return 0;
    if (undo)
    {
        DWORD* old = (DWORD*)malloc(sizeof(DWORD));
        *old = m_dwSection;
        undo->Rec_Data(this, kUnSection, old, sizeof(DWORD));
        SetModifiedFlags(0);
    }
    m_dwSection = (m_dwSection & ~ES_SEC_TYPE_MASK) | (type & 3);
    return 1;
}

int esDocPage::SetFmtPage(WORD index, int)
{
    // Placeholders follow the format page's canvas once canvases exist.
    if (index == m_wFmtPage) return 0;
    RecordWord(kUnFmtPage, m_wFmtPage);
    m_wFmtPage = index;
    SetModifiedFlags(0);
    // The hook runs after the new index is in place, so a subclass that looks up the format page
    // from it sees the new one.
    OnPageFormatChange();
    return 1;
}

void esDocPage::SetFillStyle(WORD fill, int hideBackground)
{
    if (fill != m_wFillStyle)
    {
        RecordWord(kUnFillStyle, m_wFillStyle);
        m_wFillStyle = fill;
    }
    // Both sides are brought to 0 or 1 before they are compared, so any nonzero argument means
    // hidden. The XOR below is right only because it is reached when the two differ.
    const int hidden = (m_dwSection & ES_SEC_HIDE_BKGND) ? 1 : 0;
    if ((hideBackground ? 1 : 0) != hidden)
    {
        RecordFlags();
        m_dwSection ^= ES_SEC_HIDE_BKGND;
        if (esPageList* list = GetPPL()) list->SetModifiedFlags(0);
    }
}

void esDocPage::CopyPageStyleTo(esDocPage* target)
{
    if (!target || target == this) return;
    // Only the bits in ES_SEC_STYLE_COPY move over; the target keeps its section type, its header
    // and footer modes and its background bits. The slide-info bit is among those copied, so it
    // stays in step with the slide info copied next. Nothing is recorded for undo here.
    target->m_dwSection = (target->m_dwSection & ~ES_SEC_STYLE_COPY) | (m_dwSection & ES_SEC_STYLE_COPY);
    target->m_slideInfo = m_slideInfo;
    target->m_wFmtPage = m_wFmtPage;
    target->m_wFillStyle = m_wFillStyle;
}

void esDocPage::SetSliceName(const WCHAR* name)
{
    if (!name || !*name) return;
    // A rename inside a bracket is part of its undo step.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_String(this, kUnSliceName, m_strSliceName);
    m_strSliceName = name;
}

void esDocPage::GetSliceName(zwstr& out, int g, const WCHAR* note) const
{
    if (!m_strSliceName.IsEmpty())
        out = m_strSliceName;
    else
    {
        const WORD kind = GetPageType();
        const WCHAR* host = nullptr;
        if (kind == ES_KIND_WRITING || kind == ES_KIND_TABULAR)
            host = esHelper::LoadAppString(kIdsPageName);
        else if (kind == ES_KIND_DRAWING)
            host = esHelper::LoadAppString(kIdsDrawingName);
        if (host) out.Format(u"%s%d", host, m_nSerial);
    }
    zwstr tail;
    // A note takes precedence over the page position. Without one, only a page of two or more G
    // pages gets a number, counted from 1: with the first G page at 4, g = 5 gives "(2)". A g
    // before the first G page adds nothing.
    if (note)
    {
        const WCHAR* label = esHelper::LoadAppString(kIdsNoteName);
        tail.Format(u"(%s: %s)", label ? label : u"", note);
    }
    else if (g >= m_nFirstGPage && GetPageCount() >= 2)
        tail.Format(u"(%d)", g - m_nFirstGPage + 1);
    out += tail;
}

void esDocPage::SetSlideInfo(const tag_SLIDEINFO* info, WORD skipCode)
{
    // The skip code is handled first and on its own, so it can change even when info is null or
    // equal to the present slide info.
    if (skipCode != 0x8000 && skipCode != m_wSkipCode)
    {
        RecordWord(kUnSkipCode, m_wSkipCode);
        m_wSkipCode = skipCode;
    }
    if (!info || *info == m_slideInfo) return;
    if (esUndo* undo = esObject::GetUndo())
    {
        tag_SLIDEINFO* old = (tag_SLIDEINFO*)malloc(sizeof(tag_SLIDEINFO));
        *old = m_slideInfo;
        undo->Rec_Data(this, kUnSlideInfo, old, sizeof(tag_SLIDEINFO));
    }
    m_slideInfo = *info;
    // Without this bit SerializePagePart leaves the slide info out of the stream and the settings
    // would be lost on saving.
    m_dwSection |= ES_SEC_SLIDEINFO;
}

void esDocPage::SetSwitchMode(int mode)
{
    if ((mode & 3) == GetSwitchMode()) return;
    RecordWord(kUnSwitchMode, (WORD)GetSwitchMode());
    // The mode sits in bits 8 and 9 of wNext and the other bits must survive: with mode 2, 0x0105
    // becomes 0x0205.
    m_slideInfo.wNext = (WORD)((m_slideInfo.wNext & ~0x300) | ((mode & 3) << 8));
}

// ---------------------------------------------------------------- properties

void esDocPage::LoadProp(esPropManager* bag, DWORD)
{
    if (!bag) return;
    esPropGroup* group = bag->GetPropGroup(kPropSection, this);
    for (const SectionItem& item : kSectionItems)
        group->AddItem(item.id, (int)((m_dwSection & item.mask) >> item.shift));
    // Whether the own header (footer) has a first-page and an even-page frame: 0 unless its
    // mode is the own one.
    const int ownHeader = ((m_dwSection & ES_SEC_HEADER_MASK) >> 7) == 2 && m_pHeader;
    const int ownFooter = ((m_dwSection & ES_SEC_FOOTER_MASK) >> 10) == 2 && m_pFooter;
    group->AddItem(0x3304, ownHeader && m_pHeader->GetTable(1) ? 1 : 0);
    group->AddItem(0x3305, ownHeader && m_pHeader->GetTable(2) ? 1 : 0);
    group->AddItem(0x3308, ownFooter && m_pFooter->GetTable(1) ? 1 : 0);
    group->AddItem(0x3309, ownFooter && m_pFooter->GetTable(2) ? 1 : 0);
}

void esDocPage::SaveProp(esPropManager* bag, DWORD flags)
{
    esPropGroup* group = bag ? bag->FindGroup(kPropSection) : nullptr;
    if (group)
    {
        const DWORD old = m_dwSection;
        DWORD flagsNow = m_dwSection;
        for (const SectionItem& item : kSectionItems)
        {
            esPropItem* p = group->Find(item.id);
            // An item that is missing or was not modified leaves its bits as they are, so a bag
            // that carries only some of the items cannot reset the others.
            if (!p || !p->IsModified()) continue;
            // The mask cuts off what does not fit the field, so a value cannot spill into
            // neighbouring flags: header mode 5 gives 0x280, of which 0x80 remains, that is mode
            // 1.
            const DWORD value = ((DWORD)p->GetIntValue() << item.shift) & item.mask;
            flagsNow = (flagsNow & ~item.mask) | value;
        }
        // The header and footer steps receive the flags still to come, while m_dwSection holds the
        // old ones until both are done.
        SaveHFProp(group, 1, flagsNow);
        SaveHFProp(group, 0, flagsNow);
        if (flagsNow != old)
        {
            // RecordFlags reads m_dwSection, so it must run before the assignment.
            RecordFlags();
            m_dwSection = flagsNow;
            if (esPageList* list = GetPPL()) list->SetModifiedFlags(0);
        }
    }
    esObject::SaveProp(bag, flags);
}

// ---------------------------------------------------------------- undo

void* esDocPage::Undata(WORD& code, void* data, int& size)
{
    // The record's buffer and the field trade contents, so the same buffer afterwards holds what
    // is needed to step back the other way. The size must match exactly, as the copy trusts it;
    // any other record goes on to the base class.
    if (code == kUnSlideInfo && data && size == (int)sizeof(tag_SLIDEINFO))
    {
        tag_SLIDEINFO old;
        memcpy(&old, data, sizeof(old));
        memcpy(data, &m_slideInfo, sizeof(old));
        m_slideInfo = old;
        return data;
    }
    if (code == kUnOwnHeader || code == kUnOwnFooter) return ToggleOwnHF(code == kUnOwnHeader, data, size);
    if (code == kUnSection && data && size == (int)sizeof(DWORD))
    {
        DWORD old;
        memcpy(&old, data, sizeof(old));
        memcpy(data, &m_dwSection, sizeof(old));
        m_dwSection = old;
        if (esPageList* list = GetPPL()) list->SetModifiedFlags(0);
        return data;
    }
    return esObject::Undata(code, data, size);
}

void esDocPage::Undo(WORD code, zArchive& out, zArchive& in)
{
    // For each code the current value goes to out, under its code, before the old one is taken
    // from in. That makes out the record for the opposite step. The plain WORD fields share the
    // code after the switch; the name and the switch mode need their own handling and return
    // early.
    WORD* field = nullptr;
    switch (code)
    {
    case kUnStartNumber: field = &m_wStartNumber; break;
    case kUnSkipCode: field = &m_wSkipCode; break;
    case kUnFillStyle: field = &m_wFillStyle; break;
    case kUnFmtPage: field = &m_wFmtPage; break;
    case kUnSliceName: {
        out << code << m_strSliceName;
        zwstr name;
        in >> name;
        m_strSliceName = name;
        return;
    }
    case kUnSwitchMode: {
        out << code << (WORD)GetSwitchMode();
        const WORD mode = in.ReadWord();
        m_slideInfo.wNext = (WORD)((m_slideInfo.wNext & ~0x300) | ((mode & 3) << 8));
        return;
    }
    default: esObject::Undo(code, out, in); return;
    }
    out << code << *field;
    const WORD value = in.ReadWord();
    if (code != kUnFmtPage)
    {
        *field = value;
        return;
    }
    // A format page removed since the change was recorded is not restored: the page would name
    // a style that is gone. A restored one brings its master back into the manager.
    if (!IsRestorableFmtPage(value)) return;
    *field = value;
    // The hook and Register both depend on the format page, so they follow the assignment. When
    // the value was refused above, it has still been taken from in, so the stream stays in step
    // for whatever is read next.
    OnPageFormatChange();
    Register();
}

// ---------------------------------------------------------------- the stream

void esDocPage::SerializePagePart(zArchive& ar, esStyleSheet* sheet)
{
    // Both halves must name the same fields in the same order, because the stream has no markers
    // to recover by. A new field needs a version test in the reading half, as the page ID has.
    const DWORD version = esStyleSheet::version(sheet);
    if (ar.IsStoring())
    {
        ar.WriteDWord(m_dwSection);
        if (m_dwSection & ES_SEC_SLIDEINFO) WriteSlideInfo(ar, m_slideInfo);
        ar.WriteWord(m_wFmtPage);
        ar.WriteWord(m_wFillStyle);
        ar.WriteWord(m_wSkipCode);
        // The ID is written as it stands, so a page that was never asked for one is stored with 0.
        ar.WriteWord(m_wPageID);
        // The length is one byte: a longer name is stored cut.
        const int length = m_strSliceName.GetLength() > kMaxSliceName ? kMaxSliceName : m_strSliceName.GetLength();
        ar.WriteByte((BYTE)length);
        for (int i = 0; i < length; i++)
            ar.WriteWord((WORD)m_strSliceName[i]);
        ar.WriteByte((BYTE)((m_pHeader ? 1 : 0) | (m_pFooter ? 2 : 0)));
        if (m_pHeader) m_pHeader->Serialize(ar, sheet, 0);
        if (m_pFooter) m_pFooter->Serialize(ar, sheet, 0);
        ar.WriteWord(m_wStartNumber);
        return;
    }
    m_dwSection = ar.ReadDWord();
    if (m_dwSection & ES_SEC_SLIDEINFO) ReadSlideInfo(ar, m_slideInfo);
    // Older streams keep only the lower bit of the switch mode, so modes 2 and 3 are read as 0 and
    // 1.
    if (version < kVerSwitchBit) m_slideInfo.wNext &= (WORD)~0x200;
    m_wFmtPage = ar.ReadWord();
    m_wFillStyle = ar.ReadWord();
    // Inside a read pass the sheet has merged the stored format pages and fills into its own
    // lists; the stored indexes follow them there.
    if (sheet && sheet->IsLocked())
    {
        sheet->m_fmtPageSheet.Update(m_wFmtPage);
        sheet->m_brushSheet.Update(m_wFillStyle);
    }
    m_wSkipCode = ar.ReadWord();
    m_wPageID = version <= kVerWideID ? (WORD)ar.ReadInt32() : ar.ReadWord();
    ReadSliceName(ar, m_strSliceName);
    const BYTE own = ar.ReadByte();
    // The page may already have a header and footer when it is read into. They are deleted and
    // cleared first, so that a side whose bit is not set ends up without one.
    delete m_pHeader;
    delete m_pFooter;
    m_pHeader = nullptr;
    m_pFooter = nullptr;
    if (own & 1)
    {
        m_pHeader = new esPageHeader();
        // The parent is set before reading, so the header can already reach its page, and through
        // it the list and document, while its contents come in.
        m_pHeader->SetParent(this);
        m_pHeader->Serialize(ar, sheet, 0);
    }
    if (own & 2)
    {
        m_pFooter = new esPageFooter();
        m_pFooter->SetParent(this);
        m_pFooter->Serialize(ar, sheet, 0);
    }
    m_wStartNumber = ar.ReadWord();
}

void esDocPage::Serialize_V166(zArchive& ar, esStyleSheet* sheet)
{
    const DWORD word = ar.ReadDWord();
    // For versions below this one the DWORD is all that the page part holds, so reading stops here
    // and the fields keep their values. At exactly this version, bit 0 of that word tells whether
    // slide info follows.
    if (esStyleSheet::version(sheet) != kVerPageV166) return;
    if (word & 1)
    {
        ReadSlideInfo(ar, m_slideInfo);
        m_dwSection |= ES_SEC_SLIDEINFO;
    }
    m_wSkipCode = ar.ReadWord();
    m_wPageID = (WORD)ar.ReadInt32();
    ReadSliceName(ar, m_strSliceName);
}

void esDocPage::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        // The class code is written but not read back below: the page list has to read it first to
        // know which class to create.
        ar.WriteWord(m_wType);
        SerializePagePart(ar, sheet);
        esObject::Serialize(ar, sheet, flags);
        SerializeKindPart(ar, sheet);
        return;
    }
    if (esStyleSheet::version(sheet) <= kVerPageV166)
        Serialize_V166(ar, sheet);
    else
        SerializePagePart(ar, sheet);
    // IDs read from elsewhere are renumbered into this document's; a clone gets fresh ones.
    if (sheet)
        if (esSerialIdMap* map = GetIdMap())
        {
            // Clone mode ignores the stored ID, since the original page may still be using it in
            // the same document.
            if (sheet->IsCloneMode())
                m_wPageID = map->Acquire(0);
            else
            {
                m_wPageID = map->Remap(m_wPageID);
                // With its top bit set, the skip code carries a page ID in the low 15 bits, which
                // must follow the same renumbering: 0x8005 becomes 0x8009 when ID 5 is mapped to
                // 9. Other skip codes are no IDs and stay unchanged.
                if (m_wSkipCode & 0x8000) m_wSkipCode = (WORD)(0x8000 | (map->Remap(m_wSkipCode & 0x7FFF) & 0x7FFF));
            }
        }
    esObject::Serialize(ar, sheet, flags);
    SerializeKindPart(ar, sheet);
}

// ---------------------------------------------------------------- esTextPage

esTextPage::esTextPage() : esDocPage(ES_TYPE_TEXTPAGE)
{
    // The table exists from construction on, so the methods below use it without a null test.
    m_pTopTable = new esTopTable();
    m_pTopTable->SetParent(this);
}

esTextPage::~esTextPage()
{
    delete m_pTopTable;
}

void esTextPage::SetTopTable(esTopTable* table)
{
    if (table == m_pTopTable) return;
    if (!table) table = new esTopTable();
    // The mode and the four margins are taken from the old table, so this has to happen before it
    // is deleted. From here on the page owns the new table and the caller must not delete it.
    table->SetTableMode(m_pTopTable->IsTableMode());
    table->m_wLeftMargin = m_pTopTable->m_wLeftMargin;
    table->m_wTopMargin = m_pTopTable->m_wTopMargin;
    table->m_wRightMargin = m_pTopTable->m_wRightMargin;
    table->m_wBottomMargin = m_pTopTable->m_wBottomMargin;
    delete m_pTopTable;
    m_pTopTable = table;
    table->SetParent(this);
    table->SetModifiedFlags(0);
}

ZOBJECT_KIND(esTextPage, esDocPage)

int esTextPage::GetPageCount() const
{
    return m_pTopTable->GetPageCount();
}

void esTextPage::SetPageCount(int count)
{
    m_pTopTable->SetPageCount(count);
}

int esTextPage::IsTableMode() const
{
    return m_pTopTable->IsTableMode();
}

void esTextPage::SetTableMode(int on)
{
    m_pTopTable->SetTableMode(on);
}

WORD esTextPage::GetSpacing(int i) const
{
    switch (i)
    {
    case 0: return m_pTopTable->m_wLeftMargin;
    case 1: return m_pTopTable->m_wTopMargin;
    case 2: return m_pTopTable->m_wRightMargin;
    case 3: return m_pTopTable->m_wBottomMargin;
    }
    // Any index outside 0 to 3 gives 0, which is also a possible margin.
    return 0;
}

void esTextPage::InitAsStreamPage()
{
    m_pTopTable->SetTableMode(0);
    m_pTopTable->m_wLeftMargin = 0;
    m_pTopTable->m_wTopMargin = 400;
    m_pTopTable->m_wRightMargin = 0;
    m_pTopTable->m_wBottomMargin = 400;
}

void esTextPage::OnPageFormatChange()
{
    m_pTopTable->SetModifiedFlags(0);
}

void esTextPage::Initialize(esStyleSheet* sheet)
{
    esMstPage* master = GetMstPage();
    // Without a master the table is set up with a size of 0 by 0.
    const SIZE client = master ? master->GetPageClientSize() : SIZE{0, 0};
    m_pTopTable->Initialize(sheet, client.cx, client.cy);
}

int esTextPage::IsWriteMode() const
{
    esPageList* list = GetPPL();
    // Outside a list both this and IsBkrndMode answer 0, so one of them being 0 does not mean that
    // the other is 1.
    return (list && list->GetPageMode() == 0) ? 1 : 0;
}

int esTextPage::IsBkrndMode() const
{
    esPageList* list = GetPPL();
    return (list && list->GetPageMode() == 1) ? 1 : 0;
}

void esTextPage::CopyPageStyleTo(esDocPage* target)
{
    esDocPage::CopyPageStyleTo(target);
    // Margins are copied only between text pages, and only when this page has a parent; in the
    // other cases the base class's part of the copy still stands.
    if (!target || target == this || !m_pParent || target->type() != ES_TYPE_TEXTPAGE) return;
    // The text area's margins go with the page style.
    RECT margins = m_pTopTable->GetMargins();
    static_cast<esTextPage*>(target)->m_pTopTable->ResetRcmm(&margins);
}

void esTextPage::SetUpFlags(UINT i, BYTE bits)
{
    // The mask list grows on demand, with new entries at 0, so a G page that was never marked
    // counts as not up to date.
    if (i >= m_upFlags.size()) m_upFlags.resize(i + 1, 0);
    m_upFlags[i] |= bits;
}

BYTE esTextPage::GetUpFlags(UINT i, BYTE bits) const
{
    return i < m_upFlags.size() ? (BYTE)(m_upFlags[i] & bits) : 0;
}

void esTextPage::RemoveUpFlags(int i)
{
    // A negative index clears every mask and also fits the list to the present page count. A
    // single index beyond the list needs no work, because GetUpFlags reports 0 there anyway.
    if (i < 0)
        m_upFlags.assign((size_t)GetPageCount(), 0);
    else if ((size_t)i < m_upFlags.size())
        m_upFlags[(size_t)i] = 0;
}

void esTextPage::SerializeKindPart(zArchive& ar, esStyleSheet* sheet)
{
    // The canvases come before the text table in the stream, on reading as on writing; swapping
    // the two calls would make stored pages unreadable.
    SerializeCanvases(ar, sheet);
    m_pTopTable->Serialize(ar, sheet, 0);
}

// ---------------------------------------------------------------- drawing and OLE pages

ZOBJECT_KIND(esDrawingBase, esDocPage)

