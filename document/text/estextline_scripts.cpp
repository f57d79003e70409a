// Script templates holding a single line give way to that line's text.
#include "document/text/esequbox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

namespace
{
const WORD kScriptTemplateType = 22;
} // namespace

void esTextLine::ReleaseSupAndSubs()
{
    for (int i = 0; i < length();)
    {
        esChrObj* obj = GetChrObj(i);
        if (!obj || !obj->Is(kScriptTemplateType))
        {
            i++;
            continue;
        }
        auto* item = static_cast<esTextItem*>(obj);
        esEquBox* box = item->GetBoxCount() == 1 ? item->GetBox(0) : nullptr;
        esTextLine* line = box && box->GetLineCount() == 1 ? box->GetFirst() : nullptr;
        if (!line)
        {
            i++;
            continue;
        }
        box->DetachLines(line, line);
        DeleteChar(i);
        // The line's text takes the template's place and the line goes; the same position is
        // looked at again, since it may start with another script.
        InsertText(line, i, 1);
    }
}

void esLineBox::ReleaseSupAndSubs()
{
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext) line->ReleaseSupAndSubs();
}
