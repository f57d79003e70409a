/*
 * Turns a language flag into an index from 0 to 4 that selects matching entries in four parallel
 * tables, so their order must change together.
 */
#include "document/styling/esimesetting.h"

const UINT esImeSetting::m_nCodePage[5] = {0, 950, 932, 949, 936};
const BYTE esImeSetting::m_nCharSet[5] = {1, 136, 128, 129, 134};
const WCHAR* const esImeSetting::m_szDefaultFontName[5] = {u"Times New Roman", u"新細明體", u"ＭＳ Ｐゴシック", u"굴림",
                                                           u"宋体"};
const WCHAR* const esImeSetting::m_szEnglishFontName[5] = {u"Tahoma", u"MingLiU", u"MS PGothic", u"Gulim", u"NSimSun"};

int esImeSetting::GetLanguageIndex(int languageFlag)
{
    switch (languageFlag)
    {
    case 0x10:
        return 4;
    case 0x20:
        return 1;
    case 0x40:
        return 2;
    // Both bits are needed: 0x100 alone gives 0.
    case 0x180:
        return 3;
    default:
        return 0;
    }
}
