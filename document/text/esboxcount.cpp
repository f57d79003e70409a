// The word count over lines, boxes and formula items, and the font replacement of a box's
// range.
#include "document/text/eslinebox.h"
#include "document/core/esundo.h"
#include "document/layout/esrowselection.h"
#include "document/para/espara.h"
#include "document/style/eskinsoku.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
// Counters are named from 1 as the word-count dialog lists them.
void BumpCountCounter(esCharInfo* info, int counter)
{
    // The counter must be 1 or more, since it is shifted down to a zero-based slot: counter 12
    // raises m_nCount[11].
    info->m_nCount[counter - 1]++;
}
} // namespace

// Bit 2 of flags adds each object without a counter of its own to counter 7. Bits 4 and 8 only
// travel on into such objects, while table paragraphs receive the flags unchanged.
void esTextLine::CountCharacters(esCharInfo* info, WORD flags, const eRange& range)
{
    if (!info) return;
    // The range may reach past either end of the line; it is cut to [0, m_nLength), so the loop
    // reads existing characters only.
    const int from = range.GetStart() < 0 ? 0 : range.GetStart();
    const int to = range.GetEnd() > m_nLength ? m_nLength : range.GetEnd();
    for (int i = from; i < to; i++)
    {
        const WCHAR c = GetAt(i);
        if (c >= 32)
        {
            info->CheckChar(c);
            continue;
        }
        if (c == ES_CHR_CANVAS_ANCHOR)
        {
            esChrObj* obj = GetChrObj(i);
            if (obj && obj->type() == 129) BumpCountCounter(info, 12);
        }
        else if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = GetChrObj(i);
            if (!obj) continue;
            if (obj->type() == 64)
                BumpCountCounter(info, 12);
            else if (obj->isKindOf(esChoiBox::ID()))
            {
                const int kind = static_cast<esChoiBox*>(obj)->GetBoxType();
                // Box types 1 to 3 land on counters 15 to 17; any other type goes to 18.
                BumpCountCounter(info, kind >= 1 && kind <= 3 ? 14 + kind : 18);
            }
            else if (obj->isKindOf(esBlankBox::ID()))
                BumpCountCounter(info, 14);
            else
            {
                if (flags & 2) BumpCountCounter(info, 7);
                // The mask drops bit 2: with flags 6 the object itself raises counter 7, but it is
                // handed only 4.
                obj->CountCharacters(info, flags & 0xC);
            }
        }
        else if (c == ES_CHR_TABLE_ANCHOR)
        {
            // The anchor counts as a table even when GetTable finds none; only the cell text is
            // then left out.
            BumpCountCounter(info, 11);
            if (esDataTable* table = GetTable(i))
                table->EnumParagraphs(
                    info->m_pSheet,
                    [info, flags](esPara* para) {
                        para->CountCharacters(info, flags, eRange(para));
                        return 0;
                    },
                    0);
        }
    }
}

void esTextItem::CountCharacters(esCharInfo* info, WORD)
{
    // The caller's flags are ignored, and the null selector means that no selection narrows the
    // box.
    for (int i = 0; i < m_nBoxCount; i++)
        if (esEquBox* b = box(i)) b->CountCharacters(nullptr, info, 1);
}

void esLineBox::CountCharacters(esSelector* selector, esCharInfo* info, WORD flags)
{
    if (!info || !m_pFirst) return;
    // The stretch starts as the whole box, first line to last; a row selection may then change
    // both ends through the references.
    ePos a(m_pFirst, 0, ES_TRIM_BEFORE);
    ePos b(m_pLast, -1, ES_TRIM_AFTER);
    if (const esRowSelection* selection = esRowsOf(selector)) selection->GetCountedStretch(a, b);
    eRange(a, b).EnumTextLines([info, flags](const eRange& piece) {
        if (esTextLine* line = piece.GetLine1()) line->CountCharacters(info, flags, piece);
        return 0;
    });
}

int esLineBox::ReplaceFont(WORD* fonts, const eRange& range, esFontSheet* sheet, esUnDataRecoder* recorder, int flag)
{
    esTextLine* line = range.GetLine1();
    if (!line || !range.GetLine2()) return 0;
    // A range over two lines changes nothing here and still answers 1, so 1 alone does not prove
    // that a font was replaced.
    if (line != range.GetLine2()) return 1;
    return line->ReplaceFont(fonts, range.GetStart(), range.GetEnd(), sheet, recorder, flag);
}
