// The dimension text dialog through the UI driver: the tag read off the value's sign, the sign
// put back by the tag chosen at OK (never twice), and the deviations handed back as typed.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <functional>
#include <string>

#include "app/dialogs/function/epdlgbztext.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "platform/testing/uidriver.h"

namespace
{
using paratest::Text;

const char16_t kDiameter[] = u"\u2300";
const char16_t kDegree[] = u"\u00B0";

class BzTextDialog : public paratest::DialogTest
{
protected:
    BzTextDialog() : DialogTest({}) {}
    struct Shown
    {
        int tag = -1;
        std::u16string value, upper, lower;
    };
    // Opens the dialog on the text, reads what it shows, runs fn, presses the button.
    INT_PTR Run(const std::u16string& text, std::function<void(HWND)> fn, int button, Shown* shown,
                zwstr* value = nullptr, zwstr* upper = nullptr, zwstr* lower = nullptr)
    {
        epDlgBZText dialog(nullptr);
        dialog.SetText(zwstr(text.c_str()).GetString());
        session.OnModal(IDD_BZTEXT, [&](HWND h) {
            for (int i = 0; i < 4; i++)
                if (::IsDlgButtonChecked(h, IDC_BZTEXT_TAG + i) == BST_CHECKED) shown->tag = i;
            shown->value = Text(::GetDlgItem(h, IDC_BZTEXT_VALUE));
            shown->upper = Text(::GetDlgItem(h, IDC_BZTEXT_UPPER));
            shown->lower = Text(::GetDlgItem(h, IDC_BZTEXT_LOWER));
            if (fn) fn(h);
            session.Click(button);
        });
        const INT_PTR result = dialog.DoModal();
        session.ExpectModalsDone();
        dialog.GetTexts(value, upper, lower);
        return result;
    }
};
} // namespace

// What the value's sign says: the tag checked and the value shown without the sign.
TEST_F(BzTextDialog, TheValuesSignChoosesTheTag)
{
    const struct
    {
        std::u16string text;
        int tag;
        std::u16string shown;
    } cases[] = {
        {u"R5", 2, u"5"},
        {std::u16string(u"45") + kDegree, 3, u"45"},
        {std::u16string(u"R") + kDiameter, 2, kDiameter},
        {std::u16string(kDiameter) + u"20", 1, u"20"},
        {u"12.5", 0, u"12.5"},
        {u"", 0, u""},
    };
    for (const auto& c : cases)
    {
        Shown shown;
        zwstr value;
        ASSERT_EQ(Run(c.text, nullptr, IDOK, &shown, &value), IDOK);
        EXPECT_EQ(shown.tag, c.tag) << (int)c.text.size();
        EXPECT_EQ(shown.value, c.shown);
        EXPECT_TRUE(shown.upper.empty() && shown.lower.empty()) << "the deviations start filled";
        // OK unchanged gives the text back as it came.
        EXPECT_EQ(value, zwstr(c.text.c_str()));
    }
}

// The tag chosen at OK puts its sign in its place, unless the value carries it already; the
// deviations come back as typed.
TEST_F(BzTextDialog, TheTagChosenPutsItsSignOnce)
{
    const struct
    {
        std::u16string typed;
        int tag;
        std::u16string value;
    } cases[] = {
        {u"20", 1, std::u16string(kDiameter) + u"20"},
        {std::u16string(kDiameter) + u"20", 1, std::u16string(kDiameter) + u"20"},
        {u"5", 2, u"R5"},
        {u"R5", 2, u"R5"},
        {u"30", 3, std::u16string(u"30") + kDegree},
        {u"", 3, kDegree},
        {u"45", 0, u"45"},
    };
    for (const auto& c : cases)
    {
        Shown shown;
        zwstr value, upper, lower;
        const INT_PTR result = Run(
            u"7",
            [&](HWND h) {
                // Typing nothing leaves the field as it was: an emptied field is set.
                if (c.typed.empty())
                    ::SetDlgItemTextW(h, IDC_BZTEXT_VALUE, u"");
                else
                    session.Edit(IDC_BZTEXT_VALUE).Type(c.typed);
                session.Click(IDC_BZTEXT_TAG + c.tag);
            },
            IDOK, &shown, &value, &upper, &lower);
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(value, zwstr(c.value.c_str())) << c.tag;
    }
    Shown shown;
    zwstr value, upper, lower;
    Run(
        u"R5",
        [&](HWND) {
            session.Edit(IDC_BZTEXT_UPPER).Type(u"+0.1");
            session.Edit(IDC_BZTEXT_LOWER).Type(u"-0.2");
            session.Click(IDC_BZTEXT_TAG);
        },
        IDOK, &shown, &value, &upper, &lower);
    EXPECT_EQ(value, zwstr(u"5")) << "the none tag keeps the text without its sign";
    EXPECT_EQ(upper, zwstr(u"+0.1"));
    EXPECT_EQ(lower, zwstr(u"-0.2"));
    // An angle shown as 45 with its sign taken off, then tagged none: the text without the sign.
    Run(std::u16string(u"45") + kDegree, [&](HWND) { session.Click(IDC_BZTEXT_TAG); }, IDOK, &shown, &value, &upper, &lower);
    EXPECT_EQ(shown.tag, 3);
    EXPECT_EQ(value, zwstr(u"45"));
}

// Cancel hands back nothing new: the texts stay as they were set.
TEST_F(BzTextDialog, CancelKeepsTheTexts)
{
    Shown shown;
    zwstr value, upper, lower;
    const INT_PTR result = Run(
        u"R5", [&](HWND) { session.Edit(IDC_BZTEXT_UPPER).Type(u"+1"); }, IDCANCEL, &shown, &value, &upper, &lower);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(upper.IsEmpty());
}
