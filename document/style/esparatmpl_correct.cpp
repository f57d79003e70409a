// A paragraph template normalised: its kind fields made consistent, its style taking the
// composition without an automatic heading, and its font reduced to the base attributes.
#include <memory>
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"

// Settles the template's composition first, then derives a paragraph style from it and swaps the
// font for one with base attributes only. The order matters: the style copy is reset from the
// composition, so the kind fields must agree by then, and the bullet type is read last, from
// whichever style index the template ends up with. Without a sheet nothing changes, not even the
// composition.
void esParaTmpl::CorrectStyle_(esStyleSheet* sheet)
{
    if (!sheet) return;
    ESCOMPOS& c = m_compos;
    const int nature = c.nature();
    if (nature < 8 || nature > 11)
    {
        c.set_examhead(0);
        c.set_exambit(0);
        c.set_genre(nature);
    }
    else
    {
        // Nature 9 without examhead becomes nature 8 if its genre is 12; with genre 3 it stays 9
        // and takes genre 9.
        c.set_exambit(1);
        if (c.examhead())
        {
            c.set_nature(8);
            c.set_genre(15);
        }
        else if (c.genre() == 12)
            c.set_nature(8);
        else
            c.set_genre(nature);
    }
    c.set_follower(0);
    c.set_columns(0);

    const esParaStyle* current = sheet->m_paraSheet[m_wStyle];
    if (current)
    {
        std::unique_ptr<esParaStyle> copy(current->Clone());
        copy->m_wAutoHead = 0;
        const int align = current->GetHorzAlign();
        c.set_halign(current->IsExamHead() && align > 1 ? 1 : align);
        c.set_valign(0);
        copy->ResetFromCompos(c);
        if (!copy->IsEqual(current))
        {
            // A negative index leaves the template on its former style.
            const int index = sheet->m_paraSheet.GetIndex(copy.release());
            if (index >= 0) m_wStyle = (WORD)index;
        }
    }
    c.Perfect(nullptr);
    if (const esParaStyle* style = sheet->m_paraSheet[m_wStyle]) c.set_bullet(style->GetBulletType(sheet));

    if (const esFont* font = sheet->GetStyleObj(m_wFont))
    {
        auto* base = new esFont();
        base->CopyBaseFrom(font);
        const int index = sheet->GetIndex(base);
        if (index >= 0) m_wFont = (WORD)index;
    }
}
