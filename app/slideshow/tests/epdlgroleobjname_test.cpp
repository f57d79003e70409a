// The role name dialog: the suggested names by kind of role, and the 64-character limit that
// OK enforces.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "app/slideshow/epdlgroleobjname.h"
#include "platform/testing/uidriver.h"

// The static lookup is checked without opening a dialog. The zero rows include kinds just outside
// the known ones, such as 3 below 4, 8 above 7 and 0x104 below 0x105, so a lookup by range or by
// masked bits would show up here.
TEST(RoleObjName, SuggestionsByKindOfRole)
{
    struct Case
    {
        // A text of 0 means that the kind has no suggestion; other values are string ids.
        WORD kind, text;
    } cases[] = {{4, 3364},      {5, 3365},      {6, 3363},      {7, 3348},      {128, 3361},
                 {0x105, 3360},  {0x106, 3362},  {0x180, 3349},  {0x2020, 3344}, {0x3008, 3346},
                 {0x330F, 3345}, {0xFFFE, 3347}, {0xFFFF, 3343}, {0, 0},         {3, 0},
                 {8, 0},         {0x104, 0},     {0x8000, 0}};
    for (const Case& c : cases) EXPECT_EQ(epDlgRoleObjName::SuggestedName(c.kind), c.text) << std::hex << c.kind;
    epDlgRoleObjName none(0x1234, nullptr);
    EXPECT_TRUE(none.GetName().IsEmpty()) << "a kind without a suggestion starts empty";
}

// The limit is tried from both sides: 65 characters bring one message box and no OK, while 64 pass
// without a box.
TEST(RoleObjName, ANameOfSixtyFiveCharactersIsRefused)
{
    ui::Session session;
    const std::u16string accepted(64, u'a'), refused(65, u'b');
    struct Case
    {
        const std::u16string* text;
        INT_PTR result;
        int boxes;
    } cases[] = {{&refused, IDCANCEL, 1}, {&accepted, IDOK, 0}};
    for (const Case& c : cases)
    {
        epDlgRoleObjName dialog(0xFFFF, nullptr);
        // The session outlives both passes and its list of box texts keeps growing, so the second
        // case counts from here.
        const size_t before = session.MessageBoxTexts().size();
        // The answer is given ahead because the box opens while the OK message is still being
        // handled inside the modal loop.
        session.AnswerMessageBox(IDOK);
        session.OnModal([](HWND hwnd) { return ::GetDlgItem(hwnd, IDC_ROLE_OBJ_NAME) != nullptr; }, [&](HWND hwnd) {
            // Pasted past the edit's limit, as a program's text may reach it.
            HWND edit = ::GetDlgItem(hwnd, IDC_ROLE_OBJ_NAME);
            ::SendMessageW(edit, EM_LIMITTEXT, 0, 0);
            ::SetWindowTextW(edit, c.text->c_str());
            ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
            // A refused name keeps the dialog open.
            if (c.result == IDCANCEL) ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.text->size();
        EXPECT_EQ((int)(session.MessageBoxTexts().size() - before), c.boxes) << c.text->size();
        if (c.result == IDOK)
        {
            EXPECT_EQ(std::u16string(dialog.GetName().GetString()), *c.text);
        }
    }
}
