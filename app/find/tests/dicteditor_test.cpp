// The text-block editor: its entries in the keyword list, Delete asking first and keeping the
// row index, OK telling the manager whether the copy changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/find/dict/epdicteditor.h"
#include "app/find/dict/epdlgtextpapedit.h"
#include "app/tests/appfixture.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "platform/testing/uidriver.h"

namespace
{
// Reads the keywords from the list's model, not from painted rows, so it tells what the editor
// holds at that moment; a list without a model gives no keys.
std::vector<std::u16string> Keys(epDictEditor& editor)
{
    std::vector<std::u16string> out;
    epKeywordItemData* model = editor.List().GetItemData();
    for (int i = 0; model && i < model->GetCount(); ++i)
        out.emplace_back(model->GetKey(i));
    return out;
}

class DictEditor : public ::testing::Test
{
protected:
    void Fill(esDict& d)
    {
        // The payload is the description's byte length 2, an empty description's terminator, two
        // flag bytes and a single content byte, 7. That is listed like any other block but is too
        // short for a preview.
        for (const char16_t* key : {u"aa", u"bb", u"cc"})
            d.Add(3, key, "\x02\x00\x00\x00\x00\x07", 6);
    }
    apptest::NumberedHelper helper;
    apptest::RecordingDialogs dialogs;
    ui::Session session;
    esFontManager fonts;
};
} // namespace

TEST_F(DictEditor, DeleteAsksAndKeepsTheRowIndex)
{
    esDict copy(u"Blocks", 3, 1);
    Fill(copy);
    epDictEditor editor(&copy, &fonts, nullptr);
    std::vector<std::vector<std::u16string>> seen;
    std::vector<int> selected;
    dialogs.answer = IDYES;
    // The script is registered first and runs inside DoModal, once the dialog is open; DoModal
    // returns after the script clicks OK.
    session.OnModal(IDD_DICT_EDITOR,
                    [&](HWND dialog)
                    {
                        seen.push_back(Keys(editor));
                        selected.push_back(editor.List().GetCurSel());
                        // Row 1 is bb. After it goes, cc moves up into row 1 and is the selected
                        // row; deleting cc leaves no row 1, so the selection falls back to row 0,
                        // aa.
                        editor.List().SetCurSel(1, TRUE);
                        session.Click(IDC_DICT_EDITOR_DELETE);
                        seen.push_back(Keys(editor));
                        selected.push_back(editor.List().GetCurSel());
                        editor.List().SetCurSel(1, TRUE);
                        session.Click(IDC_DICT_EDITOR_DELETE);
                        selected.push_back(editor.List().GetCurSel());
                        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_DICT_EDITOR_DELETE)));
                        session.Click(IDOK);
                    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(seen[0], (std::vector<std::u16string>{u"aa", u"bb", u"cc"}));
    EXPECT_EQ(seen[1], (std::vector<std::u16string>{u"aa", u"cc"}));
    EXPECT_EQ(selected, (std::vector<int>{0, 1, 0})) << "the same index, else the last row";
    // The editor works directly on the dictionary it was given, so the deletions show here without
    // any copying back.
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(std::u16string(copy.GetKey(0).GetString()), u"aa");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // The question carries the keyword of the row about to go, so the first one must name bb.
    EXPECT_EQ(dialogs.shown[0].text, u"#3060 bb");
}

TEST_F(DictEditor, ADeclinedDeleteAndOkWithoutChangeEndWithCancel)
{
    esDict copy(u"Blocks", 3, 1);
    Fill(copy);
    epDictEditor editor(&copy, &fonts, nullptr);
    dialogs.answer = IDNO;
    session.OnModal(IDD_DICT_EDITOR,
                    [&](HWND)
                    {
                        session.Click(IDC_DICT_EDITOR_DELETE);
                        session.Click(IDOK);
                    });
    // OK after a declined question ends as IDCANCEL: IDOK would tell the caller that the
    // dictionary changed, and here all three entries remain.
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_EQ(copy.GetCount(), 3);
}

TEST_F(DictEditor, AnEmptyDictionaryHasNothingToDelete)
{
    esDict copy(u"Blocks", 3, 1);
    epDictEditor editor(&copy, &fonts, nullptr);
    // The starting values contradict the results expected below, so a script that did not run
    // cannot pass for a success.
    bool deleteEnabled = true, editEnabled = true;
    int selected = 0, ink = 0;
    session.OnModal(IDD_DICT_EDITOR,
                    [&](HWND dialog)
                    {
                        deleteEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_DICT_EDITOR_DELETE));
                        editEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_DICT_EDITOR_EDIT));
                        selected = editor.List().GetCurSel();
                        // The preview's inside: the no-preview message's letters on white.
                        RECT frame{}, place{};
                        ::GetWindowRect(dialog, &frame);
                        ::GetWindowRect(::GetDlgItem(dialog, IDC_DICT_EDITOR_PREVIEW), &place);
                        // Screen positions become positions in the dialog's own picture by taking
                        // off its window corner; the 3 pixels on each side keep the preview's
                        // border out of the count.
                        const RECT inside = {place.left - frame.left + 3, place.top - frame.top + 3,
                                             place.right - frame.left - 3, place.bottom - frame.top - 3};
                        const ui::Image shot = session.SurfaceSnapshot(dialog);
                        // Whatever is not pure white counts as ink: an area of 100 by 50 with 4900
                        // white pixels gives 100.
                        ink = (inside.right - inside.left) * (inside.bottom - inside.top) -
                              shot.Count(0xFFFFFFFF, inside.left, inside.top, inside.right, inside.bottom);
                        session.Click(IDOK);
                    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_FALSE(deleteEnabled);
    EXPECT_FALSE(editEnabled);
    EXPECT_EQ(selected, -1);
    EXPECT_FALSE(editor.HasPreview());
    EXPECT_GT(ink, 20) << "message 2245 stands in the preview";
}

// The payload bytes: d, the description with its terminator, the flags, the content.
TEST(TextPapEdit, ThePayloadHoldsTheDescriptionFlagsAndContent)
{
    const BYTE content[] = {5, 1, 2};
    // d counts bytes, not characters: two letters and the terminator at two bytes each make 6. Two
    // flag bytes follow, low byte first, and then the content unchanged.
    EXPECT_EQ(epDlgTextPapEdit::BuildPayload(u"ab", 0, content, 3),
              (std::vector<BYTE>{6, 'a', 0, 'b', 0, 0, 0, 0, 0, 5, 1, 2}));
    // An empty description still stores its terminator, so d is 2, not 0; null content of length 0
    // adds nothing after the flags.
    EXPECT_EQ(epDlgTextPapEdit::BuildPayload(u"", 3, nullptr, 0), (std::vector<BYTE>{2, 0, 0, 3, 0}));
}

// Unchanged: Cancel and the entry as it was. A new description and flags keep the content and
// the keyword; a new keyword moves the entry, and the editor's model follows.
TEST_F(DictEditor, AnEntryEditKeepsItsContent)
{
    const BYTE content[] = {5, 1, 2};
    const std::vector<BYTE> payload = epDlgTextPapEdit::BuildPayload(u"old", 1, content, 3);
    const struct
    {
        const char* what;
        const char16_t* key;         // null: as shown
        const char16_t* description; // null: as shown
        bool styles;
        int result;
        const char16_t* keyAfter;
        std::vector<BYTE> payloadAfter;
    } cases[] = {
        {"unchanged", nullptr, nullptr, false, IDCANCEL, u"mm", payload},
        {"description and flags", nullptr, u"new", true, IDOK, u"mm",
         epDlgTextPapEdit::BuildPayload(u"new", 3, content, 3)},
        {"keyword", u"zz", nullptr, false, IDOK, u"zz", payload},
    };
    for (const auto& c : cases)
    {
        esDict dict(u"Blocks", 3, 1);
        // Both entries carry the same payload, so the keyword tells which one was opened: the
        // dialog gets row 1 and must show mm, not aa.
        dict.Add(3, u"aa", payload.data(), (int)payload.size());
        dict.Add(3, u"mm", payload.data(), (int)payload.size());
        epDictItemData model(&fonts);
        tag_DICTINFO info;
        dict.GetDictInfo(&info);
        model.SetDictInfo(&info);
        std::u16string shownKey, shownDescription;
        bool fontBox = false;
        session.OnModal(IDD_DICT_PAPEDIT,
                        [&](HWND dialog)
                        {
                            shownKey = session.Edit(IDC_PAPEDIT_KEY).Text();
                            shownDescription = session.Edit(IDC_PAPEDIT_DESCRIPTION).Text();
                            fontBox = ::IsDlgButtonChecked(dialog, IDC_PAPEDIT_RESET_FONT) == BST_CHECKED;
                            if (c.key) session.Edit(IDC_PAPEDIT_KEY).Type(c.key);
                            if (c.description) session.Edit(IDC_PAPEDIT_DESCRIPTION).Type(c.description);
                            // The entry starts with flags 1, which shows as the ticked font box;
                            // this click ticks the styles box, which adds 2 and gives the 3 in the
                            // expected payload.
                            if (c.styles) session.Click(IDC_PAPEDIT_RESET_STYLES);
                            session.Click(IDOK);
                        });
        epDlgTextPapEdit dialog(&model, &dict, 1, nullptr);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
        session.ExpectModalsDone();
        EXPECT_EQ(shownKey, u"mm") << c.what;
        EXPECT_EQ(shownDescription, u"old") << c.what;
        EXPECT_TRUE(fontBox) << c.what;
        // The entry is looked up by keyword because a new keyword can change its row; the
        // assertion ends the test before a negative index could reach GetItemData.
        const int at = dict.Find(c.keyAfter);
        ASSERT_GE(at, 0) << c.what;
        int length = 0;
        const BYTE* data = dict.GetItemData(at, length);
        EXPECT_EQ(std::vector<BYTE>(data, data + length), c.payloadAfter) << c.what;
        // A renamed entry takes the place of the old one: a leftover mm beside zz would make 3.
        EXPECT_EQ(dict.GetCount(), 2) << c.what;
        EXPECT_EQ(std::u16string(model.GetKey(at)), c.keyAfter) << c.what << ": the model follows";
    }
}

// A block whose content is too short to read shows no preview; the row is still the one shown.
TEST_F(DictEditor, AnUnreadableBlockHasNoPreview)
{
    esDict copy(u"Blocks", 3, 1);
    Fill(copy);
    epDictEditor editor(&copy, &fonts, nullptr);
    // -2 is no row and TRUE is the opposite of the expected result, so both must be set by the
    // script. Row 0 together with no preview means the row is tracked even when its block cannot
    // be shown.
    int row = -2;
    BOOL previewed = TRUE;
    session.OnModal(IDD_DICT_EDITOR,
                    [&](HWND)
                    {
                        row = editor.GetPreviewRow();
                        previewed = editor.HasPreview();
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_EQ(row, 0) << "the first row is selected and previewed";
    EXPECT_FALSE(previewed);
}
