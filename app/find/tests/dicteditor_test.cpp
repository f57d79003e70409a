// The text-block editor: its entries in the keyword list, Delete asking first and keeping the
// row index, OK telling the manager whether the copy changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/find/dict/epdicteditor.h"
#include "app/tests/appfixture.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "platform/testing/uidriver.h"

namespace
{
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
    session.OnModal(IDD_DICT_EDITOR,
                    [&](HWND dialog)
                    {
                        seen.push_back(Keys(editor));
                        selected.push_back(editor.List().GetCurSel());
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
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(std::u16string(copy.GetKey(0).GetString()), u"aa");
    ASSERT_EQ(dialogs.shown.size(), 2u);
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
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_EQ(copy.GetCount(), 3);
}

TEST_F(DictEditor, AnEmptyDictionaryHasNothingToDelete)
{
    esDict copy(u"Blocks", 3, 1);
    epDictEditor editor(&copy, &fonts, nullptr);
    bool deleteEnabled = true;
    int selected = 0;
    session.OnModal(IDD_DICT_EDITOR,
                    [&](HWND dialog)
                    {
                        deleteEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_DICT_EDITOR_DELETE));
                        selected = editor.List().GetCurSel();
                        session.Click(IDOK);
                    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_FALSE(deleteEnabled);
    EXPECT_EQ(selected, -1);
}
