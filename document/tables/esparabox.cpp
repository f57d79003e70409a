// A paragraph box before its layout: its paragraphs' styles and heads brought up to date and
// the numbers of numbered bullets given, so that only what changed is laid out again.
#include "document/layout/esnumallocator.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"

int esParaBox::CheckChange(esStyleSheet* sheet, esNumAllocator* allocator)
{
    int result = IsModified() ? 1 : 0;
    if (!GetFirst())
    {
        Append(new esPara());
        result = 1;
    }
    const bool modified = IsModified() != 0;
    if (!modified && !allocator) return result;
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
        if (line->isKindOf(esPara::ID()) && CheckParaChange(static_cast<esPara*>(line), sheet, allocator, modified))
            result = 1;
    return result;
}

int esParaBox::CheckParaChange(esPara* para, esStyleSheet* sheet, esNumAllocator* allocator, bool restyle)
{
    int result = 0;
    if (restyle) para->ResetupStyles(sheet);
    if (para->CheckBulletState(sheet))
    {
        para->set_modify_flag();
        result = 1;
    }
    if (allocator && allocator->NumberParagraph(para))
    {
        para->OnContentChanged();
        para->set_modify_flag();
        result = 1;
    }
    return result;
}
