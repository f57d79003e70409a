#pragma once
// What the paragraph dialog's page tests share: the bag the dialog edits, the dialog shown on it
// without a modal loop, a page brought to the front, and OK refused over a value out of range.
#include <initializer_list>
#include <utility>

#include "app/dialogs/text/epdlgpara.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/core/esprop.h"
#include "platform/testing/uidriver.h"

namespace paratest
{
class ParaPagesFixture : public DialogTest
{
protected:
    explicit ParaPagesFixture(std::initializer_list<std::pair<WORD, const WCHAR*>> texts)
        : DialogTest(texts)
    {
    }

    // The dialog on the bag, shown without a modal loop; false when it was not made.
    bool ShowOnBag(epDlgPara& d)
    {
        d.SetPropManager(&bag);
        if (!d.Create(IDD_PARAGRAPH)) return false;
        d.ShowWindow(SW_SHOW);
        session.PumpUntilIdle();
        return true;
    }
    // The page's tab chosen as a user chooses it.
    void BringToFront(epDlgPara& d, CWnd* page)
    {
        for (int i = 0; page && d.m_tab.GetPageAt(i); ++i)
            if (d.m_tab.GetPageAt(i) == page) ui::TabControl(session, d.m_tab.m_hWnd).Select(i);
    }
    // OK clicked with the range message answered: whether the dialog stayed open; Cancel ends it.
    bool OkStaysOpen(HWND dialog)
    {
        session.AnswerMessageBox(IDOK);
        session.Click(IDC_PARA_OK);
        const bool open = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
        session.Click(IDC_PARA_CANCEL);
        return open;
    }

    esPropManager bag;
};
} // namespace paratest
