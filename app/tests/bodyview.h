#pragma once
// A document view (of class View) over a body of lines (one, "abc", unless named) laid out in a
// wide column, then filled further where `fill` is given, the agent attached and the view
// focused; EditBody puts the editor at the end of the first line.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "platform/testing/uidriver.h"

namespace viewtest
{
template <class View> class BodyViewOf : public ::testing::Test
{
protected:
    using Fill = std::function<void(epDocument*, BodyTable&, layouttest::LineColumn&)>;
    explicit BodyViewOf(std::initializer_list<std::u16string> lines = {u"abc"}, const Fill& fill = nullptr)
        : body(lines)
    {
        body.LayOutIn(doc, column);
        if (fill) fill(doc, body, column);
        view = static_cast<View*>(MakeViewOfClass(View::GetThisClass(), CRect(0, 0, 640, 520)));
        agent = view->GetAgent();
        agent->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        agent->LayoutPages();
        view->SetFocus();
        session.PumpUntilIdle();
    }
    ~BodyViewOf() override { doc->GetTextUI()->SetTextUI(nullptr); }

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
    BodyTable body;
    layouttest::LineColumn column{400000};
    ui::Session session;
    View* view = nullptr;
    epUIViewAgent* agent = nullptr;
};
using BodyView = BodyViewOf<epDocView>;
} // namespace viewtest
