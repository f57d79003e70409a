// The paragraph dialog through the UI driver: what each mode shows, how it ends, the ApplyTo
// list built from the bag's counted types and the apply type OK records; its picture; and the
// unit toggle of its pages.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgpara.h"
#include "app/dialogs/text/epswitchbutton.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xnumedit.h"

namespace
{
using paratest::Text;

// Reads one entry's text from a combo box. CB_GETLBTEXT takes no buffer size, so an entry must
// stay under 128 characters; an index that does not exist leaves the zeroed buffer alone and gives
// an empty string.
std::u16string ComboEntry(HWND combo, int index)
{
    WCHAR buffer[128] = {};
    SendMessageW(combo, CB_GETLBTEXT, (WPARAM)index, (LPARAM)buffer);
    return buffer;
}

// The texts the dialog and its fields load.
class ParaDialogTest : public paratest::DialogTest
{
protected:
    // The "%d" in text 7201 is replaced by a paragraph's level, so type 0x0102 is listed as "Title
    // / Level 2". The ApplyTo tests compare whole captions, so changing a text here changes what
    // they expect.
    ParaDialogTest()
        : DialogTest({{7215, u"All selected paragraphs"},
                      {7201, u"Level %d"},
                      {2484, u"Title"},
                      {2480, u"Body text"},
                      {5072, u"Question"},
                      {2515, u"mm"},
                      {2517, u"lines"}})
    {
    }
};
} // namespace

TEST_F(ParaDialogTest, ModesShowOrHideApplyToAndOkRecordsTheApplyType)
{
    // Body text and other text offer ApplyTo; the paragraph-style dialogs (255, or the top bits
    // of a style's composition) do not, and then every paragraph takes the change.
    struct Case
    {
        int mode;
        bool applyTo;
    } cases[] = {{-1, true}, {0, true}, {255, false}, {1, false}, {15, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        esPropManager bag;
        // One counted kind gives the bag something besides the entry for all paragraphs. No test
        // step picks it, so the apply type must stay at the value for all.
        bag.CountType(0x0102, 0);
        epDlgPara d(c.mode, nullptr);
        d.SetPropManager(&bag);
        bool shown = false, labelShown = false;
        session.OnModal(IDD_PARAGRAPH,
                        [&](HWND dialog)
                        {
                            // Visibility has to be read inside the callback, because the window
                            // exists only while DoModal runs.
                            shown = IsWindowVisible(GetDlgItem(dialog, IDC_PARA_APPLYTO));
                            labelShown = IsWindowVisible(GetDlgItem(dialog, IDC_PARA_APPLYTO_LABEL));
                            session.Click(IDC_PARA_OK);
                        });
        EXPECT_EQ(d.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_EQ(shown, c.applyTo);
        EXPECT_EQ(labelShown, c.applyTo);
        // 0xFFFFFFFF stands for every selected paragraph. It is the data of the list's first entry
        // and also what the bag reports when a dialog was cancelled.
        EXPECT_EQ(bag.GetApplyType(), 0xFFFFFFFFu);
    }
}

TEST_F(ParaDialogTest, EscapeKeepsTheDialogOpenCancelAndTheCloseBoxCancel)
{
    // Way 0 presses the Cancel button and way 1 closes the window; both must end the dialog with
    // IDCANCEL.
    for (int way = 0; way < 2; ++way)
    {
        esPropManager bag;
        epDlgPara d(-1, nullptr);
        d.SetPropManager(&bag);
        bool openAfterEscape = false;
        session.OnModal(IDD_PARAGRAPH,
                        [&](HWND dialog)
                        {
                            // A standard dialog turns Escape into IDCANCEL. Here the key must be
                            // swallowed, so the window is checked right after it and before either
                            // way of cancelling runs.
                            session.Key(VK_ESCAPE);
                            openAfterEscape = IsWindow(dialog);
                            if (way == 0)
                                session.Click(IDC_PARA_CANCEL);
                            else
                            {
                                PostMessageW(dialog, WM_CLOSE, 0, 0); // the close box
                                // The close message was only posted, so the queue is pumped here
                                // to have it handled before the callback returns.
                                session.PumpUntilIdle();
                            }
                        });
        EXPECT_EQ(d.DoModal(), IDCANCEL) << way;
        session.ExpectModalsDone();
        EXPECT_TRUE(openAfterEscape);
        // Nothing was recorded for the caller to save.
        EXPECT_EQ(bag.GetApplyType(), 0xFFFFFFFFu);
        bool counted = false;
        // No type was counted before the dialog opened, so a single call of this callback would
        // mean that the cancelled dialog had added one.
        bag.EnumTypes([&](DWORD, int) { counted = true; });
        EXPECT_FALSE(counted);
    }
}

TEST_F(ParaDialogTest, ApplyToListsTheCountedKindsAndOkRecordsTheChosenOne)
{
    esPropManager bag;
    // The types are counted in descending order on purpose, so that the ascending order expected
    // below can only come from the listing and not from the order of counting.
    for (DWORD type : {0x20800u, 0x0900u, 0x0102u}) bag.CountType(type, 0);
    epDlgPara d(-1, nullptr);
    d.SetPropManager(&bag);
    std::vector<std::u16string> texts;
    std::vector<DWORD> data;
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND dialog)
                    {
                        HWND combo = GetDlgItem(dialog, IDC_PARA_APPLYTO);
                        const int n = (int)SendMessageW(combo, CB_GETCOUNT, 0, 0);
                        for (int i = 0; i < n; ++i)
                        {
                            texts.push_back(ComboEntry(combo, i));
                            // The item data carries the full type value, which is what OK hands to
                            // the bag; the caption alone would not identify it.
                            data.push_back((DWORD)SendMessageW(combo, CB_GETITEMDATA, (WPARAM)i, 0));
                        }
                        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
                        // The user moves to the second entry from the keyboard.
                        SetFocus(combo);
                        // One step down from entry 0 reaches entry 1, whose data is 0x102, and
                        // that is the apply type expected after OK.
                        session.Key(VK_DOWN);
                        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
                        session.Click(IDC_PARA_OK);
                    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    // Kind 9 is counted but not listed; the types come in ascending order.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"All selected paragraphs", u"Title / Level 2", u"Question"}));
    EXPECT_EQ(data, (std::vector<DWORD>{0xFFFFFFFFu, 0x102u, 0x20800u}));
    EXPECT_EQ(bag.GetApplyType(), 0x102u);
}

// In these values the low byte is the level, the next byte the kind and the bits above it the exam
// part: 0x0103 is kind 1 at level 3, and 0x20800 is kind 8 in part 2. Of the kind 8 values tried,
// only the one with part 2 is listed.
TEST_F(ParaDialogTest, ApplyToCaptionsFollowKindLevelAndExamPart)
{
    struct Case
    {
        DWORD type;
        BOOL listed;
        const char16_t* text;
    } cases[] = {
        {0x0000, TRUE, u"Body text"}, {0x0103, TRUE, u"Title / Level 3"}, {0x20800, TRUE, u"Question"},
        {0x10800, FALSE, u""},        {0x50800, FALSE, u""},              {0x0800, FALSE, u""},
        {0x0F00, FALSE, u""},
    };
    for (const Case& c : cases)
    {
        zwstr text;
        EXPECT_EQ(epDlgPara::GetApplyToText(c.type, text), c.listed) << std::hex << c.type;
        // The text is compared only for listed types; for the others the return value alone
        // decides.
        if (c.listed)
        {
            EXPECT_EQ(std::u16string(text.GetString()), c.text) << std::hex << c.type;
        }
    }
}

TEST_F(ParaDialogTest, ThePictureOfTheBodyTextDialog)
{
    esPropManager bag;
    bag.CountType(0x0102, 0);
    epDlgPara d(-1, nullptr);
    d.SetPropManager(&bag);
    // The dialog is created modeless, so the snapshot is taken in the test body and the test
    // itself must destroy the window.
    ASSERT_TRUE(d.Create(IDD_PARAGRAPH));
    d.ShowWindow(SW_SHOW);
    ui::Image image = session.Snapshot(d.m_hWnd);
    ASSERT_TRUE(image.valid());
    EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("paragraph.png")));
    // The OK button is drawn with its caption: its area is not of one colour.
    RECT ok{}, window{};
    GetWindowRect(GetDlgItem(d.m_hWnd, IDC_PARA_OK), &ok);
    GetWindowRect(d.m_hWnd, &window);
    // GetWindowRect answers in screen coordinates while the image starts at the dialog's corner,
    // so the window's origin is taken off each side.
    ok = {ok.left - window.left, ok.top - window.top, ok.right - window.left, ok.bottom - window.top};
    // A pixel three in from the button's corner serves as the face colour. If fewer pixels than
    // the whole area have it, something is drawn on the face.
    const DWORD corner = image.Pixel(ok.left + 3, ok.top + 3);
    EXPECT_LT(image.Count(corner, ok.left, ok.top, ok.right, ok.bottom), (ok.right - ok.left) * (ok.bottom - ok.top));
    d.DestroyWindow();
}

namespace
{
// A page holding one numeric field and its unit toggle.
#include "app/dialogs/text/tests/epdlgpara_test.dlg.h"
constexpr int kSwitchDialog = 960;

class SwitchPage : public xDialog
{
public:
    SwitchPage() : xDialog(kSwitchDialog, nullptr) {}
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 5000, edit); }
    BOOL OnInitDialog() override
    {
        xDialog::OnInitDialog();
        // The field reports its changes under this id, which is why the toggle test expects notes
        // with 0x5102 and not the control id 5000.
        edit.SetID(0x5102);
        // The toggle is made at run time, after the base class has attached the edit. It is 22 by
        // 22 pixels, so the clicks at (7, 11) land inside it.
        button.Create(this, CRect(200, 10, 222, 32), 5679);
        return TRUE;
    }
    BOOL OnChangeNotify(UINT id, long value) override
    {
        // Each notification is kept in order, so a test can check both how many came and what
        // value they carried.
        notes.push_back({id, value});
        return 0;
    }
    xNumEdit edit;
    epSwitchButton button;
    std::vector<std::pair<UINT, long>> notes;
};

class SwitchTest : public ParaDialogTest
{
protected:
    void SetUp() override
    {
        ParaDialogTest::SetUp();
        // The template must be registered before Create, which looks it up by this number.
        epRegisterDialogTemplate(kSwitchDialog, kSwitchTemplate);
        ASSERT_TRUE(page.Create(kSwitchDialog));
        page.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The page's window goes before the base fixture is torn down.
        page.DestroyWindow();
        ParaDialogTest::TearDown();
    }
    SwitchPage page;
};
} // namespace

TEST_F(SwitchTest, ToggleShowsTheOtherModesRememberedValueAndTellsThePageOnce)
{
    // The button starts in relative mode because of the final FALSE, with 80 remembered as the
    // absolute value. Absolute values are tenths of a millimetre (80 shows as 8 mm) and relative
    // ones hundredths of a line (200 shows as 2 lines).
    page.button.Bind(&page.edit, 80, 0, FALSE);
    page.button.SetRelativeValue(200);
    EXPECT_EQ(Text(page.edit.m_hWnd), u"2 lines");
    EXPECT_TRUE(page.button.IsRelative());
    // Whatever the setup reported is dropped, so the notes hold only what the click causes.
    page.notes.clear();
    session.Click(page.button.m_hWnd, POINT{7, 11});
    EXPECT_FALSE(page.button.IsRelative());
    EXPECT_EQ(Text(page.edit.m_hWnd), u"8 mm");
    EXPECT_EQ(page.edit.GetValue(), 80);
    EXPECT_EQ(page.notes, (std::vector<std::pair<UINT, long>>{{0x5102, 80}}));
    // And back: the relative value was kept.
    session.Advance(1000); // two separate clicks, not a double click
    session.Click(page.button.m_hWnd, POINT{7, 11});
    EXPECT_EQ(Text(page.edit.m_hWnd), u"2 lines");
    EXPECT_EQ(page.notes.size(), 2u);
}

TEST_F(SwitchTest, ALoadedValueSurvivesTogglesInEitherMode)
{
    // Each mode keeps one range wherever the edit is formatted, so nothing loaded is clamped.
    page.button.Bind(&page.edit, 0, 0, TRUE);
    // 30000 tenths are 3000 mm, a value large enough to be cut if formatting for the other mode
    // applied that mode's range.
    page.button.SetAbsoluteValue(30000);
    EXPECT_EQ(Text(page.edit.m_hWnd), u"3000 mm");
    page.button.Toggle();
    page.button.ApplyMode();
    page.button.Toggle();
    page.button.ApplyMode();
    EXPECT_EQ(page.edit.GetValue(), 30000);
    EXPECT_FALSE(page.edit.IsInvalidate());
    EXPECT_EQ(Text(page.edit.m_hWnd), u"3000 mm");

    // Setting the relative value also moves the button to relative mode: two toggles return it to
    // the mode it was in, and the edit then shows lines.
    page.button.SetRelativeValue(5000);
    page.button.Toggle();
    page.button.ApplyMode();
    page.button.Toggle();
    page.button.ApplyMode();
    EXPECT_EQ(page.edit.GetValue(), 5000);
    EXPECT_EQ(Text(page.edit.m_hWnd), u"50 lines");
}

TEST_F(SwitchTest, TheGlyphShowsTheMode)
{
    page.button.Bind(&page.edit, 0, 0, TRUE);
    ui::Image length = session.SurfaceSnapshot(page.button.m_hWnd);
    page.button.Toggle();
    // The button is marked for repainting, so the second snapshot is taken of the new mode's
    // glyph.
    page.button.Invalidate();
    ui::Image share = session.SurfaceSnapshot(page.button.m_hWnd);
    ASSERT_TRUE(length.valid() && share.valid());
    // The double arrow lies across the face, the I-beam along it: the middle row differs.
    int differ = 0;
    // Both images are walked with the first one's size, since they show the same button. Every
    // pixel of the face is compared, and more than four must differ.
    for (int x = 0; x < length.width(); ++x)
        for (int y = 0; y < length.height(); ++y) differ += length.Pixel(x, y) != share.Pixel(x, y);
    EXPECT_GT(differ, 4);
}
