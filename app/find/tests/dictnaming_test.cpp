// The keyword and dictionary-name dialogs: keywords and names compare exactly, an unchanged one
// ends with Cancel, a taken one is told and changes nothing, and a re-keyed entry keeps its kind
// and content and moves to its new place, with the caller's model following it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epdlgkey.h"
#include "app/tests/appfixture.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
std::vector<std::u16string> ModelKeys(epDictItemData& model)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < model.GetCount(); ++i)
        out.emplace_back(model.GetKey(i));
    return out;
}

class DictNaming : public ::testing::Test
{
protected:
    // Runs the dialog with typed text (null: left as shown, u"" cleared) and OK; a dialog
    // expected to stay open is then cancelled (one that ended at OK would change its objects,
    // one that stays where it should end is never driven again and fails the modal wait). What
    // the edit showed first.
    int Run(xDialog& dialog, UINT id, const char16_t* typed, bool stays, std::u16string& shown)
    {
        session.OnModal(id,
                        [&](HWND hwnd)
                        {
                            shown = session.Edit(5000).Text();
                            if (typed && *typed) session.Edit(5000).Type(typed);
                            if (typed && !*typed) ::SetDlgItemTextW(hwnd, 5000, u"");
                            session.Click(IDOK);
                            if (stays)
                            {
                                EXPECT_TRUE(::IsWindowVisible(hwnd));
                                session.Click(IDCANCEL);
                            }
                        });
        const int result = (int)dialog.DoModal();
        session.ExpectModalsDone();
        return result;
    }

    // The numbers of the messages shown, a formatted one's read from its "#<number>" text.
    std::vector<WORD> Messages() const
    {
        std::vector<WORD> out;
        for (const apptest::Shown& s : dialogs.shown)
            out.push_back(s.number ? s.number : (WORD)std::stoi(testsupport::U8(s.text.substr(1))));
        return out;
    }

    apptest::NumberedHelper helper;
    apptest::RecordingDialogs dialogs;
    ui::Session session;
};
} // namespace

TEST_F(DictNaming, AKeywordIsChangedOnlyToOneNoOtherEntryHas)
{
    const WORD code = 0x0403;
    const struct
    {
        const char* what;
        const char16_t* typed;
        int result;
        bool stays;
        WORD message; // 0: none
        std::vector<std::u16string> keys;
    } cases[] = {
        {"unchanged", nullptr, IDCANCEL, false, 0, {u"abc", u"force", u"mass"}},
        {"case only is a new keyword", u"Force", IDOK, false, 0, {u"abc", u"Force", u"mass"}},
        {"taken by another entry", u"mass", IDCANCEL, true, 3025, {u"abc", u"force", u"mass"}},
        {"breaks the key rule", u"a b", IDCANCEL, true, 3047, {u"abc", u"force", u"mass"}},
        {"moves in key order", u"zz", IDOK, false, 0, {u"abc", u"mass", u"zz"}},
    };
    for (const auto& c : cases)
    {
        dialogs.shown.clear();
        esDict dict(u"d", 2, 1);
        dict.Add(u"abc");
        dict.Add(u"mass");
        ASSERT_EQ(dict.Add(2, u"force", &code, 2), 1);
        esFontManager fonts;
        epDictItemData model(&fonts);
        tag_DICTINFO info;
        dict.GetDictInfo(&info);
        model.SetDictInfo(&info);
        epDlgKey dialog(&model, &dict, 1, nullptr);
        std::u16string shown;
        EXPECT_EQ(Run(dialog, IDD_DICT_KEY, c.typed, c.stays, shown), c.result) << c.what;
        EXPECT_EQ(shown, u"force") << c.what;
        EXPECT_EQ(Messages(), c.message ? std::vector<WORD>{c.message} : std::vector<WORD>{}) << c.what;
        std::vector<std::u16string> keys;
        for (int i = 0; i < dict.GetCount(); ++i)
            keys.emplace_back(dict.GetKey(i).GetString());
        EXPECT_EQ(keys, c.keys) << c.what;
        EXPECT_EQ(ModelKeys(model), c.keys) << c.what << ": the model follows the dictionary";
        if (c.message == 3025)
        {
            EXPECT_EQ(dialogs.shown[0].text, u"#3025 mass");
        }
        // The re-keyed entry keeps its kind and its code.
        const std::u16string key = c.result == IDOK ? std::u16string(c.typed) : u"force";
        EXPECT_EQ(std::u16string(dialog.GetKey().GetString()), key) << c.what;
        const int at = dict.Find(key.c_str());
        ASSERT_GE(at, 0) << c.what;
        EXPECT_EQ(dict.GetKind(at), 2) << c.what;
        int length = 0;
        const BYTE* data = dict.GetItemData(at, length);
        ASSERT_EQ(length, 2) << c.what;
        EXPECT_EQ(data[0] | (data[1] << 8), code) << c.what;
    }
}

TEST_F(DictNaming, ADictionaryIsRenamedOnlyToANameNoOtherHas)
{
    const struct
    {
        const char* what;
        const char16_t* typed;
        int result;
        bool stays;
        WORD message;
        const char16_t* name;
    } cases[] = {
        {"unchanged", nullptr, IDCANCEL, false, 0, u"Physics"},
        {"case only renames", u"physics", IDOK, false, 0, u"physics"},
        {"a new name", u"Mechanics", IDOK, false, 0, u"Mechanics"},
        {"another dictionary's name", u"Words", IDCANCEL, true, 3020, u"Physics"},
        {"empty", u"", IDCANCEL, true, 3008, u"Physics"},
    };
    for (const auto& c : cases)
    {
        dialogs.shown.clear();
        esDictManager set;
        set.AddNew(u"Words", 0, 1);
        set.AddNew(u"Physics", 0, 1);
        esDict* dict = set.GetAt(1);
        epDlgDictName dialog(&set, dict, nullptr);
        std::u16string shown;
        EXPECT_EQ(Run(dialog, IDD_DICT_NAME, c.typed, c.stays, shown), c.result) << c.what;
        EXPECT_EQ(shown, u"Physics") << c.what;
        EXPECT_EQ(Messages(), c.message ? std::vector<WORD>{c.message} : std::vector<WORD>{}) << c.what;
        if (c.message == 3020)
        {
            EXPECT_EQ(dialogs.shown[0].text, u"#3020 Words");
        }
        EXPECT_EQ(std::u16string(dict->GetName().GetString()), c.name) << c.what;
        EXPECT_EQ(std::u16string(set.GetAt(0)->GetName().GetString()), u"Words") << c.what;
    }
}

// The name edit takes 50 characters and no more.
TEST_F(DictNaming, AFiftyFirstNameCharacterCannotBeTyped)
{
    esDictManager set;
    set.AddNew(u"Physics", 0, 1);
    epDlgDictName dialog(&set, set.GetAt(0), nullptr);
    const std::u16string fifty(50, u'n');
    std::u16string after;
    session.OnModal(IDD_DICT_NAME,
                    [&](HWND)
                    {
                        session.Edit(IDC_DICT_NAME_EDIT).Type(fifty + u"x");
                        after = session.Edit(IDC_DICT_NAME_EDIT).Text();
                        session.Click(IDOK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(after, fifty);
    EXPECT_EQ(std::u16string(set.GetAt(0)->GetName().GetString()), fifty);
}
