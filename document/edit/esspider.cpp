// The search text check of the engine and the replacement text of one match.
#include "document/edit/esspider.h"
#include "document/edit/esfinder.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/estextmaker.h"

int esSpider::CheckSearchText(zwstr& text, DWORD options)
{
    const bool regex = (options & ES_FIND_REGEX) != 0;
    zwstr result;
    bool escaped = false;
    for (int i = 0; i < text.GetLength(); i++)
    {
        const WCHAR c = text[i];
        if (c == '\\' && !escaped)
        {
            escaped = true;
            result += c;
            continue;
        }
        if (escaped && regex)
        {
            escaped = false;
            if (c == 'r')
                result += u"n\\r";
            else if (c == 'p')
                result += u"r\\n";
            else if (c == 'f')
                result += u"f\\n";
            else
                result += c;
            continue;
        }
        escaped = false;
        result += esFinder::CombChar(c, options);
    }
    if (!esRegFinder(result, 0).IsValid()) return 0;
    text.Transfer(result);
    return 1;
}

int esSpider::CheckReplaceText(const zwstr& text)
{
    for (int i = 0; i < text.GetLength(); i++)
    {
        if (text[i] != '\\') continue;
        if (++i >= text.GetLength()) return 0;
        const WCHAR c = text[i];
        if ((c >= '0' && c <= '9') || c == 'E' || c == 'L' || c == 'U' || c == '\\' || c == 'l' || c == 'n' ||
            c == 'r' || c == 't' || c == 'u')
            continue;
        return 0;
    }
    return 1;
}

void esSpider::ResetSearch(const zwstr& text)
{
    m_strSearch = text;
    m_strReplace = zwstr();
}

void esSpider::MakeReplace(esTextMaker* maker, esTextLine* line, esStyleSheet* sheet, WORD fontIndex,
                           const std::function<void(int, WORD&)>& quote) const
{
    if (!maker || m_strReplace.IsEmpty()) return;
    const int inPara = line && line->isKindOf(esPara::ID()) ? 1 : 0;
    auto fontFor = [&](WCHAR c) { return sheet ? sheet->CheckFont(c, fontIndex, inPara) : fontIndex; };
    const zwstr& text = m_strReplace;
    if (!(m_dwOptions & ES_FIND_REGEX))
    {
        for (int i = 0; i < text.GetLength(); i++)
        {
            const WCHAR c = text[i];
            if (c >= 32) maker->AppendChr(c, fontFor(c));
            else if (c == 9) maker->AppendChr(c, 0);
        }
    }
    else
    {
        WORD caseState = 0;
        for (int i = 0; i < text.GetLength(); i++)
        {
            const WCHAR c = text[i];
            if (c != '\\' || i + 1 >= text.GetLength())
            {
                caseState &= (WORD)~(ES_CASE_FIRST_UPPER | ES_CASE_FIRST_LOWER);
                if (c >= 32) maker->AppendChr(c, fontFor(c));
                continue;
            }
            const WCHAR e = text[++i];
            if (e >= '0' && e <= '9')
            {
                if (quote) quote(e - '0', caseState);
                continue;
            }
            caseState &= ES_CASE_UPPER | ES_CASE_LOWER;
            switch (e)
            {
            case 'r':
                maker->Break(1, 0);
                break;
            case 'n':
                maker->AppendChr(10, 0);
                break;
            case 't':
                maker->AppendChr(9, 0);
                break;
            case '\\':
                maker->AppendChr('\\', fontIndex);
                break;
            case 'U':
                caseState = ES_CASE_UPPER;
                break;
            case 'L':
                caseState = ES_CASE_LOWER;
                break;
            case 'E':
                caseState = 0;
                break;
            case 'u':
                caseState |= ES_CASE_FIRST_UPPER;
                break;
            case 'l':
                caseState |= ES_CASE_FIRST_LOWER;
                break;
            default:
                break;
            }
        }
    }
    maker->Break(0, 1);
}
