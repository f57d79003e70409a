// A teacher makes a word dictionary of their own: the Page tab's Dictionaries opens the manager,
// New makes "Physics" as a word list, Edit takes "velocity" (typed, submitted, OK), the row is
// ticked, matching is set to automatic with Enter and a 200 ms pause, OK. In a text "vel" and a
// pause open the pop-up with "velocity" and Enter puts it in; after a restart the dictionary is
// still listed, ticked, and still completes.
#include "app/tests/scenarios/scenario.h"
#include "base/znocopy.h"

#include <windows.h>

#include <afxcmn.h>

#include <string>
#include <vector>

#include "app/find/dict/epdlgdictmanager.h"
#include "app/find/dict/epdlgdictwords.h"
#include "app/find/dict/epdlgformulatemplate.h"
#include "app/find/dict/epdlgtextreplace.h"
#include "app/find/dict/epkeywordlistbox.h"
#include "app/find/dict/epwndcontext.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "document/para/espara.h"
#include "document/style/esfontsheet.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
// Restores the process's edit options at the end.
class SavedOptions
{
public:
    // The options are a static of esFontSheet, so they outlive the test body. Each test declares
    // this guard first, and its destructor puts the value back on every way out, also when a
    // failed ASSERT returns early.
    SavedOptions() : m_saved(esFontSheet::g_dwEditOption) {}
    ~SavedOptions() { esFontSheet::g_dwEditOption = m_saved; }
    // A copy would carry the same saved value and write it back a second time when it is
    // destroyed, possibly in the middle of a test.
    Z_NO_COPY(SavedOptions);

private:
    DWORD m_saved;
};

// FromHandlePermanent finds only a window that already has an MFC object, so the cast tests the
// dialog's own control and not a temporary wrapper. The result is null when the control is missing
// or of another class, and callers have to allow for that.
CListCtrl* ManagerList(HWND dialog)
{
    return dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDC_DICTMGR_LIST)));
}

// A point inside row i: on its check box, or on its name.
POINT RowPoint(CListCtrl* list, int i, bool checkBox)
{
    // The point is in the list's client coordinates, which is what a click on the list's window
    // takes. Row i must exist, because the result of GetItemRect is not looked at. With a row at
    // left 0, top 20 and bottom 38, the check box point is (8, 29) and the name point (60, 29).
    RECT r{};
    list->GetItemRect(i, &r, 0); // the whole row
    return POINT{checkBox ? r.left + 8 : r.left + 60, (r.top + r.bottom) / 2};
}

// The entries an editor's keyword list shows.
epKeywordItemData* DictListModel(HWND editor)
{
    auto* list =
        dynamic_cast<epKeywordListbox*>(CWnd::FromHandlePermanent(::GetDlgItem(editor, IDC_TEXTREP_LIST)));
    // Null stands for a missing list, so the caller's loop tests the model before its count and
    // then collects no keys.
    return list ? list->GetItemData() : nullptr;
}

// A null list gives an empty vector, so the comparison after the dialog fails with a readable
// difference instead of a crash inside the handler.
std::vector<std::u16string> RowNames(CListCtrl* list)
{
    std::vector<std::u16string> out;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        out.emplace_back(list->GetItemText(i, 0).GetString());
    return out;
}
} // namespace

TEST_F(Scenario, OwnDictionary)
{
    SavedOptions saved;
    // The Page tab's Dictionaries button, clicked where the bar shows it, else its command as
    // the click sends it (on a screen narrower than the tab's groups).
    auto openManager = [&]
    {
        // An ASSERT in this lambda returns from the lambda only. The failure is recorded and the
        // test body goes on with the line after the call.
        ASSERT_TRUE(ShowMainToolPage(eptabs::kTabPage));
        // The tab is wider than the window: the user gives the frame the whole screen.
        if (!ReachableMainToolButton(epcmd::kDictionaries)) FillScreenByCaption();
        xToolbarButton* button = MainToolButton(epcmd::kDictionaries);
        ASSERT_NE(button, nullptr) << "Dictionaries is on the Page tab";
        session.Advance(1000);
        // Bit 0x4 of the flags must be clear for a button that can be used. This is an EXPECT, so
        // the command is still tried after a failure.
        EXPECT_FALSE(button->GetFlags() & 0x4) << "the button is enabled";
        // The && keeps the click from being tried on a button that cannot be reached. The argument
        // is then false, and the command is sent instead.
        SendUnlessClicked(ReachableMainToolButton(epcmd::kDictionaries) != nullptr &&
                              ClickMainToolButton(epcmd::kDictionaries),
                          epcmd::kDictionaries);
        session.PumpUntilIdle();
        session.ExpectModalsDone();
    };
    // "vel" typed and a pause: the pop-up's selected word; Enter then completes it.
    auto completeVel = [&](epDoc* into) -> std::u16string
    {
        Type(u"vel");
        session.PumpUntilIdle();
        auto* popup = DYNAMIC_DOWNCAST(epWndContext, main->GetContextWindow(0));
        // The lambda returns a string, so it cannot use ASSERT, which returns nothing. These
        // placeholder texts reach the caller's comparison with "velocity" and say there which step
        // failed.
        if (!popup) return u"no pop-up";
        // 300 ms is longer than the 200 ms pause chosen in the manager, so the matching is due by
        // now. The wait below gives the window time to appear.
        session.Advance(300);
        session.PumpUntilIdle();
        if (!WaitUntil([&] { return popup->IsWindowVisible() != FALSE; }, 3000)) return u"not shown";
        session.PumpUntilIdle();
        const ui::Image shown = Shot("popup", popup->GetSafeHwnd());
        // The rectangle is in screen coordinates, while the picture starts at the pop-up's own
        // corner. Only the width is taken from it, to bound the strip searched for ink.
        CRect place;
        popup->GetWindowRect(&place);
        // The only row is the selected one: its word stands apart from the selection's band.
        EXPECT_GT(shown.InkApart(RECT{20, 0, place.Width(), 24}, 200), 30) << "the pop-up shows its word";
        // The word is copied into a string before Enter is pressed, since the key belongs to the
        // list and Enter ends the choice. A null key becomes an empty string, which fails the
        // caller's comparison.
        const WCHAR* selected = popup->GetList()->GetSelectedKey();
        const std::u16string word = selected ? selected : u"";
        session.Advance(500);
        session.Key(VK_RETURN);
        session.PumpUntilIdle();
        // The whole text is compared, so the word must take the place of the typed letters. A
        // plain insertion would leave "velvelocity" and fail, and so would a document that held
        // other text before.
        ExpectText(into, u"velocity", "Enter completed the word");
        return word;
    };
    ASSERT_TRUE(Start());
    // Cleared after Start, so that options loaded during the start cannot remain. The exact
    // comparison after the dialog depends on this known beginning.
    esFontSheet::g_dwEditOption = 0;
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);

    // Both are filled inside the dialog's handler and checked after the manager has closed. Their
    // starting values make the checks fail if the handler never ran.
    std::vector<std::u16string> rows;
    bool ticked = false;
    // The handler is registered before the manager is opened, because a modal dialog holds up the
    // code that opens it. The same holds inside: each nested handler is set just before the click
    // that opens its dialog, and the line after that click already sees the dialog's result.
    session.OnModal(IDD_DICTMANAGER,
                    [&](HWND dialog)
                    {
                        Shot("manager-empty", dialog);
                        session.OnModal(IDD_DICT_NEW,
                                        [&](HWND)
                                        {
                                            session.Edit(IDC_DICT_NEW_NAME).Type(u"Physics");
                                            // The type buttons have consecutive ids: the base is
                                            // the word list, +1 the format text and +2 the formula
                                            // templates. The type decides which editor Edit opens
                                            // later.
                                            session.Click(IDC_DICT_NEW_TYPE);
                                            session.Click(IDOK);
                                        });
                        session.Click(IDC_DICTMGR_NEW);
                        CListCtrl* list = ManagerList(dialog);
                        ASSERT_NE(list, nullptr);
                        rows = RowNames(list);
                        ASSERT_EQ(list->GetItemCount(), 1);
                        // Edit works on the selected row, so the name is clicked first. The check
                        // box is clicked separately, after the editor has closed.
                        session.Click(list->GetSafeHwnd(), RowPoint(list, 0, false));
                        session.OnModal(IDD_DICT_WORDS,
                                        [&](HWND words)
                                        {
                                            session.Edit(IDC_DICT_WORDS_TEXT).Type(u"velocity");
                                            // The word is submitted to the list first, and OK then
                                            // closes the editor.
                                            session.Click(IDC_DICT_WORDS_SUBMIT);
                                            Shot("words", words);
                                            session.Click(IDOK);
                                        });
                        session.Click(IDC_DICTMGR_EDIT);
                        session.Click(list->GetSafeHwnd(), RowPoint(list, 0, true));
                        ticked = list->GetCheck(0) != FALSE;
                        for (int id : {5100, 5101, 5102, 5103, 5050, 5047})
                            session.Click(id);
                        session.Click(IDC_DICTMGR_DELAY + 1);
                        Shot("manager", dialog);
                        session.Click(IDOK);
                    });
    openManager();
    EXPECT_EQ(rows, std::vector<std::u16string>{u"Physics"});
    EXPECT_TRUE(ticked) << "the row's check box enabled the dictionary";
    // The three parts share no bits, so the expected value is 0x105F. The whole value is compared,
    // so a bit too many fails as well as one too few.
    EXPECT_EQ(esFontSheet::g_dwEditOption, 0x1Fu | 0x40u | 0x1000u);

    EXPECT_EQ(completeVel(doc), u"velocity") << "the pop-up offers the new word";
    // The typed text leaves the document modified, so closing asks whether to save it. The answer
    // has to be set before Finish, which runs into that question. With No the text is dropped, and
    // only the profile carries anything into the next start.
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);

    // As after the next start: the options and the dictionary come from the profile.
    esFontSheet::g_dwEditOption = 0;
    // The options were cleared just before this call. Otherwise the static would still hold the
    // first run's value, and the next check would pass even if nothing had been loaded.
    ASSERT_TRUE(Restart());
    EXPECT_EQ(esFontSheet::g_dwEditOption, 0x1Fu | 0x40u | 0x1000u) << "the options were kept";
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // Emptied so that the first run's results cannot satisfy the checks after the second dialog.
    rows.clear();
    ticked = false;
    std::vector<std::u16string> formats;
    session.OnModal(IDD_DICTMANAGER,
                    [&](HWND dialog)
                    {
                        CListCtrl* list = ManagerList(dialog);
                        // Read before "Units" is added, which is why the check after the dialog
                        // still expects "Physics" alone.
                        rows = RowNames(list);
                        ticked = list && list->GetItemCount() == 1 && list->GetCheck(0);
                        // A format-text dictionary: its own editor takes "deg" for the degree
                        // sign and C typed as an escape; the editor opened again lists it.
                        session.OnModal(IDD_DICT_NEW,
                                        [&](HWND)
                                        {
                                            session.Edit(IDC_DICT_NEW_NAME).Type(u"Units");
                                            session.Click(IDC_DICT_NEW_TYPE + 1);
                                            session.Click(IDOK);
                                        });
                        session.Click(IDC_DICTMGR_NEW);
                        // Without the second row there is nothing to edit. The key list then stays
                        // empty, and its check below reports the failure.
                        if (!list || list->GetItemCount() != 2) return;
                        session.Click(list->GetSafeHwnd(), RowPoint(list, 1, false));
                        session.OnModal(IDD_DICT_TEXT_REPLACE,
                                        [&](HWND editor)
                                        {
                                            session.Edit(IDC_TEXTREP_KEY).Type(u"deg");
                                            session.Edit(IDC_TEXTREP_TEXT).Type(u"[B0]C");
                                            session.Click(IDC_TEXTREP_ADD);
                                            Shot("format-text", editor);
                                            session.Click(IDC_TEXTREP_OK);
                                        });
                        session.Click(IDC_DICTMGR_EDIT);
                        // The first editor has closed by now, so this handler serves the second
                        // opening. The keys are read from a newly opened editor and show what the
                        // first one stored, not what was left in its controls.
                        session.OnModal(IDD_DICT_TEXT_REPLACE,
                                        [&](HWND editor)
                                        {
                                            auto* model = DictListModel(editor);
                                            for (int i = 0; model && i < model->GetCount(); ++i)
                                                formats.emplace_back(model->GetKey(i));
                                            session.Click(IDCANCEL);
                                        });
                        session.Click(IDC_DICTMGR_EDIT);
                        // The manager is left with Cancel, so the completion checked below rests
                        // on the dictionary and options brought back by the restart, not on a
                        // choice made here.
                        session.Click(IDCANCEL);
                    });
    openManager();
    EXPECT_EQ(rows, std::vector<std::u16string>{u"Physics"});
    EXPECT_TRUE(ticked);
    EXPECT_EQ(formats, std::vector<std::u16string>{u"deg"}) << "the format-text editor kept its entry";
    EXPECT_EQ(completeVel(doc), u"velocity") << "the kept dictionary still completes";
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}

// A formula-template dictionary made in the manager: its editor's group grid picks "Fractions
// and roots", the template grid the fraction, "frac" is added; in a text "fra" and a pause show
// the row with its glyph, Enter puts the formula in place of the typed letters and Ctrl+Z takes
// it out again.
TEST_F(Scenario, FormulaDictionary)
{
    SavedOptions saved;
    ASSERT_TRUE(Start());
    esFontSheet::g_dwEditOption = 0;
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // No selection gives (1, 2) by accident: -1 remains if the editor's handler never ran or
    // returned early.
    std::pair<int, int> picked{-1, -1};
    std::vector<std::u16string> keys;
    session.OnModal(IDD_DICTMANAGER,
                    [&](HWND dialog)
                    {
                        session.OnModal(IDD_DICT_NEW,
                                        [&](HWND)
                                        {
                                            session.Edit(IDC_DICT_NEW_NAME).Type(u"Maths");
                                            session.Click(IDC_DICT_NEW_TYPE + 2);
                                            session.Click(IDOK);
                                        });
                        session.Click(IDC_DICTMGR_NEW);
                        CListCtrl* list = ManagerList(dialog);
                        ASSERT_NE(list, nullptr);
                        ASSERT_EQ(list->GetItemCount(), 1);
                        session.Click(list->GetSafeHwnd(), RowPoint(list, 0, false));
                        session.OnModal(IDD_DICT_FORMULA,
                                        [&](HWND editor)
                                        {
                                            auto* groups = dynamic_cast<epWndButtons*>(
                                                CWnd::FromHandlePermanent(::GetDlgItem(editor, IDC_FORMULA_GROUPS)));
                                            auto* templates = dynamic_cast<epWndButtons*>(
                                                CWnd::FromHandlePermanent(::GetDlgItem(editor, IDC_FORMULA_TEMPLATES)));
                                            ASSERT_TRUE(groups && templates);
                                            // Button indexes count from 0, so this is the second
                                            // group. The group is picked first and the messages
                                            // are pumped, because the template grid has to show
                                            // that group's templates before its third button is
                                            // clicked.
                                            session.Click(groups->GetSafeHwnd(), scenario::Centre(groups->GetButtonRect(1)));
                                            session.PumpUntilIdle();
                                            session.Click(templates->GetSafeHwnd(), scenario::Centre(templates->GetButtonRect(2)));
                                            session.PumpUntilIdle();
                                            // The selections are read while the editor is open,
                                            // since its grids are gone once the dialog closes.
                                            picked = {groups->GetCurSel(), templates->GetCurSel()};
                                            session.Edit(IDC_FORMULA_KEY).Type(u"frac");
                                            session.Click(IDC_FORMULA_ADD);
                                            auto* rows = dynamic_cast<epKeywordListbox*>(
                                                CWnd::FromHandlePermanent(::GetDlgItem(editor, IDC_FORMULA_LIST)));
                                            for (int i = 0; rows && rows->GetItemData() &&
                                                            i < rows->GetItemData()->GetCount();
                                                 ++i)
                                                keys.emplace_back(rows->GetItemData()->GetKey(i));
                                            Shot("formula-editor", editor);
                                            session.Click(IDC_FORMULA_OK);
                                        });
                        session.Click(IDC_DICTMGR_EDIT);
                        // The dictionary is enabled only after its entry exists. The tick is not
                        // checked here; the pop-up later in the test shows that it took effect.
                        session.Click(list->GetSafeHwnd(), RowPoint(list, 0, true));
                        // Automatic matching, Enter picks, the shortest pause.
                        for (int id : {5100, 5101, 5102, 5103, 5050, 5047})
                            session.Click(id);
                        session.Click(IDC_DICTMGR_DELAY + 1);
                        session.Click(IDOK);
                    });
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabPage));
    if (!ReachableMainToolButton(epcmd::kDictionaries)) FillScreenByCaption();
    session.Advance(1000);
    SendUnlessClicked(ReachableMainToolButton(epcmd::kDictionaries) != nullptr &&
                          ClickMainToolButton(epcmd::kDictionaries),
                      epcmd::kDictionaries);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(picked, std::make_pair(1, 2)) << "the mouse picked the group and its template";
    EXPECT_EQ(keys, std::vector<std::u16string>{u"frac"});

    Type(u"fra");
    session.PumpUntilIdle();
    // Taken before the clock is advanced, so it shows the typed letters before the pause has run
    // out. It is the picture the inserted formula is compared with further down.
    const ui::Image typed = Shot("formula-key-typed");
    auto* popup = DYNAMIC_DOWNCAST(epWndContext, main->GetContextWindow(0));
    ASSERT_NE(popup, nullptr);
    session.Advance(300);
    session.PumpUntilIdle();
    ASSERT_TRUE(WaitUntil([&] { return popup->IsWindowVisible() != FALSE; }, 3000)) << "the pause opened the pop-up";
    session.PumpUntilIdle();
    const WCHAR* selected = popup->GetList()->GetSelectedKey();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(std::u16string(selected), u"frac");
    const ui::Image shown = Shot("formula-popup", popup->GetSafeHwnd());
    CRect place;
    popup->GetWindowRect(&place);
    // The strip runs from 40 to 4 pixels before the right edge, so a pop-up 200 pixels wide is
    // searched from x = 160 to 196. The key's text starts at the left, so the ink counted here is
    // the glyph's.
    EXPECT_GT(shown.InkApart(RECT{place.Width() - 40, 0, place.Width() - 4, 24}, 200), 10)
        << "the row shows the template's glyph at its right end";
    session.Advance(500);
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_FALSE(popup->IsWindowVisible());
    const std::u16string inserted = Text(doc);
    // The formula is an object in the text, so the test looks for the typed letters' absence and
    // counts objects instead of comparing the whole string.
    EXPECT_EQ(inserted.find(u"fra"), std::u16string::npos) << "the formula replaced the typed letters";
    EXPECT_EQ(scenario::ObjectsInText(doc), 1) << "the formula stands in the text";
    const ui::Image withFormula = Shot("formula-inserted");
    EXPECT_GT(ChangedPixels(typed, withFormula, ViewOnFrame()), 40) << "the formula shows on the page";
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    // A single Ctrl+Z must both remove the formula and bring back the three letters, so the
    // replacement has to be one undo step. If it were two, the text would be empty here.
    ExpectText(doc, u"fra", "Ctrl+Z took the formula out");
    EXPECT_EQ(scenario::ObjectsInText(doc), 0);
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
