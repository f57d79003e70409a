// Undo data recorded on the document itself: the exam style and the automatic-heading table,
// both parts of the style sheet that no object of the tree owns.
#include "document/doc/esdocument.h"
#include <cstring>
#include "base/zmemory.h"
#include "document/style/esquesstyle.h"

namespace
{
enum : WORD
{
    kUndataExamStyle = 0x4100,
    kUndataAutoHeadFirst = 0x401,
    kUndataAutoHeadLast = 0x403,
};
// Numbering of the paragraphs changes with the automatic headings.
const DWORD kDocUndataNumberingMsg = 0x100000;
} // namespace

void* esDocument::Undata(WORD& code, void* data, int& size)
{
    if (code == kUndataExamStyle)
    {
        if (!data || size < 4)
        {
            size = 0;
            return nullptr;
        }
        zMemory reverse(256);
        DWORD flags = 0;
        try
        {
            flags = m_sheet.GetExamStyle()->Restore(reverse, static_cast<const BYTE*>(data), size);
        }
        catch (int)
        {
            // A damaged record changes nothing and leaves no step to redo.
            size = 0;
            return nullptr;
        }
        size = (int)reverse.GetLength();
        void* out = reverse.Detach();
        OnParaStyleChanged(esQuesStyle::GetApplyFlags(flags, 1) & ~0x10000u);
        return out;
    }
    if (code >= kUndataAutoHeadFirst && code <= kUndataAutoHeadLast)
    {
        if (!data || size < 4)
        {
            size = 0;
            return nullptr;
        }
        WORD words[2];
        memcpy(words, data, sizeof(words));
        code = m_sheet.UndataForAutoHead(code, words);
        memcpy(data, words, sizeof(words));
        OnParaStyleChanged(kDocUndataNumberingMsg);
        return data;
    }
    return esBaseDoc::Undata(code, data, size);
}
