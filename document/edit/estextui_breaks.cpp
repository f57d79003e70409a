// The Tools tab's line-break clean-up over the selected text; the count of breaks removed goes
// to the program's count message.
#include "document/edit/estextui.h"

#include "document/edit/esselector.h"
#include "document/para/espara.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"

UINT esTextUI::RemoveLineBreaks(int mode)
{
    UINT count = 0;
    m_selector.EnumSelLineEx([&](const eRange& range, esCaret* at) {
        esTextLine* line = range.GetLine1();
        if (!line || !line->isKindOf(esPara::ID())) return 0;
        int from = range.GetStart();
        int to = range.GetLine2() == line ? range.GetEnd() : line->length();
        for (esPara* para = static_cast<esPara*>(line); para;)
        {
            para = para->RemoveBreaks(from, to, mode, at);
            if (para) count++;
        }
        return 0;
    });
    if (count) SetModifiedFlags(0);
    return count;
}
