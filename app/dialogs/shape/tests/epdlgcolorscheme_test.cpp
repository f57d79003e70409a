// The colour scheme dialog through the UI driver: the overall adjustment, the exchange of dark and
// bright colours, adding to the lists, what OK hands back (and that Cancel hands back nothing),
// the favourites file and its protection, the list's hit test, and a picture of each tab.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/shape/epdlgcolorscheme.h"
#include "app/dialogs/shape/tests/shapefixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "testsupport/filebytes.h"
#include "app/shell/ephelper.h"
#include "document/core/epcolor.h"
#include "document/core/ephost.h"
#include "document/doc/esmstpage.h"
#include "document/testing/userdata_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// Binary mode keeps the bytes as given, with no line-end translation, so a later comparison with
// the file is exact. An existing file is replaced. The stream makes no folder and a failed open
// goes unreported, so the folder must be there before the call.
void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), (std::streamsize)bytes.size());
}

// A message's text without the indent message boxes give it.
std::u16string Trimmed(const std::u16string& text)
{
    // Leading spaces alone are dropped; a text of nothing but spaces, or an empty one, gives an
    // empty string.
    const size_t first = text.find_first_not_of(u' ');
    return first == std::u16string::npos ? std::u16string() : text.substr(first);
}

using shapetest::Centre;

// Fixture for tests that drive the dialog while it is open and then check what it handed back. The
// user data folder and the colour sheet belong to one test, so two Run calls in the same test see
// the same favourites file and the same sheet.
class SchemeDialogTest : public paratest::DialogTest
{
protected:
    // The texts stand in for the program's strings by number. The "already there" text has leading
    // spaces on purpose, so that a comparison without Trimmed would fail.
    SchemeDialogTest()
        : DialogTest({{2142, u"Custom"},
                      {2144, u"Favorites"},
                      {2147, u"Document"},
                      {3309, u"This section"},
                      {3320, u"Whole document"},
                      {IDS_CSCHEME_ADDED, u"added"},
                      {IDS_CSCHEME_EXISTS, u"    already there"},
                      {IDS_CSCHEME_ASKDELETE, u"delete?"}})
    {
        // The standard schemes must be loaded before any Run: tests take their start schemes from
        // the sheet, and without a favourites file the list is filled with as many schemes as the
        // sheet has.
        sheet.LoadStandardScheme();
        // Both settings are statics that outlive a dialog, so they are set again for each test;
        // otherwise one test's choice would leak into the next. The tests on the document list
        // need the synchronised state 1.
        epDlgColorScheme::s_bAutoPreview = FALSE;
        epDlgColorScheme::s_nSyncState = 1;
    }
    std::string FavouritesPath() const { return data.user + "/plumera/prodata/ColorSchemes.Sav"; }

    // Shows the dialog on the sheet and the given page (null for none), runs fn inside it and ends
    // it with the button. The results are copied to last, lastCount and lastIndexes whichever
    // button was pressed, so Cancel can be checked as well as OK.
    INT_PTR Run(esMstPage* page, std::function<void(HWND, epDlgColorScheme&)> fn, int button,
                const esColorScheme* start = nullptr)
    {
        // The dialog lives only within this call. Whatever a test checks afterwards has to be
        // copied out below, and pointers fn gets from the dialog must not be kept.
        epDlgColorScheme dialog(&sheet, page, nullptr);
        if (start) dialog.SetColorScheme(start);
        const INT_PTR result = paratest::RunModal(session, dialog, IDD_EPDLGCOLORSCHEME, fn, button);
        last = *dialog.GetColorScheme();
        // The call fills lastCount, so it has to come before the copy that uses it as the length.
        const WORD* indexes = dialog.GetSchemeIndexes(lastCount);
        lastIndexes.assign(indexes, indexes + lastCount);
        return result;
    }

    estest::UserDataFolder data{"colourscheme"};
    epDialogManager messages;
    esColorSheet sheet{nullptr};
    esColorScheme last;
    WORD lastCount = 0;
    std::vector<WORD> lastIndexes;
};

// The hue of a 0xAARRGGBB colour; the alpha byte is ignored. The callers treat the scale as a
// circle of 240 steps.
int Hue(DWORD c)
{
    int h = 0, s = 0, l = 0;
    epRGB2HSV((int)((c >> 16) & 0xFF), (int)((c >> 8) & 0xFF), (int)(c & 0xFF), &h, &s, &l);
    return h;
}
} // namespace

TEST(SchemeAdjustment, AdjustMovesTowardsTheEndsAndClamps)
{
    // a is the start value, x the percentage and max the upper end. A positive x covers that share
    // of the way up to max: 100 at 50 of 240 is 100 + 140 x 0.5 = 170. A negative one covers it
    // down to 0: 100 at -50 is 50. A value already at the end it moves towards stays there, as 255
    // at 30 of 255 does.
    struct Case
    {
        int a, x, max, expected;
    } cases[] = {
        {100, 0, 240, 100}, {100, 50, 240, 170}, {100, 100, 240, 240}, {100, -50, 240, 50},
        {100, -100, 240, 0}, {255, 30, 255, 255}, {0, -30, 255, 0},   {1, 50, 2, 2},
        // Halves round away from zero: 3 x 50 % = 1.5.
        {3, -50, 255, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, epTabCusColorScheme::AdjustValue(c.a, c.x, c.max)) << c.a << " " << c.x << " " << c.max;
}

// Sets one kind of offset at a time and checks all twelve slots. The positions in the offset array
// matter: 0 turns the hue, 1 changes the saturation, 2 the lightness, 3 the red and 4 the green.
// Each call starts from the same snapshot, so no result builds on the one before.
TEST(SchemeAdjustment, HueGrayAndLightOffsetsRecolourEverySlot)
{
    const DWORD snapshot[12] = {0xFFC03030, 0xFF30C030, 0xFF3030C0, 0xFFC0C030, 0xFF8040A0, 0xFF20A0A0,
                                0xFFE06010, 0xFF106020, 0xFF602010, 0xFF4080C0, 0xFFA0A040, 0xFF9030F0};
    DWORD out[12];
    // A hue offset is a share of half the circle: 50 % of 120 steps is the turn of 60 expected
    // below.
    const int hue[6] = {50, 0, 0, 0, 0, 0};
    epTabCusColorScheme::AdjustColors(snapshot, hue, out);
    for (int i = 0; i < 12; i++)
    {
        // Adding 240 before the remainder keeps the difference positive when the hue passes the
        // end of the circle: from 200 to 20 gives 20 - 200 + 240 = 60. Without it the result would
        // be -180.
        const int turned = (Hue(out[i]) - Hue(snapshot[i]) + 240) % 240;
        // Two steps of tolerance, because the hue is worked out again from channels rounded to
        // whole numbers.
        EXPECT_NEAR(60, turned, 2) << i;
        EXPECT_EQ(0xFF000000u, out[i] & 0xFF000000u);
    }
    const int gray[6] = {0, -100, 0, 0, 0, 0};
    epTabCusColorScheme::AdjustColors(snapshot, gray, out);
    for (DWORD c : out)
    {
        // Without saturation the colour is a grey, so its three channels are equal; which grey it
        // becomes is left open.
        EXPECT_EQ((c >> 16) & 0xFF, (c >> 8) & 0xFF) << std::hex << c;
        EXPECT_EQ((c >> 8) & 0xFF, c & 0xFF) << std::hex << c;
    }
    const int light[6] = {0, 0, 100, 0, 0, 0};
    epTabCusColorScheme::AdjustColors(snapshot, light, out);
    for (DWORD c : out) EXPECT_EQ(0xFFFFFFFFu, c);
    const int red[6] = {0, 0, 0, 100, -100, 0};
    epTabCusColorScheme::AdjustColors(snapshot, red, out);
    // The mask leaves out blue, whose offset is 0 here and which differs from slot to slot. Red at
    // its upper end, green at 0 and a full alpha are what count.
    for (DWORD c : out) EXPECT_EQ(0xFFFF0000u, c & 0xFFFFFF00u) << std::hex << c;
}

// With a null page the dialog has no document list, so its tab is absent and the controls that act
// on a document are hidden. Code that uses GetDocumentList has to expect null.
TEST_F(SchemeDialogTest, WithoutAPageTwoTabsAndNoAddToDocument)
{
    Run(nullptr,
        [&](HWND hwnd, epDlgColorScheme& d)
        {
            EXPECT_EQ(2, d.m_tab.GetPageCount());
            EXPECT_EQ(nullptr, d.GetDocumentList());
            EXPECT_EQ((CWnd*)d.GetEditor(), d.m_tab.GetActivePage());
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d.GetEditor()->m_hWnd, IDC_CSCHEME_ADDDOC)));
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hwnd, IDC_CSCHEME_AUTOPREVIEW)));
            // No file: the standard schemes.
            EXPECT_EQ(sheet.GetCount(), d.GetFavourites()->GetListWnd().GetCount());
        },
        IDCANCEL);
}

TEST_F(SchemeDialogTest, SlidersShiftTheWorkingSchemeFromItsSnapshot)
{
    // A copy, so the later comparisons do not depend on the sheet's own entry.
    esColorScheme start = *sheet[3];
    Run(nullptr,
        [&](HWND, epDlgColorScheme& d)
        {
            epTabCusColorScheme* editor = d.GetEditor();
            // Slider and edit field of the same index stand for one offset, and a change to either
            // must show in the other. The test moves the slider first and then the edit field, to
            // cover both directions.
            editor->OnChangeNotify(kSchemeSliders[2], 100);
            EXPECT_EQ(100, editor->m_edits[2].GetValue());
            // Full lightness turns every colour white, which wipes out hue and saturation. The
            // return to the start colours below is therefore possible only from a kept snapshot,
            // not from the current colours. Scheme slots count from 1, unlike the arrays of
            // AdjustColors.
            for (UINT i = 1; i <= 12; i++) EXPECT_EQ(0xFFFFFFFFu, d.GetWorkingScheme()->GetSchemeColor(i)) << i;
            // Absolute from the snapshot: back to 0 restores the colours.
            editor->OnChangeNotify(kSchemeEdits[2], 0);
            EXPECT_EQ(0, editor->m_sliders[2].GetValue());
            EXPECT_TRUE(d.GetWorkingScheme()->IsEqual(&start));
        },
        IDOK, &start);
    EXPECT_TRUE(last.IsEqual(&start));
}

TEST_F(SchemeDialogTest, ExchangingTwiceRestoresTheSchemeAndTheCaptions)
{
    esColorScheme start = *sheet[2];
    Run(nullptr,
        [&](HWND, epDlgColorScheme& d)
        {
            epTabCusColorScheme* editor = d.GetEditor();
            HWND page = editor->m_hWnd;
            auto caption = [&](int id)
            {
                WCHAR text[64] = {};
                ::GetDlgItemTextW(page, id, text, 64);
                return std::u16string(text);
            };
            // Both captions are read before the first exchange, as they are the reference for the
            // crossed and the restored state.
            const std::u16string dark = caption(5327), bright = caption(5329);
            // Setting the check mark and telling the page about it are two steps here: the handler
            // is called directly, after the button has its new state.
            editor->SetButtonCheck(IDC_CSCHEME_SWAP, 1);
            editor->OnButtonClicked(IDC_CSCHEME_SWAP);
            EXPECT_TRUE(d.GetWorkingScheme()->IsSwap());
            // The exchange works in pairs: slots 1 and 2 take the colours of 3 and 4. The opposite
            // direction is covered by the second exchange, after which the whole scheme must equal
            // the start.
            EXPECT_EQ(start.GetSchemeColor(3), d.GetWorkingScheme()->GetSchemeColor(1));
            EXPECT_EQ(start.GetSchemeColor(4), d.GetWorkingScheme()->GetSchemeColor(2));
            EXPECT_EQ(bright, caption(5327));
            EXPECT_EQ(dark, caption(5329));
            editor->SetButtonCheck(IDC_CSCHEME_SWAP, 0);
            editor->OnButtonClicked(IDC_CSCHEME_SWAP);
            EXPECT_TRUE(d.GetWorkingScheme()->IsEqual(&start));
            EXPECT_EQ(dark, caption(5327));
            EXPECT_EQ(bright, caption(5329));
        },
        IDCANCEL, &start);
}

TEST_F(SchemeDialogTest, AddingAnEqualSchemeTellsAndLeavesTheList)
{
    Run(nullptr,
        [&](HWND, epDlgColorScheme& d)
        {
            epWndColorSchem& list = d.GetFavourites()->GetListWnd();
            const int before = list.GetCount();
            // The answer is set up before the call that brings up the message box, since that call
            // does not return until the box is closed.
            session.AnswerMessageBox(IDOK);
            d.GetEditor()->OnButtonClicked(IDC_CSCHEME_ADDFAV);
            EXPECT_EQ(before, list.GetCount());
            ASSERT_EQ(1u, session.MessageBoxTexts().size());
            EXPECT_EQ(u"already there", Trimmed(session.MessageBoxTexts().back()));
            // A changed colour is new: appended, selected and scrolled to.
            d.GetEditor()->OnChangeNotify(1, (long)0xFF123456);
            session.AnswerMessageBox(IDOK);
            d.GetEditor()->OnButtonClicked(IDC_CSCHEME_ADDFAV);
            EXPECT_EQ(before + 1, list.GetCount());
            // The list counts from 0, so the old count is the index of the appended entry.
            EXPECT_EQ(before, list.GetSelection());
            EXPECT_EQ(u"added", Trimmed(session.MessageBoxTexts().back()));
            EXPECT_EQ(0xFF123456u, list.GetList()[before]->GetSchemeColor(1));
        },
        IDCANCEL);
}

TEST_F(SchemeDialogTest, CancelHandsBackNothingAndWritesNoFile)
{
    esColorScheme start = *sheet[1];
    // Taken before the dialog runs, so that a scheme added to the sheet in spite of Cancel would
    // show as a higher count.
    const int count = sheet.GetCount();
    EXPECT_EQ(IDCANCEL, Run(nullptr,
                            [&](HWND, epDlgColorScheme& d)
                            {
                                d.GetEditor()->OnChangeNotify(kSchemeSliders[0], 40);
                                // Adding to the favourites changes the open dialog's list at once;
                                // only the file must stay unwritten after Cancel.
                                session.AnswerMessageBox(IDOK);
                                d.GetEditor()->OnButtonClicked(IDC_CSCHEME_ADDFAV);
                            },
                            IDCANCEL, &start));
    EXPECT_TRUE(last.IsEqual(&start));
    EXPECT_EQ(count, sheet.GetCount());
    EXPECT_FALSE(std::filesystem::exists(FavouritesPath()));
}

TEST_F(SchemeDialogTest, ClickingAFavouriteReplacesTheWorkingSchemeAndResetsTheSliders)
{
    Run(nullptr,
        [&](HWND, epDlgColorScheme& d)
        {
            // The slider is moved first so that the reset has something to undo; otherwise the
            // zeros checked below would prove nothing.
            d.GetEditor()->OnChangeNotify(kSchemeSliders[1], -60);
            epWndColorSchem& list = d.GetFavourites()->GetListWnd();
            // The dialog opens on the editor's tab. The favourites have to be brought to the front
            // before a real mouse click can reach their list.
            d.m_tab.SelFromPWnd(d.GetFavourites());
            RECT cell{};
            ASSERT_TRUE(list.GetDrawnCellRect(5, &cell));
            session.Click(list.m_hWnd, Centre(cell));
            EXPECT_EQ(5, list.GetSelection());
            EXPECT_TRUE(d.GetWorkingScheme()->IsEqual(list.GetList()[5]));
            for (int i = 0; i < 6; i++) EXPECT_EQ(0, d.GetEditor()->m_edits[i].GetValue()) << i;
            // Buttons count from 0 and scheme slots from 1, so button 1 shows slot 2.
            EXPECT_EQ(list.GetList()[5]->GetSchemeColor(2), d.GetEditor()->m_buttons[1].GetColor());
        },
        IDOK);
    // No favourites file exists in this test, so the list holds the standard schemes and its entry
    // 5 equals entry 5 of the sheet.
    EXPECT_TRUE(last.IsEqual(sheet[5]));
}

TEST_F(SchemeDialogTest, TheHitIsTheCellDrawnAfterScrolling)
{
    Run(nullptr,
        [&](HWND, epDlgColorScheme& d)
        {
            epWndColorSchem& list = d.GetFavourites()->GetListWnd();
            ASSERT_GT(list.GetCount(), 4);
            // Drawing and hit test must use the same scroll offset. If only one of them took it
            // into account, the centre of a drawn cell would give the index of a cell in another
            // row.
            list.ScrollToRow(1);
            for (int i = 4; i < list.GetCount() && i < 16; i++)
            {
                RECT cell{};
                ASSERT_TRUE(list.GetDrawnCellRect(i, &cell));
                EXPECT_EQ(i, list.HitTest(Centre(cell))) << i;
            }
            list.ScrollToRow(0);
        },
        IDCANCEL);
}

TEST_F(SchemeDialogTest, OkWritesTheFavouritesFileWhichReadsBack)
{
    Run(nullptr,
        [&](HWND, epDlgColorScheme& d)
        {
            epWndColorSchem& list = d.GetFavourites()->GetListWnd();
            // Emptying the list first leaves exactly one scheme to be written, which makes the
            // size and content of the file predictable.
            list.GetList().Clear();
            d.GetEditor()->OnChangeNotify(2, (long)0xFF010203);
            session.AnswerMessageBox(IDOK);
            d.GetEditor()->OnButtonClicked(IDC_CSCHEME_ADDFAV);
        },
        IDOK);
    const std::string bytes = testsupport::FileBytes(FavouritesPath());
    // The file is a header of two DWORDs, the version and the number of schemes, followed by 13
    // DWORDs (52 bytes) for each scheme. One scheme makes 8 + 52 = 60 bytes.
    ASSERT_EQ(8u + 52u, bytes.size());
    DWORD head[2];
    std::memcpy(head, bytes.data(), 8);
    EXPECT_EQ(1u, head[0]);
    EXPECT_EQ(1u, head[1]);
    DWORD stored[13];
    std::memcpy(stored, bytes.data() + 8, 52);
    // The twelve colours follow at indexes 1 to 12, so a scheme's slot number is also its index in
    // the record.
    EXPECT_EQ(0u, stored[0]);
    EXPECT_EQ(0xFF010203u, stored[2]);
    for (UINT i = 1; i <= 12; i++) EXPECT_EQ(last.GetSchemeColor(i), stored[i]) << i;
    Run(nullptr,
        [&](HWND, epDlgColorScheme& d)
        {
            epWndColorSchem& list = d.GetFavourites()->GetListWnd();
            ASSERT_EQ(1, list.GetCount());
            // Run assigns last only after the dialog has closed, so within this function it still
            // holds the result of the first run.
            EXPECT_TRUE(list.GetList()[0]->IsEqual(&last));
        },
        IDOK);
    // Reading the file and pressing OK again must not alter a byte of it.
    EXPECT_EQ(bytes, testsupport::FileBytes(FavouritesPath()));
}

TEST_F(SchemeDialogTest, AnUnreadableFavouritesFileSurvivesOk)
{
    // A count the file cannot hold: damaged, not a newer version.
    const std::string damaged("\x01\0\0\0\x05\0\0\0\x01\0", 10);
    // Comes before the write because WriteAll makes no folder of its own. If the file were
    // missing, the dialog would show the standard schemes and the case would not be tested.
    epGetDataPath(u"Prodata", 1);
    WriteAll(FavouritesPath(), damaged);
    Run(nullptr,
        [&](HWND, epDlgColorScheme& d)
        {
            epWndColorSchem& list = d.GetFavourites()->GetListWnd();
            EXPECT_EQ(0, list.GetCount());
            EXPECT_TRUE(d.GetFavourites()->IsUnreadable());
            // Adding still works in the open dialog, which gives OK a changed list to save. The
            // file must stay as it is even then, so that its content is not lost.
            session.AnswerMessageBox(IDOK);
            d.GetEditor()->OnButtonClicked(IDC_CSCHEME_ADDFAV);
            EXPECT_EQ(1, list.GetCount());
        },
        IDOK);
    EXPECT_EQ(damaged, testsupport::FileBytes(FavouritesPath()));
    // A newer version is not damage: the standard schemes.
    const std::string newer("\x35\x06\0\x02\x01\0\0\0", 8);
    WriteAll(FavouritesPath(), newer);
    // Here the list starts with the standard schemes instead of empty, yet OK must leave this file
    // alone too: schemes this version cannot read are not to be overwritten.
    Run(nullptr, [&](HWND, epDlgColorScheme& d) { EXPECT_EQ(sheet.GetCount(), d.GetFavourites()->GetListWnd().GetCount()); },
        IDOK);
    EXPECT_EQ(newer, testsupport::FileBytes(FavouritesPath()));
}

TEST_F(SchemeDialogTest, OkHandsTheDocumentListAsSheetIndexes)
{
    esMstPage page;
    // The page refers to its schemes by their index in the sheet; entries 2 and 4 become entries 0
    // and 1 of the document list.
    page.AddColorScheme(2);
    page.AddColorScheme(4);
    const int had = sheet.GetCount();
    Run(&page,
        [&](HWND, epDlgColorScheme& d)
        {
            ASSERT_EQ(3, d.m_tab.GetPageCount());
            epTabStdColorScheme* doc = d.GetDocumentList();
            ASSERT_NE(nullptr, doc);
            EXPECT_EQ(2, doc->GetListWnd().GetCount());
            // The working scheme starts as the master's current one, found in the document list.
            EXPECT_TRUE(d.GetWorkingScheme()->IsEqual(sheet[2]));
            EXPECT_EQ(0, doc->GetListWnd().GetSelection());
            // The editor remembers which list entry its working scheme came from, by pointer and
            // not by value. That link is what lets an edit reach the document's copy.
            EXPECT_EQ(doc->GetListWnd().GetList()[0], d.GetEditor()->GetCorresponding());
            // Synchronised: the document's copy follows the edit.
            d.GetEditor()->OnChangeNotify(3, (long)0xFF445566);
            EXPECT_EQ(0xFF445566u, doc->GetListWnd().GetList()[0]->GetSchemeColor(3));
            ::SendMessageW(::GetDlgItem(d.GetEditor()->m_hWnd, IDC_CSCHEME_APPLYTO), CB_SETCURSEL, 1, 0);
        },
        IDOK);
    ASSERT_EQ(2, lastCount);
    // The edited copy is new to the sheet; the untouched one is found where it was.
    EXPECT_EQ((std::vector<WORD>{(WORD)had, 4}), lastIndexes);
    // OK may extend the sheet, by the one new scheme only; the untouched scheme must not be added
    // a second time.
    EXPECT_EQ(had + 1, sheet.GetCount());
    EXPECT_EQ(0xFF445566u, sheet[had]->GetSchemeColor(3));
    EXPECT_EQ(0xFF445566u, last.GetSchemeColor(3));
}

TEST_F(SchemeDialogTest, APictureOfEachTab)
{
    esMstPage page;
    page.AddColorScheme(0);
    page.AddColorScheme(3);
    Run(&page,
        [&](HWND hwnd, epDlgColorScheme& d)
        {
            // The names follow the order of the tabs with a page given: favourites, document,
            // editor.
            const char* names[3] = {"colour-scheme-favourites.png", "colour-scheme-document.png", "colour-scheme.png"};
            for (int i = 0; i < 3; i++)
            {
                d.m_tab.SelFromPWnd(d.m_tab.GetPageAt(i));
                ::UpdateWindow(hwnd);
                auto image = session.Snapshot(hwnd);
                EXPECT_TRUE(image.SavePng(testsupport::DialogPicture(names[i])));
                // The last tab is the editor, which has no scheme list. The cast below is valid
                // for the first two tabs alone.
                if (i == 2) continue;
                // Each listed scheme's cell is filled with its background colour.
                epWndColorSchem& list = static_cast<epTabStdColorScheme*>(d.m_tab.GetPageAt(i))->GetListWnd();
                RECT cell{};
                ASSERT_TRUE(list.GetDrawnCellRect(0, &cell));
                // A picture of the list window by itself, because the cell's rectangle is in that
                // window's coordinates and not in the dialog's.
                auto own = session.Snapshot(list.m_hWnd);
                const COLORREF back = list.GetList()[0]->GetBackroundColor(0, 255);
                // A COLORREF holds blue in the high byte and red in the low one, while the
                // picture's pixels are 0xAARRGGBB. Red and blue change places and the alpha is
                // set: 0x00302010 becomes 0xFF102030.
                const DWORD argb = 0xFF000000 | ((back & 0xFF) << 16) | (back & 0xFF00) | ((back >> 16) & 0xFF);
                EXPECT_GT(own.Count(argb, cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1), 0) << i;
            }
        },
        IDCANCEL);
}

TEST_F(SchemeDialogTest, TheResultFollowsTheEditsOnlyWithAutoPreview)
{
    esMstPage page;
    page.AddColorScheme(1);
    esColorScheme start = *sheet[1];
    Run(&page,
        [&](HWND, epDlgColorScheme& d)
        {
            d.GetEditor()->OnChangeNotify(kSchemeSliders[0], 50);
            // Without the preview an edit moves the working scheme alone; GetColorScheme goes on
            // giving the initial one.
            EXPECT_TRUE(d.GetColorScheme()->IsEqual(&start)) << "the document keeps its scheme";
            d.SetButtonCheck(IDC_CSCHEME_AUTOPREVIEW, 1);
            d.OnButtonClicked(IDC_CSCHEME_AUTOPREVIEW);
            EXPECT_TRUE(d.GetColorScheme()->IsEqual(d.GetWorkingScheme()));
            // A second edit with the preview on: had switching it on copied the working scheme
            // just once, the two would differ from here.
            d.GetEditor()->OnChangeNotify(kSchemeSliders[0], 20);
            EXPECT_TRUE(d.GetColorScheme()->IsEqual(d.GetWorkingScheme())) << "each edit previews";
            d.SetButtonCheck(IDC_CSCHEME_AUTOPREVIEW, 0);
            d.OnButtonClicked(IDC_CSCHEME_AUTOPREVIEW);
            // Switching off takes the previewed colours back but leaves the edits in the working
            // scheme.
            EXPECT_TRUE(d.GetColorScheme()->IsEqual(&start)) << "off again shows the initial scheme";
        },
        IDCANCEL);
    // The static holds the state last chosen, and pressing Cancel does not bring an earlier one
    // back.
    EXPECT_FALSE(epDlgColorScheme::s_bAutoPreview);
}

TEST_F(SchemeDialogTest, DeleteAndRemoveAllAskAndCancelKeepsTheList)
{
    Run(nullptr,
        [&](HWND, epDlgColorScheme& d)
        {
            epTabStdColorScheme* favourites = d.GetFavourites();
            epWndColorSchem& list = favourites->GetListWnd();
            const int count = list.GetCount();
            HWND page = favourites->m_hWnd;
            // The working scheme is the first standard one: listed and selected.
            EXPECT_EQ(0, list.GetSelection());
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, IDC_CSCHEME_DELETE)));
            // The selection is set from code, so the buttons are brought up to date by an explicit
            // call.
            list.SetSelection(2);
            favourites->UpdateButtons();
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, IDC_CSCHEME_DELETE)));
            // A copy of the entry after the one to be deleted. It must move up from index 3 to 2,
            // which shows that the right entry went and the order was kept.
            const esColorScheme third = *list.GetList()[3];
            session.AnswerMessageBox(IDCANCEL);
            favourites->OnButtonClicked(IDC_CSCHEME_DELETE);
            EXPECT_EQ(count, list.GetCount());
            session.AnswerMessageBox(IDOK);
            favourites->OnButtonClicked(IDC_CSCHEME_DELETE);
            EXPECT_EQ(count - 1, list.GetCount());
            // The entry that moves up does not take over the selection. With nothing selected
            // Delete is disabled, so a second click cannot remove the next scheme unnoticed.
            EXPECT_EQ(-1, list.GetSelection());
            EXPECT_TRUE(list.GetList()[2]->IsEqual(&third));
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_CSCHEME_DELETE)));
            session.AnswerMessageBox(IDCANCEL);
            favourites->OnButtonClicked(IDC_CSCHEME_REMOVEALL);
            EXPECT_EQ(count - 1, list.GetCount());
            session.AnswerMessageBox(IDOK);
            favourites->OnButtonClicked(IDC_CSCHEME_REMOVEALL);
            EXPECT_EQ(0, list.GetCount());
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_CSCHEME_REMOVEALL)));
            // Two questions for Delete and two for Remove all: each attempt asks anew, whatever
            // the answer before was.
            EXPECT_EQ(4u, session.MessageBoxTexts().size());
        },
        IDCANCEL);
}

TEST_F(SchemeDialogTest, SetAsDefaultWritesTheDocumentListWithTheWorkingSchemeFirst)
{
    esMstPage page;
    page.AddColorScheme(3);
    page.AddColorScheme(5);
    Run(&page,
        [&](HWND, epDlgColorScheme& d)
        {
            // An edit makes the working scheme differ from every scheme the page started with, so
            // its place in the file can be told by its colour in slot 4.
            d.GetEditor()->OnChangeNotify(4, (long)0xFF0A0B0C);
            d.SetButtonCheck(IDC_CSCHEME_SETDEFAULT, 1);
        },
        IDOK);
    // The index list was taken before the default went in front.
    EXPECT_EQ(2, lastCount);
    const std::string bytes = testsupport::FileBytes(data.user + "/plumera/prodata/DefCrSchm.Sav");
    // Three schemes are written: the working one in front and the document's two after it. The
    // layout is that of the favourites file, 8 + 3 x 52 = 164 bytes.
    ASSERT_EQ(8u + 3u * 52u, bytes.size());
    DWORD first[13];
    std::memcpy(first, bytes.data() + 8, 52);
    EXPECT_EQ(0xFF0A0B0Cu, first[4]);
    // The first record must be the very scheme the dialog handed back, in all twelve slots and not
    // just in the edited one.
    for (UINT i = 1; i <= 12; i++) EXPECT_EQ(last.GetSchemeColor(i), first[i]) << i;
}
