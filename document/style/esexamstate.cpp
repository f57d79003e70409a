// What the exam style's display switches say about answers, analyses and blanks. The two
// display words follow the two layout words of the exam style.
#include "document/style/esstylesheet.h"

namespace
{
const int kExamDisplayA = 2;
const int kExamDisplayB = 3;
// The switches that hide or shield answers, analyses and blanks, in each display word.
const DWORD kDisplaySwitchesA = 0x1E0000;
const DWORD kDisplaySwitchesB = 0x18;
const UINT kMaskBytes = 32;

UINT MaskIndex(int genre, int positionClass)
{
    return (UINT)(genre + (positionClass == 3 ? 8 : positionClass == 4 ? 16 : 0));
}
} // namespace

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
    const int was = IsHideEmbdedAnswer();
    DWORD& a = m_examStyle.m_dwLayout[kExamDisplayA];
    a = hide ? (a | 0x80000000u) : (a & ~0x80000000u);
    return was;
}

int esStyleSheet::HidePara(int genre, int positionClass, BYTE levels)
{
    const UINT index = MaskIndex(genre, positionClass);
    if (index >= kMaskBytes || (m_byHiddens[index] & levels) == levels) return 0;
    m_byHiddens[index] |= levels;
    return 1;
}

int esStyleSheet::ShowPara(int genre, int positionClass, BYTE levels)
{
    const UINT index = MaskIndex(genre, positionClass);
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
