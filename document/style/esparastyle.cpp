// The paragraph style: fields, derivation, exam and indent operations, and its stored record.
#include "document/style/esparastyle.h"
#include "base/zarchive.h"
#include "document/core/esprop.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"

namespace
{
// From this version on the record has the composition word and separate block and drop cap.
const DWORD kVerSplitRecord = 0x0109082B;
// Before this version an automatic number could stand in the bullet index.
const DWORD kVerAutoHeadIndex = 0x0200012F;
// Up to this version the spacing adjustment between text types was always on.
const DWORD kVerAutoSpaceDefault = 0x01060007;
// The style word a stored record leaves out.
const WORD kStoredStyleDefault = 0x01E4;
// Nature, level, alignments, columns and exam head: what a style shares with ESCOMPOS.
const DWORD kComposShared = 0x3FF7F;

// Limits of the left indent's level steps, absolute and relative.
const int kLevelStepAbsolute = 80;
const int kLevelMaxAbsolute = 4000;
// Relative indents are kept as negative numbers, so these two limits apply to the magnitude.
const int kLevelStepRelative = 100;
const int kLevelMaxRelative = 1600;
} // namespace

// The index -1 marks a style that is in no list. The initial style word differs from
// kStoredStyleDefault, so an untouched style still writes its style word.
esParaStyle::esParaStyle()
    : m_wIndex(-1), m_wIndent(0), m_wTab(0), m_wBullet(0), m_wBlock(0), m_wDropcap(0), m_wAutoHead(0),
      m_wStyle(0x00E4), m_dwCompos(0x00000400)
{
}

void esParaStyle::CopyFrom(const esParaStyle* src)
{
    *this = *src;
    // The assignment also copied the source's list position, which belongs to the source alone.
    m_wIndex = -1;
}

esParaStyle* esParaStyle::Clone(const esParaStyle* other) const
{
    esParaStyle* copy = esCopyOutOfList(*this);
    // Only the tab, the automatic head and the composition word come from other; indent, bullet,
    // block, drop cap and style word stay this style's.
    if (other)
    {
        copy->m_wTab = other->m_wTab;
        copy->m_wAutoHead = other->m_wAutoHead;
        copy->m_dwCompos = other->m_dwCompos;
    }
    return copy;
}

// The list position is left out, so an unlisted copy can match a listed style. The other fields
// are indexes, so the answer means something only for styles of the same sheet.
int esParaStyle::IsEqual(const esParaStyle* other) const
{
    return other && m_wStyle == other->m_wStyle && m_dwCompos == other->m_dwCompos && m_wIndent == other->m_wIndent &&
           m_wTab == other->m_wTab && m_wBullet == other->m_wBullet && m_wBlock == other->m_wBlock &&
           m_wDropcap == other->m_wDropcap && m_wAutoHead == other->m_wAutoHead;
}

void esParaStyle::SetNature(int nature)
{
    SetBits(0, 4, nature);
    // The exam head bits belong to nature 8 and are cleared with any other, so no stale kind is
    // left behind.
    if ((nature & 0xF) != 8) SetBits(16, 2, 0);
}

BOOL esParaStyle::IsContents() const
{
    const int n = GetNature();
    // Natures 1 to 7 are never contents, and nature 8 is only while it carries no exam head.
    return n == 0 || n >= 9 || (n == 8 && !IsExamHead());
}

// ---------------------------------------------------------------- derivation

void esParaStyle::MakeCompos(ESCOMPOS& out, const esParaLine* line, esStyleSheet* sheet) const
{
    // Only the shared bits are replaced: bit 7 and everything from bit 18 up keep what out already
    // held.
    out = ESCOMPOS((out.value() & ~kComposShared) | (m_dwCompos & kComposShared));
    const esPara* para = line && line->isKindOf(esPara::ID()) ? static_cast<const esPara*>(line) : nullptr;
    out.Perfect(para);
    // Perfect runs before the tab and bullet steps, so those two have the last word on columns and
    // bullet. It gets null when line is missing or isn't a paragraph.
    if (m_wTab) out.set_columns(0);
    if (m_wBullet && sheet) out.set_bullet(GetBulletType(sheet) & 7);
}

void esParaStyle::ResetFromCompos(const ESCOMPOS& compos)
{
    m_dwCompos = (m_dwCompos & ~kComposShared) | (compos.value() & kComposShared);
    // The incoming word may bring columns to a style that has tabs, so the rule between the two is
    // applied again.
    NormalStyels();
}

void esParaStyle::NormalStyels()
{
    // Tabs and columns exclude each other, and the tab wins. Code that changes either one in bulk
    // needs this afterwards.
    if (m_wTab) SetColumns(0);
}

void esParaStyle::Generaliz()
{
    m_dwCompos = 0;
    m_wStyle &= 0x0FFF;
}

WORD esParaStyle::GetNormalised(esStyleSheet* sheet) const
{
    // With the top four bits of the style word clear, the style is already its own normalised form
    // and no copy is made.
    if (!(m_wStyle & 0xF000) || !sheet) return (WORD)m_wIndex;
    esParaStyle* copy = Clone();
    copy->m_wStyle &= 0x0FFF;
    // The list takes the copy here and answers an index; the pointer isn't used afterwards. A
    // style word of 0x10E4 is looked up as 0x00E4.
    const int index = sheet->m_paraSheet.GetIndex(copy);
    return index < 0 ? (WORD)m_wIndex : (WORD)index;
}

void esParaStyle::BrushFrom(const esParaStyle* src, BOOL withBullet)
{
    if (!src || GetNature() == 15) return;
    m_wIndent = src->m_wIndent;
    // Bits 12 and 13 stay this paragraph's own and the rest come from the source: source 0x10E4
    // over own 0x2044 gives 0x20E4.
    m_wStyle = (WORD)((src->m_wStyle & ~0x3000) | (m_wStyle & 0x3000));
    SetHorzAlign(src->GetHorzAlign());
    m_wTab = src->m_wTab;
    m_wDropcap = src->m_wDropcap;
    m_wBlock = src->m_wBlock;
    if (!withBullet) return;
    m_wBullet = src->m_wBullet;
    // An automatic head already present is kept; the source's fills only an empty place.
    if (!m_wAutoHead) m_wAutoHead = src->m_wAutoHead;
}

// ---------------------------------------------------------------- exam and level

void esParaStyle::SetExamHead(UINT kind)
{
    SetBits(16, 2, (int)(kind & 3));
    // Kind 0 only clears the exam head. Nature, level, columns and alignment change only when a
    // head is set.
    if (!(kind & 3)) return;
    SetBits(0, 4, 8);
    SetColumns(0);
    SetLevel(0);
    // An exam head allows horizontal alignments 0 and 1; anything higher falls back to 1.
    if (GetHorzAlign() > 1) SetHorzAlign(1);
}

BOOL esParaStyle::EraseExamHead()
{
    // Read before the bits are cleared, so the caller learns whether there was a head to remove.
    const BOOL had = IsExamHead();
    SetBits(16, 2, 0);
    return had;
}

void esParaStyle::NormalExam(int kind)
{
    SetVertAlignment(0);
    RemoveControls();
    SetBits(16, 2, IsExamHeadPara() ? (kind & 3) : 0);
}

BOOL esParaStyle::RaiseLevel()
{
    // The level occupies three bits, so 7 is the highest that fits.
    if (GetLevel() >= 7) return 0;
    SetLevel(GetLevel() + 1);
    return 1;
}

BOOL esParaStyle::ReduceLevel()
{
    if (GetLevel() <= 0) return 0;
    SetLevel(GetLevel() - 1);
    return 1;
}

// ---------------------------------------------------------------- indents and bullets

template <class Change> void esParaStyle::ChangeIndent(esStyleSheet* sheet, Change change)
{
    const esIndentStyle* indent = sheet->m_indentSheet[m_wIndent];
    if (!indent) return;
    // Indents are referred to by index, so other paragraphs may use this one. The change is made
    // on a clone, which then gets an index of its own or that of an equal entry.
    esIndentStyle* copy = indent->Clone();
    // A change that answers false means nothing is to be altered: the clone is deleted and the
    // paragraph keeps its index.
    if (!change(copy))
    {
        delete copy;
        return;
    }
    // A full list keeps the indent the paragraph had.
    const int index = sheet->m_indentSheet.GetIndex(copy);
    if (index >= 0) m_wIndent = (WORD)index;
}

void esParaStyle::SetIndent(esStyleSheet* sheet, short value, BOOL hanging)
{
    if (!sheet) return;
    ChangeIndent(sheet, [&](esIndentStyle* s) {
        s->m_nSpecial = value;
        return true;
    });
    // A value of 0 leaves nothing to hang, so hanging is then treated as off whatever the caller
    // asked for.
    Set(2, value != 0 && hanging);
}

void esParaStyle::ErodeIndent(esStyleSheet* sheet, WORD fontIndex)
{
    if (sheet)
        ChangeIndent(sheet, [&](esIndentStyle* s) {
            // Without a special indent there is nothing to erode, and the list gets no needless
            // lookup. The flag below is removed in either case.
            if (!s->m_nSpecial) return false;
            s->ErodeIndent(sheet, fontIndex);
            return true;
        });
    Remove(2);
}

void esParaStyle::AdjustLevelIndent(BOOL raise, esStyleSheet* sheet)
{
    if (!sheet) return;
    ChangeIndent(sheet, [&](esIndentStyle* s) {
        const int left = s->m_nLeft;
        const int magnitude = left < 0 ? -left : left;
        int next;
        if (raise)
        {
            // A positive indent grows by the absolute step, 160 to 240. Zero and negative ones
            // grow in magnitude by the relative step: -300 becomes -400 and 0 becomes -100.
            next = left > 0 ? left + kLevelStepAbsolute : magnitude + kLevelStepRelative;
            // A step past the limit is refused, not shortened: 3960 would reach 4040 and therefore
            // stays 3960.
            if (next > (left > 0 ? kLevelMaxAbsolute : kLevelMaxRelative)) return false;
        }
        else
        {
            if (left == 0) return false;
            next = magnitude - (left > 0 ? kLevelStepAbsolute : kLevelStepRelative);
            // A last partial step ends at zero instead of changing sign: 50 less 80 becomes 0.
            // Raising again from there follows the relative branch and gives -100.
            if (next < 0) next = 0;
        }
        s->m_nLeft = (short)(left > 0 ? next : -next);
        return true;
    });
}

BOOL esParaStyle::IsNormalIndent() const
{
    return m_wTab == 0 && IsHanging() && GetColumns() == 0 && GetHorzAlign() <= 1;
}

BYTE esParaStyle::GetBulletType(esStyleSheet* sheet) const
{
    if (m_wBullet == 0xFFFF || !sheet) return 0;
    const esBultStyle* bullet = sheet->m_bulletSheet[m_wBullet];
    return bullet ? bullet->GetBulletType() : 0;
}

void esParaStyle::RemoveAutoTag(esStyleSheet* sheet)
{
    // The range is tested first because the next line uses the list entry without a null check.
    // Index 0 means no automatic head.
    if (!sheet || !m_wAutoHead || m_wAutoHead >= sheet->m_bulletSheet.GetCount()) return;
    if (sheet->m_bulletSheet[m_wAutoHead]->IsAutomatic()) m_wAutoHead = 0;
}

BOOL esParaStyle::IsEqualType(esStyleSheet* sheet, const esParaStyle* other) const
{
    if (!other || GetNature() != other->GetNature() || GetExhead() != other->GetExhead() ||
        GetLevel() != other->GetLevel())
        return 0;
    // Titles and exam heads are settled by nature, exam head and level alone; their bullets may
    // differ.
    if (IsTitle() || IsExamHead()) return 1;
    if (!sheet) return 0;
    const esBulletSheet& bullets = sheet->m_bulletSheet;
    // This also rejects 0xFFFF, the index for no bullet, so such paragraphs never match here.
    if (m_wBullet >= bullets.GetCount() || other->m_wBullet >= bullets.GetCount()) return 0;
    return bullets[m_wBullet]->CompStyle(bullets[other->m_wBullet]) >= 512 ? 1 : 0;
}

// ---------------------------------------------------------------- property bag

namespace
{
// The block style offers its own items once it has them.
template <class B> void LoadBlockProp(const B* block, esPropManager* manager)
{
    if constexpr (requires { block->LoadProp(manager); })
    {
        if (block) block->LoadProp(manager);
    }
    else
        (void)block, (void)manager;
}
} // namespace

void esParaStyle::LoadProp(esPropManager* manager, esObject* obj)
{
    esStyleSheet* sheet = manager ? manager->GetSheet() : nullptr;
    if (!sheet) return;
    esPropGroup* indents = manager->GetPropGroup(0x5100, obj);
    if (const esIndentStyle* indent = sheet->m_indentSheet[m_wIndent]) indent->LoadProp(indents, m_wStyle);
    indents->AddItem(0x5108, GetHorzAlign());
    indents->AddItem(0x5109, GetVertAlignment());
    manager->GetPropGroup(0x5200, obj);
    LoadBlockProp(sheet->m_blockSheet[m_wBlock], manager);
    esPropGroup* asian = manager->GetPropGroup(0x5400, obj);
    // Each entry pairs an item with its bit number in the style word. A word of 0x00E4 has bits 2,
    // 5, 6 and 7 set, so items 0x5406, 0x5402, 0x5403 and 0x5404 get 1 and the other three 0.
    const struct
    {
        WORD id;
        int bit;
    } options[] = {{0x5401, 4}, {0x5407, 3}, {0x5402, 5}, {0x5403, 6}, {0x5404, 7}, {0x5406, 2}, {0x5405, 8}};
    for (const auto& o : options)
        asian->AddItem(o.id, (int)((m_wStyle >> o.bit) & 1));
    asian->AddItem(0x5408, GetKinsokuID());
    esPropGroup* breaks = manager->GetPropGroup(0x5300, obj);
    breaks->AddItem(0x5301, (int)(GetBreaks() >> 12));
    breaks->AddItem(0x5302, (int)GetEx(1));
    breaks->AddItem(0x5303, (int)GetEx(2));
    breaks->AddItem(0x5304, (int)GetEx(4));
}

void esParaStyle::LoadExamProp(esPropManager* manager, esObject* obj)
{
    if (!manager || !IsExamHeadPara()) return;
    esPropGroup* keep = manager->GetPropGroup(0x5300, obj);
    keep->AddItem(0x5305, (int)GetEx(16));
    keep->AddItem(0x5306, (int)GetEx(32));
    keep->AddItem(0x5307, (int)GetEx(64));
    keep->AddItem(0x5308, (int)GetEx(128));
}

void esParaStyle::LoadBulletProp(esPropManager* manager, esPara* para) const
{
    esStyleSheet* sheet = manager ? manager->GetSheet() : nullptr;
    if (!sheet || m_wBullet == 0 || m_wBullet == 0xFFFF) return;
    esPropGroup* group = manager->GetPropGroup(0x5100, nullptr);
    if (const esBultStyle* bullet = sheet->m_bulletSheet[m_wBullet]) bullet->LoadProp(manager, para);
    const esIndentStyle* indent = sheet->m_indentSheet[m_wIndent];
    // The special indent is reported only for a hanging paragraph whose indent exists; otherwise
    // the item is 0.
    group->AddItem(0x5131, (DWORD)(IsHanging() && indent ? indent->GetSpecialIndent(m_wStyle) : 0));
}

// ---------------------------------------------------------------- stored record

void esParaStyle::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    // The order fixes both the flag bit of each word and its place in the record, so changing it
    // would change the stored format.
    WORD* const words[] = {&m_wStyle, &m_wIndent, &m_wTab, &m_wBullet, &m_wBlock, &m_wDropcap, &m_wAutoHead};
    if (ar.IsStoring())
    {
        // The style word is left out when it equals its stored default, the others when they are
        // 0. With the default style, indent 3 and bullet 5, the flag byte is 0x0A, followed by the
        // composition word, 3 and 5.
        BYTE has = m_wStyle != kStoredStyleDefault ? 1 : 0;
        for (int i = 1; i < 7; i++)
            if (*words[i]) has |= (BYTE)(1 << i);
        ar.WriteByte(has);
        ar.WriteDWord(m_dwCompos);
        for (int i = 0; i < 7; i++)
            if (has & (1 << i)) ar.WriteWord(*words[i]);
        return;
    }
    const DWORD v = esStyleSheet::version(sheet);
    if (v < kVerSplitRecord)
    {
        ReadOld(ar, sheet);
        return;
    }
    const BYTE has = ar.ReadByte();
    m_dwCompos = ar.ReadDWord();
    m_wStyle = (has & 1) ? ar.ReadWord() : kStoredStyleDefault;
    for (int i = 1; i < 7; i++)
        *words[i] = (has & (1 << i)) ? ar.ReadWord() : 0;
    // Without a sheet there are no lists to map through, and the indexes stay as stored.
    if (!sheet) return;
    // The slots follow the order of words. The first is null because the style word isn't an
    // index, and the loop starts behind it. The bullet list appears twice because the automatic
    // head is also an index into it.
    esUseInfo* const lists[] = {nullptr,
                                &sheet->m_indentSheet,
                                &sheet->m_tabSheet,
                                &sheet->m_bulletSheet,
                                &sheet->m_blockSheet,
                                &sheet->m_dropcapSheet,
                                &sheet->m_bulletSheet};
    for (int i = 1; i < 7; i++)
        if (*words[i]) lists[i]->Update(*words[i]);
    // This has to follow the mapping above, as it looks the bullet up by its current index.
    if (v < kVerAutoHeadIndex && m_wBullet && m_wBullet < sheet->m_bulletSheet.GetCount())
    {
        // An automatic number used to stand in the bullet index.
        const esBultStyle* bullet = sheet->m_bulletSheet[m_wBullet];
        if (bullet->m_wCode == 127 && bullet->GetAttrib(16))
        {
            m_wAutoHead = m_wBullet;
            m_wBullet = 0;
        }
    }
}

void esParaStyle::ReadOld(zArchive& ar, esStyleSheet* sheet)
{
    // The old record holds alignment, level, columns and nature in separate optional parts, so the
    // word is built up from zero. The flag bits also mean something else here than in the newer
    // record.
    m_dwCompos = 0;
    const BYTE has = ar.ReadByte();
    m_wStyle = (has & 0x01) ? ar.ReadWord() : kStoredStyleDefault;
    if (has & 0x02)
    {
        // The low three bits are the horizontal alignment and bits 4 and 5 the vertical one: 0x21
        // gives 1 and 2. Without the byte the horizontal alignment is 1.
        const BYTE align = ar.ReadByte();
        SetHorzAlign(align & 7);
        SetVertAlignment((align >> 4) & 3);
    }
    else
        SetHorzAlign(1);
    m_wIndent = (has & 0x04) ? ar.ReadWord() : 0;
    m_wTab = (has & 0x08) ? ar.ReadWord() : 0;
    m_wBullet = (has & 0x10) ? ar.ReadWord() : 0;
    m_wBlock = m_wDropcap = 0;
    if (has & 0x20)
    {
        // Block and drop cap were one style: both lists map the stored index.
        const WORD both = ar.ReadWord();
        // The two lists map separately, so one stored index may end as two different ones.
        m_wBlock = sheet ? sheet->m_blockSheet.UpdateIndex(both) : both;
        m_wDropcap = sheet ? sheet->m_dropcapSheet.UpdateIndex(both) : both;
    }
    if (sheet)
    {
        if (has & 0x04) sheet->m_indentSheet.Update(m_wIndent);
        if (has & 0x08) sheet->m_tabSheet.Update(m_wTab);
        if (has & 0x10) sheet->m_bulletSheet.Update(m_wBullet);
    }
    if (has & 0x40) SetLevel(ar.ReadByte() & 7);
    // The low four bits are the nature, bits 4 to 6 the columns, and bit 7 announces an exam head
    // with one more word: 0x93 gives nature 3, columns 1 and an exam head.
    const BYTE kind = (has & 0x80) ? ar.ReadByte() : 0;
    int nature = kind & 0x0F;
    if (nature > 10) nature = 0;
    SetColumns((kind >> 4) & 7);
    // Relies on the tab index having been read above; a style with tabs loses the columns just
    // set.
    NormalStyels();
    if (kind & 0x80)
    {
        SetBits(16, 2, 1);
        // A word nothing reads any more.
        ar.ReadWord();
    }
    // Titles were numbered from another start.
    if (nature == 4)
        nature = 1;
    else if (nature >= 1 && nature <= 3)
        nature++;
    // Here 4 has become 1, and 1 to 3 have moved up by one. The bits are written directly because
    // SetNature would clear the exam head unless the nature is 8.
    SetBits(0, 4, nature);
    if (nature >= 8 && IsExamHead())
    {
        // The kind of exam head follows the level read earlier: level 0 keeps kind 1, level 1
        // gives 2 and higher levels give 3.
        if (GetLevel() == 1)
            SetBits(16, 2, 2);
        else if (GetLevel() > 1)
            SetBits(16, 2, 3);
    }
    if (esStyleSheet::version(sheet) <= kVerAutoSpaceDefault) Set(4);
}

void esParaStyle::LearnFrom(const ESCOMPOS& target, const esParaStyle* src, esStyleSheet* sheet, WORD& flags)
{
    if (!src) return;
    // Nature (bits 0-3), level (4-6) and exam head (16-17).
    const DWORD kind = 0x3007F;
    // This comes first because the title and exam head tests below look at the nature taken over
    // here.
    m_dwCompos = (m_dwCompos & ~kind) | (src->m_dwCompos & kind);
    // With flags at 0 only the kind above and the block below follow the source; the rest stays as
    // it is.
    if (flags)
    {
        m_wStyle = (WORD)((src->m_wStyle & ~0x3000) | (m_wStyle & 0x3000));
        m_wIndent = src->m_wIndent;
        if (IsTitle())
        {
            SetBits(16, 2, 0);
            SetHorzAlign(src->GetHorzAlign());
            // The added bits go back to the caller through the reference, and LearnBullet below
            // sees them too.
            flags |= 0x0204;
        }
        else if (IsExamHeadPara())
        {
            SetHorzAlign(src->GetHorzAlign());
            flags |= 0x0104;
        }
        else if (target.genre() == 12)
        {
            SetHorzAlign(0);
            SetColumns(src->GetColumns());
            // A source without a bullet, whether 0 or 0xFFFF, clears this one before the
            // comparison below.
            if (!src->m_wBullet || src->m_wBullet == 0xFFFF) m_wBullet = 0;
        }
        else if (flags & 1)
            SetHorzAlign(src->GetHorzAlign());
        if (src->m_wBullet != m_wBullet && sheet) m_wBullet = sheet->LearnBullet(src->m_wBullet, m_wBullet, flags);
    }
    m_wBlock = src->m_wBlock;
}
