#pragma once
// The input method's settings per input language: the language index of a language flag
// (esFontSheet::g_dwLanguage's values) and, per index, the code page and character set of the
// typed text and the two faces the input method's text takes. Constant data.
#include <windows.h>

class esImeSetting
{
public:
    // Language flags: 0x10 simplified Chinese, 0x20 traditional Chinese, 0x40 Japanese, 0x180
    // Korean; anything else is index 0.
    static int GetLanguageIndex(int languageFlag);
    // 0 at index 0: the caller takes the system's ANSI code page.
    static const UINT m_nCodePage[5];
    static const BYTE m_nCharSet[5];
    static const WCHAR* const m_szDefaultFontName[5];
    static const WCHAR* const m_szEnglishFontName[5];
};
