// The property bag: items of each value kind, groups and the manager.
#include "document/core/esprop.h"
#include <cstring>
#include "base/zchain.h"
#include "document/core/ephost.h"
#include "document/core/esbrushinfo.h"
#include "document/doc/esdocument.h"
#include "document/brushes/esbrush.h"

namespace
{
// Label and value kind per item id, looked up once when an esPropDWordItem is made. An id without
// a row keeps label 0 and value kind 2.
struct DWordKind
{
    WORD id;
    int label;
    int valueKind;
};
const DWordKind kDWordKinds[] = {
    {0x1802, 20, 2}, {0x1A02, 13, 2}, {0x1E02, 18, 2}, {0x1F01, 19, 2}, {0x1F05, 22, 2},
    {0x2104, 26, 2}, {0x2105, 31, 3}, {0x2201, 27, 2}, {0x2402, 34, 4}, {0x2403, 33, 2},
};

// What the dialogs show for an int item: descriptor, two parameters and the range.
struct IntKind
{
    WORD id;
    int label;
    int a;
    int b;
    int min;
    int max;
};
// Each id has one row. For example, 0x1F03 yields label 21, parameters 1 and 2 and the range 10 to
// 10000. The range is only stored for readers of the item: SetValue does not clamp to it.
const IntKind kIntKinds[] = {
    {0x1101, 1, -1, 0, 3, 100},         {0x1201, 2, -1, 0, 3, 100},        {0x1403, 3, -1, 0, 1, 500},
    {0x1301, 4, 0, 0, 20, 20000},       {0x1401, 4, 0, 0, 20, 20000},      {0x1302, 5, 0, 2, 0, 1000000},
    {0x1402, 5, 0, 2, 0, 1000000},      {0x1601, 6, 0, 2, 10, 100000},     {0x1501, 7, 0, 2, 10, 100000},
    {0x1602, 7, 0, 2, 10, 100000},      {0x1701, 8, -1, 0, 1, 255},        {0x1702, 9, -1, 0, 1, 255},
    {0x1801, 10, -1, 0, 0, 127},        {0x1901, 11, 0, 2, 50, 10000},     {0x1A01, 12, 0, 2, 50, 10000},
    {0x1B01, 14, 0, 2, 50, 100000},     {0x1C01, 15, -1, 0, 2, 255},       {0x1D01, 16, 0, 2, 10, 100000},
    {0x1E01, 17, 0, 2, 50, 10000},      {0x1F02, 17, 0, 2, 50, 10000},     {0x1F03, 21, 1, 2, 10, 10000},
    {0x2103, 21, 1, 2, 10, 10000},      {0x1F04, 28, 7, 0, 1, 360},        {0x2101, 23, -1, 2, -1000000, 1000000},
    {0x2102, 25, -1, 2, -10000, 10000}, {0x2203, 29, 0, 2, 0, 1000},       {0x2204, 30, 0, 2, 0, 1000},
    {0x2401, 32, 0, 2, 200, 20000},
};

// The paragraph-style change a dialog may ask the document to announce.
const DWORD kMsgParaStyles = 0x100000;
// The manager's type table starts with this many entries and grows by the second.
const size_t kTypesFirst = 64;
} // namespace

// ---------------------------------------------------------------- items

esPropIntItem::esPropIntItem(WORD id)
    : esPropItem(id), m_nParamA(0), m_nParamB(0), m_nMin(0), m_nMax(3276700), m_nValue(0)
{
    // Value kind 1 holds for every int item. An id missing from the table also keeps label 0, both
    // parameters 0 and the range 0 to 3276700 set above.
    m_nValueKind = 1;
    for (const IntKind& k : kIntKinds)
        if (k.id == id)
        {
            m_nLabel = k.label;
            m_nParamA = k.a;
            m_nParamB = k.b;
            m_nMin = k.min;
            m_nMax = k.max;
        }
}

esPropDWordItem::esPropDWordItem(WORD id) : esPropItem(id), m_nStringID(0), m_dwValue(0)
{
    m_nValueKind = 2;
    for (const DWordKind& k : kDWordKinds)
        if (k.id == id)
        {
            m_nLabel = k.label;
            m_nValueKind = k.valueKind;
        }
    // Asked for with any id, whether or not the table has a row for it.
    m_nStringID = es_static_object::GetPropitemStringID(id);
}

void esPropObjItem::SetObj(esProObj* obj)
{
    // Setting the object already held must do nothing; otherwise the delete below would leave
    // m_pObj pointing at freed memory.
    if (obj == m_pObj) return;
    delete m_pObj;
    m_pObj = obj;
}

// Unlike the base method this one writes the length even without a block: 0, together with null.
// The pointer leads into the item's own vector, so it holds only until the next SetData or the
// item's end.
void* esPropDataItem::GetData(int& length)
{
    length = (int)m_data.size();
    return m_data.empty() ? nullptr : m_data.data();
}

void esPropDataItem::SetData(const void* data, int length)
{
    if (!data || length <= 0)
    {
        m_data.clear();
        return;
    }
    // The source must not lie inside m_data itself, since assign may overwrite or free that
    // storage while reading.
    m_data.assign((const BYTE*)data, (const BYTE*)data + length);
}

esPropBrushItem::esPropBrushItem(esBrushInfo* info) : esPropItem(kID), m_pInfo(info)
{
    // The base constructor starts at 1, so the state has to be lowered here for the description to
    // count as set by the dialog.
    m_nModify = 0;
}

esPropBrushItem::esPropBrushItem(esBrush* brush) : esPropItem(kID), m_pInfo(new esBrushInfo())
{
    if (brush) brush->GetBrushInfo(m_pInfo);
}

esPropBrushItem::~esPropBrushItem()
{
    delete m_pInfo;
}

// The merge leaves m_nModify alone: for a brush, disagreement is recorded in the description and
// not in the item's state. m_pInfo is used unchecked, so the item must have been made with a
// description.
void esPropBrushItem::SetBrush(esBrush* brush)
{
    if (brush)
        brush->LoadProp(m_pInfo);
    else if (m_pInfo->m_byType)
        m_pInfo->m_dwMixed |= 1;
}

// ---------------------------------------------------------------- groups

esPropGroup::~esPropGroup()
{
    RemoveAllItems();
}

void esPropGroup::RemoveAllItems()
{
    zChain<esPropItem>{&esPropItem::m_pNext, m_pFirst, m_pLast}.DeleteAll();
}

// An item has a single m_pNext link, so it may belong to one group at a time and must not be
// appended twice.
void esPropGroup::AddNew(esPropItem* item)
{
    zChain<esPropItem>{&esPropItem::m_pNext, m_pFirst, m_pLast}.Append(item);
}

esPropItem* esPropGroup::Find(WORD id) const
{
    // The high byte names the group: 0x1F03 masks to 0x1F00. A group whose own id has a nonzero
    // low byte would therefore find nothing, and an item with a foreign id stays in the chain but
    // cannot be found here.
    if ((WORD)(id & 0xFF00) != m_wID) return nullptr;
    for (esPropItem* i = m_pFirst; i; i = i->m_pNext)
        if (i->m_wID == id) return i;
    return nullptr;
}

// Removes the first match only. It compares the full id and skips the group test that Find makes.
void esPropGroup::RemoveItem(WORD id)
{
    esPropItem* prev = nullptr;
    for (esPropItem* i = m_pFirst; i; prev = i, i = i->m_pNext)
    {
        if (i->m_wID != id) continue;
        (prev ? prev->m_pNext : m_pFirst) = i->m_pNext;
        // When the tail goes, its predecessor becomes the tail, or null if it was the only item; a
        // stale tail would break the next append.
        if (m_pLast == i) m_pLast = prev;
        delete i;
        return;
    }
}

// The shared path of the AddItem overloads, except the one for objects. The first value stays and
// later ones are compared with it, not with each other: 12, 12, 15 leaves the value 12 and the
// state 1, 1, then 2. A differing value also lifts a state of 0 to 1, which takes back the
// dialog's mark, so objects contribute before the dialog updates.
template <class Make, class Differs> esPropItem* esPropGroup::Contribute(WORD id, Make make, Differs differs)
{
    esPropItem* item = Find(id);
    if (!item)
    {
        item = make();
        AddNew(item);
        return item;
    }
    if (differs(item)) item->m_nModify++;
    return item;
}

// The getter must be one that Item overrides. An id should also keep to one value type: an int
// item read through GetDWordValue answers the base's 0, so any nonzero DWORD would count as a
// difference.
template <class Item, class Value>
esPropItem* esPropGroup::AddValue(WORD id, Value value, Value (esPropItem::*get)())
{
    return Contribute(
        id,
        [&] {
            esPropItem* item = new Item(id);
            item->SetValue(value);
            return item;
        },
        [&](esPropItem* item) { return (item->*get)() != value; });
}

esPropItem* esPropGroup::AddItem(WORD id, DWORD value)
{
    return AddValue<esPropDWordItem>(id, value, &esPropItem::GetDWordValue);
}

esPropItem* esPropGroup::AddItem(WORD id, int value)
{
    return AddValue<esPropIntItem>(id, value, &esPropItem::GetIntValue);
}

// Compared exactly, without a tolerance, so values that differ only by rounding count as a
// disagreement.
esPropItem* esPropGroup::AddItem(WORD id, double value)
{
    return AddValue<esPropDoubleItem>(id, value, &esPropItem::GetDoubleValue);
}

esPropItem* esPropGroup::AddItem(WORD id, const zwstr& value)
{
    return Contribute(
        id,
        [&] {
            esPropItem* item = new esPropStringItem(id);
            item->SetValue((const WCHAR*)value);
            return item;
        },
        [&](esPropItem* item) {
            // Null comes from an item of another kind and is compared as an empty string.
            const WCHAR* own = item->GetStringValue();
            return !(value == (own ? own : u""));
        });
}

esPropItem* esPropGroup::AddItem(WORD id, const void* data, int length)
{
    // A negative length becomes 0, the length an empty item reports, so the two compare as equal.
    if (length < 0) length = 0;
    return Contribute(
        id,
        [&] {
            esPropItem* item = new esPropDataItem(id);
            item->SetData(data, length);
            return item;
        },
        [&](esPropItem* item) {
            // Preset because the base GetData leaves the length untouched for items of other
            // kinds.
            int ownLength = 0;
            const void* own = item->GetData(ownLength);
            if (ownLength != length) return true;
            // Two missing blocks of one length are equal; one missing block differs.
            if (!own || !data) return own != data && length > 0;
            // Lengths are equal and both pointers are set by now, so memcmp stays within both
            // blocks.
            return memcmp(own, data, (size_t)length) != 0;
        });
}

// Takes the object over on both paths: a first one is kept in the new item, a later one is
// compared and deleted. The caller must not use it after a later call; the object in force is the
// returned item's GetObj.
esPropItem* esPropGroup::AddItem(WORD id, esProObj* obj)
{
    esPropItem* item = Find(id);
    if (!item)
    {
        item = new esPropObjItem(id);
        item->SetObj(obj);
        AddNew(item);
        return item;
    }
    esProObj* own = item->GetObj();
    // With an object held, IsEqual may be handed null and has to cope with it. With none held,
    // only null is equal.
    const bool equal = own ? own->IsEqual(obj) != 0 : obj == nullptr;
    if (!equal) item->m_nModify++;
    // The given object was only compared.
    if (obj != own) delete obj;
    return item;
}

// Overwrites without comparing. A missing item is made through AddItem, which starts it at state
// 1; a nonzero modified then lowers it to 0. With modified 0 an existing item keeps its state, so
// a new value alone does not mark it for applying.
template <class Make, class Set> esPropItem* esPropGroup::Update(WORD id, int modified, Make add, Set set)
{
    esPropItem* item = Find(id);
    if (item)
        set(item);
    else
        item = add();
    if (item && modified) item->m_nModify = 0;
    return item;
}

esPropItem* esPropGroup::UpdateItem(WORD id, DWORD value, int modified)
{
    return Update(id, modified, [&] { return AddItem(id, value); }, [&](esPropItem* i) { i->SetValue(value); });
}

esPropItem* esPropGroup::UpdateItem(WORD id, int value, int modified)
{
    return Update(id, modified, [&] { return AddItem(id, value); }, [&](esPropItem* i) { i->SetValue(value); });
}

// The id should hold a double item or none yet: int and DWORD items inherit the empty
// SetValue(double), so the value would be dropped while the state could still go to 0.
esPropItem* esPropGroup::UpdateItem(WORD id, double value, int modified)
{
    return Update(id, modified, [&] { return AddItem(id, value); }, [&](esPropItem* i) { i->SetValue(value); });
}

esPropItem* esPropGroup::UpdateItem(WORD id, const zwstr& value, int modified)
{
    return Update(id, modified, [&] { return AddItem(id, value); },
                  [&](esPropItem* i) { i->SetValue((const WCHAR*)value); });
}

esPropItem* esPropGroup::UpdateItem(WORD id, const void* data, int length, int modified)
{
    return Update(id, modified, [&] { return AddItem(id, data, length); },
                  [&](esPropItem* i) { i->SetData(data, length); });
}

// The group owns the object afterwards on either path, through SetObj or through AddItem.
esPropItem* esPropGroup::UpdateItem(WORD id, esProObj* obj, int modified)
{
    return Update(id, modified, [&] { return AddItem(id, obj); }, [&](esPropItem* i) { i->SetObj(obj); });
}

int esPropGroup::HasModify() const
{
    for (esPropItem* i = m_pFirst; i; i = i->m_pNext)
        if (i->m_nModify == 0) return 1;
    return 0;
}

// The link is read after the visit returns, so the callback must not remove the item it is given.
void esPropGroup::EnumItem(const std::function<int(esPropItem*)>& visit) const
{
    for (esPropItem* i = m_pFirst; i; i = i->m_pNext)
        if (visit(i)) return;
}

void esPropGroup::EnumItemInfo(const std::function<int(WORD, int)>& visit) const
{
    for (esPropItem* i = m_pFirst; i; i = i->m_pNext)
        if (visit(i->m_wID, i->m_nModify)) return;
}

// Only the last object is remembered: A, A, B, A counts 3. The count equals the number of objects
// only if each one finishes its reports before the next begins, and FindPrivateProp relies on
// that.
void esPropGroup::CountObjCount(esObject* obj)
{
    if (obj == m_pObj) return;
    m_pObj = obj;
    ++m_nObjCount;
}

// State 0 marks every item for applying, 1 sets them back to loaded and agreed.
void esPropGroup::SetAllModifyFlags(int state)
{
    for (esPropItem* i = m_pFirst; i; i = i->m_pNext)
        i->m_nModify = state;
}

// ---------------------------------------------------------------- the manager

esPropManager::esPropManager(esStyleSheet* sheet)
    : m_pSheet(sheet), m_dwMessage(0), m_dwParam(0), m_nActiveType(-1), m_pMutex(nullptr), m_nObjCount(0),
      m_pFirst(nullptr), m_pLast(nullptr)
{
    m_types.reserve(kTypesFirst);
}

esPropManager::~esPropManager()
{
    RemoveAllItems();
}

void esPropManager::AddNew(esPropGroup* group)
{
    zChain<esPropGroup>{&esPropGroup::m_pNext, m_pFirst, m_pLast}.Append(group);
}

// The id should have a low byte of 0, as the group's Find compares it with the masked item id.
esPropGroup* esPropManager::GetPropGroup(WORD id, esObject* obj)
{
    esPropGroup* group = FindGroup(id);
    if (!group)
    {
        group = new esPropGroup(id);
        AddNew(group);
    }
    if (obj) group->CountObjCount(obj);
    return group;
}

esPropGroup* esPropManager::FindGroup(WORD id) const
{
    for (esPropGroup* g = m_pFirst; g; g = g->m_pNext)
        if (g->m_wID == id) return g;
    return nullptr;
}

// Groups are searched in the order they were made, and the first from 0x1100 up decides alone.
// With 3 objects counted by CountObject and that group reporting 2, the answer is null even if a
// later group reports 3.
esPropGroup* esPropManager::FindPrivateProp() const
{
    for (esPropGroup* g = m_pFirst; g; g = g->m_pNext)
        if (g->m_wID >= 0x1100) return g->m_nObjCount == m_nObjCount ? g : nullptr;
    return nullptr;
}

void esPropManager::RemoveAllItems()
{
    zChain<esPropGroup>{&esPropGroup::m_pNext, m_pFirst, m_pLast}.DeleteAll();
}

void esPropManager::SetAllModifyFlags(int state)
{
    for (esPropGroup* g = m_pFirst; g; g = g->m_pNext)
        g->SetAllModifyFlags(state);
}

void esPropManager::CountType(DWORD type, int activate)
{
    const int n = (int)m_types.size();
    // Objects of the active type take this short way without a search; activate has no effect here
    // because the entry is active already.
    if (m_nActiveType >= 0 && m_nActiveType < n && m_types[(size_t)m_nActiveType].dwType == type)
    {
        m_types[(size_t)m_nActiveType].nCount++;
        return;
    }
    // Finds the first entry not below the type, which is both the match and the insertion point.
    // With types 2 and 5, type 3 stops at index 1 and the table becomes 2, 3, 5.
    int at = 0;
    while (at < n && m_types[(size_t)at].dwType < type)
        ++at;
    if (at < n && m_types[(size_t)at].dwType == type)
        m_types[(size_t)at].nCount++;
    else
    {
        m_types.insert(m_types.begin() + at, tagPTYPE{type, 1});
        // Entries inserted before the active one leave the active index where it is.
    }
    if (activate) m_nActiveType = at;
}

// Visits in ascending type order. The callback must not call CountType, since an insertion would
// invalidate the running iteration.
void esPropManager::EnumTypes(const std::function<void(DWORD, int)>& visit) const
{
    for (const tagPTYPE& t : m_types)
        visit(t.dwType, t.nCount);
}

DWORD esPropManager::GetApplyType() const
{
    if (m_nActiveType < 0) return 0xFFFFFFFF;
    if (m_nActiveType >= (int)m_types.size()) return 0;
    return m_types[(size_t)m_nActiveType].dwType;
}

// Only the paragraph-style flag is passed on; other flags are dropped. Clearing comes last and
// happens without a sheet or document too, so flags raised during the notification are also lost.
void esPropManager::CheckSendMessage()
{
    if (m_dwMessage && m_pSheet)
    {
        esBaseDoc* doc = m_pSheet->GetEpDocument();
        if (doc && doc->isKindOf(esDocument::ID()) && (m_dwMessage & kMsgParaStyles)) doc->OnParaStyleChanged(kMsgParaStyles);
    }
    m_dwMessage = 0;
}

// The first handle stays for the manager's lifetime and is not released here. Setting null answers
// 1 and leaves the place free.
int esPropManager::SetMutex(void* mutex)
{
    if (m_pMutex) return 0;
    m_pMutex = mutex;
    return 1;
}
