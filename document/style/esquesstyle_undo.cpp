// Changes of the exam style as undo data: which fields differ, their compact form and what the
// document must lay out again after them.
#include "document/style/esquesstyle.h"
#include <cstring>
#include "base/zarchive.h"
#include "base/zmemory.h"

namespace
{
// The selector bits in the order the compact form carries the fields.
const DWORD kQuesLayoutBit = 0x1;
// Shifted left by the text's place: text 0 is 0x2 and text 5 is 0x40.
const DWORD kQuesFirstTextBit = 0x2;
// Shifted likewise by the font's place, ending at 0x1000 for font 4, so this run stays clear of
// the texts below and the colours above.
const DWORD kQuesFirstFontBit = 0x100;
const DWORD kQuesExtra1Bit = 0x8000;
const DWORD kQuesExtra2Bit = 0x10000;
const DWORD kQuesUnderlineBit = 0x20000;
const DWORD kQuesChoiceColourBit = 0x40000;
const DWORD kQuesRightMarkBit = 0x80000;
const DWORD kQuesWrongMarkBit = 0x100000;
} // namespace

DWORD esQuesStyle::GetModifyFlags(const esQuesStyle& other) const
{
    DWORD flags = 0;
    // The four words count as one field: a single differing bit selects all of them.
    if (memcmp(m_dwLayout, other.m_dwLayout, sizeof(m_dwLayout)) != 0) flags |= kQuesLayoutBit;
    for (int i = 0; i < 6; i++)
        if (!(m_strTexts[i] == other.m_strTexts[i])) flags |= kQuesFirstTextBit << i;
    for (int i = 0; i < 5; i++)
        if (m_wFonts[i] != other.m_wFonts[i]) flags |= kQuesFirstFontBit << i;
    if (m_crExtra1 != other.m_crExtra1) flags |= kQuesExtra1Bit;
    if (m_crExtra2 != other.m_crExtra2) flags |= kQuesExtra2Bit;
    if (m_crUnderline != other.m_crUnderline) flags |= kQuesUnderlineBit;
    if (m_crChoice != other.m_crChoice) flags |= kQuesChoiceColourBit;
    if (m_wRightMark != other.m_wRightMark) flags |= kQuesRightMarkBit;
    if (m_wWrongMark != other.m_wWrongMark) flags |= kQuesWrongMarkBit;
    return flags;
}

// The form has no lengths or tags per field, so the order here and in Restore must stay the same;
// a field moved in one has to move in the other. Flags 0x202 give the flags word, then text 0,
// then the choice font.
void esQuesStyle::GetData(zMemory& out, DWORD flags) const
{
    zArchive ar(&out, 0, 0);
    ar.WriteDWord(flags);
    if (flags & kQuesLayoutBit)
        for (DWORD word : m_dwLayout) ar.WriteDWord(word);
    for (int i = 0; i < 6; i++)
        if (flags & (kQuesFirstTextBit << i)) ar << m_strTexts[i];
    for (int i = 0; i < 5; i++)
        if (flags & (kQuesFirstFontBit << i)) ar.WriteWord(m_wFonts[i]);
    if (flags & kQuesExtra1Bit) ar.WriteDWord(m_crExtra1);
    if (flags & kQuesExtra2Bit) ar.WriteDWord(m_crExtra2);
    if (flags & kQuesUnderlineBit) ar.WriteDWord(m_crUnderline);
    if (flags & kQuesChoiceColourBit) ar.WriteDWord(m_crChoice);
    if (flags & kQuesRightMarkBit) ar.WriteWord(m_wRightMark);
    if (flags & kQuesWrongMarkBit) ar.WriteWord(m_wWrongMark);
    ar.Close();
}

DWORD esQuesStyle::Restore(zMemory& reverse, const BYTE* data, int length)
{
    zMemory in(4096);
    if (data && length > 0) in.CopyFrom(data, (unsigned)length);
    zArchive ar(&in, 1);
    const DWORD flags = ar.ReadDWord();
    // Read into a copy first: a short record must not leave the style half restored.
    esQuesStyle next(*this);
    if (flags & kQuesLayoutBit)
        for (DWORD& word : next.m_dwLayout) word = ar.ReadDWord();
    for (int i = 0; i < 6; i++)
        if (flags & (kQuesFirstTextBit << i)) ar >> next.m_strTexts[i];
    for (int i = 0; i < 5; i++)
        if (flags & (kQuesFirstFontBit << i)) next.m_wFonts[i] = ar.ReadWord();
    if (flags & kQuesExtra1Bit) next.m_crExtra1 = ar.ReadDWord();
    if (flags & kQuesExtra2Bit) next.m_crExtra2 = ar.ReadDWord();
    if (flags & kQuesUnderlineBit) next.m_crUnderline = ar.ReadDWord();
    if (flags & kQuesChoiceColourBit) next.m_crChoice = ar.ReadDWord();
    if (flags & kQuesRightMarkBit) next.m_wRightMark = ar.ReadWord();
    if (flags & kQuesWrongMarkBit) next.m_wWrongMark = ar.ReadWord();
    // The current values are saved after the reads and before the assignment. Earlier, a failed
    // read would already have written to reverse; later, it would receive the new values. As the
    // same flags are used, passing reverse's content back to Restore undoes this change.
    GetData(reverse, flags);
    *this = next;
    return flags;
}

DWORD esQuesStyle::GetApplyFlags(DWORD modify, int forUndo)
{
    DWORD apply = 0;
    // The settings words outrank the finer bits, which are then not looked at.
    if (modify & kQuesLayoutBit)
        apply = 0xFFFF;
    else
    {
        // The bits add up: a changed choice prefix (0x8) gives 4 and a changed bracket font
        // (0x100) gives 3, together 7. The colour bits match none of these masks, so a change of
        // colours alone answers 0.
        if (modify & 0x6) apply |= 1;
        if (modify & 0x18) apply |= 4;
        if (modify & 0x60) apply |= 2;
        if (modify & 0x100) apply |= 3;
        if (modify & 0x200) apply |= 5;
        if (modify & 0x400) apply |= 2;
        if (modify & 0x1800) apply |= 1;
        if (modify & 0x180000) apply |= 1;
    }
    // Stands outside the branch above so that it also joins the full mask: 0x401 outside undo
    // gives 0x1FFFF.
    if (!forUndo && (modify & 0x400)) apply |= 0x10000;
    return apply;
}
