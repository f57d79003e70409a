// A phrase completing a word typed with a capital takes a capital too.
#include "document/exam/esphrase.h"

void esPhrase::CheckFirstCapital()
{
    const int n = m_strText.GetLength();
    if (n <= 0) return;
    const WCHAR* s = (const WCHAR*)m_strText;
    for (int i = 0; i < n; i++)
        if (s[i] < u'a' || s[i] > u'z') return;
    zwstr capital;
    capital.Append((WCHAR)(s[0] - u'a' + u'A'));
    for (int i = 1; i < n; i++) capital.Append(s[i]);
    m_strText = capital;
}
