// Text chosen with the mouse in a document view, through the UI driver on the manual clock: a
// click places the caret, a double click selects the word, a third press
// soon after selects more and a drag selects only once the press has been held.
#include "app/tests/textview.h"

#include <afxole.h>

#include "app/agents/epresourcedrag.h"
#include "document/core/essettings.h"
#include "document/edit/esselector.h"
#include "document/tables/esselitem.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/style/esparastyle.h"

namespace
{
using textview::kLine;
class TextMouse : public textview::TextView
{
};

// A drop target that notes what a drag brought and which document it came from.
class NotingTarget : public COleDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) override
    {
        dropped = true;
        hadText = data->IsDataAvailable((CLIPFORMAT)esSetting::YGK_Text) != FALSE;
        source = epUIViewAgent::GetDragSourceDoc();
        return TRUE;
    }
    bool dropped = false;
    bool hadText = false;
    esBaseDoc* source = nullptr;
};

TEST_F(TextMouse, AClickPutsTheCaretWhereThePressWas)
{
    ASSERT_NE(view, nullptr);
    const POINT p = At(2, 6);
    Clicks(p, 1);
    EXPECT_EQ(CaretLine(), paras[2]);
    EXPECT_EQ(CaretIndex(), 6);
    EXPECT_EQ(ui->GetSelState(), 0);
}

TEST_F(TextMouse, ADoubleClickSelectsTheWord)
{
    ASSERT_NE(view, nullptr);
    session.Advance(1000);
    // Inside "gamma".
    Clicks(At(1, 13), 2);
    EXPECT_EQ(ui->GetSngleSelString(), zwstr(u"gamma"));
}

TEST_F(TextMouse, AThirdPressSoonAfterADoubleClickSelectsMoreUntilTheTimeRunsOut)
{
    ASSERT_NE(view, nullptr);
    // Table: the wait after the double click, whether the third press selects beyond the word.
    const struct
    {
        DWORD wait;
        bool more;
    } cases[] = {{0, true}, {299, true}, {300, false}};
    for (const auto& c : cases)
    {
        session.Advance(2000);
        // A click elsewhere first: the press of the double click must not land on the selection
        // the previous round left.
        Clicks(At(0, 2), 1);
        session.Advance(1000);
        const POINT p = At(3, 13);
        Clicks(p, 2);
        ASSERT_EQ(ui->GetSngleSelString(), zwstr(u"gamma")) << c.wait;
        session.Advance(c.wait);
        Clicks(p, 1);
        // Too late, the press is a click on the selected word again: its release follows at
        // once, so it is no drag of the selection, and the caret goes to the press.
        if (c.more)
        {
            EXPECT_NE(ui->GetSelState(), 0) << c.wait;
            EXPECT_NE(ui->GetSngleSelString(), zwstr(u"gamma")) << c.wait;
        }
        else
        {
            EXPECT_EQ(ui->GetSelState(), 0) << c.wait;
        }
    }
}

// A triple click selects the paragraph under it, from its first character to its last, and
// nothing of the paragraphs around it.
TEST_F(TextMouse, ATripleClickSelectsItsParagraphAndNoOther)
{
    ASSERT_NE(view, nullptr);
    session.Advance(2000);
    const POINT p = At(3, 13);
    Clicks(p, 2);
    Clicks(p, 1);
    const esSelItem* item = ui->GetSelector()->first();
    ASSERT_NE(item, nullptr);
    ePos a = item->GetSite1(), b = item->GetSite2();
    if (ePos::Compre(a, b) > 0) std::swap(a, b);
    EXPECT_EQ(a.Owner(), paras[3]);
    EXPECT_EQ(a.Pos(), 0);
    EXPECT_EQ(b.Owner(), paras[3]);
    EXPECT_EQ(b.Pos(), paras[3]->length());
    EXPECT_EQ(ui->GetSelCount(), 1);
    // A click once the time has run out ends the triple click, which the program keeps across
    // views (and the next test's clock starts again).
    session.Advance(1000);
    Clicks(At(0, 2), 1);
}

TEST_F(TextMouse, ADragSelectsOnlyOnceThePressIsHeldLongEnough)
{
    ASSERT_NE(view, nullptr);
    session.Advance(2000);
    // The press is after the line's first character: on the first one it would lie within the
    // text area's border, which a press drags as the page margin.
    const POINT from = At(1, 1), to = At(1, 20), further = At(1, 30);
    // Moves within 150 ms of the press are a shaking click: the caret stays at the press.
    TimedDrag(from, {{to, 100}, {further, 50}});
    EXPECT_EQ(ui->GetSelState(), 0);
    EXPECT_EQ(CaretIndex(), 1);

    // At 151 ms the drag begins with that move; the next one extends the selection.
    session.Advance(2000);
    TimedDrag(from, {{to, 151}, {further, 0}});
    EXPECT_EQ(ui->GetSelState(), 1);
    EXPECT_EQ(ui->GetSngleSelString(), zwstr(kLine).Mid(1, 29).Trim());
}

TEST_F(TextMouse, ADragAcrossParagraphsSelectsThemAll)
{
    ASSERT_NE(view, nullptr);
    session.Advance(2000);
    TimedDrag(At(1, 6), {{At(2, 0), 200}, {At(3, 5), 0}});
    EXPECT_EQ(ui->GetSelState(), 1);
    // The selection runs from the press into the fourth paragraph.
    int lines = 0;
    ui->EnumTextLines(1, [&](esTextLine*) {
        lines++;
        return 0;
    });
    EXPECT_EQ(lines, 3);
}

// A press counts for a text box (here the page's footer) within 8 pixels of it: at 7 pixels right
// of it the press starts the selection, at 9 it starts nothing.
TEST_F(TextMouse, APressNinePixelsOutsideATextBoxStartsNothing)
{
    ASSERT_NE(view, nullptr);
    esFrameTable* footer = page->CreateHF(0, doc->GetStyleSheet(), 0);
    ASSERT_NE(footer, nullptr);
    ASSERT_EQ(ui->SetTextUI(footer), 1);
    ASSERT_NE(ui->GetFT(), nullptr);
    // Its empty line needs no layout.
    ui->EraseModifyFlags(0);
    const int zoom = agent->GetZoom();
    ASSERT_GT(zoom, 0);
    // A pixel in document units at the view's zoom.
    const int pixel = 10000 / zoom;
    // Inside first: the press lays the box out where the page shows it.
    const struct
    {
        int pixels;
        int ran;
    } cases[] = {{-20, 1}, {7, 1}, {9, 0}};
    for (const auto& c : cases)
    {
        const RECT box = ui->GetFT()->GetBounds();
        Gdiplus::Point at(box.right - 1 + c.pixels * pixel, (box.top + box.bottom) / 2);
        if (Gdiplus::Matrix* m = ui->GetUITransfrom()) m->TransformPoints(&at, 1);
        // The release is on its way: a drag that starts ends with it.
        POINT screen{0, 0};
        ::ClientToScreen(hwnd, &screen);
        PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
        EXPECT_EQ(agent->DragSelectText(at.X, at.Y, MK_LBUTTON), c.ran) << c.pixels << " pixels";
        session.PumpUntilIdle();
    }
    ui->SetTextUI(body);
}

TEST_F(TextMouse, KeyRecordsAnswerForTheirOwnWindowAndKey)
{
    ASSERT_NE(view, nullptr);
    session.Advance(1000);
    agent->RecordKeyEvent(VK_MENU, 0, 0);
    EXPECT_EQ(agent->IsRecentKeyEvent(VK_MENU, 0), 1);
    EXPECT_EQ(agent->IsRecentKeyEvent(VK_SHIFT, 0), 0);
    session.Advance(499);
    EXPECT_EQ(agent->IsRecentKeyEvent(VK_MENU, 500), 1);
    session.Advance(1);
    EXPECT_EQ(agent->IsRecentKeyEvent(VK_MENU, 500), 0);
    // Another agent's window does not share it; a detached agent records with no window.
    epUIViewAgent detached;
    EXPECT_EQ(detached.IsRecentKeyEvent(VK_MENU, 0), 0);
    detached.RecordKeyEvent(VK_MENU, 0, 0);
    EXPECT_EQ(detached.IsRecentKeyEvent(VK_MENU, 0), 1);
    EXPECT_EQ(agent->IsRecentKeyEvent(VK_MENU, 0), 0);
}

TEST_F(TextMouse, APressFarLeftOfTheTextEndsWithItsRelease)
{
    ASSERT_NE(view, nullptr);
    session.Advance(2000);
    const POINT text = At(2, 0);
    // Table: how far left of the line's start the click lands, in pixels, and whether it lands
    // in the row margin, where a click takes the row beside it whole (1), beyond it, where it
    // selects nothing (0), or on the margin's outer edge, where the in-text test of the caret's
    // place decides (-1: the row or nothing).
    const struct
    {
        int left;
        int row;
    } cases[] = {{20, 1}, {120, -1}, {200, 0}, {400, 0}};
    for (const auto& [left, row] : cases)
    {
        session.Advance(1000);
        Clicks(POINT{text.x - left, text.y}, 1);
        if (row >= 0)
        {
            EXPECT_EQ(ui->GetSelState() != 0, row == 1) << left;
        }
        if (ui->GetSelState())
        {
            const esSelItem* item = ui->GetSelector()->first();
            ASSERT_NE(item, nullptr);
            ePos a = item->GetSite1(), b = item->GetSite2();
            if (ePos::Compre(a, b) > 0) std::swap(a, b);
            EXPECT_EQ(a.Owner(), paras[2]) << "the row beside the click";
            EXPECT_EQ(a.Pos(), 0) << "taken from its start";
            EXPECT_TRUE(b.Owner() != paras[2] || b.Pos() > 0) << "and not empty";
        }
        // The view takes the next click as ever.
        session.Advance(1000);
        Clicks(At(2, 6), 1);
        EXPECT_EQ(CaretIndex(), 6) << left;
        // A drag from there ends with its release too.
        session.Advance(1000);
        TimedDrag(POINT{text.x - left, text.y}, {{At(2, 5), 200}, {At(3, 2), 0}});
        session.Advance(1000);
        Clicks(At(2, 6), 1);
        EXPECT_EQ(CaretIndex(), 6) << left;
    }
}

// "gamma" selected by a double click a while ago, and a drop target on the view.
class PressOnSelection : public TextMouse
{
protected:
    PressOnSelection()
    {
        if (!view) return;
        esSetting::YGK_Text = ::RegisterClipboardFormatW(u"YRK Text");
        // The noting target stands in for the view's own, which would take the drop.
        if (COleDropTarget* own = COleDropTarget::PlatformFromHandle(view->GetSafeHwnd())) own->Revoke();
        registered = target.Register(view) != FALSE;
        session.Advance(2000);
        // Points first: finding one moves the caret.
        word = At(1, 13);
        inWord = At(1, 12);
        Clicks(word, 2);
        session.Advance(1000);
    }
    NotingTarget target;
    bool registered = false;
    POINT word{}, inWord{};
};

// A press held still on the selection waits its 200 ms on the program clock and then drags the
// selected text out: the drop target under the release gets the program's text from this
// document, and the drag leaves nothing behind.
TEST_F(PressOnSelection, HeldStillItDragsTheTextOut)
{
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(registered);
    ASSERT_EQ(ui->GetSngleSelString(), zwstr(u"gamma"));
    POINT screen = word;
    ::ClientToScreen(hwnd, &screen);
    const POINT over{screen.x, screen.y + 40};
    // The hand inside the drag's loop: a move over the view and the release there.
    session.OnModal([](HWND) { return true; },
                    [&](HWND) {
                        PlatformInjectMouse(WM_MOUSEMOVE, over, MK_LBUTTON);
                        PlatformInjectMouse(WM_LBUTTONUP, over, 0);
                    });
    // Only the press: no release is on its way while the view waits.
    const DWORD before = ::GetTickCount();
    PlatformInjectMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON);
    session.PumpUntilIdle();
    EXPECT_GE(::GetTickCount() - before, 200u);
    EXPECT_EQ(session.PendingModals(), 0u) << "the drag's loop ran";
    EXPECT_TRUE(target.dropped);
    EXPECT_TRUE(target.hadText) << "the program's text travels";
    EXPECT_EQ(target.source, doc) << "from this document";
    EXPECT_EQ(epUIViewAgent::GetDragSourceDoc(), nullptr) << "no drag is under way afterwards";
    EXPECT_EQ(epGetResourceDragKind(), 5);
    EXPECT_EQ(ui->GetSngleSelString(), zwstr(u"gamma")) << "a drop nobody takes in changes nothing";
}

// A second press within the wait is a double click on the word, not a drag.
TEST_F(PressOnSelection, ASecondPressSoonIsADoubleClick)
{
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(registered);
    ASSERT_EQ(ui->GetSngleSelString(), zwstr(u"gamma"));
    Clicks(inWord, 2);
    EXPECT_FALSE(target.dropped);
    EXPECT_EQ(ui->GetSngleSelString(), zwstr(u"gamma"));
}

TEST_F(TextMouse, ADragWithTheFormatBrushPaintsTheParagraphFormatPickedUp)
{
    ASSERT_NE(view, nullptr);
    esStyleSheet* sheet = doc->GetStyleSheet();
    // The first paragraph centred, the others as they were.
    esParaStyle* centred = paras[0]->GetStyle(sheet)->Clone();
    centred->SetHorzAlign(2);
    paras[0]->ApplyStyleClone(sheet, centred, nullptr);
    const int plain = paras[3]->GetStyle(sheet)->GetHorzAlign();
    ASSERT_NE(plain, 2);
    ui->CancelSel(ePos(paras[0], 3, ES_TRIM_NORMAL));
    // Picked up from a paragraph: the paragraph brush, whose tool then runs.
    const UINT brush = agent->ApplyFormatBrush(0);
    ASSERT_EQ(brush, 3u);
    agent->SetActiveTool((int)brush, 1);
    session.Advance(2000);
    TimedDrag(At(3, 2), {{At(3, 10), 200}, {At(3, 20), 0}});
    EXPECT_EQ(paras[3]->GetStyle(sheet)->GetHorzAlign(), 2) << "the dragged paragraph took the format";
    EXPECT_EQ(paras[4]->GetStyle(sheet)->GetHorzAlign(), plain) << "the next one did not";
    // One command: undo brings the old format back.
    doc->OnUnset(1);
    EXPECT_EQ(paras[3]->GetStyle(sheet)->GetHorzAlign(), plain);
    // A brush of another kind than the one picked up paints nothing.
    EXPECT_EQ(agent->ApplyFormatBrush(2), 0u);
}
} // namespace

// Outside the normal view a double click in the page header's band gives the header's frame
// table the caret (header editing), and one in the body hands the caret back; in the normal view
// the band is no place to edit.
TEST_F(TextMouse, ADoubleClickInTheHeaderEditsItAndOneInTheBodyGoesBack)
{
    ASSERT_NE(view, nullptr);
    esFrameTable* header = page->CreateHF(1, doc->GetStyleSheet(), 0);
    ASSERT_NE(header, nullptr);
    page->SetHeaderFotterSize(header, 1);
    page->AdjustLayoutHF(header, 1);
    const RECT band = header->GetBounds();
    esPageList* list = doc->get_ppl();
    agent->ScrollToDocPoint((band.left + band.right) / 2, band.bottom, 1);
    session.PumpUntilIdle();
    const auto client = [&](POINT doc) {
        agent->DocPointsToClient(&doc, 1, -1);
        return doc;
    };
    const POINT inBand = client(POINT{(band.left + band.right) / 2, (band.top + band.bottom) / 2});
    const POINT inBody = At(1, 3);
    const WORD viewType = doc->GetViewType();
    ASSERT_NE(viewType, 0);

    doc->SetViewType(0);
    session.Advance(1000);
    Clicks(inBand, 2);
    EXPECT_EQ(list->GetPageMode(), 0) << "the normal view edits no header";
    doc->SetViewType(viewType);

    session.Advance(1000);
    Clicks(inBand, 2);
    EXPECT_EQ(list->GetPageMode(), 2);
    EXPECT_EQ(ui->GetFT(), header);
    ASSERT_NE(CaretLine(), nullptr);
    EXPECT_EQ(CaretLine(), header->GetFirstCell()->GetFirst()) << "the caret is in the header's text";

    session.Advance(1000);
    Clicks(inBody, 2);
    EXPECT_EQ(list->GetPageMode(), 0);
    EXPECT_EQ(ui->GetFT(), nullptr);
    EXPECT_EQ(ui->GetOwnerType(), ES_TYPE_TOPTABLE) << "the body has the controller again";
}
