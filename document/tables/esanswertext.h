#pragma once
// Pieces of the answer texts the in-text answer boxes build and hand on.
#include <windows.h>
#include "base/zstring.h"
#include "document/style/esquesstyle.h"
#include "document/text/estextline.h"

// Adds the choice letter c ('A' to 'I') as the exam style shows it (the letter itself without
// one), after a comma when the choices are separated and out already holds one.
inline void esAppendChoiceLetter(zwstr& out, const esQuesStyle* style, int separated, WCHAR c)
{
    if (separated && !out.IsEmpty()) out += u',';
    if (style)
        out += style->GetChoice(c - u'A');
    else
        out += c;
}

// Before a further answer on a line that already holds one: the separator, or ", " without one.
inline void esSeparateAnswer(esTextLine* line, WCHAR separator, WORD font)
{
    if (!line->length()) return;
    if (separator)
        line->AppendChar(separator, font);
    else
    {
        line->AppendChar(u',', font);
        line->AppendChar(u' ', font);
    }
}
