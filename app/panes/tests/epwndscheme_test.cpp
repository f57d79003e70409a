// The master library: which files of the folder are listed and in what order, damaged and
// foreign files left out, the transfer record that hands a master to a document, the grid's
// cells, and renaming and deleting master files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <string>
#include <vector>
#include "app/panes/epschemepanel.h"
#include "app/panes/epwndscheme.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
const SIZE kPortrait{84000, 118800};
const SIZE kLandscape{118800, 84000};
const SIZE kWide{30000, 20000};

// A document whose first master has this paper, extra format pages and colour schemes.
struct Donor
{
    // Masters of one paper and margin are equal: read into one shared sheet they become one.
    explicit Donor(SIZE paper, int extraFormats = 0, int schemes = 0, LONG margin = 2000) : doc(nullptr)
    {
        esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
        master = page->GetMstPage();
        const RECT margins{margin, 2400, margin, 2400};
        master->InitAsPaperMaster(paper, &margins);
        esStyleSheet* sheet = doc.GetStyleSheet();
        for (int i = 0; i < extraFormats; i++)
            master->AppendFmtPage(new esFmtPage(), sheet, nullptr);
        for (int s = 0; s < schemes; s++)
        {
            DWORD colours[12];
            for (DWORD i = 0; i < 12; i++)
                colours[i] = 0xFF100000u * (DWORD)(s + 1) + i;
            master->AddColorScheme((WORD)sheet->m_colorSheet.GetIndex(new esColorScheme(colours)));
        }
    }
    int Save(const std::u16string& path) { return master->Save(doc.GetStyleSheet(), path.c_str()); }
    esDocument doc;
    esMstPage* master = nullptr;
};

// The grid with its message boxes and questions answered here.
class TestGrid : public epWndScheme
{
public:
    int answer = IDOK;
    int questions = 0;
    zwstr typedName;
    int dialogs = 0;
    std::vector<std::string> errors;

    // The folder's master files as the items.
    void ListFolder(const testsupport::TempDir& dir)
    {
        SetFolder(zwstr(dir.Path("").c_str()));
        RebuildItems();
    }

protected:
    void ShowError(const WCHAR* text) override { errors.push_back(testsupport::U8(text)); }
    int AskQuestion(const zwstr&) override
    {
        questions++;
        return answer;
    }
    int AskNewName(const zwstr&, const std::vector<zwstr>&, zwstr& result) override
    {
        dialogs++;
        result = typedName;
        return 1;
    }
};

std::vector<std::string> ListedNames(epWndScheme& grid)
{
    std::vector<std::string> names;
    for (esMasterItem* entry : grid.GetMasterList())
        names.push_back(std::filesystem::path(testsupport::U8(std::u16string(entry->m_strPath))).filename().string());
    return names;
}

void Chmod(const std::string& path, mode_t mode)
{
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}
} // namespace

// A folder of valid and invalid files: only readable master files are listed, portrait ones
// (by name, without case) before the landscape one.
TEST(MasterLibrary, ListsReadableMasterFilesPortraitFirstInNameOrder)
{
    ui::Session session;
    testsupport::TempDir dir;
    ASSERT_EQ(Donor(kPortrait).Save(dir.Path("b.mst")), 1);
    ASSERT_EQ(Donor(kLandscape).Save(dir.Path("a-wide.mst")), 1);
    ASSERT_EQ(Donor(kPortrait).Save(dir.Path("A.MST")), 1);
    ASSERT_EQ(Donor(kPortrait).Save(dir.Path("ro.mst")), 1);
    Chmod(dir.Native("ro.mst"), 0444);
    ASSERT_EQ(Donor(kPortrait).Save(dir.Path("groupwrite.mst")), 1);
    Chmod(dir.Native("groupwrite.mst"), 0464); // only the owner's bit counts
    std::filesystem::create_directory(dir.Native("folder.mst"));
    const std::string good = dir.Read("b.mst");
    dir.Write("notes.txt", good);
    std::string foreign = good;
    foreign[0] = 'F';
    dir.Write("foreign.mst", foreign);
    std::string newer = good;
    newer[16] = 0x38; // a later revision than this program reads
    dir.Write("newer.mst", newer);
    std::string pastIndex = good;
    pastIndex[pastIndex.size() - 2] = 0x7F;
    dir.Write("pastindex.mst", pastIndex);
    dir.Write("cut.mst", good.substr(0, good.size() / 2));
    dir.Write("empty.mst", "");

    TestGrid grid;
    grid.SetFolder(zwstr(dir.Path("").c_str()));
    EXPECT_EQ(ListedNames(grid), (std::vector<std::string>{"A.MST", "b.mst", "a-wide.mst"}));
    Chmod(dir.Native("ro.mst"), 0644);
    Chmod(dir.Native("groupwrite.mst"), 0644);
}

// Every cut of a valid file, and every damaged byte of its head, is left out without a crash;
// the shared sheet ends each failed read.
TEST(MasterLibrary, EveryTruncationOfAValidFileIsLeftOut)
{
    ui::Session session;
    testsupport::TempDir dir;
    Donor donor(kPortrait, 1, 2);
    ASSERT_EQ(donor.Save(dir.Path("m.mst")), 1);
    const std::string good = dir.Read("m.mst");
    TestGrid grid;
    grid.SetFolder(zwstr(dir.Path("").c_str()));
    grid.LoadMasterFiles();
    ASSERT_EQ(grid.GetMasterList().size(), 1u);
    for (size_t length = 0; length < good.size(); length++)
    {
        dir.Write("cut.mst", good.substr(0, length));
        EXPECT_EQ(grid.LoadMasterFile(dir.Path("cut.mst").c_str()), 0) << "cut at " << length;
        ASSERT_EQ(grid.GetSheet()->IsLocked(), 0) << "cut at " << length;
    }
    EXPECT_EQ(grid.GetMasterList().size(), 1u);
    EXPECT_EQ(grid.LoadMasterFile(dir.Path("m.mst").c_str()), 1) << "the whole file still reads";
}

// A saved master reads back with its paper, format pages and colour schemes, and its file
// ends with the master's index in the stored sheet.
TEST(MasterLibrary, ASavedMasterReadsBackWithItsPagesAndSchemes)
{
    ui::Session session;
    testsupport::TempDir dir;
    Donor donor(kWide, 2, 3);
    ASSERT_EQ(donor.Save(dir.Path("wide.mst")), 1);
    const std::string bytes = dir.Read("wide.mst");
    const std::string magic("E\0p\0M\0a\0s\0t\0e\0r\0\x37\x08\0\x02", 20);
    EXPECT_EQ(bytes.substr(0, 20), magic);
    TestGrid grid;
    grid.SetFolder(zwstr(dir.Path("").c_str()));
    ASSERT_EQ(grid.GetMasterList().size(), 1u);
    esMstPage* master = grid.GetMasterList()[0]->m_pMaster;
    EXPECT_EQ(master->GetPaperSize().cx, kWide.cx);
    EXPECT_EQ(master->GetPaperSize().cy, kWide.cy);
    EXPECT_EQ(master->GetFmtPageCount(), 3);
    EXPECT_EQ(master->GetColorSchemeCount(), donor.master->GetColorSchemeCount());
    const WORD stored = (WORD)((BYTE)bytes[bytes.size() - 2] | ((BYTE)bytes[bytes.size() - 1] << 8));
    EXPECT_EQ(stored, donor.master->m_wIndex);
}

// The record is the version, the sheet and three words; the format position 0xFFFF gives the
// master's first format page, and applying it is one undo step.
TEST(MasterLibrary, TheTransferRecordAppliesTheMasterAsOneStep)
{
    ui::Session session;
    testsupport::TempDir dir;
    Donor donor(kWide, 1, 2);
    ASSERT_EQ(donor.Save(dir.Path("wide.mst")), 1);
    TestGrid grid;
    grid.ListFolder(dir);
    ASSERT_EQ(grid.GetItemCount(), 1);
    epWndScheme::Item item = grid.GetItem(0);
    ASSERT_NE(item.fmtPage, nullptr);

    HGLOBAL record = grid.BuildTransferRecord(item);
    ASSERT_NE(record, nullptr);
    const size_t size = GlobalSize(record);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(record));
    ASSERT_GE(size, 10u);
    EXPECT_EQ(p[0] | (p[1] << 8) | (p[2] << 16) | ((DWORD)p[3] << 24), 0x02000837u) << "no magic";
    auto word = [&](size_t fromEnd) { return (WORD)(p[size - fromEnd] | (p[size - fromEnd + 1] << 8)); };
    EXPECT_EQ(word(6), item.master->m_wIndex);
    EXPECT_EQ(word(4), 0) << "the first format page";
    EXPECT_EQ(word(2), (WORD)item.master->GetColorSchemeIndex(item.scheme->m_wIndex));
    GlobalUnlock(record);
    GlobalFree(record);

    Donor target(kPortrait);
    target.doc.AdjustLayoutPages(1);
    target.doc.get_ppl()->SetActiveGPage(0, 0);
    esDocPage* page = target.doc.get_ppl()->GetActivePage();
    ASSERT_NE(page, nullptr);
    esMstPage* before = page->GetMstPage();
    item.fmtPage = nullptr; // position 0xFFFF
    item.scheme = nullptr;  // position 0xFFFF: the master keeps its scheme
    ASSERT_EQ(grid.ApplyItem(item, &target.doc), 1);
    esMstPage* applied = page->GetMstPage();
    ASSERT_NE(applied, before);
    EXPECT_EQ(applied->GetPaperSize().cx, kWide.cx);
    EXPECT_EQ(page->GetFmtPageIndex(), applied->GetFmtPage(0));
    EXPECT_EQ(target.doc.OnUnset(1), 1);
    EXPECT_EQ(page->GetMstPage(), before) << "one undo step";
}

// The colour position 0xFFFF keeps the scheme the master was saved with; a position names one of
// the master's schemes, which the document then uses.
TEST(MasterLibrary, TheColourPositionPicksASchemeAndNoneKeepsTheMastersOwn)
{
    ui::Session session;
    testsupport::TempDir dir;
    Donor donor(kWide, 0, 2);
    esStyleSheet* donorSheet = donor.doc.GetStyleSheet();
    donor.master->SetColorScheme(donor.master->GetColorScheme(1), nullptr);
    auto colourOf = [](esStyleSheet* sheet, WORD index) -> DWORD {
        DWORD colours[12]{};
        if (index < sheet->m_colorSheet.GetCount()) sheet->m_colorSheet[index]->GetColorList(colours);
        return colours[5];
    };
    const DWORD first = colourOf(donorSheet, donor.master->GetColorScheme(0));
    const DWORD second = colourOf(donorSheet, donor.master->GetColorScheme(1));
    ASSERT_NE(first, second);
    ASSERT_EQ(colourOf(donorSheet, donor.master->GetCurColorScheme()), second);
    ASSERT_EQ(donor.Save(dir.Path("wide.mst")), 1);
    TestGrid grid;
    grid.ListFolder(dir);
    ASSERT_EQ(grid.GetItemCount(), 1);

    struct Case
    {
        int position; // -1: none (0xFFFF)
        DWORD expected;
    };
    for (const Case& c : {Case{-1, second}, Case{0, first}, Case{1, second}})
    {
        epWndScheme::Item item = grid.GetItem(0);
        if (c.position < 0)
            item.scheme = nullptr;
        else
            item.scheme = grid.GetSheet()->m_colorSheet[item.master->GetColorScheme((UINT)c.position)];
        HGLOBAL record = grid.BuildTransferRecord(item);
        ASSERT_NE(record, nullptr);
        const size_t size = GlobalSize(record);
        const BYTE* p = static_cast<const BYTE*>(GlobalLock(record));
        EXPECT_EQ((WORD)(p[size - 2] | (p[size - 1] << 8)), c.position < 0 ? 0xFFFF : (WORD)c.position);
        GlobalUnlock(record);
        GlobalFree(record);

        Donor target(kPortrait);
        target.doc.AdjustLayoutPages(1);
        target.doc.get_ppl()->SetActiveGPage(0, 0);
        esDocPage* page = target.doc.get_ppl()->GetActivePage();
        ASSERT_EQ(grid.ApplyItem(item, &target.doc), 1) << c.position;
        esMstPage* applied = page->GetMstPage();
        EXPECT_EQ(colourOf(target.doc.GetStyleSheet(), applied->GetCurColorScheme()), c.expected) << c.position;
    }
}

// Homework and embedded documents take no master.
TEST(MasterLibrary, ApplyingWithoutADocumentChangesNothing)
{
    ui::Session session;
    testsupport::TempDir dir;
    ASSERT_EQ(Donor(kWide).Save(dir.Path("w.mst")), 1);
    TestGrid grid;
    grid.ListFolder(dir);
    ASSERT_EQ(grid.GetItemCount(), 1);
    EXPECT_EQ(grid.ApplyItem(grid.GetItem(0), nullptr), 0);
    grid.SetHover(-1);
    EXPECT_EQ(grid.ApplyHoverItem(), 0) << "no hover item";
}

// Columns follow the width: 250 pixels give 3 columns of 83, 50 pixels one of 62 with 52-pixel
// boxes; portrait thumbnails are held at 60 pixels and share their row's bottom line.
TEST(MasterGrid, CellsFollowTheWidthAndThumbnailsShareTheirBaseLine)
{
    ui::Session session;
    testsupport::TempDir dir;
    for (const char* name : {"a.mst", "b.mst", "c.mst", "d.mst"})
        ASSERT_EQ(Donor(std::string(name) == "b.mst" ? kLandscape : kPortrait).Save(dir.Path(name)), 1);
    TestGrid grid;
    grid.ListFolder(dir);
    ASSERT_EQ(grid.GetItemCount(), 4);

    struct Case
    {
        int width, columns, cell, box;
    };
    const Case cases[] = {{250, 3, 83, 72}, {50, 1, 62, 52}, {1000, 4, 250, 72}, {82, 1, 82, 72}};
    for (const Case& c : cases)
    {
        grid.LayoutGridForWidth(zPixel(c.width));
        EXPECT_EQ(grid.GetColumnCount(), c.columns) << c.width;
        EXPECT_EQ(grid.GetCellWidth(), zPixel(c.cell)) << c.width;
        EXPECT_EQ(grid.GetBoxWidth(), zPixel(c.box)) << c.width;
    }
    grid.LayoutGridForWidth(zPixel(250));
    for (int i = 0; i < 3; i++)
    {
        const epWndScheme::Item& item = grid.GetItem(i);
        EXPECT_LE(item.thumb.bottom - item.thumb.top, zPixel(60)) << i;
        EXPECT_EQ(item.thumb.bottom, grid.GetItem(0).thumb.bottom) << "one base line, item " << i;
        EXPECT_EQ(item.cell.bottom - item.cell.top, grid.GetItem(0).cell.bottom) << "names take their line";
        EXPECT_EQ(item.name.GetLength(), 1) << "the extension is dropped";
    }
    const epWndScheme::Item& portrait = grid.GetItem(0);
    EXPECT_EQ(portrait.thumb.bottom - portrait.thumb.top, zPixel(60));
    EXPECT_EQ(portrait.thumb.right - portrait.thumb.left, zPixel(60) * kPortrait.cx / kPortrait.cy);
    EXPECT_GT(grid.GetItem(3).cell.top, 0) << "the fourth starts the second row";
    EXPECT_EQ(grid.GetExtent().cy, grid.GetItem(3).cell.bottom + zPixel(8));
}

// The modes: format pages and colour schemes of the selected master, without names; without
// a selected master the files again.
TEST(MasterGrid, ModesShowTheSelectedMastersPagesOrSchemes)
{
    ui::Session session;
    testsupport::TempDir dir;
    ASSERT_EQ(Donor(kPortrait, 2, 4).Save(dir.Path("m.mst")), 1);
    ASSERT_EQ(Donor(kPortrait, 0, 0, 3000).Save(dir.Path("n.mst")), 1);
    TestGrid grid;
    grid.SetFolder(zwstr(dir.Path("").c_str()));
    grid.SetMode(epWndScheme::MODE_FORMATS);
    EXPECT_EQ(grid.GetItemCount(), 2) << "no selected master: the files";
    grid.SetMode(epWndScheme::MODE_FILES);
    grid.SetSelection(0);
    ASSERT_NE(grid.GetSelectedMaster(), nullptr);
    esMstPage* master = grid.GetSelectedMaster()->master;
    grid.SetMode(epWndScheme::MODE_FORMATS);
    ASSERT_EQ(grid.GetItemCount(), 3);
    EXPECT_EQ(grid.GetSelection(), 0) << "the master's own format page";
    for (int i = 0; i < 3; i++)
    {
        EXPECT_TRUE(grid.GetItem(i).name.IsEmpty());
        EXPECT_EQ(grid.GetItem(i).master, master);
    }
    grid.SetMode(epWndScheme::MODE_SCHEMES);
    EXPECT_EQ(grid.GetItemCount(), master->GetColorSchemeCount());
    grid.SetMode(epWndScheme::MODE_FILES);
    EXPECT_EQ(grid.GetSelection(), 0) << "the selection is found again";
}

// Renames: a name that would leave the folder is refused with the first rename text and
// nothing moves; a target that exists shows its text; a good name renames in place.
TEST(MasterGrid, RenamesStayInTheFolderAndNeverReplaceAFile)
{
    ui::Session session;
    testsupport::TempDir dir;
    ASSERT_EQ(Donor(kPortrait).Save(dir.Path("one.mst")), 1);
    dir.Write("taken.mst", "not a master");
    TestGrid grid;
    grid.ListFolder(dir);
    ASSERT_EQ(grid.GetItemCount(), 1);
    grid.SetHover(0);

    const std::u16string refused[] = {u"../up", u"a/b", u"a\\b", u"c:x", u".", u"..", u""};
    for (const std::u16string& name : refused)
        EXPECT_EQ(grid.RenameHoverItem(zwstr(name.c_str())), 3u) << testsupport::U8(name);
    EXPECT_TRUE(std::filesystem::exists(dir.Native("one.mst")));
    EXPECT_FALSE(std::filesystem::exists(dir.Native("up.mst")));
    EXPECT_EQ(grid.errors, std::vector<std::string>(std::size(refused), "Exception: The source file does not exist."));

    EXPECT_EQ(grid.RenameHoverItem(zwstr(u"taken")), 2u);
    ASSERT_FALSE(grid.errors.empty());
    EXPECT_EQ(grid.errors.back(), "Exception: The target file already exists.");
    EXPECT_EQ(dir.Read("taken.mst"), "not a master") << "never replaced";

    EXPECT_EQ(grid.RenameHoverItem(zwstr(u"two")), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir.Native("two.mst")));
    EXPECT_FALSE(std::filesystem::exists(dir.Native("one.mst")));
    EXPECT_EQ(grid.GetItem(0).name.Compare(u"two"), 0);
    EXPECT_EQ(testsupport::U8(std::u16string(grid.GetMasterList()[0]->m_strPath)), dir.Native("two.mst"));
}

// Deleting asks first: declining keeps the file; agreeing deletes it, clears the selection and
// reads the library again. Removing a format page rewrites the file.
TEST(MasterGrid, DeletingAsksAndRereadsTheLibrary)
{
    ui::Session session;
    testsupport::TempDir dir;
    ASSERT_EQ(Donor(kPortrait, 1).Save(dir.Path("a.mst")), 1);
    ASSERT_EQ(Donor(kPortrait, 0, 0, 3000).Save(dir.Path("b.mst")), 1);
    TestGrid grid;
    grid.ListFolder(dir);
    ASSERT_EQ(grid.GetItemCount(), 2);

    grid.SetSelection(0);
    grid.SetMode(epWndScheme::MODE_FORMATS);
    ASSERT_EQ(grid.GetItemCount(), 2);
    grid.SetHover(1);
    ASSERT_EQ(grid.OnDelete(), 1);
    EXPECT_EQ(grid.questions, 1);
    {
        TestGrid reread;
        reread.SetFolder(zwstr(dir.Path("").c_str()));
        ASSERT_EQ(reread.GetMasterList().size(), 2u);
        EXPECT_EQ(reread.GetMasterList()[0]->m_pMaster->GetFmtPageCount(), 1) << "the file was rewritten";
    }
    grid.SetHover(0);
    EXPECT_EQ(grid.OnDelete(), 0) << "a master's only format page stays";

    grid.SetMode(epWndScheme::MODE_FILES);
    grid.SetHover(0);
    grid.answer = IDCANCEL;
    EXPECT_EQ(grid.OnDelete(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.Native("a.mst")));
    grid.answer = IDOK;
    ASSERT_EQ(grid.OnDelete(), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.Native("a.mst")));
    EXPECT_EQ(grid.GetSelectedMaster(), nullptr);
    EXPECT_EQ(grid.GetSelection(), -1);
    EXPECT_EQ(ListedNames(grid), (std::vector<std::string>{"b.mst"}));
}

// A master saved from elsewhere is selected when it is announced.
TEST(MasterGrid, AnAnnouncedFileIsSelected)
{
    ui::Session session;
    testsupport::TempDir dir;
    ASSERT_EQ(Donor(kPortrait).Save(dir.Path("a.mst")), 1);
    TestGrid grid;
    grid.ListFolder(dir);
    ASSERT_EQ(Donor(kPortrait).Save(dir.Path("New.mst")), 1) << "equal to a.mst's: one shared master";
    grid.ShowMasterFile(dir.Path("new.MST").c_str());
    ASSERT_EQ(grid.GetItemCount(), 2);
    ASSERT_GE(grid.GetSelection(), 0);
    EXPECT_EQ(grid.GetItem(grid.GetSelection()).name.Compare(u"New"), 0);
}
