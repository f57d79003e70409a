// Exchange files: the export marks and writes only the ticked dictionaries, a written file
// imports back entry for entry, an import into another type or under a one-character name is
// refused, and entries whose fields do not fit their records are skipped and counted as refused.
#include <gtest/gtest.h>

#include <afxcmn.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/find/dict/epdlgdictexchange.h"
#include "app/tests/appfixture.h"
#include "base/zsystem.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/tests/uifixture.h"

namespace
{
CListCtrl* ListIn(HWND dialog, int id)
{
    return dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id)));
}

// The row's centre, as a click on its name.
void ClickRow(ui::Session& session, CListCtrl* list, int row)
{
    RECT r{};
    list->GetItemRect(row, &r, 0);
    session.Click(list->GetSafeHwnd(), POINT{r.left + 40, (r.top + r.bottom) / 2});
}

std::vector<std::vector<BYTE>> Entries(const esDict* d)
{
    std::vector<std::vector<BYTE>> out;
    for (int i = 0; d && i < d->GetCount(); ++i)
        out.emplace_back(d->GetData(i), d->GetData(i) + d->GetEntrySize(i));
    return out;
}

// Words, a formatted phrase naming a font, and a text block.
void FillSample(esDictManager& set)
{
    set.AddNew(u"Words", 0, 1);
    set.AddNew(u"Phrases", 1, 0);
    set.AddNew(u"Blocks", 3, 1);
    for (const char16_t* key : {u"alpha", u"Alpha", u"beta"})
        set.GetAt(0)->Add(key);
    const WORD font = set.GetFonts()->GetFontIndex(u"Serif");
    const BYTE phrase[] = {0x18, 1, 'x', 0, 0, 0, 0x01, (BYTE)font, 0};
    set.GetAt(1)->Add(1, u"xy", phrase, (int)sizeof phrase);
    set.GetAt(2)->Add(3, u"blk", "\x04\x41\x00\x00\x00\x00\x00\x05\x01\x02", 10);
}

// A block whose description byte is 64, over the 62 a description may take, in a record that holds it.
std::vector<BYTE> LongBlock()
{
    std::vector<BYTE> v(70, 0);
    v[0] = 64;
    return v;
}

class DictExchange : public ::testing::Test
{
protected:
    uitest::UserFolders folders;
    apptest::NumberedHelper helper;
    apptest::RecordingDialogs dialogs;
    ui::Session session;
};
} // namespace

// The entry checks: each field inside its own record, a phrase's font inside the table.
TEST(DictExchangeEntries, EntriesThatDoNotFitTheirRecordsAreRefused)
{
    esFontManager fonts;
    fonts.GetFontIndex(u"Serif");
    const struct
    {
        const char* what;
        BYTE kind;
        std::vector<BYTE> payload;
        int expected; // 1 taken, -1 refused
    } cases[] = {
        {"a block: d 4, the description, options, content", 3, {4, 'A', 0, 0, 0, 0, 0, 5}, 1},
        {"a block without content", 3, {2, 0, 0, 0, 0}, 1},
        {"a block whose d runs past the record", 3, {40, 'A', 0, 0, 0}, -1},
        {"a block whose remainder is negative", 3, {4, 'A', 0, 0, 0, 0}, -1},
        {"a block with d over 62", 3, LongBlock(), -1},
        {"a phrase with its font in the table", 1, {0x18, 1, 'x', 0, 0, 0, 0x01, 0, 0}, 1},
        {"a phrase naming a font past the table", 1, {0x18, 1, 'x', 0, 0, 0, 0x01, 9, 0}, -1},
        {"a phrase without a font", 1, {0x00, 1, 'x', 0, 0, 0}, 1},
        {"a phrase cut before its font", 1, {0x10, 0}, -1},
        {"a code of one word", 2, {0x03, 0x04}, 1},
        {"a code of three bytes", 2, {0x03, 0x04, 0x00}, -1},
    };
    for (const auto& c : cases)
    {
        esDict source(u"s", c.kind, 0);
        ASSERT_EQ(source.Add(c.kind, u"key", c.payload.data(), (int)c.payload.size()), 0) << c.what;
        esDict dest(u"d", c.kind, 0);
        esFontManager destFonts;
        EXPECT_EQ(epCheckExchangeEntry(&source, 0, &fonts), c.expected == 1) << c.what;
        EXPECT_EQ(epImportExchangeEntry(&source, 0, &fonts, &dest, &destFonts, 0), c.expected) << c.what;
        EXPECT_EQ(dest.GetCount(), c.expected == 1 ? 1 : 0) << c.what;
        if (c.what == std::string("a phrase with its font in the table"))
        {
            EXPECT_EQ(std::u16string(destFonts.GetFont(0)), u"Serif") << "the font came with the phrase";
        }
        // Taken again: an existing keyword, replaced only with overwrite.
        if (c.expected == 1)
        {
            EXPECT_EQ(epImportExchangeEntry(&source, 0, &fonts, &dest, &destFonts, 0), 0) << c.what;
            EXPECT_EQ(epImportExchangeEntry(&source, 0, &fonts, &dest, &destFonts, 1), 0) << c.what;
            EXPECT_EQ(dest.GetCount(), 1) << c.what;
        }
    }
}

// Export is offered only while a row is ticked; the file holds the ticked dictionaries alone,
// marked, and reads back into a fresh set that imports them entry for entry.
TEST_F(DictExchange, AnExportedFileImportsBackEntryForEntry)
{
    esDictManager set;
    FillSample(set);
    const std::string file = folders.dir.Native("shared.ygk");
    std::vector<bool> exportEnabled;
    session.OnModal(IDD_DICT_OUT,
                    [&](HWND dialog)
                    {
                        CListCtrl* list = ListIn(dialog, IDC_DICTX_LIST);
                        ASSERT_NE(list, nullptr);
                        exportEnabled.push_back(::IsWindowEnabled(::GetDlgItem(dialog, IDOK)));
                        session.Click(IDC_DICTX_ALL);
                        exportEnabled.push_back(::IsWindowEnabled(::GetDlgItem(dialog, IDOK)));
                        session.Click(IDC_DICTX_NONE);
                        exportEnabled.push_back(::IsWindowEnabled(::GetDlgItem(dialog, IDOK)));
                        list->SetCheck(0, TRUE);
                        list->SetCheck(2, TRUE);
                        exportEnabled.push_back(::IsWindowEnabled(::GetDlgItem(dialog, IDOK)));
                        session.AnswerFileDialog([&](HWND files)
                                                 { session.FileDialogChoose(files, testsupport::U16(file)); });
                        session.Click(IDOK);
                        session.Click(IDCANCEL);
                    });
    epDlgDictOut out(&set, nullptr);
    EXPECT_EQ(out.DoModal(), IDOK) << "Close ends with IDOK";
    session.ExpectModalsDone();
    EXPECT_EQ(exportEnabled, (std::vector<bool>{false, true, false, true}));
    ASSERT_EQ(dialogs.Numbers(), std::vector<WORD>{3068});
    EXPECT_TRUE(set.GetAt(0)->GetFlags() & 0x8000);
    EXPECT_FALSE(set.GetAt(1)->GetFlags() & 0x8000);
    EXPECT_TRUE(set.GetAt(2)->GetFlags() & 0x8000);

    esDictManager shared;
    ASSERT_EQ(shared.Read(0x8000, testsupport::U16(file).c_str()), 1);
    ASSERT_FALSE(shared.IsDamaged());
    ASSERT_EQ(shared.GetCount(), 2);
    EXPECT_EQ(shared.Find(u"Phrases"), -1) << "only the ticked ones";

    // Both dictionaries imported as new ones under their own names.
    esDictManager mine;
    dialogs.answer = IDYES;
    dialogs.shown.clear();
    bool changed = false;
    session.OnModal(IDD_DICT_IN,
                    [&](HWND dialog)
                    {
                        CListCtrl* list = ListIn(dialog, IDC_DICTX_LIST);
                        for (int row = 0; row < 2; ++row)
                        {
                            ClickRow(session, list, row);
                            session.Click(IDC_DICTX_START);
                        }
                        session.Click(IDCANCEL);
                    });
    epDlgDictIn in(&shared, &mine, nullptr);
    EXPECT_EQ(in.DoModal(), IDOK);
    session.ExpectModalsDone();
    changed = in.IsChanged() != FALSE;
    EXPECT_TRUE(changed);
    ASSERT_EQ(mine.GetCount(), 2);
    for (const char16_t* name : {u"Words", u"Blocks"})
    {
        const esDict* kept = mine.GetAt(mine.Find(name));
        ASSERT_NE(kept, nullptr) << testsupport::U8(name);
        EXPECT_EQ(Entries(kept), Entries(set.GetAt(set.Find(name)))) << testsupport::U8(name);
        EXPECT_EQ(kept->GetFlags(), 0) << "imported dictionaries start disabled";
    }
    EXPECT_EQ(dialogs.Numbers(), (std::vector<WORD>{0, 0, 0, 0})) << "two questions, two summaries";
    EXPECT_EQ(dialogs.shown[0].text, u"#3081 Words");
}

// The export list shows each dictionary's name, kind and state; the import list leaves the
// state out and gives the name less room.
TEST_F(DictExchange, TheExportListShowsTheStateAndTheImportListDoesNot)
{
    esDictManager set;
    FillSample(set);
    std::vector<int> widths[2];
    auto record = [&](std::vector<int>& into)
    {
        return [&](HWND dialog)
        {
            CListCtrl* list = ListIn(dialog, IDC_DICTX_LIST);
            ASSERT_NE(list, nullptr);
            for (int column = 0; column < 4; ++column)
                into.push_back(list->GetColumnWidth(column));
            session.Click(IDCANCEL);
        };
    };
    session.OnModal(IDD_DICT_OUT, record(widths[0]));
    epDlgDictOut out(&set, nullptr);
    out.DoModal();
    esDictManager mine;
    session.OnModal(IDD_DICT_IN, record(widths[1]));
    epDlgDictIn in(&set, &mine, nullptr);
    in.DoModal();
    session.ExpectModalsDone();
    EXPECT_EQ(widths[0], (std::vector<int>{zPixel(190), zPixel(60), zPixel(50), 0}));
    EXPECT_EQ(widths[1], (std::vector<int>{zPixel(180), zPixel(60), 0, 0}));
}

// Another type is refused; a one-character destination name keeps Start disabled.
TEST_F(DictExchange, AnotherTypeOrAOneCharacterNameIsRefused)
{
    esDictManager source, dest;
    FillSample(source);
    dest.AddNew(u"Words", 1, 0);
    bool startWithOne = true;
    session.OnModal(IDD_DICT_IN,
                    [&](HWND dialog)
                    {
                        ClickRow(session, ListIn(dialog, IDC_DICTX_LIST), 0);
                        session.Edit(IDC_DICTX_DEST).Type(u"W");
                        startWithOne = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_DICTX_START));
                        session.Edit(IDC_DICTX_DEST).Type(u"Words");
                        session.Click(IDC_DICTX_START);
                        session.Click(IDCANCEL);
                    });
    epDlgDictIn in(&source, &dest, nullptr);
    in.DoModal();
    session.ExpectModalsDone();
    EXPECT_FALSE(startWithOne);
    EXPECT_EQ(dialogs.Numbers(), std::vector<WORD>{3084});
    EXPECT_EQ(dest.GetAt(0)->GetCount(), 0);
    EXPECT_FALSE(in.IsChanged());
}

// Entry by entry into an existing dictionary of the type: the progress dialog's counts, bad
// entries skipped and counted, the rest imported; Cancel pressed at once still imports the first.
TEST_F(DictExchange, TheEntryImportCountsNewExistingAndRefused)
{
    esDict source(u"Blocks", 3, 0);
    source.Add(3, u"aaa", "\x02\x00\x00\x00\x00\x07", 6);
    source.Add(3, u"bad", "\x28\x00\x00", 3);
    source.Add(3, u"ccc", "\x02\x00\x00\x00\x00\x08", 6);
    esDict dest(u"Mine", 3, 1);
    dest.Add(3, u"ccc", "\x02\x00\x00\x00\x00\x01", 6);
    esFontManager fonts, destFonts;
    session.OnModal(IDD_DICT_IMPORTING, [&](HWND) { session.Advance(600); });
    epDlgImprotPrc run(&source, &fonts, &dest, &destFonts, 0, nullptr);
    EXPECT_EQ(run.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(run.m_nNew, 1);
    EXPECT_EQ(run.m_nExisting, 1);
    EXPECT_EQ(run.m_nRefused, 1);
    ASSERT_EQ(dest.GetCount(), 2);
    int length = 0;
    EXPECT_EQ(dest.GetItemData(dest.Find(u"ccc"), length)[5], 1) << "kept without overwrite";

    esDict fresh(u"Fresh", 3, 0);
    session.OnModal(IDD_DICT_IMPORTING,
                    [&](HWND)
                    {
                        session.Click(IDCANCEL);
                        session.Advance(600);
                    });
    epDlgImprotPrc stopped(&source, &fonts, &fresh, &destFonts, 0, nullptr);
    EXPECT_EQ(stopped.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(stopped.m_nNew, 1) << "the first entry goes in before the stop is seen";
    EXPECT_EQ(fresh.GetCount(), 1);
}
