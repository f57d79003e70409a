#pragma once
// The character count: the counters of a selection or of the whole document, one line each, with
// the page count only for the whole document.
#include <string>
#include <utility>
#include <vector>

#include "app/shell/services/epmodaldialog.h"
#include "document/style/eskinsoku.h"
#include "ui/controls/xdialog.h"

// The dialog's template and its text.
constexpr UINT IDD_CHARCOUNT = 2317;
constexpr int IDC_CHARCOUNT_TEXT = 5000;

class epDlgCharCount : public epModalDialog
{
public:
    // pages: the document's page count, negative for a selection (no page line). frames: the
    // text frames counted.
    epDlgCharCount(const esCharInfo& info, int pages, int frames, CWnd* parent);

    // Each line's caption and number, in the order shown.
    std::vector<std::pair<std::u16string, int>> Lines() const;
    // The lines as the dialog shows them, one "caption: number" a line.
    std::u16string Text() const;

    BOOL OnInitDialog() override;
    void OnOK() override { EndDialog(IDOK); }

private:
    esCharInfo m_info;
    int m_nPages;
    int m_nFrames;
};
