// The Page and Picture tabs' commands sent to the view as the ribbon sends them: the page modes
// toggling back to normal, the snap switches and their groups, the reference line's kinds and the
// drop-down's face, the guide flags, and the picture sliders, colour options and crop on the
// pictures selected on the active canvas, with their undo steps.
#include "app/tests/canvasview.h"
#include "app/tests/textview.h"

#include <gdiplus.h>

#include <cmath>

#include "app/dialogs/page/epdlgaddguides.h"
#include "app/dialogs/page/epdlggulinestyle.h"
#include "app/dialogs/page/epdlgsnappoint.h"
#include "app/shell/epdocument.h"
#include "app/shell/services/epcmdui.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "app/view/epdocview.h"
#include "document/brushes/esimagemodifiers.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocument.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esrefline.h"
#include "document/style/esstylesheet.h"
#include "document/segments/essegholder.h"
#include "document/segments/essegimage.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapepath.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xcmdui.h"
#include "ui/frame/xtoolbarbutton.h"

namespace
{
struct UiState
{
    int enabled;
    int checked;
};

class PageTabCommands : public viewtest::CanvasView
{
protected:
    PageTabCommands() : savedSnap(esSnapManager::GetSnapOption()) { Canvas()->SetActive(); }
    ~PageTabCommands() override { esSnapManager::SetSnapOption(savedSnap); }

    void Send(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    // The handler itself, past the framework's refusal of a command its update disables.
    void Run(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // The element's state as the bars' update pass finds it, starting enabled and unchecked.
    UiState Update(UINT id)
    {
        epCmdUI state(id, 1, 0);
        state.DoUpdate(view, TRUE);
        return {state.GetEnabled(), state.m_nCheckState};
    }
    esRefLine* Lines() { return doc->get_ppl()->GetRefLine(); }
    // A picture holder on the canvas, selected.
    esShapeBase* AddPicture()
    {
        auto* holder = new esShapeHolder();
        holder->SetSeg(new esSegImage());
        holder->m_nObjKey = 1;
        Canvas()->AddItem(holder, 1);
        return holder;
    }
    static int Bright(esShapeBase* shape)
    {
        esImageModifiers m(shape);
        return m.GetBright();
    }

    DWORD savedSnap;
};
} // namespace

// Each page-mode command switches its mode on, and back to normal when it is on already; the
// panes hear the master page pane above mode 3, the page pane otherwise.
TEST_F(PageTabCommands, APageModePressedTwiceReturnsToNormal)
{
    struct Row
    {
        UINT id;
        int mode;
    };
    for (Row row : {Row{682, 4}, Row{683, 8}})
    {
        EXPECT_EQ(epDocView::PageModeOfCommand(row.id), row.mode);
        ASSERT_EQ(doc->get_ppl()->GetPageMode(), 0);
        Send(row.id);
        EXPECT_EQ(doc->get_ppl()->GetPageMode(), row.mode) << row.id;
        EXPECT_EQ(Update(row.id).checked, 1) << row.id;
        Send(row.id);
        EXPECT_EQ(doc->get_ppl()->GetPageMode(), 0) << row.id << " pressed again";
        EXPECT_EQ(Update(row.id).checked, 0) << row.id;
    }
    EXPECT_EQ(epDocView::PageModeOfCommand(681), 1);
    EXPECT_EQ(epDocView::PaneOfPageMode(4), 9942u);
    EXPECT_EQ(epDocView::PaneOfPageMode(8), 9942u);
    EXPECT_EQ(epDocView::PaneOfPageMode(0), 9941u);
    EXPECT_EQ(epDocView::PaneOfPageMode(1), 9941u);
}

// The page-mode shape tool: offered only while the format page is edited (mode 4); each button
// arms the placeholder kind with its own sub-kind as the tool's parameter and is remembered as
// the creation command.
TEST_F(PageTabCommands, ThePageShapeToolsArmThePlaceholderWithTheirKindInTheFormatPageMode)
{
    for (UINT id = 34885; id <= 34889; id++) EXPECT_EQ(Update(id).enabled, 0) << id << " outside mode 4";
    Send(682);
    ASSERT_EQ(doc->get_ppl()->GetPageMode(), 4);
    const struct
    {
        UINT id;
        int kind;
    } rows[] = {{34885, 512}, {34886, 8192}, {34887, 1}, {34888, 2}, {34889, 256}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(Update(row.id).enabled, 1) << row.id;
        agent->SetActiveTool(0, 0);
        Send(row.id);
        EXPECT_EQ(agent->GetActiveTool(), 0x8000000 | 0xAFFF) << row.id;
        EXPECT_EQ(agent->GetToolParam(), row.kind) << row.id;
        EXPECT_EQ(agent->GetCreationCommand(), row.id);
    }
    agent->SetActiveTool(0, 0);
    Send(682);
    EXPECT_EQ(doc->get_ppl()->GetPageMode(), 0);
}

// Every snap command flips its own bit whatever the group's switch says, though the element of
// a group shows disabled while its switch is off; the ids without a bit do nothing.
TEST_F(PageTabCommands, SnapSwitchesFlipTheirBitEvenWhileTheirGroupIsOff)
{
    struct Row
    {
        UINT id;
        DWORD bit;
    };
    const Row rows[] = {{34690, 0x1000000}, {34691, 0x2000000}, {34692, 0x4000000}, {34695, 2},
                        {34696, 64},        {34697, 256},       {34698, 8},         {34699, 16},
                        {34700, 512},       {34701, 2048},      {34702, 0x10000},   {34703, 0x20000},
                        {34704, 0x40000},   {34705, 0x100000},  {34706, 0x200000},  {34707, 0x400000},
                        {34708, 0x800000},  {34709, 0x8000000}, {34710, 1024}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(epDocView::SnapBitOfCommand(row.id), row.bit) << row.id;
        esSnapManager::SetSnapOption(0);
        Run(row.id);
        EXPECT_EQ(esSnapManager::GetSnapOption(), row.bit) << row.id << " switched on";
        EXPECT_EQ(Update(row.id).checked, 1) << row.id;
        Run(row.id);
        EXPECT_EQ(esSnapManager::GetSnapOption(), 0u) << row.id << " switched off";
    }
    for (UINT none : {34693u, 34694u})
    {
        esSnapManager::SetSnapOption(0x55);
        Run(none);
        EXPECT_EQ(esSnapManager::GetSnapOption(), 0x55u) << none;
    }

    esSnapManager::SetSnapOption(0);
    Run(34695);
    EXPECT_EQ(esSnapManager::GetSnapOption(), 2u) << "flipped with the group off";
    EXPECT_EQ(Update(34695).enabled, 0);
    EXPECT_EQ(Update(34702).enabled, 0);
    esSnapManager::SetSnapOption(0x1000000);
    EXPECT_EQ(Update(34695).enabled, 1);
    EXPECT_EQ(Update(34702).enabled, 0) << "the second group needs its own switch";
    esSnapManager::SetSnapOption(0x2000000);
    EXPECT_EQ(Update(34708).enabled, 1);
    EXPECT_EQ(Update(34701).enabled, 0);
}

// Only the grid's switch repaints the page.
TEST_F(PageTabCommands, OnlyTheGridSwitchRepaints)
{
    HWND window = view->GetSafeHwnd();
    esSnapManager::SetSnapOption(0x1000000);
    for (auto [id, repaints] : {std::pair{34695u, false}, std::pair{34710u, false}, std::pair{34701u, true}})
    {
        session.PumpUntilIdle();
        ::ValidateRect(window, nullptr);
        const DWORD before = esSnapManager::GetSnapOption();
        Send(id);
        EXPECT_NE(esSnapManager::GetSnapOption(), before) << id;
        EXPECT_EQ(::GetUpdateRect(window, nullptr, FALSE) != 0, repaints) << id;
    }
}

// The kind of the reference line by command; the kind already set changes nothing and tells
// nobody; the kind's command is the one the update pass checks.
TEST_F(PageTabCommands, ReferenceLineKindsByCommandAndNoNoticeForTheSameKind)
{
    ASSERT_NE(Lines(), nullptr);
    struct Row
    {
        UINT id;
        DWORD kind;
        UINT current;
    };
    const Row rows[] = {{1130, 16, 1130}, {1129, 0, 1129}, {1131, 32, 1131}, {1132, 0, 1129}, {1134, 1, 1134},
                        {1133, 0, 1129},  {1135, 2, 1135}, {1136, 4, 1136},  {1137, 8, 1137}};
    Lines()->SetRefLine(ES_REFLINE_ARROWS | 0x8000u | 3);
    for (const Row& row : rows)
    {
        EXPECT_EQ(epDocView::RefKindOfCommand(row.id), row.kind) << row.id;
        EXPECT_EQ(epDocView::RefCommandOfKind(row.kind), row.current) << row.id;
        Send(row.id);
        EXPECT_EQ((Lines()->GetRefLine() & ES_REFLINE_MODE) >> 8, row.kind) << row.id;
        EXPECT_EQ(Lines()->GetRefLine() & ~ES_REFLINE_MODE, ES_REFLINE_ARROWS | 3u) << "other bits kept";
        EXPECT_EQ(Update(row.current).checked, 1) << row.id;
        const int status = doc->GetStatusID();
        Send(row.id);
        EXPECT_EQ(doc->GetStatusID(), status) << row.id << " again: no notice";
    }
    // The origin marker.
    const DWORD before = Lines()->GetRefLine();
    Send(940);
    EXPECT_EQ(Lines()->GetRefLine(), before ^ ES_REFLINE_ARROWS);
    EXPECT_EQ(Update(940).checked, (before & ES_REFLINE_ARROWS) ? 0 : 1);
}

// A drop-down button that shows its menu's choice takes the face of the current kind's command
// and stays unchecked.
TEST_F(PageTabCommands, TheReferenceLineDropDownShowsTheCurrentKind)
{
    for (UINT id : {1129u, 1134u, 1137u})
        if (!xBtnInfoList::Find(id)) xBtnInfoList::AddInfo(new xBtnInfo(id, 0));
    xToolbarButton button(xBtnInfoList::Find(1129), 0x20000);
    Lines()->SetRefLine(1u << 8);
    xCmdUI state(&button);
    state.m_nID = 1129;
    state.DoUpdate(view, TRUE);
    EXPECT_EQ(button.GetButtonInfo(), xBtnInfoList::Find(1134));
    EXPECT_EQ(state.m_dwFlags & 0x8, 0u) << "unchecked";
    Lines()->SetRefLine(8u << 8);
    xCmdUI again(&button);
    again.m_nID = 1129;
    again.DoUpdate(view, TRUE);
    EXPECT_EQ(button.GetButtonInfo(), xBtnInfoList::Find(1137));
}

// The two guide flags toggle through the document and show checked while set.
TEST_F(PageTabCommands, GuideFlagsToggle)
{
    for (auto [id, bit] : {std::pair{34727u, (DWORD)ES_HDR_REFLINE_B}, std::pair{34733u, (DWORD)ES_HDR_REFLINE_A}})
    {
        const DWORD before = doc->GetHeaderFlags() & bit;
        Send(id);
        EXPECT_EQ(doc->GetHeaderFlags() & bit, before ^ bit) << id;
        EXPECT_EQ(Update(id).checked, before ? 0 : 1) << id;
        Send(id);
        EXPECT_EQ(doc->GetHeaderFlags() & bit, before) << id;
    }
}

// The style sheet's display flag: checked while clear, so the first press unchecks it; the
// document is marked changed, no undo step is taken.
TEST_F(PageTabCommands, TheSheetDisplayFlagIsCheckedWhileClear)
{
    esStyleSheet* sheet = doc->GetStyleSheet();
    sheet->SetSheetFlags((WORD)(sheet->GetSheetFlags() & ~0x100));
    const int statusBefore = doc->GetStatusID();
    const int undoBefore = doc->get_ppl()->IsNoUndata();
    EXPECT_EQ(Update(34741).checked, 1);
    EXPECT_EQ(Update(34741).enabled, 1);
    Send(34741);
    EXPECT_EQ(sheet->GetSheetFlags() & 0x100, 0x100);
    EXPECT_EQ(Update(34741).checked, 0);
    EXPECT_NE(doc->GetStatusID(), statusBefore) << "the document heard of the change";
    EXPECT_EQ(doc->get_ppl()->IsNoUndata(), undoBefore) << "no undo step";
    Send(34741);
    EXPECT_EQ(sheet->GetSheetFlags() & 0x100, 0);
    EXPECT_EQ(Update(34741).checked, 1);
}

// Clearing the guides is one undo step that brings them back.
TEST_F(PageTabCommands, ClearingTheGuidesIsOneUndoStep)
{
    esRefLine* lines = Lines();
    ASSERT_NE(lines, nullptr);
    lines->AddNew(1, 1000, nullptr);
    lines->AddNew(0, 2000, nullptr);
    Send(34729);
    EXPECT_FALSE(lines->IsHasRefline());
    ASSERT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(lines->GetLines(1).size(), 1u);
    EXPECT_EQ(lines->GetLines(0).size(), 1u);
}

// Ten slider positions of one drag make one undo step, a second drag a second one; undo takes
// each drag back whole.
TEST_F(PageTabCommands, OneSliderDragIsOneUndoStep)
{
    esShapeBase* picture = AddPicture();
    ASSERT_TRUE(esImageModifiers(picture).IsValid());
    const int start = Bright(picture);
    for (int value = 1; value <= 10; ++value) view->ApplyPictureSlider(1084, value * 5, 700);
    EXPECT_EQ(Bright(picture), 50);
    for (int value = 1; value <= 4; ++value) view->ApplyPictureSlider(1084, 50 - value * 25, 701);
    EXPECT_EQ(Bright(picture), -50);
    ASSERT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(Bright(picture), 50) << "the second drag undone whole";
    ASSERT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(Bright(picture), start) << "the first drag undone whole";
}

// The slider commands read their value from the active tune button: without one nothing changes.
TEST_F(PageTabCommands, ASliderCommandWithoutTuneButtonDoesNothing)
{
    esShapeBase* picture = AddPicture();
    const int start = Bright(picture);
    Send(1084);
    EXPECT_EQ(Bright(picture), start);
}

// A selected shape without a picture ahead of the picture in child order disables the sliders;
// behind it the picture's value is shown.
TEST_F(PageTabCommands, AShapeAheadOfThePictureDisablesTheSliders)
{
    esShapePath* square = AddSquare(100, 100, 500);
    square->m_nObjKey = 1;
    AddPicture();
    for (UINT id = 1084; id <= 1088; ++id) EXPECT_EQ(Update(id).enabled, 0) << id;

    square->m_nObjKey = 0;
    EXPECT_EQ(Update(1084).enabled, 1) << "the picture alone";
    EXPECT_EQ(Update(1084).checked, 1);
}

// 1090 on a picture with option 1 clears it; again sets it; 1091 then replaces option 1 by 2.
TEST_F(PageTabCommands, ColourOptionsToggleAndClearEachOther)
{
    esShapeBase* picture = AddPicture();
    esImageModifiers(picture).SetImageOptions(1);
    struct Row
    {
        UINT id;
        int options;
        int checked1090;
    };
    for (Row row : {Row{1090, 0, 0}, Row{1090, 1, 1}, Row{1091, 2, 0}, Row{1091, 0, 0}})
    {
        Send(row.id);
        EXPECT_EQ(esImageModifiers(picture).GetImageOptions() & 3, row.options) << row.id;
        EXPECT_EQ(Update(1090).checked, row.checked1090) << row.id;
    }
}

// A filter sets the index on the selected picture in one undo step; the update checks it.
TEST_F(PageTabCommands, FiltersSetTheIndexAsOneStep)
{
    esShapeBase* picture = AddPicture();
    Send(1074);
    EXPECT_EQ(esImageModifiers(picture).GetFilterIndex(), 3);
    EXPECT_EQ(Update(1074).checked, 1);
    EXPECT_EQ(Update(1071).checked, 0);
    ASSERT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(esImageModifiers(picture).GetFilterIndex(), 0);
}

// Crop starts on the one selected picture and, pressed while cropping, ends the crop.
TEST_F(PageTabCommands, CropPressedWhileCroppingEndsIt)
{
    EXPECT_EQ(Update(1092).enabled, 0) << "nothing selected";
    AddPicture();
    EXPECT_EQ(Update(1092).enabled, 1);
    Send(1092);
    EXPECT_NE(agent->GetEditMode(4), 0u);
    EXPECT_EQ(Update(1092).checked, 1);
    Send(1092);
    EXPECT_EQ(agent->GetEditMode(4), 0u);
    EXPECT_EQ(Update(1092).checked, 0);
}

// The guide position typed in centimetres is kept in hundredths of a millimetre; what is not a
// number within the limits is refused.
TEST(AddGuidesDialog, PositionsAreReadInHundredthsOfAMillimetre)
{
    struct Row
    {
        const WCHAR* text;
        BOOL ok;
        int position;
    };
    const Row rows[] = {{u"0.000", TRUE, 0},       {u"1.000", TRUE, 1000},       {u"-2.5", TRUE, -2500},
                        {u" 3 ", TRUE, 3000},      {u"16777.216", TRUE, 16777216}, {u"16777.217", FALSE, 0},
                        {u"abc", FALSE, 0},        {u"", FALSE, 0},              {u"1cm", FALSE, 0},
                        {u"nan", FALSE, 0}};
    for (const Row& row : rows)
    {
        int position = 0;
        EXPECT_EQ(epDlgAddGuides::ParsePosition(CString(row.text), position), row.ok) << (int)row.text[0];
        if (row.ok)
        {
            EXPECT_EQ(position, row.position);
        }
    }
}

// A guide added through the dialog lies its position times 4 from the guide origin, on the far
// side where the options reverse the axis; one undo step takes it away.
TEST_F(PageTabCommands, AGuideIsAddedAtItsPositionFromTheOrigin)
{
    esRefLine* lines = Lines();
    ASSERT_NE(lines, nullptr);
    lines->Clear(nullptr);
    const Gdiplus::PointF origin = lines->GetCurrentOrigin(doc->get_ppl()->GetActivePage());
    session.OnModal(IDD_ADD_GUIDES, [&](HWND) {
        EXPECT_TRUE(session.Click(IDC_GUIDE_VERTICAL));
        EXPECT_EQ(::IsDlgButtonChecked(session.Scope(), IDC_GUIDE_VERTICAL), (UINT)BST_CHECKED);
        session.Edit(IDC_GUIDE_POSITION).Type(u"1.000");
        session.Click(IDOK);
    });
    Send(34728);
    session.ExpectModalsDone();
    ASSERT_EQ(lines->GetLines(0).size(), 1u) << "one vertical line; horizontal: " << lines->GetLines(1).size() << " "
                                             << (lines->GetLines(1).empty() ? 0 : lines->GetLines(1)[0]) << " origin "
                                             << origin.X << "," << origin.Y;
    EXPECT_EQ(lines->GetLines(0)[0], (int)std::lround(origin.X + 4000));

    lines->SetRefLine(lines->GetRefLine() | ES_REFLINE_Y_REVERSED);
    EXPECT_EQ(view->AddGuideAt(0, 500), 1);
    ASSERT_EQ(lines->GetLines(1).size(), 1u) << "one horizontal line";
    EXPECT_EQ(lines->GetLines(1)[0], (int)std::lround(origin.Y - 2000)) << "the reversed axis";
    ASSERT_EQ(doc->OnUnset(1), 1);
    EXPECT_TRUE(lines->GetLines(1).empty());
    EXPECT_EQ(lines->GetLines(0).size(), 1u);
}

// While text is edited no guide is added and the command shows disabled.
TEST_F(PageTabCommands, NoGuideIsAddedWhileTextIsEdited)
{
    esRefLine* lines = Lines();
    ASSERT_NE(lines, nullptr);
    lines->Clear(nullptr);
    doc->GetTextUI()->SetTextUI(&body);
    ASSERT_NE(agent->GetTUI(31), nullptr);
    EXPECT_EQ(Update(34728).enabled, 0);
    EXPECT_EQ(view->AddGuideAt(1, 1000), 0);
    Run(34728);
    EXPECT_FALSE(lines->IsHasRefline());
    doc->GetTextUI()->SetTextUI(nullptr);
    EXPECT_EQ(Update(34728).enabled, 1);
}

// The guide style opens only while the guides show; OK hands lock and style to the document.
TEST_F(PageTabCommands, TheGuideStyleRefusesWhileTheGuidesAreHidden)
{
    doc->OnReflineStyleChange(3, 1, 0, 0, 0);
    ASSERT_NE(doc->GetHeaderFlags() & ES_HDR_REFLINE_A, 0u);
    Send(34732);
    session.PumpUntilIdle();
    EXPECT_EQ(doc->GetHeaderFlags() & ES_HDR_REFLINE_B, 0u) << "no dialog, nothing changed";

    doc->OnReflineStyleChange(1, 0, 0, 0, 0);
    const DWORD colour = doc->GetReflineColor();
    session.OnModal(IDD_GUIDE_STYLE, [&](HWND dialog) {
        session.Click(IDC_GUIDE_LOCK);
        ::SendDlgItemMessageW(dialog, IDC_GUIDE_LINE_STYLE, CB_SETCURSEL, 2, 0);
        session.Click(IDOK);
    });
    Send(34732);
    session.ExpectModalsDone();
    EXPECT_NE(doc->GetHeaderFlags() & ES_HDR_REFLINE_B, 0u) << "locked";
    EXPECT_EQ(doc->GetReflineStyle(), 2);
    EXPECT_EQ(doc->GetReflineColor(), colour) << "the colour as it was";
}

// The Grid and Snap group's corner (1120): the Auto Snap dialog opens on the manager's word and
// OK writes the word it rebuilds; Cancel leaves it.
TEST_F(PageTabCommands, TheSnapPointsDialogEditsTheSnapWord)
{
    esSnapManager::SetSnapOption(0x0FFFFFFE);
    session.OnModal(IDD_SNAPPOINT, [&](HWND) { session.Click(IDCANCEL); });
    Run(1120);
    session.ExpectModalsDone();
    EXPECT_EQ(esSnapManager::GetSnapOption(), 0x0FFFFFFEu) << "Cancel keeps the word";
    session.OnModal(IDD_SNAPPOINT, [&](HWND) { session.Click(IDOK); });
    Run(1120);
    session.ExpectModalsDone();
    // The dialog's own bits of the word, rebuilt (the dialog's tests give this word for this start).
    EXPECT_EQ(esSnapManager::GetSnapOption(), 0x07F77B5Au) << std::hex << esSnapManager::GetSnapOption();
}

// The canvas's default animation: checked by its flag, switched in one undo step that Ctrl+Z
// takes back; the page's own canvas and a canvas while a text is edited are not switched.
TEST_F(PageTabCommands, TheCanvasDefaultAnimationSwitchesInOneUndoStep)
{
    ASSERT_TRUE(Canvas()->IsFixed());
    EXPECT_EQ(Update(34874).enabled, 0) << "the page's own canvas";
    Run(34874);
    EXPECT_EQ(Canvas()->IsAllowDefAnimat(), 0);
    auto* canvas = new esCanvas();
    page->canvases.Append(canvas);
    canvas->SetOffset(10000, 0);
    doc->AdjustLayoutPages(1);
    agent->LayoutPages();
    canvas->SetActive();
    ASSERT_EQ(agent->GetActiveCanvas(), canvas);
    const int before = canvas->IsAllowDefAnimat();
    EXPECT_EQ(Update(34874).enabled, 1);
    EXPECT_EQ(Update(34874).checked, before);
    const int steps = doc->get_ppl()->GetUndoObj()->GetCount();
    Send(34874);
    EXPECT_EQ(canvas->IsAllowDefAnimat(), before ? 0 : 1);
    EXPECT_EQ(Update(34874).checked, before ? 0 : 1);
    EXPECT_EQ(doc->get_ppl()->GetUndoObj()->GetCount(), steps + 1);
    ASSERT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(canvas->IsAllowDefAnimat(), before) << "undone";

    doc->GetTextUI()->SetTextUI(&body);
    ASSERT_NE(agent->GetTUI(31), nullptr);
    EXPECT_EQ(Update(34874).enabled, 0);
    EXPECT_EQ(Update(34874).checked, 0);
    Run(34874);
    EXPECT_EQ(canvas->IsAllowDefAnimat(), before) << "nothing while a text is edited";
    doc->GetTextUI()->SetTextUI(nullptr);
}

// The role group groups only objects with roles: without one the user is told, and nothing is
// grouped, where the plain group takes the same selection.
TEST_F(PageTabCommands, TheRoleGroupRefusesObjectsWithoutRoles)
{
    esShapePath* a = AddSquare(1000, 1000, 2000);
    esShapePath* b = AddSquare(5000, 1000, 2000);
    Canvas()->SetSelObj(a, 3);
    Canvas()->SetSelObj(b, 2);
    const int shapes = Canvas()->GetShapeCount();
    EXPECT_EQ(Update(34908).enabled, 1);
    session.AnswerMessageBox(IDOK);
    Send(34908);
    EXPECT_EQ(Canvas()->GetShapeCount(), shapes) << "grouped without roles";
    Send(32874);
    EXPECT_EQ(Canvas()->GetShapeCount(), shapes - 1) << "the plain group takes them";
}

// A homework document: the page modes, the background and the insertion are not offered, and
// the update pass that says so shows no message (only the commands themselves tell the user).
TEST(HomeworkPageCommands, AreDisabledWithoutAMessage)
{
    ui::Session session;
    epDocument* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(textview::MakeHomeworkDocument(doc));
    esTextPage* page = nullptr;
    std::vector<esPara*> paras;
    textview::MakeBody(doc, page, 1, textview::kLine, paras);
    ASSERT_EQ(doc->IsHomeWork(0), 1);
    epDocView* view = textview::OpenView(doc);
    ASSERT_NE(view, nullptr);
    for (UINT id : {681u, 682u, 683u, 34865u, 34921u})
    {
        textview::UpdateProbe probe;
        probe.m_nID = id;
        probe.state.enabled = TRUE;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        EXPECT_FALSE(probe.state.enabled) << id;
    }
    session.PumpUntilIdle();
    EXPECT_TRUE(session.MessageBoxTexts().empty()) << "an update pass told the user";
    view->GetParentFrame()->DestroyWindow();
    session.PumpUntilIdle();
    doc->Release();
}
