// Dimension styles: creation by kind, comparison, copies, the stored form and the property bag.
#include "document/dimensions/esdimenstyle.h"
#include <typeinfo>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esprop.h"
#include "document/scene/elfscene.h"
#include "document/style/esstylesheet.h"

// Makes dimension styles by kind and carries their fields through copying, comparing, archive
// storage and exchange with group 0x700 of a property bag. Each of these runs along the class
// chain: an override deals with the fields of its own class and hands the rest to its base. A
// field added to a class therefore needs a place in that class's CopyTo, IsEqual, SerializeSub,
// LoadProp and SaveProp. In the archive the order along the chain is part of the format, and the
// mask stands before the fields. The pointer below is shared by all styles; esDimManager sets it
// in Init and clears it in its destructor.
esDimManager* esDimenStyle::m_pBzManager = nullptr;

namespace
{
// Property items of group 0x700.
enum : WORD
{
    // LoadProp and SaveProp find a setting by the same number. The entries in esdimitem.cpp put
    // their text items into this group too, under 1794 to 1801, so those numbers are taken.
    kItemType = 1793,
    kItemTextBack = 1806,
    kItemVertical = 1809,
    kItemHorizontal = 1810,
    kItemAlign = 1811,
    kItemBorder = 1812,
    kItemFit = 1816,
    kItemSuppress = 1817,
    kItemOver = 1818,
    kItemLeader = 1819,
    kItemArrowKind = 1825,
    kItemArrow2 = 1826,
    kItemLeaderArrow = 1827,
    kItemArrowSize = 1828,
    kItemLineColour = 1829,
    kItemLineWidth = 1830,
    kItemBaseSpacing = 1831,
    kItemExtColour = 1832,
    kItemExtWidth = 1833,
    kItemExtBeyond = 1834,
    kItemOriginOffset = 1835,
    kItemLineStyle = 1836,
    kItemHideDim1 = 1841,
    kItemHideDim2 = 1842,
    kItemHideExt1 = 1843,
    kItemHideExt2 = 1844,
};

// Files before this version stored line widths doubled.
const DWORD kDimWidthFixVersion = 0x01070613;
// The colour conversion of dimension colours read from older files.
const WORD kDimColourFlags = 17;

// Looks the group up without making it, whereas LoadProp uses GetPropGroup, which makes it. A null
// bag and a missing group both give null, and each SaveProp here then returns with the style
// untouched.
esPropGroup* DimGroupOf(esPropManager* bag)
{
    return bag ? bag->FindGroup(ES_DIM_PROP_GROUP) : nullptr;
}

// Lengths show a quarter of their logical units in the bag.
int DimQuarter(WORD length)
{
    // The division drops the remainder: 252 shows as 63 and returns as 252, but 254 also shows as
    // 63 and would return as 252. An unmodified item is not written back, so merely showing a
    // style does not round it.
    return length / 4;
}

WORD DimFromQuarter(esPropItem* item)
{
    // The result must fit 16 bits: 16383 gives 65532, the largest length that can come back from
    // the bag.
    return (WORD)(item->GetIntValue() * 4);
}

DWORD DimColourRead(zArchive& ar, esStyleSheet* sheet)
{
    // The four bytes are read with or without a sheet, so the archive position stays right; only
    // the conversion depends on the sheet.
    const DWORD colour = ar.ReadDWord();
    return sheet ? sheet->ToEpColor(colour, kDimColourFlags) : colour;
}

// The value taken into the bits of field (width bits at shift).
DWORD DimIntoBits(DWORD field, int shift, int width, int value)
{
    // The mask both clears the old bits and cuts the new value, so an oversized value cannot spill
    // into its neighbours. With field 0x280050, shift 4, width 2 and value 2 the mask is 0x30 and
    // the result 0x280060; value 5 would be cut to 1.
    const DWORD bits = ((1u << width) - 1) << shift;
    return (field & ~bits) | (((DWORD)value << shift) & bits);
}

// Value 1 sets the bit, anything else clears it.
DWORD DimFlagBit(DWORD field, int bit, int value)
{
    return value == 1 ? field | (1u << bit) : field & ~(1u << bit);
}

// The reverse of DimIntoBits. The default text flags 0x280050 give 1 for the vertical placement
// (shift 4, width 2), 1 for the alignment (shift 6, width 2) and 0 for the border (bit 12).
int DimBits(DWORD field, int shift, int width)
{
    return (int)((field >> shift) & ((1u << width) - 1));
}
} // namespace

// ---------------------------------------------------------------- creation and copies

esDimenStyle* esDimenStyle::Create(BYTE kind)
{
    esDimenStyle* style = nullptr;
    switch (kind)
    {
    // The kinds that share a class here still differ in what they publish in the bag, see
    // GetStyleMaskCode. A new kind needs a case in both switches, or Create answers null for it.
    case 1:
    case 2:
        style = new esDS_HV;
        break;
    case 3:
        style = new esDS_Double;
        break;
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 14:
    case 15:
        style = new esDS_Single;
        break;
    case 11:
    case 13:
        style = new esDS_Txt;
        break;
    default:
        // Callers have to test for this: Clone falls back to NewOfClass, CreateNewChild returns
        // null, and esDimBaseItem::Serialize throws.
        return nullptr;
    }
    // Several kinds share one class and the constructors leave the kind at 0, so it has to be set
    // here. IsEqual, the stored kind byte and GetStyleMaskCode depend on it.
    style->m_byType = kind;
    return style;
}

esDimenStyle* esDimenStyle::Clone() const
{
    esDimenStyle* copy = Create(m_byType);
    // A family's main style has kind 0, which Create does not know: its own class serves.
    if (!copy) copy = NewOfClass();
    CopyTo(copy);
    return copy;
}

// End of the copy chain, and the place where a null target is caught. The kind is copied but the
// target's class cannot change: a style of kind 1 copied into an esDS_Single leaves kind 1 on an
// object without extension lines.
void esDimenStyle::CopyTo(esDimenStyle* target) const
{
    if (!target) return;
    target->m_byType = m_byType;
    target->m_byLineStyle = m_byLineStyle;
    target->m_wLineWidth = m_wLineWidth;
    target->m_crLine = m_crLine;
}

void esDS_Txt::CopyTo(esDimenStyle* target) const
{
    // The cast fails for a poorer target, which then skips these fields and still gets those of
    // the base classes. It also gives null for a null target, so no override needs its own test.
    if (auto* t = dynamic_cast<esDS_Txt*>(target))
    {
        t->m_dwTextFlags = m_dwTextFlags;
        t->m_crTextBack = m_crTextBack;
    }
    esDimenStyle::CopyTo(target);
}

void esDS_Single::CopyTo(esDimenStyle* target) const
{
    if (auto* t = dynamic_cast<esDS_Single*>(target))
    {
        t->m_wArrowInfo = m_wArrowInfo;
        t->m_wArrowLen = m_wArrowLen;
    }
    esDS_Txt::CopyTo(target);
}

void esDS_Double::CopyTo(esDimenStyle* target) const
{
    if (auto* t = dynamic_cast<esDS_Double*>(target)) t->m_byArrow2 = m_byArrow2;
    esDS_Single::CopyTo(target);
}

void esDS_HV::CopyTo(esDimenStyle* target) const
{
    if (auto* t = dynamic_cast<esDS_HV*>(target))
    {
        t->m_crExtLine = m_crExtLine;
        t->m_wExtLineWidth = m_wExtLineWidth;
        t->m_wBaseSpacing = m_wBaseSpacing;
        t->m_wOriginOffset = m_wOriginOffset;
        t->m_wExtBeyond = m_wExtBeyond;
        t->m_byLeaderArrow = m_byLeaderArrow;
    }
    esDS_Double::CopyTo(target);
}

// ---------------------------------------------------------------- comparison

int esDimenStyle::IsEqual(const esDimenStyle* other) const
{
    // A list holds styles of every kind and class: one of another class is never equal.
    return other && typeid(*this) == typeid(*other) && m_byType == other->m_byType && m_byLineStyle == other->m_byLineStyle && m_crLine == other->m_crLine &&
                   m_wLineWidth == other->m_wLineWidth
               ? 1
               : 0;
}

// The base call comes first because it rejects null and any other class by typeid; after it the
// cast below finds the same class. The richer overrides rely on the same order.
int esDS_Txt::IsEqual(const esDimenStyle* other) const
{
    if (!esDimenStyle::IsEqual(other)) return 0;
    const auto* o = dynamic_cast<const esDS_Txt*>(other);
    return o && m_crTextBack == o->m_crTextBack && m_dwTextFlags == o->m_dwTextFlags ? 1 : 0;
}

int esDS_Single::IsEqual(const esDimenStyle* other) const
{
    if (!esDS_Txt::IsEqual(other)) return 0;
    const auto* o = dynamic_cast<const esDS_Single*>(other);
    return o && m_wArrowInfo == o->m_wArrowInfo ? 1 : 0;
}

int esDS_Double::IsEqual(const esDimenStyle* other) const
{
    if (!esDS_Single::IsEqual(other)) return 0;
    const auto* o = dynamic_cast<const esDS_Double*>(other);
    return o && m_byArrow2 == o->m_byArrow2 ? 1 : 0;
}

int esDS_HV::IsEqual(const esDimenStyle* other) const
{
    if (!esDS_Double::IsEqual(other)) return 0;
    const auto* o = dynamic_cast<const esDS_HV*>(other);
    return o && m_byLeaderArrow == o->m_byLeaderArrow && m_crExtLine == o->m_crExtLine &&
                   m_wBaseSpacing == o->m_wBaseSpacing && m_wExtLineWidth == o->m_wExtLineWidth &&
                   m_wOriginOffset == o->m_wOriginOffset && m_wExtBeyond == o->m_wExtBeyond
               ? 1
               : 0;
}

// ---------------------------------------------------------------- stored form

void esDimenStyle::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    (void)flags;
    // Storing starts from the marker bit 0x8000 and each class adds its own bits. Loading starts
    // from 0 because SerializeSub replaces the mask with the one in the archive.
    WORD mask = 0x8000;
    if (ar.IsStoring())
        ar.WriteByte(m_byType);
    else
        mask = 0;
    SerializeSub(ar, sheet, mask);
}

void esDimenStyle::SerializeSub(zArchive& ar, esStyleSheet* sheet, WORD& mask)
{
    if (ar.IsStoring())
    {
        // The values compared here must equal the member initialisers in the header. A field at
        // its default is not written, and a reader gets it only from the initialiser, so changing
        // a default would also change styles already stored.
        if (m_byLineStyle != 0) mask |= 0x0001;
        if (m_crLine != 0xFF01) mask |= 0x0002;
        if (m_wLineWidth != 40) mask |= 0x0004;
        // The derived classes have added their bits before calling down to here, so the mask is
        // complete. A bit set after this line would write a field that no reader expects.
        ar.WriteWord(mask);
        if (mask & 0x0001) ar.WriteByte(m_byLineStyle);
        if (mask & 0x0002) ar.WriteDWord(m_crLine);
        if (mask & 0x0004) ar.WriteWord(m_wLineWidth);
        return;
    }
    // Fields without a bit keep what the object already holds, so loading gives the stored style
    // only on an object that still has its defaults.
    mask = ar.ReadWord();
    if (mask & 0x0001) m_byLineStyle = ar.ReadByte();
    if (mask & 0x0002) m_crLine = DimColourRead(ar, sheet);
    if (mask & 0x0004) m_wLineWidth = ar.ReadWord();
    // Older files stored the dimension line twice as wide; the extension lines were never so.
    if (sheet && sheet->version() < kDimWidthFixVersion && m_wLineWidth > 40)
    {
        // Halved, but never below the default of 40: 100 becomes 50, while 60 would become 30 and
        // is raised to 40. Widths of 40 or less are left alone by the test above.
        m_wLineWidth /= 2;
        if (m_wLineWidth < 40) m_wLineWidth = 40;
    }
}

void esDS_Txt::SerializeSub(zArchive& ar, esStyleSheet* sheet, WORD& mask)
{
    if (ar.IsStoring())
    {
        if (m_dwTextFlags != 0x280050) mask |= 0x0010;
        if (m_crTextBack != 0) mask |= 0x0020;
        // This call must stand between setting the bits and writing the fields: it writes the mask
        // and the base's fields, which come first in the record.
        esDimenStyle::SerializeSub(ar, sheet, mask);
        if (mask & 0x0010) ar.WriteDWord(m_dwTextFlags);
        if (mask & 0x0020) ar.WriteDWord(m_crTextBack);
        return;
    }
    // The base call reads the mask, so no bit may be tested before it.
    esDimenStyle::SerializeSub(ar, sheet, mask);
    if (mask & 0x0010) m_dwTextFlags = ar.ReadDWord();
    if (mask & 0x0020) m_crTextBack = DimColourRead(ar, sheet);
}

void esDS_Single::SerializeSub(zArchive& ar, esStyleSheet* sheet, WORD& mask)
{
    if (ar.IsStoring())
    {
        if (m_wArrowInfo != 0x0301) mask |= 0x0040;
        esDS_Txt::SerializeSub(ar, sheet, mask);
        if (mask & 0x0040) ar.WriteWord(m_wArrowInfo);
        return;
    }
    esDS_Txt::SerializeSub(ar, sheet, mask);
    if (mask & 0x0040) m_wArrowInfo = ar.ReadWord();
}

void esDS_Double::SerializeSub(zArchive& ar, esStyleSheet* sheet, WORD& mask)
{
    if (ar.IsStoring())
    {
        if (m_byArrow2 != 1) mask |= 0x0080;
        esDS_Single::SerializeSub(ar, sheet, mask);
        if (mask & 0x0080) ar.WriteByte(m_byArrow2);
        return;
    }
    esDS_Single::SerializeSub(ar, sheet, mask);
    if (mask & 0x0080) m_byArrow2 = ar.ReadByte();
}

void esDS_HV::SerializeSub(zArchive& ar, esStyleSheet* sheet, WORD& mask)
{
    if (ar.IsStoring())
    {
        // For a style of kind 1 whose only changes are line style 1 and base spacing 2000, this
        // class adds 0x0400 and the base 0x0001, giving mask 0x8401. The record is then the kind
        // byte, the mask word, the line style byte and the spacing word.
        if (m_byLeaderArrow != 0) mask |= 0x0100;
        if (m_crExtLine != 0xFF01) mask |= 0x0200;
        if (m_wBaseSpacing != 1600) mask |= 0x0400;
        if (m_wExtLineWidth != 40) mask |= 0x0800;
        if (m_wOriginOffset != 252) mask |= 0x1000;
        if (m_wExtBeyond != 500) mask |= 0x2000;
        esDS_Double::SerializeSub(ar, sheet, mask);
        if (mask & 0x0100) ar.WriteByte(m_byLeaderArrow);
        if (mask & 0x0200) ar.WriteDWord(m_crExtLine);
        if (mask & 0x0400) ar.WriteWord(m_wBaseSpacing);
        if (mask & 0x0800) ar.WriteWord(m_wExtLineWidth);
        if (mask & 0x1000) ar.WriteWord(m_wOriginOffset);
        if (mask & 0x2000) ar.WriteWord(m_wExtBeyond);
        return;
    }
    esDS_Double::SerializeSub(ar, sheet, mask);
    // Fields are read in the order in which the storing branch writes them. They carry no tags of
    // their own, so a changed order would give every later value to the wrong field.
    if (mask & 0x0100) m_byLeaderArrow = ar.ReadByte();
    if (mask & 0x0200) m_crExtLine = DimColourRead(ar, sheet);
    if (mask & 0x0400) m_wBaseSpacing = ar.ReadWord();
    if (mask & 0x0800) m_wExtLineWidth = ar.ReadWord();
    if (mask & 0x1000) m_wOriginOffset = ar.ReadWord();
    if (mask & 0x2000) m_wExtBeyond = ar.ReadWord();
}

// ---------------------------------------------------------------- property bag

DWORD esDimenStyle::GetStyleMaskCode() const
{
    // Bit 0x01 publishes the vertical placement, 0x02 the alignment, 0x04 the border, 0x10 the
    // horizontal placement and 0x20 the fit, leader and hiding options. Kinds with 0x08 alone
    // publish none of these. Kind 0, the main style of a new family, falls to the default and
    // publishes all of them.
    switch (m_byType)
    {
    case 1:
    case 2:
        return 0x3F;
    case 3:
        return 0x1F;
    case 6:
    case 7:
    case 8:
    case 9:
    case 15:
        return 0x0F;
    case 11:
        return 0x0E;
    case 4:
    case 10:
    case 12:
    case 13:
    case 14:
        return 0x08;
    default:
        return 0xFFFFFFFF;
    }
}

void esDimenStyle::LoadProp(esPropManager* bag)
{
    if (!bag) return;
    // GetPropGroup makes the group when it is missing, so the order in which the classes of the
    // chain reach it does not matter.
    esPropGroup* group = bag->GetPropGroup(ES_DIM_PROP_GROUP, nullptr);
    group->AddItem(kItemType, (int)m_byType);
    group->AddItem(kItemLineColour, (DWORD)m_crLine);
    group->AddItem(kItemLineWidth, DimQuarter(m_wLineWidth));
    group->AddItem(kItemLineStyle, (int)m_byLineStyle);
}

void esDimenStyle::SaveProp(esPropManager* bag)
{
    esPropGroup* group = DimGroupOf(bag);
    if (!group) return;
    // The kind is shown, never taken back.
    if (esPropItem* item = esModifiedItem(group, kItemLineColour)) m_crLine = item->GetDWordValue();
    // Only a modified item is taken, so a width that is no multiple of 4 survives a dialog in
    // which nobody changed it.
    if (esPropItem* item = esModifiedItem(group, kItemLineWidth)) m_wLineWidth = DimFromQuarter(item);
    if (esPropItem* item = esModifiedItem(group, kItemLineStyle)) m_byLineStyle = (BYTE)item->GetIntValue();
}

void esDS_Txt::LoadProp(esPropManager* bag)
{
    if (!bag) return;
    esDimenStyle::LoadProp(bag);
    esPropGroup* group = bag->GetPropGroup(ES_DIM_PROP_GROUP, nullptr);
    const DWORD mask = GetStyleMaskCode();
    const DWORD f = m_dwTextFlags;
    if (mask & 0x01) group->AddItem(kItemVertical, DimBits(f, 4, 2));
    if (mask & 0x02) group->AddItem(kItemAlign, DimBits(f, 6, 2));
    if (mask & 0x04) group->AddItem(kItemBorder, DimBits(f, 12, 1));
    // The background is published for every kind, outside the mask, and SaveProp likewise takes it
    // without asking the mask.
    group->AddItem(kItemTextBack, (DWORD)m_crTextBack);
    if (mask & 0x10) group->AddItem(kItemHorizontal, DimBits(f, 0, 4));
    if (mask & 0x20)
    {
        group->AddItem(kItemFit, DimBits(f, 16, 3));
        group->AddItem(kItemSuppress, DimBits(f, 19, 1));
        group->AddItem(kItemOver, DimBits(f, 20, 1));
        group->AddItem(kItemLeader, DimBits(f, 21, 1));
        group->AddItem(kItemHideDim1, DimBits(f, 10, 1));
        group->AddItem(kItemHideDim2, DimBits(f, 11, 1));
        group->AddItem(kItemHideExt1, DimBits(f, 8, 1));
        group->AddItem(kItemHideExt2, DimBits(f, 9, 1));
    }
}

// Starts from the present flags and replaces only the bits of modified items, so the rest stay as
// they were. The mask is that of this style's own kind: items put into the bag by a richer style
// are ignored where this kind does not publish them.
DWORD esDS_Txt::ReadDWStyle(esPropGroup* group) const
{
    DWORD f = m_dwTextFlags;
    const DWORD mask = GetStyleMaskCode();
    if (mask & 0x01)
        if (esPropItem* item = esModifiedItem(group, kItemVertical))
            f = DimIntoBits(f, 4, 2, item->GetIntValue());
    if (mask & 0x02)
        if (esPropItem* item = esModifiedItem(group, kItemAlign))
            f = DimIntoBits(f, 6, 2, item->GetIntValue());
    if (mask & 0x04)
        if (esPropItem* item = esModifiedItem(group, kItemBorder)) f = DimFlagBit(f, 12, item->GetIntValue());
    if (mask & 0x10)
        if (esPropItem* item = esModifiedItem(group, kItemHorizontal))
            f = DimIntoBits(f, 0, 4, item->GetIntValue());
    if (mask & 0x20)
    {
        if (esPropItem* item = esModifiedItem(group, kItemFit))
            f = DimIntoBits(f, 16, 3, item->GetIntValue());
        if (esPropItem* item = esModifiedItem(group, kItemSuppress))
            f = DimFlagBit(f, 19, item->GetIntValue());
        // This one keeps the lowest bit of the value, where the flags around it are set by exactly
        // 1.
        if (esPropItem* item = esModifiedItem(group, kItemOver))
            f = DimIntoBits(f, 20, 1, item->GetIntValue());
        if (esPropItem* item = esModifiedItem(group, kItemLeader)) f = DimFlagBit(f, 21, item->GetIntValue());
        if (esPropItem* item = esModifiedItem(group, kItemHideDim1))
            f = DimFlagBit(f, 10, item->GetIntValue());
        if (esPropItem* item = esModifiedItem(group, kItemHideDim2))
            f = DimFlagBit(f, 11, item->GetIntValue());
        if (esPropItem* item = esModifiedItem(group, kItemHideExt1))
            f = DimFlagBit(f, 8, item->GetIntValue());
        if (esPropItem* item = esModifiedItem(group, kItemHideExt2))
            f = DimFlagBit(f, 9, item->GetIntValue());
    }
    return f;
}

void esDS_Txt::SaveProp(esPropManager* bag)
{
    esPropGroup* group = DimGroupOf(bag);
    if (!group) return;
    esDimenStyle::SaveProp(bag);
    m_dwTextFlags = ReadDWStyle(group);
    if (esPropItem* item = esModifiedItem(group, kItemTextBack)) m_crTextBack = item->GetDWordValue();
}

void esDS_Single::LoadProp(esPropManager* bag)
{
    if (!bag) return;
    esPropGroup* group = bag->GetPropGroup(ES_DIM_PROP_GROUP, nullptr);
    // Kind and size share one word: the default 0x0301 shows as kind 1 and size 3.
    group->AddItem(kItemArrowKind, (int)(m_wArrowInfo & 0xFF));
    group->AddItem(kItemArrowSize, (int)(m_wArrowInfo >> 8));
    esDS_Txt::LoadProp(bag);
}

void esDS_Single::SaveProp(esPropManager* bag)
{
    esPropGroup* group = DimGroupOf(bag);
    if (!group) return;
    if (esPropItem* item = esModifiedItem(group, kItemArrowKind))
        m_wArrowInfo = (WORD)((m_wArrowInfo & 0xFF00) | (item->GetIntValue() & 0xFF));
    // Each half is replaced without touching the other: size 5 on 0x0301 gives 0x0501.
    if (esPropItem* item = esModifiedItem(group, kItemArrowSize))
        m_wArrowInfo = (WORD)((m_wArrowInfo & 0x00FF) | ((item->GetIntValue() & 0xFF) << 8));
    esDS_Txt::SaveProp(bag);
}

void esDS_Double::LoadProp(esPropManager* bag)
{
    if (!bag) return;
    // Only the kind of the second arrowhead is added; its size is the one esDS_Single publishes
    // for both.
    bag->GetPropGroup(ES_DIM_PROP_GROUP, nullptr)->AddItem(kItemArrow2, (int)m_byArrow2);
    esDS_Single::LoadProp(bag);
}

void esDS_Double::SaveProp(esPropManager* bag)
{
    esPropGroup* group = DimGroupOf(bag);
    if (!group) return;
    // The second arrowhead is taken whenever the dialog shows it, set or not.
    if (esPropItem* item = group->Find(kItemArrow2)) m_byArrow2 = (BYTE)item->GetIntValue();
    esDS_Single::SaveProp(bag);
}

void esDS_HV::LoadProp(esPropManager* bag)
{
    if (!bag) return;
    esPropGroup* group = bag->GetPropGroup(ES_DIM_PROP_GROUP, nullptr);
    group->AddItem(kItemExtColour, (DWORD)m_crExtLine);
    group->AddItem(kItemExtWidth, DimQuarter(m_wExtLineWidth));
    group->AddItem(kItemOriginOffset, DimQuarter(m_wOriginOffset));
    group->AddItem(kItemExtBeyond, DimQuarter(m_wExtBeyond));
    group->AddItem(kItemBaseSpacing, DimQuarter(m_wBaseSpacing));
    group->AddItem(kItemLeaderArrow, (int)m_byLeaderArrow);
    esDS_Double::LoadProp(bag);
}

void esDS_HV::SaveProp(esPropManager* bag)
{
    esPropGroup* group = DimGroupOf(bag);
    if (!group) return;
    // Each class takes its own items and passes the same bag down, so one SaveProp call on the
    // richest class covers the whole chain.
    if (esPropItem* item = esModifiedItem(group, kItemExtColour)) m_crExtLine = item->GetDWordValue();
    if (esPropItem* item = esModifiedItem(group, kItemExtWidth)) m_wExtLineWidth = DimFromQuarter(item);
    if (esPropItem* item = esModifiedItem(group, kItemOriginOffset)) m_wOriginOffset = DimFromQuarter(item);
    if (esPropItem* item = esModifiedItem(group, kItemExtBeyond)) m_wExtBeyond = DimFromQuarter(item);
    if (esPropItem* item = esModifiedItem(group, kItemBaseSpacing)) m_wBaseSpacing = DimFromQuarter(item);
    if (esPropItem* item = esModifiedItem(group, kItemLeaderArrow))
        m_byLeaderArrow = (BYTE)item->GetIntValue();
    esDS_Double::SaveProp(bag);
}

// ---------------------------------------------------------------- pens and texts

DWORD esDimenStyle::GetPenColor(int which) const
{
    // Only esDS_HV has a separate extension line. For other classes the cast fails and the
    // dimension line's colour is returned, so callers need not know the class. GetPenWidth chooses
    // in the same way.
    if (!which)
        if (const auto* hv = dynamic_cast<const esDS_HV*>(this)) return hv->m_crExtLine;
    return m_crLine;
}

WORD esDimenStyle::GetPenWidth(int which) const
{
    if (!which)
        if (const auto* hv = dynamic_cast<const esDS_HV*>(this)) return hv->m_wExtLineWidth;
    return m_wLineWidth;
}

int esDimenStyle::LoadPen(elfPage* page, elfSubject* subject, int main) const
{
    const DWORD colour = GetPenColor(main);
    if (!subject || colour == 0) return 0;
    // Colour and width follow the chosen line, but the dash code is that of the dimension line in
    // both cases.
    subject->Add(page, new elfPen(colour, (float)GetPenWidth(main), (int)m_byLineStyle), 1);
    return 1;
}

zwstr esDimenStyle::FormatString(int value, int mode)
{
    // In 64 bits, so that the most negative int has a magnitude.
    long long magnitude = value;
    if (magnitude < 0) magnitude = -magnitude;
    // The remainder below 400 gives the decimal in steps of 40: 1000 is 2 whole and 200 over,
    // hence 2.5, and 399 gives 0.9, not 1.0. Even the largest magnitude divided by 400 fits an int
    // again.
    const int whole = (int)(magnitude / 400);
    const int tenths = (int)((magnitude % 400) / 40);
    zwstr text;
    if (mode == 0)
        text.Format(u"%d", whole);
    else
        text.Format(u"%d.%d", whole, tenths);
    return text;
}
