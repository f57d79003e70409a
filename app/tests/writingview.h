#pragma once
// A document view over the body of one writing page, the edit controller on the body: the tests
// of the view's text commands stand on it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "base/znocopy.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/pages_fixture.h"
#include "platform/testing/uidriver.h"

namespace viewtest
{
struct WritingView
{
    // The paragraphs laid out in a wide column in the body (`table`, or a plain body table when
    // null), each first given to `prepare` when there is one; the caret at that index of the
    // first paragraph, or at its end for -1.
    explicit WritingView(std::initializer_list<std::u16string> texts, int caret = 0,
                         void (*prepare)(esPara&) = nullptr, esTopTable* table = nullptr)
    {
        body = doctest::WritingBody(doc, nullptr, table);
        for (const std::u16string& text : texts)
        {
            auto* para = new esPara();
            linetest::Fill(*para, text, 0);
            if (prepare) prepare(*para);
            body->GetFirstCell()->Append(para);
            column.Layout(*para, doc->GetStyleSheet());
            para->EraseModifyFlags(1);
        }
        doc->AdjustLayoutPages(1);
        view = OpenTextView(session, doc, body,
                            ePos(First(), caret < 0 ? First()->length() : caret, ES_TRIM_NORMAL));
    }
    ~WritingView() { CloseTextView(session, doc, view); }
    Z_NO_COPY(WritingView);

    esPara* First() const { return static_cast<esPara*>(body->GetFirstCell()->GetFirst()); }
    std::vector<BYTE> Stored() { return estest::StoreBytes(*body->GetFirstCell(), doc->GetStyleSheet()); }
    int Steps() { return doc->get_ppl()->GetUndoObj()->GetCount(); }
    // The last step undone and handled: the stored bytes are `before` again.
    void UndoTo(const std::vector<BYTE>& before)
    {
        ASSERT_EQ(doc->OnUnset(1), 1);
        session.PumpUntilIdle();
        EXPECT_EQ(Stored(), before);
    }
    void Command(UINT id)
    {
        view->SendMessage(WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }

    HeldDocument held;
    epDocument* doc = held.doc;
    esTopTable* body = nullptr;
    layouttest::LineColumn column{400000};
    ui::Session session;
    epDocView* view = nullptr;
};
} // namespace viewtest
