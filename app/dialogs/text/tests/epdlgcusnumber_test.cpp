// The custom numbering dialog driven through its window: the level boxes and the level format
// against the flags, the number text the preview shows, the hidden levels of the exam page, the
// edits' limit, Cancel, and the preview's pixels.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <string>

#include "app/dialogs/text/epdlgcusnumber.h"
#include "app/dialogs/text/epdlgparafont.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/dialogs/text/tests/parafontstep.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr const WCHAR* kLevelFormats = u"All\tInner 1\tInner 2\tInner 3\t";

std::string Stored(const esBulletObj& bullet)
{
    zMemory out;
    {
        zArchive w(&out, 0);
        bullet.Save(w, 2);
        w.Close();
    }
    return std::string((const char*)out.GetData(), (size_t)out.GetLength());
}

esBulletObj Numbering(WCHAR code, DWORD flags, const WCHAR* prefix = u"", const WCHAR* suffix = u"")
{
    esBulletObj b;
    b.InitSymbol(code);
    b.m_wCode = code;
    b.m_dwFlags = flags;
    b.SetABChar(prefix, suffix);
    return b;
}

class CusNumberDialog : public paratest::DialogTest
{
protected:
    CusNumberDialog()
        : DialogTest({{IDS_CUSNUMBER_LEVEL_FORMATS, kLevelFormats}, {2246, u"Regular\tBold\tItalic\tBold Italic\t"}})
    {
    }
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    bool Checked(int id) { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void ChooseLevelFormat(int index) { paratest::ChooseEntry(session, Control(IDC_CUSNUMBER_LEVEL_FORMAT), index); }
};

// The bits other than the multi-level code and the level format, which every change keeps.
constexpr DWORD kOtherBits[] = {0x00, 0x01, 0x02, 0x03, 0x08, 0x80, 0x8B, 0x5A83};

// Clicks on the level boxes and a chosen level format, from the flags the entry opens with.
TEST_F(CusNumberDialog, LevelBoxesAndFormatReplaceOnlyTheirBits)
{
    const struct
    {
        DWORD levelBits; // bits 0x74 on opening
        bool parent, child;
        int click;  // the box clicked, 0 none
        int format; // the level format chosen, -1 none
        DWORD expected;
    } cases[] = {
        // Parent alone unchecked leaves neither box: single-level, as the boxes then show.
        {0x44, true, false, IDC_CUSNUMBER_PARENT, -1, 0x00},
        {0x64, true, false, IDC_CUSNUMBER_PARENT, -1, 0x00},
        {0x64, true, false, IDC_CUSNUMBER_CHILD, -1, 0x60},   // both: the level format stays
        {0x40, true, true, IDC_CUSNUMBER_PARENT, -1, 0x04},   // Child alone
        {0x40, true, true, IDC_CUSNUMBER_CHILD, -1, 0x44},    // Parent alone
        {0x04, false, true, IDC_CUSNUMBER_CHILD, -1, 0x00},   // neither: single level
        {0x00, false, false, 0, 3, 0x70},                     // a format checks both boxes
        {0x00, false, false, IDC_CUSNUMBER_CHILD, -1, 0x04},  // no format yet: format 0
        {0x14, false, true, 0, 2, 0x24},                      // a format keeps the code
    };
    for (const auto& c : cases)
        for (DWORD other : kOtherBits)
        {
            const esBulletObj source = Numbering(0, other | c.levelBits);
            epDlgCusNumber dialog(&source, FALSE, nullptr);
            bool parent = false, child = false;
            session.OnModal(IDD_CUSNUMBER, [&](HWND) {
                parent = Checked(IDC_CUSNUMBER_PARENT);
                child = Checked(IDC_CUSNUMBER_CHILD);
                if (c.click) session.Click(c.click);
                if (c.format >= 0) ChooseLevelFormat(c.format);
                session.Click(IDOK);
            });
            ASSERT_EQ(dialog.DoModal(), IDOK);
            session.ExpectModalsDone();
            const std::string what = testing::PrintToString(c.levelBits) + " " + testing::PrintToString(other);
            EXPECT_EQ(parent, c.parent) << what;
            EXPECT_EQ(child, c.child) << what;
            EXPECT_EQ(dialog.GetBullet().m_dwFlags, other | c.expected) << what;
        }
}

// What the boxes show after a change is what the entry opens with again.
TEST_F(CusNumberDialog, TheBoxesLeftAreTheBoxesReopened)
{
    const struct
    {
        DWORD flags;
        int click;
    } cases[] = {{0x44, IDC_CUSNUMBER_PARENT}, {0x40, IDC_CUSNUMBER_PARENT}, {0x40, IDC_CUSNUMBER_CHILD},
                 {0x04, IDC_CUSNUMBER_PARENT}, {0x00, IDC_CUSNUMBER_PARENT}};
    for (const auto& c : cases)
    {
        const esBulletObj source = Numbering(0, c.flags);
        epDlgCusNumber first(&source, FALSE, nullptr);
        bool left[2] = {}, reopened[2] = {};
        session.OnModal(IDD_CUSNUMBER, [&](HWND) {
            session.Click(c.click);
            left[0] = Checked(IDC_CUSNUMBER_PARENT);
            left[1] = Checked(IDC_CUSNUMBER_CHILD);
            session.Click(IDOK);
        });
        ASSERT_EQ(first.DoModal(), IDOK);
        epDlgCusNumber second(&first.GetBullet(), FALSE, nullptr);
        session.OnModal(IDD_CUSNUMBER, [&](HWND) {
            reopened[0] = Checked(IDC_CUSNUMBER_PARENT);
            reopened[1] = Checked(IDC_CUSNUMBER_CHILD);
            session.Click(IDCANCEL);
        });
        second.DoModal();
        session.ExpectModalsDone();
        EXPECT_EQ(reopened[0], left[0]) << c.flags;
        EXPECT_EQ(reopened[1], left[1]) << c.flags;
    }
}

// The level format is enabled only while the number is multi-level, and shows its bits.
TEST_F(CusNumberDialog, LevelFormatFollowsTheCode)
{
    const struct
    {
        DWORD flags;
        int selection;
        bool enabled;
    } cases[] = {{0x00, -1, false}, {0x44, 0, true}, {0x74, 3, true}, {0x30, -1, false}};
    for (const auto& c : cases)
    {
        const esBulletObj source = Numbering(0, c.flags);
        epDlgCusNumber dialog(&source, FALSE, nullptr);
        int selection = -2;
        bool enabled = false, afterUncheck = true;
        session.OnModal(IDD_CUSNUMBER, [&](HWND) {
            selection = (int)SendMessageW(Control(IDC_CUSNUMBER_LEVEL_FORMAT), CB_GETCURSEL, 0, 0);
            enabled = IsWindowEnabled(Control(IDC_CUSNUMBER_LEVEL_FORMAT)) != FALSE;
            EXPECT_EQ(SendMessageW(Control(IDC_CUSNUMBER_LEVEL_FORMAT), CB_GETCOUNT, 0, 0), 4);
            if (Checked(IDC_CUSNUMBER_PARENT)) session.Click(IDC_CUSNUMBER_PARENT);
            if (Checked(IDC_CUSNUMBER_CHILD)) session.Click(IDC_CUSNUMBER_CHILD);
            afterUncheck = IsWindowEnabled(Control(IDC_CUSNUMBER_LEVEL_FORMAT)) != FALSE;
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(selection, c.selection) << c.flags;
        EXPECT_EQ(enabled, c.enabled) << c.flags;
        EXPECT_FALSE(afterUncheck) << c.flags;
    }
}

// The number text for the value 1: the format, the levels, and the texts around it trimmed.
TEST(CusNumberText, BuildsTheNumberForOne)
{
    const struct
    {
        WCHAR code;
        DWORD flags;
        const WCHAR* prefix;
        const WCHAR* suffix;
        std::u16string text;
    } cases[] = {
        {0, 0, u"(", u")", u"(1)"},
        {0, 0, u"  (", u")  ", u"(1)"},
        {0, 0, u"第", u" 章", u"第1 章"},
        {0, 0x40, u"", u"", u"1...1.1"},
        {0, 0x70, u"", u"", u"1.1.1"},
        {0, 0x60, u"", u"", u"1.1"},
        {0, 0x54, u"", u"", u"1"},
        {0, 0x30, u"", u"", u"1"}, // no code: the level format is not used
        {2, 0, u"", u".", u"a."},
        {6, 0x64, u"", u"", u"I.I"},
        {4, 0, u"", u"、", u"一、"},
        {15, 0, u"", u"", u"①"},
    };
    for (const auto& c : cases)
    {
        const esBulletObj b = Numbering(c.code, c.flags, c.prefix, c.suffix);
        EXPECT_EQ(std::u16string(epDlgCusNumber::BuildNumberText(b).GetString()), c.text)
            << (int)c.code << " " << c.flags;
    }
}

// Typing the texts and choosing a format updates the preview's text at once.
TEST_F(CusNumberDialog, EditsAndFormatUpdateThePreview)
{
    const esBulletObj source = Numbering(0, 0);
    epDlgCusNumber dialog(&source, FALSE, nullptr);
    std::u16string afterTexts, afterFormat;
    session.OnModal(IDD_CUSNUMBER, [&](HWND) {
        EXPECT_EQ(SendMessageW(Control(IDC_CUSNUMBER_TYPE), CB_GETCOUNT, 0, 0), 17);
        EXPECT_EQ(SendMessageW(Control(IDC_CUSNUMBER_TYPE), CB_GETCURSEL, 0, 0), 0);
        session.Edit(IDC_CUSNUMBER_PREFIX).Type(u" (");
        session.Edit(IDC_CUSNUMBER_SUFFIX).Type(u") ");
        afterTexts = dialog.GetPreviewText().GetString();
        paratest::ChooseEntry(session, Control(IDC_CUSNUMBER_TYPE), 3);
        afterFormat = dialog.GetPreviewText().GetString();
        session.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(afterTexts, u"(1)");
    EXPECT_EQ(afterFormat, u"(A)");
    EXPECT_EQ(dialog.GetBullet().m_wCode, 3);
    EXPECT_EQ(std::u16string(dialog.GetBullet().m_strPrefix.GetString()), u" (");
    EXPECT_EQ(std::u16string(dialog.GetBullet().m_strSuffix.GetString()), u") ");
}

// The edits take ten characters at most.
TEST_F(CusNumberDialog, EditsTakeTenCharacters)
{
    const esBulletObj source = Numbering(0, 0, u"ab", u"cd");
    epDlgCusNumber dialog(&source, FALSE, nullptr);
    std::u16string prefix, suffix, shownPrefix;
    session.OnModal(IDD_CUSNUMBER, [&](HWND) {
        shownPrefix = session.Edit(IDC_CUSNUMBER_PREFIX).Text();
        prefix = session.Edit(IDC_CUSNUMBER_PREFIX).Type(u"0123456789ABC").Text();
        suffix = session.Edit(IDC_CUSNUMBER_SUFFIX).Type(u"abcdefghijklmn").Text();
        session.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownPrefix, u"ab");
    EXPECT_EQ(prefix, u"0123456789");
    EXPECT_EQ(suffix, u"abcdefghij");
    EXPECT_EQ(std::u16string(dialog.GetBullet().m_strPrefix.GetString()), u"0123456789");
    EXPECT_EQ(std::u16string(dialog.GetBullet().m_strSuffix.GetString()), u"abcdefghij");
}

// The exam page's form: the levels are hidden, the caption is its own, the flags pass through.
TEST_F(CusNumberDialog, HiddenLevelsPassTheFlagsThrough)
{
    const esBulletObj source = Numbering(0, 0x5AF7);
    epDlgCusNumber dialog(&source, TRUE, nullptr);
    dialog.SetCaption(u"Question Number Format");
    std::u16string caption;
    bool anyLevelShown = true;
    session.OnModal(IDD_CUSNUMBER, [&](HWND d) {
        caption = paratest::Text(d);
        anyLevelShown = false;
        for (int id : {IDC_CUSNUMBER_FORMAT_LABEL, IDC_CUSNUMBER_LEVEL_FORMAT, IDC_CUSNUMBER_LEVEL_LABEL,
                       IDC_CUSNUMBER_PARENT, IDC_CUSNUMBER_CHILD})
            anyLevelShown = anyLevelShown || IsWindowVisible(Control(id));
        session.Edit(IDC_CUSNUMBER_PREFIX).Type(u"Q");
        session.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, u"Question Number Format");
    EXPECT_FALSE(anyLevelShown);
    EXPECT_EQ(dialog.GetBullet().m_dwFlags, 0x5AF7u);
}

// Cancel after every kind of edit leaves the caller's entry as it was, byte for byte.
TEST_F(CusNumberDialog, CancelLeavesTheCallersEntryUntouched)
{
    const esBulletObj source = Numbering(2, 0x0344, u"<", u">");
    const std::string before = Stored(source);
    epDlgCusNumber dialog(&source, FALSE, nullptr);
    session.OnModal(IDD_CUSNUMBER, [&](HWND) {
        session.Edit(IDC_CUSNUMBER_PREFIX).Type(u"[");
        session.Click(IDC_CUSNUMBER_CHILD);
        ChooseLevelFormat(2);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Stored(source), before);
    EXPECT_NE(Stored(dialog.GetBullet()), before) << "the working copy was edited";
}

// The preview draws the number centred in its frame. The picture goes to
// build/test-output/dialogs/custom-number.png.
TEST_F(CusNumberDialog, PreviewDrawsTheNumberCentred)
{
    paratest::DocumentColours colours;
    esBulletObj source = Numbering(0, 0x70, u"(", u")");
    source.m_font.m_nHeight = 2000;
    epDlgCusNumber dialog(&source, FALSE, nullptr);
    session.OnModal(IDD_CUSNUMBER, [&](HWND d) {
        ui::Image shot = paratest::KeptShot(session, d, "custom-number.png");
        ASSERT_TRUE(shot.valid());
        RECT frame{};
        GetWindowRect(Control(IDC_CUSNUMBER_PREVIEW), &frame);
        MapWindowPoints(nullptr, d, (POINT*)&frame, 2);
        const DWORD back = shot.Pixel(frame.left + 3, frame.top + 3);
        int left = frame.right, right = frame.left, inked = 0;
        for (int y = frame.top + 2; y < frame.bottom - 2; y++)
            for (int x = frame.left + 2; x < frame.right - 2; x++)
                if ((shot.Pixel(x, y) & 0xFFFFFF) != (back & 0xFFFFFF))
                {
                    inked++;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_GT(inked, 20) << "the number is drawn";
        const int margin = (left - frame.left) - (frame.right - right);
        EXPECT_LE(std::abs(margin), 8) << "centred: " << left << ".." << right;
        session.Click(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(std::u16string(dialog.GetPreviewText().GetString()), u"(1.1.1)");
}
} // namespace

namespace
{
// Font... edits the number's font in the paragraph font dialog with the size fixed; a style
// chosen there reaches the numbering on OK and not on Cancel.
TEST_F(CusNumberDialog, TheFontButtonUsesTheParagraphFontDialog)
{
    for (int button : {IDOK, IDCANCEL})
    {
        SCOPED_TRACE(button);
        esBulletObj source = Numbering(0, 0x02, u"", u".");
        source.m_font.m_dwFlags &= ~(DWORD)3;
        epDlgCusNumber dialog(&source, FALSE, nullptr);
        bool fixed = false;
        session.OnModal(IDD_CUSNUMBER, [&](HWND) {
            paratest::OnParaFontChoosingBold(
                session, [&](epDlgParaFont& font, HWND) { fixed = font.IsFixedSize(); }, button);
            session.Click(IDC_CUSNUMBER_FONT);
            session.Click(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_TRUE(fixed);
        EXPECT_EQ(dialog.GetBullet().m_font.IsBold(), button == IDOK ? 1 : 0);
        EXPECT_EQ(dialog.GetBullet().m_font.m_nHeight, source.m_font.m_nHeight);
    }
}
} // namespace
