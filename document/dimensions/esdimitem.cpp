// Dimension style entries, families and the application's style manager with its file.
#include "document/dimensions/esdimitem.h"
#include <memory>
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "platform/win32/include/winsave.h"

namespace
{
// Text items of an entry, group 0x700.
enum : WORD
{
    // These items share group 0x700 with those of the style itself, so one bag carries a whole
    // entry; the numbers must stay clear of the kItem values in esdimenstyle.cpp.
    kEntryFont1 = 1794,
    kEntryFont2 = 1795,
    kEntryWidth1 = 1796,
    kEntryWidth2 = 1797,
    kEntryStyle1 = 1798,
    kEntryStyle2 = 1799,
    kEntryHeight = 1800,
    kEntryColour = 1801,
};

// Written at the head of the file and handed to the sheet on reading. It lies above the version
// before which line widths are halved; with a lower one, widths over 40 would shrink at each load.
const DWORD kDimFileVersion = 0x02000837;
const WCHAR kDimFileName[] = u"LbStl_Cn.sav";
// The default family's name and description.
const WORD kDimDefaultNameString = 2583;

zwstr DimStyleFilePath()
{
    zwstr folder = epGetDataPath(u"prodata", 1);
    // An empty path means there is no data folder; Read and Save both give up on it.
    if (folder.IsEmpty()) return folder;
    folder += kDimFileName;
    return folder;
}

// 0 stands for 100 per cent in the entry, the bag shows 100.
int WidthShown(WORD width)
{
    // Together with WidthStored this keeps 100 out of the entry: 71 passes both ways unchanged, 0
    // shows as 100, and 100 goes back to 0.
    return width == 0 ? 100 : width;
}

WORD WidthStored(int shown)
{
    return shown == 100 ? 0 : (WORD)shown;
}

// The style's values handed over through a bag whose every item counts as set, so that the
// target takes exactly the settings its class knows.
void FillStyleFrom(const esDimBaseItem* source, esDimenStyle* target, esStyleSheet* sheet)
{
    if (!source || !source->m_pStyle || !target) return;
    // The bag carries values between styles of different classes, which CopyTo would do only
    // together with the kind. SaveProp never takes the kind, so the target keeps its own. Lengths
    // pass through quarters and arrive as multiples of 4: 252 stays 252, 41 becomes 40.
    esPropManager bag(sheet);
    source->m_pStyle->LoadProp(&bag);
    bag.SetAllModifyFlags(0);
    target->SaveProp(&bag);
}

void CopyTextSettings(const esDimBaseItem& from, esDimBaseItem& to)
{
    // Covers the text settings alone. The style and, for families, the name and description are
    // left to the caller.
    to.m_strFont1 = from.m_strFont1;
    to.m_strFont2 = from.m_strFont2;
    to.m_dwFontStyle1 = from.m_dwFontStyle1;
    to.m_dwFontStyle2 = from.m_dwFontStyle2;
    to.m_wFontWidth1 = from.m_wFontWidth1;
    to.m_wFontWidth2 = from.m_wFontWidth2;
    to.m_nFontHeight = from.m_nFontHeight;
    to.m_crText = from.m_crText;
}

// Entries and families are chained through m_pNext; both lists keep their first and last.
template <class T> void DimAppend(T*& first, T*& last, T* node)
{
    // The node's link is overwritten, so it must not be in another chain at this point: that chain
    // would lose everything after it.
    node->m_pNext = nullptr;
    if (last)
        last->m_pNext = node;
    else
        first = node;
    last = node;
}

// Takes node out of the chain: 1 when it was in it.
template <class T> int DimUnlink(T*& first, T*& last, const esDimBaseItem* node)
{
    // The node before is remembered because the chain is linked one way only. When the last node
    // goes, last moves back to it, or to null when the chain is now empty. The node itself is not
    // deleted; that is left to the caller, which learns from the result whether it was in this
    // chain.
    T* before = nullptr;
    for (T* at = first; at; before = at, at = static_cast<T*>(at->m_pNext))
    {
        if (at != node) continue;
        if (before)
            before->m_pNext = at->m_pNext;
        else
            first = static_cast<T*>(at->m_pNext);
        if (last == at) last = before;
        return 1;
    }
    return 0;
}
} // namespace

// ---------------------------------------------------------------- entries

esDimBaseItem::~esDimBaseItem()
{
    // The entry owns its style, so a style put into m_pStyle must not be held by a style sheet's
    // list or by another entry.
    delete m_pStyle;
}

BYTE esDimBaseItem::GetType() const
{
    // An entry without a style counts as kind 0, the same as the main style of a new family.
    return m_pStyle ? m_pStyle->m_byType : 0;
}

void esDimBaseItem::LoadProp(esPropManager* bag, int fonts)
{
    if (!bag) return;
    if (m_pStyle) m_pStyle->LoadProp(bag);
    if (!fonts) return;
    esPropGroup* group = bag->GetPropGroup(ES_DIM_PROP_GROUP, nullptr);
    esFontList* list = esSetting::m_pFontList;
    // Fonts are kept by name in the entry but travel through the bag as numbers of the
    // application's font list. Without a list 0 is shown, and SaveProp then leaves the names
    // alone.
    group->AddItem(kEntryFont1, list ? (int)list->GetFontID(m_strFont1.GetString(), nullptr) : 0);
    group->AddItem(kEntryFont2, list ? (int)list->GetFontID(m_strFont2.GetString(), nullptr) : 0);
    group->AddItem(kEntryHeight, m_nFontHeight);
    group->AddItem(kEntryStyle1, (int)(m_dwFontStyle1 & 3));
    group->AddItem(kEntryStyle2, (int)(m_dwFontStyle2 & 3));
    group->AddItem(kEntryColour, (DWORD)m_crText);
    group->AddItem(kEntryWidth1, WidthShown(m_wFontWidth1));
    group->AddItem(kEntryWidth2, WidthShown(m_wFontWidth2));
}

void esDimBaseItem::SaveProp(esPropManager* bag)
{
    if (!bag) return;
    // The style takes its items first, and it does so whether or not text items were put into the
    // bag; those not found there leave the entry's text settings as they are.
    if (m_pStyle) m_pStyle->SaveProp(bag);
    esPropGroup* group = bag->FindGroup(ES_DIM_PROP_GROUP);
    if (!group) return;
    esFontList* list = esSetting::m_pFontList;
    if (esPropItem* item = esModifiedItem(group, kEntryFont1); item && list)
        m_strFont1 = list->GetFontName((WORD)item->GetIntValue(), 1);
    if (esPropItem* item = esModifiedItem(group, kEntryFont2); item && list)
        m_strFont2 = list->GetFontName((WORD)item->GetIntValue(), 1);
    if (esPropItem* item = esModifiedItem(group, kEntryStyle1)) m_dwFontStyle1 = (DWORD)item->GetIntValue();
    if (esPropItem* item = esModifiedItem(group, kEntryStyle2)) m_dwFontStyle2 = (DWORD)item->GetIntValue();
    if (esPropItem* item = esModifiedItem(group, kEntryHeight)) m_nFontHeight = item->GetIntValue();
    if (esPropItem* item = esModifiedItem(group, kEntryColour)) m_crText = item->GetDWordValue();
    if (esPropItem* item = esModifiedItem(group, kEntryWidth1))
        m_wFontWidth1 = WidthStored(item->GetIntValue());
    if (esPropItem* item = esModifiedItem(group, kEntryWidth2))
        m_wFontWidth2 = WidthStored(item->GetIntValue());
}

void esDimBaseItem::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        ar << m_strFont1;
        ar.WriteDWord(m_dwFontStyle1);
        ar.WriteWord(m_wFontWidth1);
        ar << m_strFont2;
        ar.WriteDWord(m_dwFontStyle2);
        ar.WriteWord(m_wFontWidth2);
        ar.WriteInt32(m_nFontHeight);
        ar.WriteDWord(m_crText);
        // An entry always has a style once made; one without would leave a file nobody reads.
        if (!m_pStyle) zApiThrowMemoryException();
        // The style writes its kind byte itself, but loading does not read it: the branch below
        // has to read the kind first to know which class to make.
        m_pStyle->Serialize(ar, sheet, flags);
        return;
    }
    ar >> m_strFont1;
    m_dwFontStyle1 = ar.ReadDWord();
    m_wFontWidth1 = ar.ReadWord();
    ar >> m_strFont2;
    m_dwFontStyle2 = ar.ReadDWord();
    m_wFontWidth2 = ar.ReadWord();
    m_nFontHeight = ar.ReadInt32();
    m_crText = ar.ReadDWord();
    const BYTE kind = ar.ReadByte();
    // A family already has its esDS_HV from the constructor and keeps that class whatever the
    // kind, which is how a main style of kind 0 can be read. A child has no style yet, and a kind
    // Create does not know, such as 0 or 5, ends the reading with an exception.
    if (!m_pStyle)
    {
        m_pStyle = esDimenStyle::Create(kind);
        if (!m_pStyle) zApiThrowMemoryException();
    }
    m_pStyle->m_byType = kind;
    m_pStyle->Serialize(ar, sheet, flags);
}

// ---------------------------------------------------------------- families

esDimItem::esDimItem()
{
    // The main style is of the richest class, so it has a value for each setting that a child of
    // any kind may ask for.
    m_pStyle = new esDS_HV;
}

esDimItem::~esDimItem()
{
    RemoveAllItems();
}

void esDimItem::AddNew(esDimBaseItem* child)
{
    if (child) DimAppend(m_pFirstChild, m_pLastChild, child);
}

// A pointer that is not among this family's children, null included, is ignored; otherwise the
// child is deleted and the caller's pointer is dead.
void esDimItem::RemoveAt(esDimBaseItem* child)
{
    if (DimUnlink(m_pFirstChild, m_pLastChild, child)) delete child;
}

void esDimItem::RemoveAllItems()
{
    for (esDimBaseItem* child = m_pFirstChild; child;)
    {
        // The link is read before the delete, since the child takes it along.
        esDimBaseItem* next = child->m_pNext;
        delete child;
        child = next;
    }
    m_pFirstChild = m_pLastChild = nullptr;
}

esDimBaseItem* esDimItem::GetBzItem(BYTE kind)
{
    // Kind 13 has no entry of its own and uses that of kind 10. Create gives the two different
    // classes, so a style of kind 13 takes from the entry only the items its poorer class knows.
    if (kind == 13) kind = 10;
    for (esDimBaseItem* child = m_pFirstChild; child; child = child->m_pNext)
        if (child->GetType() == kind) return child;
    // Never null: a kind without a child is served by the family itself. With two children of one
    // kind the first in the chain is used.
    return this;
}

int esDimItem::GetChildCount() const
{
    int count = 0;
    for (esDimBaseItem* child = m_pFirstChild; child; child = child->m_pNext)
        ++count;
    return count;
}

esDimItem* esDimItem::Clone() const
{
    // Held by the unique_ptr until the end, so an exception while the archives run deletes the
    // half-made copy.
    auto copy = std::make_unique<esDimItem>();
    // Through the stored form, kind byte included, so the copy's main style equals this one's in
    // every stored field.
    zMemory block(4096);
    {
        zArchive out(&block, 0);
        m_pStyle->Serialize(out, nullptr, 0);
        out.Close();
    }
    zArchive in(&block, 1);
    // Serialize leaves the kind byte to its caller when loading, so it is read here; without this
    // the mask would be read one byte too early. The new family's style still has its defaults, as
    // the presence mask requires.
    copy->m_pStyle->m_byType = in.ReadByte();
    copy->m_pStyle->Serialize(in, nullptr, 0);
    in.Close();
    copy->m_strName = m_strName;
    copy->m_strDescription = m_strDescription;
    // The children are not copied: the new family has its main style, names and text settings, and
    // answers for all kinds itself.
    CopyTextSettings(*this, *copy);
    return copy.release();
}

void esDimItem::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esDimBaseItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar << m_strName;
        ar << m_strDescription;
        const int count = GetChildCount();
        // The count is stored in 16 bits, so 65536 children would be written as 0 and the rest of
        // the file misread. Throwing here makes Save fail before the file on disk is touched.
        if (count > 0xFFFF) zApiThrowMemoryException();
        ar.WriteWord((WORD)count);
        for (esDimBaseItem* child = m_pFirstChild; child; child = child->m_pNext)
            child->Serialize(ar, sheet, flags);
        return;
    }
    ar >> m_strName;
    ar >> m_strDescription;
    const WORD count = ar.ReadWord();
    for (WORD i = 0; i < count; i++)
    {
        // Owned by the family before it reads, so a damaged child goes with the family.
        auto* child = new esDimBaseItem;
        AddNew(child);
        child->Serialize(ar, sheet, flags);
    }
}

// ---------------------------------------------------------------- the manager

esDimManager::~esDimManager()
{
    RemoveAllItems();
    // Cleared only when it still points here, so destroying another manager does not take away the
    // one in use.
    if (esDimenStyle::m_pBzManager == this) esDimenStyle::m_pBzManager = nullptr;
}

void esDimManager::RemoveAllItems()
{
    for (esDimItem* family = m_pFirst; family;)
    {
        auto* next = static_cast<esDimItem*>(family->m_pNext);
        delete family;
        family = next;
    }
    m_pFirst = m_pLast = m_pActive = nullptr;
}

void esDimManager::AddNew(esDimItem* family)
{
    if (family) DimAppend(m_pFirst, m_pLast, family);
}

int esDimManager::RemoveAt(esDimItem* family)
{
    // The active family is refused, so m_pActive cannot be left pointing at a deleted one. Null
    // and families of another manager also give 0.
    if (!family || family == m_pActive || !DimUnlink(m_pFirst, m_pLast, family)) return 0;
    delete family;
    return 1;
}

int esDimManager::GetCount() const
{
    int count = 0;
    for (esDimBaseItem* family = m_pFirst; family; family = family->m_pNext)
        ++count;
    return count;
}

int esDimManager::IndexOf(const esDimItem* family) const
{
    int index = 0;
    for (esDimBaseItem* at = m_pFirst; at; at = at->m_pNext, ++index)
        if (at == family) return index;
    return -1;
}

void esDimManager::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        const int count = GetCount();
        if (count > 0xFFFF) zApiThrowMemoryException();
        const int active = IndexOf(m_pActive);
        ar.WriteWord((WORD)count);
        // Without an active family the first one is stored as active.
        ar.WriteWord((WORD)(active < 0 ? 0 : active));
        for (esDimItem* family = m_pFirst; family; family = static_cast<esDimItem*>(family->m_pNext))
            family->Serialize(ar, sheet, flags);
        return;
    }
    const WORD count = ar.ReadWord();
    const WORD active = ar.ReadWord();
    try
    {
        for (WORD i = 0; i < count; i++)
        {
            auto* family = new esDimItem;
            AddNew(family);
            // Set before the family is read; should reading fail, RemoveAllItems clears the
            // pointer together with the families.
            if (i == active) m_pActive = family;
            family->Serialize(ar, sheet, flags);
        }
    }
    catch (...)
    {
        // All or nothing: families already read are dropped as well, so the caller never sees half
        // a list.
        RemoveAllItems();
        throw;
    }
    // An active index beyond the families read: the first one, never none while there are some.
    if (!m_pActive) m_pActive = m_pFirst;
}

void esDimManager::Read()
{
    if (m_pFirst) return;
    const zwstr path = DimStyleFilePath();
    // A missing file is no error: the list stays empty and Init makes the default family.
    if (path.IsEmpty() || !epFileExist(path, 0)) return;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return;
    zWaitCursor wait;
    ReadFrom(file);
    file.Close();
}

int esDimManager::ReadFrom(zBaseBuffer& store)
{
    // Loading appends to the chain, so it is refused when there are families already; the present
    // ones stay and the answer is 0.
    if (m_pFirst) return 0;
    // Colours and line widths of old files are converted by the file's version.
    esStyleSheet sheet(nullptr);
    int begun = 0;
    try
    {
        zArchive ar(&store, 1);
        const DWORD version = ar.ReadDWord();
        // When the sheet cannot begin, the families are read without it, and colours and widths
        // are taken as stored.
        begun = sheet.BeginSerilize(2, version);
        Serialize(ar, begun ? &sheet : nullptr, 0);
    }
    catch (...)
    {
        // Also catches a store too short for the version number. The exception ends here, and the
        // caller learns of the failure from the 0 returned for an empty list.
        RemoveAllItems();
    }
    if (begun) sheet.EndSerilize();
    return m_pFirst ? 1 : 0;
}

int esDimManager::Save()
{
    const zwstr path = DimStyleFilePath();
    if (path.IsEmpty()) return 0;
    zWaitCursor wait;
    zMemory block;
    try
    {
        // The whole file is built in memory first, so an exception while storing returns 0 with
        // the old file unchanged.
        zArchive ar(&block, 0);
        ar.WriteDWord(kDimFileVersion);
        Serialize(ar, nullptr, 0);
        ar.Close();
    }
    catch (...)
    {
        return 0;
    }
    // Written beside the file and renamed over it: a failed write keeps every family of the old.
    return PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()) ? 1 : 0;
}

esDimItem* esDimManager::CreateDefault()
{
    auto* family = new esDimItem;
    const WCHAR* name = esHelper::LoadAppString(kDimDefaultNameString);
    // The string may be missing, in which case the family gets an empty name.
    family->m_strName = name ? name : u"";
    family->m_strDescription = family->m_strName;
    family->m_strFont1 = u"VY Engineering";
    family->m_strFont2 = u"楷体";
    family->m_dwFontStyle1 = 2;
    family->m_dwFontStyle2 = 0;
    // 0 stands for 100 per cent, so the first font keeps its full width while the second is
    // narrowed to 71.
    family->m_wFontWidth1 = 0;
    family->m_wFontWidth2 = 71;
    family->m_nFontHeight = 1050;
    family->m_crText = 0xFF000000;
    return family;
}

int esDimManager::Init()
{
    // Reading comes before the test, so the default is made only when the file gave no family.
    // After this there is an active family, and only then is the manager announced to the styles.
    Read();
    if (!m_pFirst)
    {
        esDimItem* family = CreateDefault();
        AddNew(family);
        m_pActive = family;
    }
    esDimenStyle::m_pBzManager = this;
    return 1;
}

void esDimManager::GetStyle(esDimenStyle* style, esStyleSheet* sheet)
{
    if (!m_pActive || !style) return;
    // The style keeps its kind and index and takes the settings its class knows from the active
    // family's entry. The style is changed in place, so it must not be one already shared through
    // a sheet's list.
    FillStyleFrom(m_pActive->GetBzItem(style->m_byType), style, sheet);
}

esDimBaseItem* esDimManager::CreateNewChild(esDimItem* family, BYTE kind)
{
    if (!family) return nullptr;
    esDimenStyle* style = esDimenStyle::Create(kind);
    // Tested before the entry is made, so an unknown kind leaves nothing to release.
    if (!style) return nullptr;
    auto* child = new esDimBaseItem;
    child->m_pStyle = style;
    // The new child starts with the family's settings as far as its kind publishes them; the rest
    // keep the defaults of its class. It is not linked into the family: the caller owns it until
    // it is passed to AddNew.
    FillStyleFrom(family, style, nullptr);
    CopyTextSettings(*family, *child);
    return child;
}
