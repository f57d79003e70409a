#pragma once
// A document view over a one-line body ("abc") laid out in a wide column, the agent attached and
// the view focused; EditBody puts the editor at the end of the line.
#include <gtest/gtest.h>

#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "platform/testing/uidriver.h"

namespace viewtest
{
class BodyView : public ::testing::Test
{
protected:
    BodyView()
    {
        body.LayOutIn(doc, column);
        view = MakeView(0);
        agent = view->GetAgent();
        agent->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        agent->LayoutPages();
        view->SetFocus();
        session.PumpUntilIdle();
    }
    ~BodyView() override { doc->GetTextUI()->SetTextUI(nullptr); }

    esTextUI* EditBody()
    {
        esTextUI* ui = doc->GetTextUI();
        ui->SetTextUI(&body);
        ui->CancelSel(ePos(body.First(), body.First()->length(), ES_TRIM_NORMAL));
        ui->EraseModifyFlags(0);
        return ui;
    }

    HeldDocument held;
    epDocument* doc = held.doc;
    BodyTable body{u"abc"};
    layouttest::LineColumn column{400000};
    ui::Session session;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
};
} // namespace viewtest
