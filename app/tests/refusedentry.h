#pragma once
// The tests' answer to a dialog whose OK must refuse what was typed: the text typed into
// its field, OK, whether the dialog stayed open, then Cancel. Not product code.
#include <string>

#include "platform/testing/uidriver.h"

namespace apptest
{
// Types text into the dialog's edit and presses OK: whether the dialog stayed open (the entry
// refused).
inline bool TypedEntryRefused(ui::Session& session, HWND dialog, int edit, const std::u16string& text)
{
    session.Edit(edit).Type(text);
    session.Click(IDOK);
    return ::IsWindowVisible(dialog) != FALSE;
}

// The next `dialog` gets `text` typed into its field `edit` and OK, which must keep it open
// (`stayed`); Cancel then leaves.
inline void TypeRefused(ui::Session& session, int dialog, int edit, const std::u16string& text, bool& stayed)
{
    session.OnModal(dialog,
                    [&session, edit, text, &stayed](HWND open)
                    {
                        stayed = TypedEntryRefused(session, open, edit, text);
                        session.Click(IDCANCEL);
                    });
}
} // namespace apptest
