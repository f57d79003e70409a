// Named edge styles and predefined headings.
#include "document/dimensions/esedgelist.h"
#include "document/dimensions/esedgestyle.h"
#include <algorithm>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/style/esstylesheet.h"

// Keeps named edge styles and a list of heading indexes, and moves both to and from an archive.
// The list owns its items and each item its style, so removing or replacing an item frees the
// style too. SafeAdd hands a style to the item of the same name, whereas reading and TakeFrom
// append without looking, so names can repeat and Find gives the first match. The headings own
// nothing: they are plain indexes that mean something only together with their sheet.
esEdgeItem::esEdgeItem(const WCHAR* name, esEdgeStyle* style) : m_strName(name ? name : u""), m_pStyle(style) {}

esEdgeItem::esEdgeItem(esEdgeStyle* style) : m_pStyle(style) {}

void esEdgeItem::Replace(esEdgeItem* other)
{
    // Replacing an item by itself must stop here, or it would delete itself below.
    if (!other || other == this) return;
    m_strName = other->m_strName;
    // The move deletes the style held before and leaves other without one, so deleting other does
    // not free the style just taken.
    m_pStyle = std::move(other->m_pStyle);
    delete other;
}

esEdgeItem::~esEdgeItem() {}

esEdgeList::~esEdgeList() {}

esEdgeItem* esEdgeList::Find(const WCHAR* name) const
{
    const zwstr wanted(name ? name : u"");
    for (const auto& item : m_items)
        if (item->GetName() == wanted) return item.get();
    return nullptr;
}

void esEdgeList::SafeAdd(esEdgeItem* item)
{
    if (!item) return;
    for (auto& held : m_items)
        if (held->GetName() == item->GetName())
        {
            // The held item keeps its place and address, but its former style is gone and the item
            // passed in is deleted, so the caller must use neither again.
            held->Replace(item);
            return;
        }
    m_items.emplace_back(item);
}

int esHeadList::IsSame(const WORD* heads, UINT count) const
{
    // Comparing the counts first keeps the loop inside both arrays, and with a count of 0 heads is
    // not read, so it may be null.
    if (count != m_heads.size()) return 0;
    for (UINT i = 0; i < count; i++)
        if (m_heads[i] != heads[i]) return 0;
    return 1;
}

int esEdgeList::RemoveAt(int i)
{
    if (i < 0 || i >= GetCount()) return 0;
    // Later items move down one place: after RemoveAt(1), the former item 2 is found at 1.
    m_items.erase(m_items.begin() + i);
    return 1;
}

void esEdgeList::CollectStyles(esStyleSheet* sheet) const
{
    for (const auto& item : m_items)
        if (item->GetStyle()) item->GetStyle()->CollectStyles(sheet);
}

void esEdgeList::Serialize(zArchive& ar, esStyleSheet* sheet)
{
    if (ar.IsStoring())
    {
        // An item without a style (one a failed load or a caller left half made) has nothing a
        // reader could show: only items with a style are written. The count is stored in 16
        // bits: a longer list keeps its first 65535 of them on file.
        std::vector<const esEdgeItem*> written;
        for (const auto& item : m_items)
            if (item->GetStyle() && written.size() < 0xFFFF) written.push_back(item.get());
        ar.WriteWord((WORD)written.size());
        for (const esEdgeItem* item : written)
        {
            ar << item->GetName();
            item->GetStyle()->Serialize(ar, sheet, 0);
        }
        return;
    }
    const WORD count = ar.ReadWord();
    for (WORD i = 0; i < count; i++)
    {
        zwstr name;
        ar >> name;
        // Should reading throw, the half-read style is freed here, while the items appended before
        // it stay listed.
        std::unique_ptr<esEdgeStyle> style(new esEdgeStyle);
        style->Serialize(ar, sheet, 0);
        m_items.emplace_back(new esEdgeItem(name, style.release()));
    }
}

void esEdgeList::TakeFrom(esEdgeList& other)
{
    // Appending to the vector while walking it would break the loop's iterators.
    if (&other == this) return;
    for (auto& item : other.m_items)
        m_items.push_back(std::move(item));
    other.m_items.clear();
}

int esHeadList::Reset(const WORD* heads, UINT count)
{
    // A null array counts as an empty list: it clears a filled list and answers 1, or answers 0
    // when the list is already empty.
    if (!heads) count = 0;
    if (IsSame(heads, count)) return 0;
    Assign(heads, count);
    return 1;
}

void esHeadList::Serialize(zArchive& ar, esStyleSheet* sheet)
{
    if (ar.IsStoring())
    {
        // The cast alone would store a list of 65536 as 0.
        const WORD n = (WORD)std::min<size_t>(m_heads.size(), 0xFFFF);
        ar.WriteWord(n);
        for (WORD i = 0; i < n; i++) ar.WriteWord(m_heads[i]);
        return;
    }
    const WORD n = ar.ReadWord();
    // Read aside: a damaged list leaves the held one as it was.
    std::vector<WORD> read;
    for (WORD i = 0; i < n; i++)
    {
        WORD head = ar.ReadWord();
        // The index is rewritten in place, so this must come before it is kept.
        if (sheet) sheet->m_bulletSheet.Update(head);
        read.push_back(head);
    }
    m_heads.swap(read);
}

void esHeadList::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet) return;
    for (WORD head : m_heads) sheet->m_bulletSheet.CollectStyles(head, 1);
}
