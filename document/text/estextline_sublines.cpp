// The lines below a line's selected objects, which the selection's conversions go on into.
#include <vector>
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/text/escaret.h"
#include "document/text/eschrobj.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

// Hands fn the lines inside text items and the paragraphs of tables anchored in [from, to), in
// character order. Punctuation and RemoveSpaceChar run themselves again on what they receive,
// which brings them back here for the next level down, so nested objects are reached too.
void esTextLine::EnumSelectedSubLines(esStyleSheet* sheet, int from, int to, esCaret* caret,
                                      const std::function<void(esTextLine*, esCaret*)>& fn)
{
    if (from < 0) from = 0;
    if (to > m_nLength) to = m_nLength;
    // Gathered first: the visits may change this line's characters.
    std::vector<esTextLine*> lines;
    for (int i = from; i < to; i++)
    {
        const WCHAR c = GetAt(i);
        if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = GetChrObj(i);
            if (obj && obj->isKindOf(esTextItem::ID()))
                static_cast<esTextItem*>(obj)->EnumTextLines(
                    [&lines](esTextLine* line)
                    {
                        lines.push_back(line);
                        return 0;
                    });
        }
        else if (c == ES_CHR_TABLE_ANCHOR)
        {
            if (esDataTable* table = GetTable(i))
                table->EnumParagraphs(
                    sheet,
                    [&lines](esPara* para)
                    {
                        lines.push_back(para);
                        return 0;
                    },
                    0);
        }
    }
    // Only the line holding the caret receives it; the others get null, so their edits cannot
    // shift a position that is not theirs. With no caret, every line gets null.
    esTextLine* holder = caret ? caret->GetSubLine(this) : nullptr;
    for (esTextLine* line : lines) fn(line, line == holder ? caret : nullptr);
}
