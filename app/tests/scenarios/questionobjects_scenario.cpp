// A fill-in blank put into a new document with its key (Alt+W) shows its underline; the blank's
// text menu offers the narrower step, and a click on it shortens the underline on the screen.
// Undo gives the first width back. A choice question: two typed lines made a question with F9,
// Tab at the start of its text and after each option makes the next option, and the labels A.
// to D. show on the screen in order, each at the start of its column with the gap before it;
// the Insert tab's Choice Box button then puts a box into the question's first line that takes
// those letters as its choices and draws. Last, a table's middle column line dragged 40 pixels
// right with the mouse shows 40 pixels further right.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/shell/epdocument.h"
#include "app/dialogs/page/epdlgaddtable.h"
#include "app/exam/epdlganswerbox.h"
#include "app/view/epdocview.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
// The blank's narrower step in its text menu.
const UINT kQuestionBlankShrink = 34299;

// The first blank of the paragraph, or null.
esBlankBox* FirstBlank(esPara* para)
{
    for (int i = 0; para && i < para->length(); i++)
        if (esChrObj* obj = para->GetChrObj(i); obj && obj->isKindOf(esBlankBox::ID())) return static_cast<esBlankBox*>(obj);
    return nullptr;
}
} // namespace

TEST_F(Scenario, QuestionObjects)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Key('W', ui::kAlt);
    session.Advance(500);
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_FALSE(paras.empty());
    esBlankBox* blank = FirstBlank(paras[0]);
    ASSERT_NE(blank, nullptr) << "Alt+W put a blank into the text";
    const WORD size = blank->GetSize();
    const ui::Image before = Shot("blank-inserted");
    ASSERT_TRUE(before.valid());
    // The underline stands under the row's box: the area reaches one row further down.
    RECT area = LineOnFrame(paras[0]);
    area.bottom += area.bottom - area.top;
    const scenario::Ink wide = InkIn(before, area);
    ASSERT_GT(wide.width(), 20) << "the blank's underline shows";

    xToolbarButton* entry = TextMenuEntry(paras[0], kQuestionBlankShrink);
    ASSERT_NE(entry, nullptr) << "the blank's text menu offers the narrower step";
    EXPECT_FALSE(entry->GetFlags() & 0x4) << "and it is enabled";
    const zRect box = entry->GetButtonRect();
    RestAndClick(xPopupMenu::GetActiveMenu()->GetSafeHwnd(), POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000));
    session.Advance(500);
    EXPECT_LT(blank->GetSize(), size == 0 ? 1000 : size) << "the blank took one step narrower";
    const ui::Image after = Shot("blank-narrowed");
    const scenario::Ink narrow = InkIn(after, area);
    EXPECT_GT(narrow.dark, 0);
    EXPECT_LT(narrow.width(), wide.width()) << "the underline got shorter";

    Key('Z', ui::kCtrl);
    session.Advance(500);
    EXPECT_EQ(FirstBlank(Paragraphs(doc)[0]) ? FirstBlank(Paragraphs(doc)[0])->GetSize() : 0xFFFF, size)
        << "undo gives the first size back";

    // A choice question with four options.
    epDoc* question = NewDocument();
    ASSERT_NE(question, nullptr);
    TypeChoiceQuestion({u"four", u"seven", u"nine", u"ten"});
    session.Advance(1000);
    std::vector<esPara*> stem = Paragraphs(question);
    ASSERT_EQ(stem.size(), 2u);
    std::vector<int> labels;
    std::vector<int> numbers;
    for (int i = 0; i < stem[1]->length(); i++)
    {
        if (esChrObj* c = stem[1]->IsChoice(i))
        {
            labels.push_back(i);
            numbers.push_back(static_cast<esChoice*>(c)->GetNumber());
        }
    }
    ASSERT_EQ(labels.size(), 4u) << "Tab made four options";
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3})) << "lettered A to D";
    epDocView* questionView = ActiveDocView();
    ASSERT_NE(questionView, nullptr);
    const RECT frame = ViewOnFrame();
    const int rowHeight = LineOnFrame(stem[1]).bottom - LineOnFrame(stem[1]).top;
    ASSERT_GT(rowHeight, 4);
    // Each label's record: the gap the arrangement left before it, then the label. On the screen
    // the label's column starts where the gap ends.
    struct LabelPlace
    {
        RECT box;
        int column;
    };
    std::vector<LabelPlace> places;
    const tag_ZABC* rec = stem[1]->GetChrPositions();
    ASSERT_NE(rec, nullptr);
    for (int at : labels)
    {
        const POINT from = ClientAtChar(questionView, stem[1], at);
        const POINT to = ClientAtChar(questionView, stem[1], at + 1);
        const int span = rec[at + 1].x - rec[at].x;
        ASSERT_GT(span, 0);
        const int top = frame.top + from.y - rowHeight / 2;
        places.push_back(LabelPlace{RECT{frame.left + from.x, top, frame.left + to.x - 1, top + rowHeight},
                                    frame.left + from.x + (int)((long long)(to.x - from.x) * rec[at].y / span)});
    }
    session.PumpUntilIdle();
    const ui::Image choices = Shot("choice-labels");
    ASSERT_TRUE(choices.valid());
    for (size_t k = 0; k < places.size(); k++)
    {
        const LabelPlace& place = places[k];
        const scenario::Ink label = InkIn(choices, RECT{place.column - 1, place.box.top, place.box.right, place.box.bottom});
        EXPECT_GT(label.dark, 0) << "label " << k << " shows";
        EXPECT_GE(label.box.left, place.column - 1) << "label " << k << " begins at its column";
        EXPECT_LE(label.box.left, place.column + 4) << "label " << k << " begins at its column";
        if (k)
        {
            EXPECT_GT(place.column, places[k - 1].column) << "label " << k << " stands after the one before";
            EXPECT_GT(place.column - place.box.left, 6) << "a gap stands before label " << k;
            EXPECT_EQ(InkIn(choices, RECT{place.box.left + 2, place.box.top, place.column - 2, place.box.bottom}).dark, 0)
                << "nothing in the gap before label " << k;
        }
    }

    // The ribbon's Choice Box button at the end of the question's first line: the box stands in
    // the text, takes the options' letters as its choices and draws its brackets.
    Key(VK_HOME, ui::kCtrl);
    Key(VK_END);
    session.PumpUntilIdle();
    ShowMainToolPage(eptabs::kTabInsert);
    session.PumpUntilIdle();
    xToolbarButton* choiceButton = MainToolButton(epcmd::kChoiceBox);
    ASSERT_NE(choiceButton, nullptr) << "the Insert tab holds the Choice Box button";
    const WCHAR* caption = choiceButton->GetText();
    EXPECT_TRUE(caption && caption[0]) << "the button has a caption";
    int imageId = 0;
    EXPECT_NE(choiceButton->GetImage(imageId), nullptr) << "and a picture";
    // The Insert tab is wider than the window the program opens with: the user fills the screen.
    if (!ReachableMainToolButton(epcmd::kChoiceBox))
    {
        ASSERT_TRUE(FillScreenByCaption()) << "the caption's double click";
    }
    ASSERT_TRUE(ReachableMainToolButton(epcmd::kChoiceBox)) << "the Choice Box button is past the window";
    ASSERT_TRUE(ClickMainToolButton(epcmd::kChoiceBox)) << "the Choice Box button was not clicked";
    session.Advance(1000);
    stem = Paragraphs(question);
    ASSERT_EQ(stem.size(), 2u);
    int boxAt = -1;
    for (int i = 0; i < stem[0]->length() && boxAt < 0; i++)
        if (esChrObj* c = stem[0]->GetChrObj(i); c && c->isKindOf(esChoiBox::ID())) boxAt = i;
    ASSERT_GE(boxAt, 0) << "the button put a choice box into the question's text";
    auto* choiBox = static_cast<esChoiBox*>(stem[0]->GetChrObj(boxAt));
    EXPECT_EQ(boxAt, stem[0]->length() - 1) << "at the caret, after the typed words";
    ASSERT_TRUE(choiBox->IsAutoMode()) << "the box reads its choices from the options";
    EXPECT_EQ(zwstr(choiBox->GetChoices()), zwstr(u"ABCD"));
    session.PumpUntilIdle();
    const ui::Image boxed = Shot("choice-box");
    ASSERT_TRUE(boxed.valid());
    const POINT boxFrom = ClientAtChar(questionView, stem[0], boxAt);
    const POINT boxTo = ClientAtChar(questionView, stem[0], boxAt + 1);
    const RECT boxRow = LineOnFrame(stem[0]);
    const RECT boxArea{frame.left + boxFrom.x, boxRow.top, frame.left + boxTo.x - 1, boxRow.bottom};
    EXPECT_GT(boxArea.right, boxArea.left) << "the box takes room in the line";
    EXPECT_GT(InkIn(boxed, boxArea).dark, 0) << "the box's brackets show";
    // A click on the box opens its answer dialog (the letters' cell form, the box reading its
    // choices from the options); Cancel leaves the box as it was.
    bool answerShown = false;
    session.OnModal(IDD_ANSWERBOXEX, [&](HWND) {
        answerShown = true;
        session.Click(IDCANCEL);
    });
    session.Click(questionView->GetSafeHwnd(), POINT{(boxFrom.x + boxTo.x) / 2, (boxRow.top + boxRow.bottom) / 2 - frame.top});
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(answerShown) << "a click on the choice box opens its answer dialog";
    EXPECT_EQ(choiBox->GetAnswer(), nullptr) << "Cancel keeps the box without an answer";
    // Again: B chosen in its cell and 5 points typed, OK: the box holds B, also after the
    // document is saved and opened again.
    bool chose = false;
    session.OnModal(IDD_ANSWERBOXEX, [&](HWND dialog) {
        auto* cells = dynamic_cast<epDlgAnswerBoxEx*>(CWnd::FromHandlePermanent(dialog));
        ASSERT_NE(cells, nullptr);
        auto pos = cells->GetItems().GetHeadPosition();
        if (pos) cells->GetItems().GetNext(pos);
        ASSERT_TRUE(pos) << "a cell for B";
        const epSelectorItem* b = cells->GetItems().GetAt(pos);
        const zRect& area = cells->GetSelectorArea();
        session.Click(dialog, POINT{area.left + (b->m_rcCell.left + b->m_rcCell.right) / 2,
                                    area.top + (b->m_rcCell.top + b->m_rcCell.bottom) / 2});
        session.Edit(IDC_ANSWER_SCORE).Type(u"5");
        chose = true;
        session.Click(IDOK);
    });
    esDocument* questionDoc = questionView->GetAgent()->GetDocument();
    ASSERT_NE(questionDoc, nullptr);
    const int statusBefore = questionDoc->GetStatusID();
    esUndo* history = esObject::GetUndo();
    esUnRecoder* stepBefore = history ? history->GetCurActiveRec() : nullptr;
    session.Click(questionView->GetSafeHwnd(), POINT{(boxFrom.x + boxTo.x) / 2, (boxRow.top + boxRow.bottom) / 2 - frame.top});
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_TRUE(chose);
    EXPECT_NE(questionDoc->GetStatusID(), statusBefore) << "the edited box marks the document changed";
    if (history)
    {
        EXPECT_EQ(history->GetCurActiveRec(), stepBefore) << "the box's edit records no undo step";
    }
    ASSERT_NE(choiBox->GetAnswer(), nullptr) << "OK gives the box its answer";
    EXPECT_EQ(std::u16string(choiBox->GetAnswer()), u"B");
    epDoc* reopened = SaveNewAndReopen(UserFile("choice.qrd"));
    ASSERT_NE(reopened, nullptr);
    const esChoiBox* kept = nullptr;
    for (esPara* para : Paragraphs(reopened))
        for (int i = 0; i < para->length() && !kept; i++)
            if (esChrObj* c = para->GetChrObj(i); c && c->isKindOf(esChoiBox::ID())) kept = static_cast<esChoiBox*>(c);
    ASSERT_NE(kept, nullptr) << "the reopened question holds its choice box";
    ASSERT_NE(kept->GetAnswer(), nullptr);
    EXPECT_EQ(std::u16string(kept->GetAnswer()), u"B") << "the answer was saved with the box";

    // A table of three columns; its middle column line dragged 40 pixels right.
    epDoc* tables = NewDocument();
    ASSERT_NE(tables, nullptr);
    esTable* table = InsertTableByKeys(tables, 3, 3);
    ASSERT_NE(table, nullptr);
    esTextUI* tui = tables->GetDocument()->GetTextUI();
    ASSERT_EQ(table->GetColCount(), 3);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    // The caret's top-left stands a cell margin inside its cell.
    auto cellAt = [&](int col, int row) {
        tui->CancelSel(ePos(table->GetCellByCR(col, row, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
        tui->UpdateSelInfo(1, 0);
        POINT pts[4] = {};
        EXPECT_GT(tui->GetPointsOfCaret(pts), 0);
        return RECT{pts[0].x - (LONG)table->m_wLeftMargin, pts[0].y - (LONG)table->m_wTopMargin, pts[0].x, pts[3].y};
    };
    const RECT middle = cellAt(1, 1), first = cellAt(0, 0), last = cellAt(0, 2);
    session.PumpUntilIdle();
    const RECT onFrame = ViewOnFrame();
    const POINT press = agent->DocToClient(POINT{middle.left, (middle.top + middle.bottom) / 2});
    const int lineX = onFrame.left + press.x;
    const int rowsFrom = onFrame.top + agent->DocToClient(POINT{0, first.top}).y + 4;
    const int rowsTo = onFrame.top + agent->DocToClient(POINT{0, last.bottom}).y - 4;
    ASSERT_GT(rowsTo - rowsFrom, 8);
    // Dark pixels of the 5-pixel column band around x between the table's first and last rows.
    auto lineInk = [&](const ui::Image& shot, int x) { return InkIn(shot, RECT{x - 2, rowsFrom, x + 3, rowsTo}).dark; };
    const ui::Image grid = Shot("table-before");
    ASSERT_TRUE(grid.valid());
    ASSERT_GT(lineInk(grid, lineX), (rowsTo - rowsFrom) / 2) << "the middle column line shows";
    ASSERT_LT(lineInk(grid, lineX + 40), (rowsTo - rowsFrom) / 8) << "and nothing 40 pixels right of it";
    std::vector<POINT> moves;
    for (int dx = 10; dx <= 40; dx += 10) moves.push_back(POINT{press.x + dx, press.y});
    HeldDrag(view->m_hWnd, press, moves, 300);
    session.Advance(500);
    const ui::Image dragged = Shot("table-dragged");
    EXPECT_GT(lineInk(dragged, lineX + 40), (rowsTo - rowsFrom) / 2) << "the line shows 40 pixels right";
    EXPECT_LT(lineInk(dragged, lineX), (rowsTo - rowsFrom) / 8) << "and left its old place";

    for (int i = 0; i < 6; ++i)
        session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
