/*
 * Decides from shared static settings whether a character may become a vector letter, asking the
 * option bits before the letter list.
 */
#include "document/text/esvectorconverter.h"

DWORD VECTOR_CONVERTER::dwOption = 0;
zwstr VECTOR_CONVERTER::strRange;
zwstr VECTOR_CONVERTER::strLetters;

int VECTOR_CONVERTER::IsVectorChar(WCHAR c)
{
    // The digit 0 depends on its bit alone; listing it among the letters does not admit it.
    if (c == u'0') return (dwOption & 0x100) ? 1 : 0;
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    if (!letter) return 0;
    if (dwOption & 0x10) return 1;
    const WCHAR* s = strLetters.GetString();
    for (int i = 0; s && i < strLetters.GetLength(); i++)
        if (s[i] == c) return 1;
    return 0;
}
