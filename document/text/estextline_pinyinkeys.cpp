// The keys typed in a pinyin box: tone keys retone the line's syllable, and u and u with
// diaeresis trade places after the initial.
#include "document/text/espinyin.h"
#include "document/text/estextline.h"

namespace
{
const int kPinyinToneCycle = 5;

// The tone a key asks for, or -1 for a key that is no tone key.
int PinyinKeyTone(WCHAR key)
{
    if (key == u' ') return kPinyinToneCycle;
    if (key == u'`') return 0;
    if (key >= u'0' && key <= u'5') return (key - u'0') % 5;
    if (key >= u'6' && key <= u'9') return 4 - (key - u'6');
    return -1;
}

// The u forms and their diaeresis partners, by tone.
const WCHAR kPinyinPlainU[5] = {0x0075, 0x00F9, 0x00FA, 0x016B, 0x01D4};
const WCHAR kPinyinUmlautU[5] = {0x00FC, 0x01DC, 0x01D8, 0x01D6, 0x01DA};
} // namespace

int esTextLine::ResetPinYinPitch(WCHAR key)
{
    const int tone = PinyinKeyTone(key);
    if (tone < 0 || m_nLength <= 0) return 0;
    CloseGap();
    const WCHAR* retoned = esPinYin::ResetPinYinPitch(m_pText, m_nLength, (WORD)tone);
    if (!retoned) return 0;
    int changed = 0;
    for (int i = 0; i < m_nLength && retoned[i]; i++)
        if (retoned[i] != m_pText[i])
        {
            ExchangeCharRecorded(i, retoned[i], m_pFonts[i]);
            changed = 1;
        }
    return changed;
}

int esTextLine::CheckPinYinU(int toU)
{
    if (m_nLength <= 0) return 0;
    CloseGap();
    const int at = esPinYin::GetPinYinClipPos(m_pText, m_nLength);
    if (at < 0 || at >= m_nLength) return 0;
    const WCHAR* from = toU ? kPinyinPlainU : kPinyinUmlautU;
    const WCHAR* to = toU ? kPinyinUmlautU : kPinyinPlainU;
    for (int k = 0; k < 5; k++)
        if (m_pText[at] == from[k])
        {
            ExchangeCharRecorded(at, to[k], m_pFonts[at]);
            return 1;
        }
    return 0;
}
