// The program's dialog texts in the three interface languages, kept as resource data in
// epdialogtexts.dlg.toml beside this file: every text of the dialog templates (and of the
// framework's colour dialog) as written in its template, with the same text in the other two
// languages, and the messages shown as fixed texts. A template keeps the text its author wrote;
// the dialog shows the row's text in the interface language (platform/user/include/user_dlgtext.h).
#include "app/shell/eplanguage.h"

#include "platform/user/include/user_dlgtext.h"

namespace
{
// kDialogTexts: rows of Chinese, English and Korean.
#include "app/shell/epdialogtexts.dlg.h"
} // namespace

const PlatformDialogTextRow* epDialogTexts(int* count)
{
    if (count) *count = (int)(sizeof kDialogTexts / sizeof kDialogTexts[0]);
    return kDialogTexts;
}

void epRegisterDialogTexts()
{
    int count = 0;
    const PlatformDialogTextRow* rows = epDialogTexts(&count);
    PlatformRegisterDialogTexts(rows, count);
}
