#pragma once
// A view over a held document whose body has two lines ("abc", "second") laid out in a wide
// column, for the key and typing tests; the fixture attaches an agent of its own kind after
// OpenView and gives the body to the controller with EditBodyAt. The options word is put back
// by the fixture, which knows when its agent lets the document go.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/tests/viewfixture.h"
#include "document/core/essettings.h"
#include "document/edit/estextui.h"
#include "document/testing/layout_linecolumn.h"
#include "platform/testing/uidriver.h"

namespace viewtest
{
class TwoLineView : public ::testing::Test
{
protected:
    void OpenView()
    {
        body.LayOutIn(doc, column);
        view = MakeView(0);
        hwnd = view->GetSafeHwnd();
    }
    // The controller on the body, unmodified, the caret at `index` of the first line, no key
    // times kept, and the view focused.
    void EditBodyAt(int index)
    {
        ui = doc->GetTextUI();
        ui->SetTextUI(&body);
        ui->EraseModifyFlags(0);
        ui->CancelSel(ePos(body.First(), index, ES_TRIM_NORMAL));
        ui->m_keyTimes = KEY_TIMES();
        ::SetFocus(hwnd);
        session.PumpUntilIdle();
    }

    ui::Session session;
    HeldDocument held;
    epDocument* doc = held.doc;
    BodyTable body{u"abc", u"second"};
    layouttest::LineColumn column{400000};
    DWORD savedOptions = esSetting::m_Options.Options1;
    epDocView* view = nullptr;
    HWND hwnd = nullptr;
    esTextUI* ui = nullptr;
};
} // namespace viewtest
