// A text line's EML text.
#include "base/zstring.h"
#include "document/import/ndnode.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"

void esTextLine::Save(ndBuff* buff, DWORD flags) const
{
    if (!buff) return;
    // The mark-up's own characters, escaped by a backslash.
    static const WCHAR kEscaped[] = u"`$*@&^_#\\/<>{}[]";
    // Both layout-tab bits of a tab's record.
    const DWORD kLayoutTab = 0x18000000;
    const tag_ZABC* rec = GetLayoutRecords();
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (c >= 4 && c <= ES_CHR_OBJECT)
        {
            // Templates and question objects write their own group or tag.
            esChrObj* obj = GetChrObj(i);
            if (obj && obj->isKindOf(esCharEx::ID())) static_cast<esCharEx*>(obj)->MakeEml(buff, flags);
        }
        else if (c == 9)
            buff->AddText(rec && (rec[i].w & kLayoutTab) == kLayoutTab ? u"[~>]" : u"[->]", 4);
        else if (c == 10)
            buff->AddChar(u'/');
        else if (c == 32)
            buff->AddChar((flags & 2) ? u'~' : u' ');
        else if (c > 32 && c < 127)
        {
            if (unicode_string_manager::StrChr(kEscaped, c)) buff->AddChar(u'\\');
            buff->AddChar(c);
        }
        else if (c >= 127)
            buff->AddChar(c);
    }
}
