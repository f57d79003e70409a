// Whether a dependent exam paragraph is kept together with its question.
#include "document/style/esparastyle.h"
#include "document/para/espara.h"

// Steps back from prev over hidden paragraphs, requires both paragraphs to share one non-null
// question, then lets flag 16 gate the flag chosen by para's nature.
BOOL esParaStyle::CheckExamWhole(const esPara* para, const esPara* prev) const
{
    if (!para) return FALSE;
    while (prev && prev->IsHidden()) prev = prev->back();
    if (!prev || !prev->GetQues() || prev->GetQues() != para->GetQues()) return FALSE;
    if (!GetEx(16)) return FALSE;
    switch (para->GetNature())
    {
    case 9: return GetEx(32) ? TRUE : FALSE;
    case 10: return GetEx(64) ? TRUE : FALSE;
    case 11: return GetEx(128) ? TRUE : FALSE;
    // Nature 8, for example, needs flag 16 alone.
    default: return TRUE;
    }
}
