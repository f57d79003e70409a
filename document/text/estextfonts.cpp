// Copy formatting over a run of one text: the font replacement and its undo record.
#include "document/text/estext.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "document/core/esundo.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"

namespace
{
// The shield bits that guard size (first) and colours (second) of a format of this kind.
bool ReplaceFontShieldBits(DWORD kind, DWORD& sizeBit, DWORD& colourBit)
{
    switch (kind)
    {
    case 0: sizeBit = 0x1, colourBit = 0x2; return true;
    case 0x40000: sizeBit = 0x4, colourBit = 0x8; return true;
    case 0x80000: sizeBit = 0x10, colourBit = 0x20; return true;
    case 0xC0000:
    case 0x100000: sizeBit = 0x40, colourBit = 0x80; return true;
    default: return false;
    }
}

void CopyFontColours(esFont* to, const esFont* from)
{
    to->m_crColor = from->m_crColor;
    to->m_crBase = from->m_crBase;
    to->m_crUnderline = from->m_crUnderline;
    to->m_crBack = from->m_crBack;
}
} // namespace

int esText::ReplaceFont(const WORD* fonts, int start, int end, esFontSheet* sheet, esUnDataRecoder* recorder,
                        int shield)
{
    if (!fonts || !sheet) return 0;
    if (start < 0) start = 0;
    if (end > m_nLength) end = m_nLength;
    if (recorder) recorder->SetOnwer(this, ES_UNDO_REPLACE_FONT);
    CloseGap();
    // A pair holds a 16-bit position: the fonts from there on are compared afterwards and go
    // as runs.
    const int pairsEnd = std::max(start, std::min(end, 0x10000));
    std::vector<WORD> old;
    if (recorder && end > pairsEnd) old.assign(m_pFonts + pairsEnd, m_pFonts + end);
    int changed = 0;
    for (int i = start; i < end; i++)
    {
        if (m_pText[i] <= 8) continue;
        const WORD oldIndex = m_pFonts[i];
        const WORD newIndex = fonts[i - start];
        if (oldIndex == newIndex) continue;
        const esFont* oldFont = sheet->GetObj(oldIndex);
        const esFont* newFont = sheet->GetObj(newIndex);
        if (!oldFont || !newFont || newIndex >= sheet->GetCount()) continue;
        DWORD bits = 3;
        DWORD sizeBit = 0, colourBit = 0;
        if (shield && oldFont->GetType() != newFont->GetType() &&
            ReplaceFontShieldBits(oldFont->GetType(), sizeBit, colourBit))
        {
            if (esFontSheet::g_dwStyleShield & sizeBit) bits &= ~1u;
            if (esFontSheet::g_dwStyleShield & colourBit) bits &= ~2u;
        }
        if (!bits) continue;
        // Bit 1: the new format keeping the old size; bit 2: the new format's colours.
        esFont* clone;
        if (bits & 1)
        {
            clone = newFont->Clone();
            clone->m_nHeight = oldFont->m_nHeight;
            if (!(bits & 2)) CopyFontColours(clone, oldFont);
        }
        else
        {
            clone = oldFont->Clone();
            CopyFontColours(clone, newFont);
        }
        const int index = sheet->GetIndex(clone);
        if (index < 0) continue;
        if (index == oldIndex) continue;
        if (recorder && i < pairsEnd)
        {
            const WORD pair[2] = {(WORD)i, oldIndex};
            recorder->Write(pair, sizeof(pair));
        }
        m_pFonts[i] = (WORD)index;
        changed = 1;
    }
    if (!changed) return 0;
    // Each run is a record of its own: handing the recorder to no owner submits it.
    if (!old.empty())
        ForOldFontRuns(pairsEnd, end - pairsEnd, old.data(),
                       [&](WORD font, int at, int n)
                       {
                           WORD code = 0;
                           int size = 0;
                           std::unique_ptr<void, decltype(&free)> block(MakeFontRun(font, at, n, code, size),
                                                                        &free);
                           recorder->SetOnwer(this, code);
                           recorder->Write(block.get(), (unsigned)size);
                           recorder->SetOnwer(nullptr, 0);
                       });
    OnChrChange(0, m_nLength);
    SetModifiedFlags(0);
    return 1;
}
