// What the exam style's display switches say about answers, analyses and blanks. The two
// display words follow the two layout words of the exam style.
#include "document/style/esstylesheet.h"

namespace
{
const int kExamDisplayA = 2;
const int kExamDisplayB = 3;
// The switches that hide or shield answers, analyses and blanks, in each display word.
const DWORD kDisplaySwitchesA = 0x1E0000;
// 0x1E0000 is the hide and shield bits of natures 9 and 10 (0x20000 to 0x100000), and 0x18 those
// of nature 11, as GetVisualState tests them. A switch bit added there has to be added here too,
// or ShowAllPara would leave it on.
const DWORD kDisplaySwitchesB = 0x18;
// Four rows of eight mask bytes. The byte after them, index 32, carries the switches, so the
// buffers of GetHiddens and RemoveHiddens hold at least 33 bytes.
const UINT kMaskBytes = 32;

// Bit 0-2 of GetHiddens's last byte: the hide switch of each nature and its first mask byte.
struct HideSwitch
{
    int word;
    DWORD bit;
    BYTE selBit;
    int genre;
};
const HideSwitch kHideSwitches[] = {
    {kExamDisplayA, 0x80000, 0x1, 9},
    {kExamDisplayA, 0x40000, 0x2, 10},
    {kExamDisplayB, 0x8, 0x4, 11},
};
} // namespace

UINT esStyleSheet::get_hide_index(int genre, int positionClass)
{
    // Classes other than 3 and 4 share the base row: genre 9 gives byte 9, in class 3 byte 17, in
    // class 4 byte 25. A negative sum wraps to a huge index, which the range tests of HidePara and
    // ShowPara refuse.
    return (UINT)(genre + (positionClass == 3 ? 8 : positionClass == 4 ? 16 : 0));
}

int esStyleSheet::HideParaForIndex(int index, BYTE levels)
{
    if (index < 0 || (UINT)index >= kMaskBytes) return 0;
    // Only level bits not yet set count as a change, so hiding the same levels twice returns 0 the
    // second time.
    const BYTE missing = (BYTE)(levels & ~m_byHiddens[index]);
    if (!missing) return 0;
    m_byHiddens[index] |= missing;
    return 1;
}

DWORD esStyleSheet::GetHiddenState() const
{
    DWORD state = 0;
    // Bit n stands for nature n. A shielded nature sets its bit just as a hidden one does, since
    // GetVisualState is nonzero for both.
    if (GetVisualState(9)) state |= 0x200;
    if (GetVisualState(10)) state |= 0x400;
    if (GetVisualState(11)) state |= 0x800;
    return state;
}

int esStyleSheet::IsInvisiable(UINT nature) const
{
    return GetVisualState((int)nature) ? 1 : 0;
}

int esStyleSheet::IsInvisiableMode() const
{
    return (m_examStyle.m_dwLayout[kExamDisplayA] & kDisplaySwitchesA) ||
                   (m_examStyle.m_dwLayout[kExamDisplayB] & kDisplaySwitchesB)
               ? 1
               : 0;
}

int esStyleSheet::GetHiddens(BYTE* out) const
{
    if (!out) return 0;
    for (const HideSwitch& s : kHideSwitches)
        if (m_examStyle.m_dwLayout[s.word] & s.bit) out[32] |= s.selBit;
    int any = out[32] ? 1 : 0;
    for (UINT i = 0; i < kMaskBytes && !any; i++)
        if (m_byHiddens[i]) any = 1;
    // With nothing hidden the first 32 bytes of out stay as the caller had them; the result has to
    // be tested before they are read.
    if (any)
        for (UINT i = 0; i < kMaskBytes; i++) out[i] = m_byHiddens[i];
    return any;
}

int esStyleSheet::RemoveHiddens(BYTE* sel)
{
    if (!sel) return 0;
    int changed = 0;
    for (UINT i = 0; i < kMaskBytes; i++)
    {
        if (sel[i] == m_byHiddens[i]) continue;
        // sel comes in as the bits to keep and goes out as the bits taken away, so they are worked
        // out before the mask is narrowed. A mask of 0x07 with sel 0x05 leaves 0x05 and returns
        // 0x02 in sel.
        const BYTE removed = (BYTE)(m_byHiddens[i] & ~sel[i]);
        m_byHiddens[i] &= sel[i];
        sel[i] = removed;
        changed = 1;
    }
    for (const HideSwitch& s : kHideSwitches)
    {
        DWORD& word = m_examStyle.m_dwLayout[s.word];
        // A switch goes off only when it is on and its bit in sel[32] is clear; for genre 9 that
        // also empties mask bytes 9, 17 and 25.
        if (!(word & s.bit) || (sel[32] & s.selBit)) continue;
        // The nature's kind in the base row and in the rows of classes 3 and 4.
        for (int row = 0; row < 3; row++)
        {
            const int index = s.genre + 8 * row;
            sel[index] = 0xFF;
            m_byHiddens[index] = 0;
        }
        word &= ~s.bit;
        changed = 1;
    }
    return changed;
}

void esStyleSheet::BuilderAnswer(DWORD choices, zwstr& text)
{
    // Bit i is choice i, and the highest group in use sets how many are looked at: 0x05 looks at 4
    // and adds choices 0 and 2, 0x10 looks at 8.
    const int count = (choices & ~0xFFu) ? 32 : (choices & 0xF0u) ? 8 : 4;
    const int separated = m_examStyle.NeedToSeparation();
    for (int i = 0; i < count; i++)
    {
        if (!(choices & (1u << i))) continue;
        if (separated && text.GetLength()) text += u",";
        text += m_examStyle.GetChoice(i);
    }
}

int esStyleSheet::GetVisualState(int nature) const
{
    const DWORD a = m_examStyle.m_dwLayout[kExamDisplayA];
    const DWORD b = m_examStyle.m_dwLayout[kExamDisplayB];
    DWORD hidden, shielded;
    switch (nature)
    {
    case 9: hidden = a & 0x80000, shielded = a & 0x20000; break;
    case 10: hidden = a & 0x40000, shielded = a & 0x100000; break;
    case 11: hidden = b & 0x8, shielded = b & 0x10; break;
    default: return 0;
    }
    // Hiding wins when both switches are on: 2 hidden, 1 shielded only, 0 shown.
    return hidden ? 2 : shielded ? 1 : 0;
}

int esStyleSheet::IsAnswerVisable(const ESCOMPOS& compos) const
{
    return GetVisualState(9) ? 0 : IsVisable(compos);
}

int esStyleSheet::IsHideEmbdedAnswer() const
{
    return (m_examStyle.m_dwLayout[kExamDisplayA] & 0x80000000u) ? 1 : 0;
}

int esStyleSheet::HideEmbdedAnswer(int hide)
{
    // The earlier state is returned, so a caller can put it back. This top bit lies outside
    // kDisplaySwitchesA, so ShowAllPara does not touch it.
    const int was = IsHideEmbdedAnswer();
    DWORD& a = m_examStyle.m_dwLayout[kExamDisplayA];
    a = hide ? (a | 0x80000000u) : (a & ~0x80000000u);
    return was;
}

int esStyleSheet::HidePara(int genre, int positionClass, BYTE levels)
{
    const UINT index = get_hide_index(genre, positionClass);
    if (index >= kMaskBytes || (m_byHiddens[index] & levels) == levels) return 0;
    m_byHiddens[index] |= levels;
    return 1;
}

int esStyleSheet::ShowPara(int genre, int positionClass, BYTE levels)
{
    const UINT index = get_hide_index(genre, positionClass);
    // One hidden level among those asked for is enough to change the mask and return 1.
    if (index >= kMaskBytes || !(m_byHiddens[index] & levels)) return 0;
    m_byHiddens[index] &= (BYTE)~levels;
    return 1;
}

void esStyleSheet::ShowAllPara()
{
    for (BYTE& mask : m_byHiddens) mask = 0;
    m_examStyle.m_dwLayout[kExamDisplayA] &= ~kDisplaySwitchesA;
    m_examStyle.m_dwLayout[kExamDisplayB] &= ~kDisplaySwitchesB;
}
