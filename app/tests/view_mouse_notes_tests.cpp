// A press in a page's notes while the body text is edited takes the controller into the notes,
// the caret where the press was; a press back in the body takes it back.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/tests/textview.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/escolumn.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/testing/notes_fixture.h"
#include "platform/testing/uidriver.h"

namespace
{
class NotesPress : public ::testing::Test
{
protected:
    NotesPress() : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        page = static_cast<esTextPage*>(doc->InitFirstPage(ES_KIND_WRITING));
        notetest::WriteBody(page, u"Alpha beta* gamma", notes);
        page->GetTopTable()->SetModifiedFlags(0);
        doc->AdjustLayoutPages(1);
        view = textview::OpenView(doc);
        if (!view) return;
        agent = view->GetAgent();
        hwnd = view->GetSafeHwnd();
        ui = doc->GetTextUI();
        ui->SetTextUI(page->GetTopTable());
        // Near enough for the note's thin column to span a few pixels.
        agent->SetZoom(1000, 0);
        agent->LayoutPages();
        view->SetFocus();
        session.PumpUntilIdle();
    }
    ~NotesPress() override
    {
        if (ui) ui->SetTextUI(nullptr);
        if (view) view->GetParentFrame()->DestroyWindow();
        session.PumpUntilIdle();
        doc->Release();
    }
    // A click at the pixel whose document point lies inside rect, the view scrolled to show it.
    void ClickIn(const RECT& r)
    {
        agent->ScrollToDocPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2, 1);
        session.PumpUntilIdle();
        POINT client{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        agent->DocPointsToClient(&client, 1, -1);
        // A thin rectangle may fall between two pixels' rows: the nearest row inside it.
        for (int dy : {0, 1, -1, 2, -2})
        {
            const POINT doc = agent->ClientToDoc(POINT{client.x, client.y + dy}, -1);
            if (doc.y > r.top && doc.y < r.bottom)
            {
                client.y += dy;
                break;
            }
        }
        session.Advance(1000);
        POINT screen = client;
        ::ClientToScreen(hwnd, &screen);
        PlatformInjectMouse(WM_MOUSEMOVE, screen, 0);
        session.PumpUntilIdle();
        PlatformInjectMouse(WM_LBUTTONDOWN, screen, 0);
        PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
        session.PumpUntilIdle();
    }

    ui::Session session;
    epDocument* doc;
    esTextPage* page = nullptr;
    std::vector<esTmplNote*> notes;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    esTextUI* ui = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(NotesPress, APressInTheNotesTakesTheCaretThereAndOneInTheBodyBringsItBack)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(notes.size(), 1u);
    ASSERT_EQ(ui->GetOwnerType(), ES_UI_BODY);
    const esMainColumn* column = notes[0]->GetNoteBox()->GetFirstColumn();
    ASSERT_NE(column, nullptr) << "the note was not laid out";
    const RECT& r = column->m_rcColumn;
    ClickIn(r);
    EXPECT_EQ(ui->GetOwnerType(), ES_UI_NOTES) << "the press left the controller in the body";
    EXPECT_EQ(ui->GetCaretOwner(), notes[0]->GetNoteBox()->GetFirst()) << "the caret is not in the note";

    // Back in the body text's first row.
    const RECT row = static_cast<esPara*>(page->GetTopTable()->GetFirstCell()->GetFirst())->GetFirstRow()->m_rcRow;
    ClickIn(row);
    EXPECT_EQ(ui->GetOwnerType(), ES_UI_BODY);
}
} // namespace
