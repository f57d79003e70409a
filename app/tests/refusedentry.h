#pragma once
// The view tests' answer to a dialog whose OK must refuse what was typed: the text typed into
// its field, OK, whether the dialog stayed open, then Cancel. Not product code.
#include <string>

#include "platform/testing/uidriver.h"

namespace apptest
{
// The next `dialog` gets `text` typed into its field `edit` and OK, which must keep it open
// (`stayed`); Cancel then leaves.
inline void TypeRefused(ui::Session& session, int dialog, int edit, const std::u16string& text, bool& stayed)
{
    session.OnModal(dialog,
                    [&session, edit, text, &stayed](HWND open)
                    {
                        session.Edit(edit).Type(text);
                        session.Click(IDOK);
                        stayed = ::IsWindow(open) && ::IsWindowVisible(open);
                        session.Click(IDCANCEL);
                    });
}
} // namespace apptest
