// The default animation manager: the sort codes and groups, the tree of an empty and a filled
// list, what OK writes (and that an unchanged OK reports no change), the stable order of equal
// codes, the start frame, and the animation-list files: exact bytes, round trips, refusals and
// every truncation. The manager is kept as test-output/slideshow/animat-manager.png.
#include <gtest/gtest.h>

#include <afxcmn.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/slideshow/epanimatmanager.h"
#include "app/slideshow/epdlgstartframe.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"
#include "document/style/esstylesheet.h"
#include "document/testing/dialogmanager_fixture.h"
#include "document/testing/globalsheet_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/tests/uifixture.h"

namespace
{
// A default animation whose role has one film starting at start with one effect show.
esRoleItem* AnimItem(WORD type, const char16_t* comment, int start, int selected)
{
    // The film is 20 frames long and its one effect show 10. Raw pointers are handed upwards,
    // effect to film, film to role and role to item, and nothing is deleted here, so the caller
    // must pass the item on. A nonzero selected sets the 0x8000 flag, which GetSelState() later
    // reports as 1 and the manager shows as a tick.
    esRole* role = esRole::Create(0x8000);
    anFilm* film = new anFilm(start, 20);
    anEffect* effect = new anEffect;
    effect->ResetLength(10);
    film->Add(effect);
    role->AddFilm(film);
    return new esRoleItem(role, comment, type, selected ? 0x8000 : 0);
}

std::u16string Text(CTreeCtrl& tree, HTREEITEM item)
{
    // GetItemText returns a temporary CString that dies at the end of this statement, so its
    // characters have to be copied into the result here; a kept pointer would dangle.
    return std::u16string((const WCHAR*)tree.GetItemText(item));
}

bool Enabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

int ChildCount(CTreeCtrl& tree, HTREEITEM item)
{
    // Goes one level deep: called on the root it counts the groups, not the entries beneath them.
    int n = 0;
    for (HTREEITEM c = tree.GetChildItem(item); c; c = tree.GetNextSiblingItem(c))
        n++;
    return n;
}

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps the bytes exact, which the byte-for-byte comparison of a saved list needs.
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    // Truncation matters because the tests write files of different lengths to one path, and an
    // older tail would complete a cut file. The stream closes when it leaves scope, before the
    // manager opens the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Records the messages the dialogs ask the host to show: the string number, 0 for a text.
class AnimMessages : public estest::ScopedDialogManager
{
public:
    int ShowText(const zwstr&, UINT) override
    {
        shown.push_back(0);
        return IDOK;
    }
    int ShowString(WORD id, UINT) override
    {
        shown.push_back(id);
        return IDOK;
    }
    std::vector<WORD> shown;
};

class AnimatManager : public ::testing::Test
{
protected:
    // Runs the manager on the sheet; fn drives it while it is open and ends it.
    INT_PTR Run(const std::function<void(HWND, epAnimatManager&)>& fn)
    {
        // The dialog must exist before the handler that captures it, and the handler must be
        // registered before DoModal, which blocks until the dialog ends. So fn has to send IDOK or
        // IDCANCEL itself. The dialog is gone once Run returns; later checks can look only at the
        // sheet, the messages and the files.
        epAnimatManager dialog(&sheet, nullptr);
        session.OnModal(IDD_ANIMAT_MANAGER, [&](HWND hwnd) { fn(hwnd, dialog); });
        return dialog.DoModal();
    }
    // Entries reach the list in call order, so GetHead() is the item added first; several tests
    // rely on that after OK.
    void Add(esRoleItem* item) { sheet.GetRoleList()->Append(item); }
    int ListCount()
    {
        int n = 0;
        for (esRoleItem* i = sheet.GetRoleList()->GetHead(); i; i = i->Next())
            n++;
        return n;
    }

    uitest::UserFolders folders;
    ui::Session session;
    AnimMessages messages;
    esStyleSheet sheet{nullptr};
};
} // namespace

TEST(AnimSortCode, RegroupsOwnersAndRenumbersParagraphKinds)
{
    // Type word and its sort code: owners 0 and 1 swap, 5-7 join 1, object kinds keep their byte.
    const struct
    {
        // The second hex digit, the level, passes through unchanged: 0x2108 gives 0x2109 and
        // 0x3F0C gives 0x3F0A. The first digit becomes the group and the low byte the place within
        // it, so 0x500D lands in group 1 at 0x0E. Owner 9 folds into 8, with its low byte kept.
        WORD type, code;
    } cases[] = {{0x0000, 0x1000}, {0x1001, 0x0001}, {0x2108, 0x2109}, {0x500D, 0x100E},
                 {0x8080, 0x8080}, {0x3F0C, 0x3F0A}, {0x200F, 0x2008}, {0x9006, 0x8006}};
    for (const auto& c : cases) EXPECT_EQ(AnimSortCode(c.type), c.code) << std::hex << c.type;
    // Indexed by the first hex digit of a sort code. Slots 5 to 7 have no string because those
    // owners are folded into group 1 and leave no codes there.
    const WORD groups[] = {5079, 5078, 5072, 5073, 5074, 0, 0, 0, 5080};
    for (int g = 0; g < 9; g++) EXPECT_EQ(AnimGroupString(g), groups[g]) << g;
}

TEST_F(AnimatManager, AnEmptyListShowsOnlyTheRootWithTheEntryButtonsDisabled)
{
    const INT_PTR result = Run([&](HWND hwnd, epAnimatManager& d) {
        CTreeCtrl& tree = d.GetTree();
        ASSERT_NE(d.GetRootItem(), nullptr);
        EXPECT_EQ(tree.GetCount(), 1u);
        EXPECT_EQ(ChildCount(tree, d.GetRootItem()), 0);
        // These five commands need an entry to act on, while Reset stays available on an empty
        // list.
        for (int id : {IDC_ANIMMGR_DELETE, IDC_ANIMMGR_MODIFY, IDC_ANIMMGR_CLONE, IDC_ANIMMGR_START_FRAME, IDC_ANIMMGR_SAVE_AS})
            EXPECT_FALSE(Enabled(hwnd, id)) << id;
        EXPECT_TRUE(Enabled(hwnd, IDC_ANIMMGR_RESET));
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDCANCEL) << "nothing changed";
}

TEST_F(AnimatManager, GroupsEntriesByKindWithTheirChecksAndDeletesOnOk)
{
    // By raw type word the body entry, 0x0000, would come before the title, 0x1001. The sort codes
    // 0x1000 and 0x0001 turn them round, which is why the headings are expected as the first
    // group.
    Add(AnimItem(0x1001, u"title", 5, 1));  // headings
    Add(AnimItem(0x0000, u"body", 6, 0));   // body paragraphs
    Add(AnimItem(0x2108, u"question", 7, 1));
    sheet.GetRoleList()->m_dwFlags = 0x7;
    const INT_PTR result = Run([&](HWND hwnd, epAnimatManager& d) {
        CTreeCtrl& tree = d.GetTree();
        HTREEITEM root = d.GetRootItem();
        ASSERT_EQ(ChildCount(tree, root), 3);
        // Groups in sort order: headings (0), body (1), questions (2).
        HTREEITEM g0 = tree.GetChildItem(root), g1 = tree.GetNextSiblingItem(g0), g2 = tree.GetNextSiblingItem(g1);
        EXPECT_EQ(d.GroupOf(g0), 0);
        EXPECT_EQ(d.GroupOf(g1), 1);
        EXPECT_EQ(d.GroupOf(g2), 2);
        EXPECT_EQ(d.GetTree().GetCheckState(tree.GetChildItem(g0)), 1);
        EXPECT_EQ(d.GetTree().GetCheckState(tree.GetChildItem(g1)), 0);
        EXPECT_EQ(d.GetTree().GetCheckState(g0), 1) << "a group follows its entries when the mask is stored";
        // State 2 is the mixed one: the title and the question are ticked and the body entry is
        // not.
        EXPECT_EQ(d.GetTree().GetCheckState(root), 2);
        const std::u16string text = Text(tree, tree.GetChildItem(g2));
        EXPECT_NE(text.find(u" -- [7] "), std::u16string::npos) << testsupport::U8(text);
        // Deleting the last entry of a group removes the group.
        tree.SelectItem(tree.GetChildItem(g1));
        EXPECT_TRUE(Enabled(hwnd, IDC_ANIMMGR_DELETE));
        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_ANIMMGR_DELETE, BN_CLICKED), 0);
        // The body entry was the only one in g1, so its group node went with it. From here on g1
        // is a stale handle; the remaining steps use g0.
        EXPECT_EQ(ChildCount(tree, root), 2);
        // Ticking the questions' box through the tree's own report.
        HTREEITEM entry = tree.GetChildItem(g0);
        // g0 is the headings group, and state image 1 is the empty check box, so this clears the
        // title entry's tick. The entry learns of it through the tree's report, hence the forced
        // repaint and the emptied message queue before its state is read.
        tree.SetItemState(entry, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
        tree.Invalidate();
        session.PumpUntilIdle();
        EXPECT_EQ(d.EntryOf(entry)->state, 0);
        EXPECT_EQ(d.GetTree().GetCheckState(g0), 0);
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(ListCount(), 2) << "the deleted entry's item went";
    EXPECT_EQ(std::u16string(sheet.GetRoleList()->GetHead()->GetName()), u"title");
    EXPECT_EQ(sheet.GetRoleList()->GetHead()->GetSelState(), 0) << "unticked in the tree";
}

TEST_F(AnimatManager, EqualCodesKeepTheirListOrder)
{
    // Many entries of one code around others: an unstable sort would shuffle them.
    for (int i = 0; i < 40; i++)
    {
        // Indices divisible by 3 become questions, 14 of the 40, and the other 26 share the code
        // under test. The number in the name records the order of adding.
        const std::u16string name = u"same" + testsupport::U16(std::to_string(i));
        Add(AnimItem(i % 3 ? 0x1001 : 0x2108, (const char16_t*)name.c_str(), i, 1));
    }
    Run([&](HWND hwnd, epAnimatManager& d) {
        int last = -1;
        for (unsigned i = 0; i < d.GetEntryCount(); i++)
        {
            epAniItem* e = d.GetEntry(i);
            if (e->code != AnimSortCode(0x1001)) continue;
            // Dropping the four letters of "same" leaves the index, so "same17" gives 17. The
            // expected run is 1, 2, 4, 5 and so on; starting last at -1 lets the first match pass.
            const int n = std::stoi(testsupport::U8(e->editItem->GetName()).substr(4));
            EXPECT_GT(n, last);
            last = n;
        }
        ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
}

TEST_F(AnimatManager, UnchangedOkEndsWithCancelYetSetAsDefaultSavesTheGlobalList)
{
    estest::MadeGlobalSheet made;
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    ASSERT_NE(global, nullptr);
    // Delete has to unlink the item as well, or GetHead() would return it again and the loop would
    // not end. With the list emptied first, whatever stands at its head after OK must have come
    // from this run.
    while (esRoleItem* item = global->GetRoleList()->GetHead())
        item->Delete();
    Add(AnimItem(0x1001, u"kept", 5, 1));
    const INT_PTR result = Run([&](HWND hwnd, epAnimatManager&) {
        ::CheckDlgButton(hwnd, IDC_ANIMMGR_SET_DEFAULT, BST_CHECKED);
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    // The result speaks for the edited sheet alone: the global list was replaced, yet the caller
    // is told nothing changed. A caller cannot learn from it whether the defaults were saved.
    EXPECT_EQ(result, IDCANCEL);
    esRoleItem* copied = global->GetRoleList()->GetHead();
    ASSERT_NE(copied, nullptr) << "the global list took a copy";
    EXPECT_EQ(std::u16string(copied->GetName()), u"kept");
    EXPECT_NE(copied, sheet.GetRoleList()->GetHead());
}

TEST_F(AnimatManager, StartFrameOnlyForTickedEntriesMovesThoseAlone)
{
    Add(AnimItem(0x1001, u"ticked", 3, 1));
    Add(AnimItem(0x1002, u"unticked", 4, 0));
    Run([&](HWND hwnd, epAnimatManager& d) {
        // The inner handler is registered before the button message, because that SendMessageW
        // returns only when the start frame dialog has closed. By then the entries and their
        // labels must already carry the new frame, ahead of the manager's own OK.
        session.OnModal(IDD_START_FRAME, [&](HWND frame) {
            EXPECT_EQ(ui::EditControl(session, ::GetDlgItem(frame, IDC_STARTFRAME_FRAME)).Text(), u"")
                << "differing starts show no frame";
            ::SetDlgItemTextW(frame, IDC_STARTFRAME_FRAME, u"12");
            ::CheckRadioButton(frame, IDC_STARTFRAME_ALL, IDC_STARTFRAME_CHECKED, IDC_STARTFRAME_CHECKED);
            ::SendMessageW(frame, WM_COMMAND, IDOK, 0);
        });
        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_ANIMMGR_START_FRAME, BN_CLICKED), 0);
        for (unsigned i = 0; i < d.GetEntryCount(); i++)
        {
            epAniItem* e = d.GetEntry(i);
            const int start = e->editItem->GetRole()->GetFirstFilm()->pos();
            // The ticked entry goes from 3 to 12, and the unticked one keeps its 4.
            EXPECT_EQ(start, e->state == 1 ? 12 : 4) << testsupport::U8(e->editItem->GetName());
            const std::u16string text = Text(d.GetTree(), d.FindNode(e));
            EXPECT_NE(text.find(e->state == 1 ? u"[12]" : u"[4]"), std::u16string::npos);
        }
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(sheet.GetRoleList()->GetHead()->GetRole()->GetFirstFilm()->pos(), 12);
}

TEST_F(AnimatManager, AnEmptyListFileIsFiftySixExactBytes)
{
    const std::string path = folders.dir.Native("empty.aal");
    Run([&](HWND hwnd, epAnimatManager& d) {
        d.SaveToFile(testsupport::U16(path).c_str());
        ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    // The string is stored with the prefix FF FE FF that MFC archives put before Unicode text,
    // then its length, 0x15 for 21 characters. The total is 4 + 21 * 2 + 4 + 4 + 2 = 56 bytes.
    std::string expected("\xFF\xFE\xFF\x15", 4);
    for (char16_t c : std::u16string(u"VarnicaAutoAnimatList"))
        expected += std::string{(char)c, '\0'};
    // The explicit lengths are needed because these pieces contain zero bytes; built from a plain
    // literal, a string would stop at the first one.
    expected += std::string("\x37\x08\x00\x02", 4) + std::string("\0\0\0\0", 4) + std::string("\xFF\xFF", 2);
    EXPECT_EQ(expected.size(), 56u);
    EXPECT_EQ(ReadAll(path), expected);
}

TEST_F(AnimatManager, SavedListsLoadBackWithCommentsChecksAndGrouping)
{
    Add(AnimItem(0x1001, u"first", 5, 1));
    Add(AnimItem(0x2108, u"second", 8, 0));
    sheet.GetRoleList()->m_wOptions = 1;
    const std::string path = folders.dir.Native("two.aal");
    Run([&](HWND hwnd, epAnimatManager& d) {
        // Expansion is saved with the list, so the group is opened before the save; the read below
        // finds it as bit 0 of the flags.
        d.GetTree().Expand(d.GetTree().GetChildItem(d.GetRootItem()), TVE_EXPAND);
        d.SaveToFile(testsupport::U16(path).c_str());
        ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    // A second sheet and a separate list make sure that the values checked below come from the
    // file and not from the sheet that was saved. The list is built on that sheet, so it is
    // declared after it and destroyed before it.
    esStyleSheet other(nullptr);
    esRoleList read(&other);
    zFile file;
    ASSERT_TRUE(file.Open(testsupport::U16(path).c_str(), zFile::modeRead, 1));
    EXPECT_EQ(epReadAnimatList(&file, &read, &other, 0), 1);
    EXPECT_EQ(other.version(), (DWORD)esStyleSheet::kCurrentVersion);
    EXPECT_EQ(read.m_wOptions, 1);
    EXPECT_EQ((WORD)read.m_dwFlags & 1, 1) << "the headings group was expanded";
    esRoleItem* a = read.GetHead();
    ASSERT_NE(a, nullptr);
    esRoleItem* b = a->Next();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::u16string(a->GetName()), u"first");
    EXPECT_EQ(a->GetSelState(), 1);
    EXPECT_EQ(std::u16string(b->GetName()), u"second");
    EXPECT_EQ(b->GetSelState(), 0);
    EXPECT_EQ(b->GetType(), 0x2108);
    EXPECT_EQ(b->GetRole()->GetFirstFilm()->pos(), 8);
}

TEST_F(AnimatManager, AFileOfAnotherHeaderIsRefusedAndEveryTruncationIsDamage)
{
    Add(AnimItem(0x1001, u"entry", 5, 1));
    const std::string path = folders.dir.Native("list.aal"), cut = folders.dir.Native("cut.aal");
    Run([&](HWND hwnd, epAnimatManager& d) {
        d.SaveToFile(testsupport::U16(path).c_str());
        ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    const std::string whole = ReadAll(path);
    // An empty list takes 56 bytes, so a longer file proves that the entry was written and that
    // the cuts below also fall inside entry data.
    ASSERT_GT(whole.size(), 56u);
    // Another file saved as ".aal": its header differs.
    std::string other = whole;
    // Four prefix bytes come first and each character takes two, so offset 6 is the low byte of
    // the second character, the first "a" of the header. The length stays the same, which makes
    // this a wrong header rather than a damaged file: string 3803, not 7222.
    other[6] = 'W';
    WriteAll(cut, other);
    Run([&](HWND hwnd, epAnimatManager& d) {
        const size_t before = messages.shown.size();
        EXPECT_EQ(d.ReadFile(testsupport::U16(cut).c_str()), 0);
        EXPECT_EQ(messages.shown.size(), before + 1);
        EXPECT_EQ(messages.shown.back(), 3803);
        EXPECT_EQ(d.GetEntryCount(), 1u);
        // Every shorter file: the damage message, the entries and the sheet's version unchanged.
        for (size_t n = 0; n < whole.size(); n++)
        {
            // The lengths run from 0, an empty file, to one byte short of the whole. The dialog
            // stays open throughout, so anything left behind by one failed read would show in the
            // next round.
            WriteAll(cut, whole.substr(0, n));
                EXPECT_EQ(d.ReadFile(testsupport::U16(cut).c_str()), 0) << n;
            EXPECT_EQ(messages.shown.back(), 7222) << n;
            EXPECT_EQ(d.GetEntryCount(), 1u) << n;
            EXPECT_EQ(d.GetEntry(0)->docItem, sheet.GetRoleList()->GetHead()) << n;
            EXPECT_EQ(sheet.version(), (DWORD)esStyleSheet::kCurrentVersion) << n;
        }
        // The whole file merges: the document entry of the equal role is revived.
        EXPECT_EQ(d.ReadFile(testsupport::U16(path).c_str()), 1);
        // Merging must not add a second entry beside the equal one: the count stays 1, and the
        // entry still points at the sheet's own item.
        ASSERT_EQ(d.GetEntryCount(), 1u);
        EXPECT_EQ(d.GetEntry(0)->state, 1);
        EXPECT_EQ(d.GetEntry(0)->docItem, sheet.GetRoleList()->GetHead());
        std::filesystem::create_directories(testsupport::OutputDir() + "/slideshow");
        session.SurfaceSnapshot(hwnd).SavePng(testsupport::OutputDir() + "/slideshow/animat-manager.png");
        ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
}

TEST_F(AnimatManager, ClearAllThenOkRemovesEveryDefaultAnimation)
{
    Add(AnimItem(0x1001, u"a", 5, 1));
    Add(AnimItem(0x2108, u"b", 6, 1));
    const INT_PTR result = Run([&](HWND hwnd, epAnimatManager& d) {
        // ClearAll is followed by a rebuild of the tree and then a refresh of the buttons, so that
        // both match the emptied entries before OK.
        d.ClearAll();
        d.RebuildTree(0);
        d.UpdateButtons();
        EXPECT_FALSE(Enabled(hwnd, IDC_ANIMMGR_SAVE_AS));
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    // An emptied manager counts as a change: OK removes both items from the sheet instead of
    // treating no entries as nothing to do.
    EXPECT_EQ(ListCount(), 0);
}
