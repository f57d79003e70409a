#pragma once
// The view tests' answers to a dialog that asks two counts (columns and rows): typed and taken,
// read as offered, or a count beyond the dialog's limit that OK must refuse. Not product code.
#include <string>

#include "platform/testing/uidriver.h"

namespace apptest
{
// The ids of a two-count dialog: the template and its two edit fields.
struct CountDialog
{
    int dialog;
    int first;
    int second;
};

// Answers the next such dialog with the counts, then OK.
inline void AnswerCounts(ui::Session& session, CountDialog ids, const std::u16string& first,
                         const std::u16string& second)
{
    session.OnModal(ids.dialog,
                    [&session, ids, first, second](HWND)
                    {
                        session.Edit(ids.first).Type(first);
                        session.Edit(ids.second).Type(second);
                        session.Click(IDOK);
                    });
}

// The counts the next such dialog offers, read as it opens; it is closed with the button.
inline void ReadOfferedCounts(ui::Session& session, CountDialog ids, std::u16string (&offered)[2], int button)
{
    session.OnModal(ids.dialog,
                    [&session, ids, &offered, button](HWND)
                    {
                        offered[0] = session.Edit(ids.first).Text();
                        offered[1] = session.Edit(ids.second).Text();
                        session.Click(button);
                    });
}

// The next such dialog gets a first count beyond its limit: OK, whose message box is answered,
// must keep it open (`stayed`); Cancel then leaves.
inline void TypeBeyondLimit(ui::Session& session, CountDialog ids, const std::u16string& count, bool& stayed)
{
    session.OnModal(ids.dialog,
                    [&session, ids, count, &stayed](HWND dialog)
                    {
                        session.AnswerMessageBox(IDOK);
                        session.Edit(ids.first).Type(count);
                        session.Click(IDOK);
                        stayed = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                        session.Click(IDCANCEL);
                    });
}
} // namespace apptest
