// Page setup through the property bag (group 12800) and the undo records of a master page, its
// page style and the master-page manager.
//
// Applying a bag: with an undo history open, only items the dialog set and whose value differs
// are written, each recorded; without one, the size and distance items are assigned as they
// stand. A bag lacking an item leaves that field alone either way, so a one-item bag (margin
// dragging) never zeroes the rest.
#include "document/doc/esmstpage.h"
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/style/esfields.h"
#include "document/style/esstylesheet.h"

namespace
{
// Up-to-date bits of the page list that undoing master records clears.
const DWORD kUpColorSchemes = 0x4F0;
// Also cleared when the undo of adding or removing a format page is handled, not only for
// page-style records.
const DWORD kUpPageStyleUndo = 0x2F0;
// Bits 3 to 5, or 0x38: mode 4 is held as 0x20.
const DWORD kModeMask = 7u << 3;
// Bits 6 to 9, or 0x3C0, so the choice runs from 0 to 15.
const DWORD kBookletMask = 15u << 6;

// The item's value times factor into member: recorded and only when changed with a history
// open, else assigned. Nothing without the item.
template <class T> int ApplyItem(esObject* obj, T& member, esPropGroup* group, WORD id, int factor, esUndo* undo)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    if (!item) return 0;
    // The history writes the member itself here, so the old value is recorded before it is lost;
    // nothing below may assign it first.
    if (undo) return esUndo::CheckWrite(obj, member, item, factor);
    // The factor turns the dialog's unit into document units: a width of 2100 tenths of a
    // millimetre times 40 gives 84000.
    const T next = (T)(item->GetIntValue() * factor);
    if (next == member) return 0;
    member = next;
    return 1;
}

int ApplyColour(esObject* obj, DWORD& member, esPropGroup* group, WORD id, esUndo* undo)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    if (!item) return 0;
    if (undo) return esUndo::CheckWrite(obj, member, item, 1);
    member = item->GetDWordValue();
    return 1;
}

// The item's value when the dialog set it.
int ModifiedValue(esPropGroup* group, WORD id, int& value)
{
    // When the item is absent or was not set, value keeps what it held. Callers reuse one variable
    // for several items, so they must test the result before reading it.
    esPropItem* item = esModifiedItem(group, id);
    if (!item) return 0;
    value = item->GetIntValue();
    return 1;
}

// Replaces one field and leaves the other flags alone. With mask 0x38, shift 3 and value 4, flags
// 0x1D become 0x25. Bits of value beyond the mask are cut off, so a one-bit field keeps only the
// lowest bit.
void SetBits(DWORD& flags, DWORD mask, int shift, int value)
{
    flags = (flags & ~mask) | (((DWORD)value << shift) & mask);
}

// Swaps a DWORD held in an undo block with member.
void SwapDWord(void* data, DWORD& member)
{
    // The old value goes back into the same block, which turns the undo record into its own redo
    // record without a new allocation.
    DWORD stored;
    memcpy(&stored, data, sizeof(stored));
    memcpy(data, &member, sizeof(stored));
    member = stored;
}
} // namespace

// ---------------------------------------------------------------- esPageStyle

esPageStyle::esPageStyle()
    : m_dwFlags(0), m_nGutter(0), m_dwLineColor(0xFF01), m_byLineStyle(0), m_byLineWidth(3), m_pFirstBkPage(nullptr),
      m_pEvenBkPage(nullptr), m_nTwinGap(6000)
{
}

esPageStyle::~esPageStyle()
{
    delete m_pFirstBkPage;
    delete m_pEvenBkPage;
}

// Handles both directions: esSerializeFields returns nonzero after writing and zero after reading.
// The presence byte and the pages must keep the same order in both branches.
void esPageStyle::Serialize(esObject* owner, zArchive& ar, esStyleSheet* sheet)
{
    if (esSerializeFields(ar, m_dwFlags, m_nGutter, m_nTwinGap, m_byLineStyle, m_byLineWidth, m_dwLineColor))
    {
        ar.WriteByte((BYTE)((m_pFirstBkPage ? 1 : 0) | (m_pEvenBkPage ? 2 : 0)));
        if (m_pFirstBkPage) m_pFirstBkPage->Serialize(ar, sheet, 0);
        if (m_pEvenBkPage) m_pEvenBkPage->Serialize(ar, sheet, 0);
        return;
    }
    const BYTE present = ar.ReadByte();
    // Reading into a style that already has backgrounds replaces them. The pointers are cleared at
    // once, so a read that raises later does not leave the destructor a deleted page.
    delete m_pFirstBkPage;
    delete m_pEvenBkPage;
    m_pFirstBkPage = m_pEvenBkPage = nullptr;
    if (present & 1)
    {
        // Stored in the member before its record is read, so the style already owns the page if
        // the reading raises.
        m_pFirstBkPage = new esBkPage(owner, ES_TYPE_BKPAGE_FIRST);
        m_pFirstBkPage->Serialize(ar, sheet, 0);
    }
    if (present & 2)
    {
        m_pEvenBkPage = new esBkPage(owner, ES_TYPE_BKPAGE_EVEN);
        m_pEvenBkPage->Serialize(ar, sheet, 0);
    }
}

int esPageStyle::IsEqual(const esPageStyle& o, esStyleSheet* sheet) const
{
    // Two missing backgrounds are equal, a missing and a present one are not, and two present ones
    // are compared by content.
    auto same = [sheet](esBkPage* a, esBkPage* b) { return (!a || !b) ? a == b : a->IsEqual(b, sheet) != 0; };
    return m_dwFlags == o.m_dwFlags && m_nGutter == o.m_nGutter && m_nTwinGap == o.m_nTwinGap &&
           m_byLineStyle == o.m_byLineStyle && m_byLineWidth == o.m_byLineWidth && m_dwLineColor == o.m_dwLineColor &&
           same(m_pFirstBkPage, o.m_pFirstBkPage) && same(m_pEvenBkPage, o.m_pEvenBkPage);
}

// Lengths are divided by 40 and lose the remainder: a gap of 6010 units shows as 150 and would
// come back as 6000. Flags go in as separate items, shifted down to start at 0.
void esPageStyle::LoadProp(esPropGroup* group) const
{
    group->AddItem(ES_PROP_DAIS, (int)((m_dwFlags >> 3) & 7));
    group->AddItem(ES_PROP_LANDSCAPE, (int)(m_dwFlags & 1));
    group->AddItem(ES_PROP_TWINGAP, (int)(m_nTwinGap / 40));
    group->AddItem(ES_PROP_GUTTER, (int)(m_nGutter / 40));
    group->AddItem(ES_PROP_GUTTERTOP, (int)((m_dwFlags >> 1) & 1));
    group->AddItem(ES_PROP_LINEON, (int)((m_dwFlags >> 2) & 1));
    group->AddItem(ES_PROP_LINESTYLE, (int)m_byLineStyle);
    group->AddItem(ES_PROP_LINEWIDTH, (int)m_byLineWidth);
    group->AddItem(ES_PROP_LINECOLOR, m_dwLineColor);
    group->AddItem(ES_PROP_BOOKLET, (int)((m_dwFlags >> 6) & 15));
    // Only the presence of a background goes into the bag; SaveProp compares it with the pointer
    // to decide between making and deleting.
    group->AddItem(ES_PROP_FIRSTBK, m_pFirstBkPage ? 1 : 0);
    group->AddItem(ES_PROP_EVENBK, m_pEvenBkPage ? 1 : 0);
}

// The order matters: the flags come after the gutter and backgrounds, and within them the
// arrangement mode comes before the gap, division line and booklet items, which apply only in
// certain modes.
void esPageStyle::SaveProp(esMstPage* master, esStyleSheet* sheet, esPropGroup* group, esUndo* undo)
{
    ApplyItem(master, m_nGutter, group, ES_PROP_GUTTER, 40, undo);

    // The optional backgrounds: made as a copy of the master's own, or deleted with their data
    // kept in the record so that undo brings them back.
    struct Optional
    {
        WORD id;
        WORD type;
        // A reference to the member pointer, so that making or deleting a page in the loop changes
        // the style itself.
        esBkPage*& page;
    } optional[] = {{ES_PROP_FIRSTBK, ES_TYPE_BKPAGE_FIRST, m_pFirstBkPage},
                    {ES_PROP_EVENBK, ES_TYPE_BKPAGE_EVEN, m_pEvenBkPage}};
    for (Optional& o : optional)
    {
        int value;
        if (!ModifiedValue(group, o.id, value)) continue;
        if (value && !o.page)
        {
            o.page = new esBkPage(master, o.type);
            master->GetBkPage(0)->CloneObject(o.page, sheet, 0);
            o.page->SetParent(master);
            // The empty record means that the background did not exist before. Undata answers it
            // by storing the page's data and deleting the page.
            if (undo) undo->Rec_Data(master, o.id, nullptr, 0);
        }
        else if (!value && o.page)
        {
            // The data must be taken before the page is deleted, as it is the sole source for
            // bringing the background back.
            if (undo)
            {
                int size = 0;
                BYTE* data = o.page->GetObjData(size);
                undo->Rec_Data(master, o.id, data, size);
            }
            delete o.page;
            o.page = nullptr;
        }
    }

    // Kept from before the first bit changes, so that all flag changes of one dialog end up in a
    // single record.
    const DWORD old = m_dwFlags;
    int value;
    if (ModifiedValue(group, ES_PROP_LANDSCAPE, value)) SetBits(m_dwFlags, 1, 0, value);
    if (ModifiedValue(group, ES_PROP_GUTTERTOP, value)) SetBits(m_dwFlags, 2, 1, value);
    if (ModifiedValue(group, ES_PROP_DAIS, value)) SetBits(m_dwFlags, kModeMask, 3, value);
    // Read after the mode item is applied, so the tests below follow the new mode, not the former
    // one.
    const int mode = (int)((m_dwFlags >> 3) & 7);
    if (mode == 3 || mode == 4) ApplyItem(master, m_nTwinGap, group, ES_PROP_TWINGAP, 40, undo);
    if (mode > 1)
    {
        if (ModifiedValue(group, ES_PROP_LINEON, value)) SetBits(m_dwFlags, 4, 2, value);
        // Tests the resulting bit rather than the item, so the colour and style of a line that was
        // already on can be changed too.
        if (m_dwFlags & 4)
        {
            ApplyColour(master, m_dwLineColor, group, ES_PROP_LINECOLOR, undo);
            for (WORD id : {ES_PROP_LINESTYLE, ES_PROP_LINEWIDTH})
            {
                BYTE& member = id == ES_PROP_LINESTYLE ? m_byLineStyle : m_byLineWidth;
                if (!ModifiedValue(group, id, value) || (BYTE)value == member) continue;
                // Records the former byte, hence before the assignment.
                if (undo) undo->Rec_Byte(master, id, member);
                member = (BYTE)value;
            }
        }
    }
    else
        m_dwFlags &= ~4u;
    if (mode == 5 || mode == 6)
    {
        if (ModifiedValue(group, ES_PROP_BOOKLET, value)) SetBits(m_dwFlags, kBookletMask, 6, value);
    }
    else
        m_dwFlags &= ~kBookletMask;
    // Changing mode 3 with a line (0x1C) to mode 0 also clears the line bit and leaves 0. The
    // record holds 0x1C, so one undo step restores mode and line together.
    if (m_dwFlags != old && undo)
    {
        DWORD* stored = (DWORD*)malloc(sizeof(DWORD));
        *stored = old;
        undo->Rec_Data(master, ES_PROP_PAGESTYLE, stored, sizeof(DWORD));
    }
}

// Takes the data records of the style. A zero in handled tells the master to try its own codes; a
// null result alone does not, since it is also a valid reverse record for a background.
void* esPageStyle::Undata(esMstPage* master, WORD& code, void* data, int& size, int& handled)
{
    handled = 1;
    if (code == ES_PROP_PAGESTYLE && data && size == (int)sizeof(DWORD))
    {
        SwapDWord(data, m_dwFlags);
        // The flags hold orientation and arrangement mode, so the pages must be laid out again.
        master->OnMstPageSizeChange();
        return data;
    }
    if (code == ES_PROP_FIRSTBK || code == ES_PROP_EVENBK)
    {
        esBkPage*& page = code == ES_PROP_FIRSTBK ? m_pFirstBkPage : m_pEvenBkPage;
        // Data means the background had been deleted: it is rebuilt, and the null result with size
        // 0 becomes the reverse record that deletes it again.
        if (data && size > 0)
        {
            delete page;
            page = new esBkPage(master, code == ES_PROP_FIRSTBK ? ES_TYPE_BKPAGE_FIRST : ES_TYPE_BKPAGE_EVEN);
            page->SetObjData((BYTE*)data, size, 0);
            size = 0;
            return nullptr;
        }
        if (!page) return nullptr;
        // Sets size to the length of the page's data, which redo needs to rebuild the page.
        BYTE* stored = page->GetObjData(size);
        delete page;
        page = nullptr;
        return stored;
    }
    handled = 0;
    return nullptr;
}

// Takes the single-value records. Each case writes the code and current value to out before
// reading the stored value from in, because the read overwrites the member.
int esPageStyle::Undo(esMstPage* master, WORD code, zArchive& out, zArchive& in)
{
    switch (code)
    {
    case ES_PROP_TWINGAP:
    case ES_PROP_GUTTER: {
        LONG& member = code == ES_PROP_TWINGAP ? m_nTwinGap : m_nGutter;
        out << code << member;
        member = in.ReadInt32();
        master->OnMstPageSizeChange();
        return 1;
    }
    case ES_PROP_LINECOLOR:
        out << code << (unsigned int)m_dwLineColor;
        m_dwLineColor = in.ReadDWord();
        return 1;
    case ES_PROP_LINESTYLE:
    case ES_PROP_LINEWIDTH: {
        BYTE& member = code == ES_PROP_LINESTYLE ? m_byLineStyle : m_byLineWidth;
        out << code << member;
        member = in.ReadByte();
        return 1;
    }
    // Neither archive has been touched here, so the master can still pass the record to the base
    // class.
    default: return 0;
    }
}

// ---------------------------------------------------------------- esMstPage

void esMstPage::LoadProp(esPropManager* bag, DWORD)
{
    if (!bag) return;
    esPropGroup* group = bag->GetPropGroup(ES_PROP_MASTER, nullptr);
    // An A4 width of 84000 units becomes 2100; a remainder below 40 units is dropped.
    group->AddItem(ES_PROP_WIDTH, (int)(m_size.cx / 40));
    group->AddItem(ES_PROP_HEIGHT, (int)(m_size.cy / 40));
    group->AddItem(ES_PROP_LEFT, (int)(m_rcMargins.left / 40));
    group->AddItem(ES_PROP_TOP, (int)(m_rcMargins.top / 40));
    group->AddItem(ES_PROP_RIGHT, (int)(m_rcMargins.right / 40));
    group->AddItem(ES_PROP_BOTTOM, (int)(m_rcMargins.bottom / 40));
    group->AddItem(ES_PROP_HEADERDIST, (int)(m_nHeaderDist / 4));
    group->AddItem(ES_PROP_FOOTERDIST, (int)(m_nFooterDist / 4));
    m_pageStyle.LoadProp(group);
}

void esMstPage::SaveProp(esPropManager* bag, DWORD)
{
    esPropGroup* group = bag ? bag->FindGroup(ES_PROP_MASTER) : nullptr;
    if (!group) return;
    esUndo* undo = esObject::GetUndo();
    // Follows the order of the consecutive ids from ES_PROP_WIDTH to ES_PROP_BOTTOM, since the
    // loop derives each id from the position: 3 gives 12804, the top margin. Undo relies on the
    // same order.
    LONG* sizes[] = {&m_size.cx, &m_size.cy, &m_rcMargins.left, &m_rcMargins.top, &m_rcMargins.right, &m_rcMargins.bottom};
    for (int i = 0; i < 6; i++)
        ApplyItem(this, *sizes[i], group, (WORD)(ES_PROP_WIDTH + i), 40, undo);
    ApplyItem(this, m_nHeaderDist, group, ES_PROP_HEADERDIST, 4, undo);
    ApplyItem(this, m_nFooterDist, group, ES_PROP_FOOTERDIST, 4, undo);
    m_pageStyle.SaveProp(this, bag->GetSheet(), group, undo);
    // Called once after all items are applied, so the layout never sees a new width with old
    // margins.
    OnMstPageSizeChange();
}

void* esMstPage::Undata(WORD& code, void* data, int& size)
{
    esObject* list = GetPageListAbove();
    // Code 0 and size 0 drop the record, because the up-to-date bits below are cleared on the page
    // list.
    if (!list)
    {
        code = 0;
        size = 0;
        return nullptr;
    }
    esPageList* pages = static_cast<esPageList*>(list);
    int handled = 0;
    void* reverse = m_pageStyle.Undata(this, code, data, size, handled);
    if (handled)
    {
        pages->RemoveUpFlags(kUpPageStyleUndo);
        return reverse;
    }
    if (code == ES_UN_RESETCOLORSCHEMES)
    {
        const int bytes = (int)(m_colorSchemes.size() * sizeof(WORD));
        // At least one byte is requested so that an empty list still gets a block; size reports
        // the true 0.
        WORD* now = (WORD*)malloc(bytes > 0 ? bytes : 1);
        if (bytes > 0) memcpy(now, m_colorSchemes.data(), bytes);
        // Two bytes for each index; missing data gives an empty list.
        const int count = data && size >= 2 ? size / 2 : 0;
        m_colorSchemes.assign((WORD*)data, (WORD*)data + count);
        size = bytes;
        pages->RemoveUpFlags(kUpColorSchemes);
        return now;
    }
    if (!data || size < 4) return esObject::Undata(code, data, size);
    WORD pair[2];
    memcpy(pair, data, sizeof(pair));
    // The record is a pair of WORDs, position first and then index, as RecordPair is given them.
    const size_t position = pair[0];
    const WORD index = pair[1];
    esStyleSheet* sheet = esObject::GetUndo() ? esObject::GetUndo()->GetStyleSheet() : nullptr;
    // Stays null without an open history or for an index beyond the sheet's list; the two
    // format-page cases then change nothing.
    esFmtPage* page = sheet && index < sheet->m_fmtPageSheet.GetCount() ? sheet->m_fmtPageSheet[index] : nullptr;
    switch (code)
    {
    case ES_UN_DELCOLORSCHEME:
        // A position equal to the size is valid, as it puts back a scheme that was last in the
        // list. The code then flips, so that the same pair serves the opposite step.
        if (position <= m_colorSchemes.size())
        {
            m_colorSchemes.insert(m_colorSchemes.begin() + position, index);
            code = ES_UN_ADDCOLORSCHEME;
        }
        break;
    case ES_UN_ADDCOLORSCHEME:
        // The index must match as well as the position, so a record that no longer fits the list
        // removes nothing.
        if (position < m_colorSchemes.size() && m_colorSchemes[position] == index)
        {
            m_colorSchemes.erase(m_colorSchemes.begin() + position);
            code = ES_UN_DELCOLORSCHEME;
        }
        break;
    case ES_UN_MODCOLORSCHEME:
        if (position < m_colorSchemes.size())
        {
            // The code stays and the pair takes the replaced index: with the list 4, 5 and the
            // pair 1, 7 the list becomes 4, 7 and the pair 1, 5.
            pair[1] = m_colorSchemes[position];
            m_colorSchemes[position] = index;
            memcpy(data, pair, sizeof(pair));
        }
        break;
    case ES_UN_REMOVEFMTPAGE:
        // A page that already has a parent is not inserted, which keeps it from being listed under
        // two masters. Parent and list entry change together here and in the opposite case.
        if (page && !page->GetParent() && position <= m_fmtPages.size())
        {
            page->SetParent(this);
            m_fmtPages.insert(m_fmtPages.begin() + position, index);
            code = ES_UN_APPENDFMTPAGE;
        }
        break;
    case ES_UN_APPENDFMTPAGE:
        if (page && page->GetParent() == this && position < m_fmtPages.size() && m_fmtPages[position] == index)
        {
            page->SetParent(nullptr);
            m_fmtPages.erase(m_fmtPages.begin() + position);
            code = ES_UN_REMOVEFMTPAGE;
        }
        break;
    default: return esObject::Undata(code, data, size);
    }
    // The code may have been flipped above, so both the add and the delete code have to count as
    // scheme records.
    const int scheme = code == ES_UN_DELCOLORSCHEME || code == ES_UN_ADDCOLORSCHEME || code == ES_UN_MODCOLORSCHEME;
    pages->RemoveUpFlags(scheme ? kUpColorSchemes : kUpPageStyleUndo);
    return data;
}

void esMstPage::Undo(WORD code, zArchive& out, zArchive& in)
{
    // Outside a manager the record is dropped: a zero code goes out and the stored value stays
    // unread.
    if (!m_pParent || m_pParent->type() != ES_TYPE_MSTPGMANAGER)
    {
        out.WriteWord(0);
        return;
    }
    LONG* sizes[] = {&m_size.cx, &m_size.cy, &m_rcMargins.left, &m_rcMargins.top, &m_rcMargins.right, &m_rcMargins.bottom};
    if (code >= ES_PROP_WIDTH && code <= ES_PROP_BOTTOM)
    {
        // Code 12804 minus 12801 gives entry 3, the top margin.
        LONG& member = *sizes[code - ES_PROP_WIDTH];
        out << code << member;
        member = in.ReadInt32();
        OnMstPageSizeChange();
        return;
    }
    if (code == ES_PROP_HEADERDIST || code == ES_PROP_FOOTERDIST)
    {
        // Unlike the sizes and margins above, a swapped distance does not start a new layout here.
        esSwapFieldValue(code, out, in, code == ES_PROP_HEADERDIST ? m_nHeaderDist : m_nFooterDist);
        return;
    }
    if (code == ES_UN_CURCOLORSCHEME)
    {
        esSwapFieldValue(code, out, in, m_wColorScheme);
        return;
    }
    // The style gets the code first; the base class sees only what neither the master nor its
    // style knows.
    if (!m_pageStyle.Undo(this, code, out, in)) esObject::Undo(code, out, in);
}
