// The new-document dialog: the defaults it offers, the paper list and slide boxes, what OK
// gives back and stores, and the template tab's listing, preview and refusals.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <string>

#include "app/dialogs/page/epdlgdoctype.h"
#include "app/dialogs/page/eptabdoctmplate.h"
#include "app/dialogs/page/eptabnewpage.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "app/shell/epdocument.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esprintlog.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xprofile.h"

namespace
{
using pagetest::ChooseEntry;
using pagetest::ComboSel;

// The bytes of a new one-page document as the program saves it, with a template description.
std::string TemplateBytes(const WCHAR* description)
{
    // The description is set before the save, so it becomes part of the bytes that the template
    // tab later reads back from the file.
    epDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    doc.SetDocText(ES_DOC_ACCOUNT, description);
    // The inner scope closes and destroys the archive before the block is read, so the copy is
    // taken once all writing has ended.
    zMemory block;
    {
        zArchive ar(&block, 0);
        EXPECT_EQ(doc.Serialize(ar), 0);
        ar.Close();
    }
    // The length is passed because the saved bytes are binary and may hold zeros. The string owns
    // its copy, which outlives the block.
    return std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength());
}

// Joins the dialog driver with private user folders. The folders' constructor has the profile read
// again from an empty configuration, which is why a test that stores nothing sees the built-in
// defaults. Both bases must stay: a test without the private folders would read and write the
// user's own settings and templates.
class NewDocumentTest : public pagetest::DialogTest, public pagetest::TemplateFolders
{
protected:
    // The pairs are the strings the dialog loads by number. 3121 to 3123 describe types 0, 1 and 2
    // in that order, and the tests index their expected texts the same way. The first description
    // is a parameter so that a derived fixture can put a long one in its place.
    explicit NewDocumentTest(const WCHAR* flowing = u"flowing text")
        : DialogTest({{2516, u"cm"},
                      {2139, u"New Page"},
                      {2150, u"Templates"},
                      {3107, u"Text document"},
                      {3108, u"Paged document"},
                      {3109, u"Drawing page"},
                      {3121, flowing},
                      {3122, u"separate pages"},
                      {3123, u"a drawing"}}),
          TemplateFolders("newdoc")
    {
    }
    // Searches from the session's current scope, so it serves both the dialog's own buttons and
    // controls that are children of a tab page, such as the paper list. Use it inside an OnModal
    // handler, while the dialog is open.
    HWND Item(int id) { return session.Find(session.Scope(), id); }
    // The tree item whose text is that, and clicks it as a user would.
    HTREEITEM ItemNamed(CTreeCtrl& tree, const char16_t* text)
    {
        // Walks the top-level items alone, and the first match wins.
        for (HTREEITEM i = tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i))
            if (std::u16string((LPCWSTR)tree.GetItemText(i)) == text) return i;
        return nullptr;
    }
    void ClickItem(CTreeCtrl& tree, HTREEITEM item)
    {
        RECT row{};
        // TRUE asks for the label's rectangle, not the whole row, so the middle of it lies on the
        // text. A failed ASSERT here leaves this helper but not the calling test, which goes on
        // with the item not clicked.
        ASSERT_TRUE(tree.GetItemRect(item, &row, TRUE));
        session.Click(tree.m_hWnd, POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    }
};
} // namespace

TEST_F(NewDocumentTest, WithNothingStoredTheFirstTypeOnA4IsOfferedWithTheTypeListFocused)
{
    epDlgDocType d(nullptr);
    // The handler is registered before DoModal, because DoModal does not return until the dialog
    // ends. Each handler therefore has to close the dialog itself, by a button, a key or a double
    // click.
    session.OnModal(IDD_DOCTYPE, [&](HWND) {
        epTabNewPage* tab = d.GetNewPageTab();
        ASSERT_NE(tab, nullptr);
        HTREEITEM selected = tab->m_types.GetSelectedItem();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(std::u16string((LPCWSTR)tab->m_types.GetItemText(selected)), u"Text document");
        // The item's data is the type's number, the same 0 that GetSelection gives after OK.
        EXPECT_EQ(tab->m_types.GetItemData(selected), 0u);
        EXPECT_EQ(tab->m_types.GetRootItem(), selected) << "the first type";
        EXPECT_EQ(std::u16string(tab->m_strDescription), u"flowing text");
        EXPECT_EQ(GetFocus(), tab->m_types.m_hWnd) << "the type list takes the keys";
        EXPECT_EQ(ComboSel(Item(IDC_NEWPAGE_PAPERS)), 4);
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_DOCTYPE_OK)));
        session.Click(IDC_DOCTYPE_OK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(d.GetSelection(), 0);
    // The page size is in fortieths of a tenth of a millimetre. A4 is 210 x 297 mm, or 2100 x 2970
    // tenths, so 2100 * 40 = 84000 and 2970 * 40 = 118800.
    EXPECT_EQ(d.GetPageSize().cx, 84000);
    EXPECT_EQ(d.GetPageSize().cy, 118800);
    esPrintLog log;
    d.FillPrintInfo(&log);
    EXPECT_EQ(log.GetPrintInfo()->paperSize, 55) << "A4 in the English list";
    // 77 is the fallback handed to GetInt, so getting it back shows that no value is stored. A
    // fallback of 0 would prove nothing, since type 0 is the one chosen here.
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"DefaultPage", 77), 77u) << "not asked to store";
}

// Keys typed into the dialog as it opens choose the type, and Enter takes the choice.
TEST_F(NewDocumentTest, KeysTypedAsTheDialogOpensChooseTheType)
{
    struct Case
    {
        std::vector<UINT> keys;
        int type;
    };
    // Each row starts from type 0. End goes to the last type, 2, so End and Up give 1, while End
    // and Home return to 0. The empty row shows that Enter alone takes the default.
    const Case cases[] = {
        {{}, 0},
        {{VK_DOWN}, 1},
        {{VK_DOWN, VK_DOWN}, 2},
        {{VK_END}, 2},
        {{VK_END, VK_UP}, 1},
        {{VK_END, VK_HOME}, 0},
    };
    for (const Case& c : cases)
    {
        // A new dialog for each row. The default box is never ticked, so one row's choice does not
        // become the next row's starting type.
        epDlgDocType d(nullptr);
        std::u16string described;
        session.OnModal(IDD_DOCTYPE, [&](HWND) {
            for (UINT key : c.keys) session.Key(key);
            // Copied while the dialog is still open, and before Enter, so that it can be compared
            // after DoModal has returned.
            described = (LPCWSTR)d.GetNewPageTab()->m_strDescription;
            session.Key(VK_RETURN);
        });
        ASSERT_EQ(d.DoModal(), IDOK) << c.keys.size() << " keys";
        session.ExpectModalsDone();
        EXPECT_EQ(d.GetSelection(), c.type) << c.keys.size() << " keys";
        const char16_t* descriptions[] = {u"flowing text", u"separate pages", u"a drawing"};
        EXPECT_EQ(described, descriptions[c.type]);
    }
}

// Tab leaves the type list for the paper list and Shift+Tab comes back to it.
TEST_F(NewDocumentTest, TabMovesFromTheTypeListIntoThePageAndBack)
{
    epDlgDocType d(nullptr);
    session.OnModal(IDD_DOCTYPE, [&](HWND) {
        HWND types = d.GetNewPageTab()->m_types.m_hWnd;
        ASSERT_EQ(GetFocus(), types);
        session.Key(VK_TAB);
        EXPECT_EQ(GetFocus(), Item(IDC_NEWPAGE_PAPERS));
        session.Key(VK_TAB, ui::kShift);
        EXPECT_EQ(GetFocus(), types);
        // Proves that the keys reach the list again: Down moves the choice from type 0 to 1, and
        // GetSelection would still give 0 if the focus had stayed elsewhere.
        session.Key(VK_DOWN);
        session.Click(IDC_DOCTYPE_OK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.GetSelection(), 1);
}

TEST_F(NewDocumentTest, SlideBoxesFollowTheSizeAndTheCustomEntry)
{
    epDlgDocType d(nullptr);
    session.OnModal(IDD_DOCTYPE, [&](HWND) {
        HWND papers = Item(IDC_NEWPAGE_PAPERS);
        // The custom-size entry is the last in the list, so its index is the count less one,
        // however many papers come before it.
        const int custom = (int)SendMessageW(papers, CB_GETCOUNT, 0, 0) - 1;
        session.Click(IDC_NEWPAGE_SLIDE43);
        EXPECT_EQ(ComboSel(papers), custom);
        session.Click(IDC_NEWPAGE_SLIDE169);
        EXPECT_EQ(ComboSel(papers), custom) << "no paper has a slide size";
        // The slide boxes are children of the page, not of the dialog, so they are asked for
        // through the paper list's parent.
        EXPECT_TRUE(IsDlgButtonChecked(GetParent(papers), IDC_NEWPAGE_SLIDE169));
        EXPECT_FALSE(IsDlgButtonChecked(GetParent(papers), IDC_NEWPAGE_SLIDE43)) << "16:9 clears 4:3";
        ui::EditControl(session, Item(IDC_NEWPAGE_WIDTH)).Type(u"21");
        EXPECT_FALSE(IsDlgButtonChecked(GetParent(papers), IDC_NEWPAGE_SLIDE169)) << "a typed width clears 16:9";
        ui::EditControl(session, Item(IDC_NEWPAGE_WIDTH)).Type(u"16");
        ui::EditControl(session, Item(IDC_NEWPAGE_HEIGHT)).Type(u"9");
        EXPECT_TRUE(IsDlgButtonChecked(GetParent(papers), IDC_NEWPAGE_SLIDE169)) << "typing 16 x 9 ticks 16:9";
        // The custom-size entry keeps the typed size.
        ChooseEntry(session, papers, custom);
        // The tab keeps sizes in tenths of a millimetre while the edits take centimetres: 16 cm is
        // 1600 and 9 cm is 900. A paper entry would have overwritten both.
        EXPECT_EQ(d.GetNewPageTab()->m_nWidth, 1600);
        EXPECT_EQ(d.GetNewPageTab()->m_nHeight, 900);
        session.Click(IDC_DOCTYPE_OK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(d.GetPageSize().cx, 1600 * 40);
    EXPECT_EQ(d.GetPageSize().cy, 900 * 40);
}

TEST_F(NewDocumentTest, APaperEntryGivesItsSizeAndCodeAndTheDefaultsAreStored)
{
    {
        epDlgDocType d(nullptr);
        session.OnModal(IDD_DOCTYPE, [&](HWND) {
            epTabNewPage* tab = d.GetNewPageTab();
            ClickItem(tab->m_types, tab->m_types.GetRootItem()); // the text document
            // Entry 7 is 148 x 210 mm, so the tab holds 1480 x 2100 and GetPageSize gives 59200 x
            // 84000.
            ChooseEntry(session, Item(IDC_NEWPAGE_PAPERS), 7);   // A5
            session.Click(IDC_NEWPAGE_DEFAULT);
            session.Click(IDC_DOCTYPE_OK);
        });
        ASSERT_EQ(d.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_EQ(d.GetSelection(), 0);
        EXPECT_EQ(d.GetPageSize().cx, 1480 * 40);
        EXPECT_EQ(d.GetPageSize().cy, 2100 * 40);
        esPrintLog log;
        d.FillPrintInfo(&log);
        EXPECT_EQ(log.GetPrintInfo()->paperSize, 61);
        EXPECT_EQ(log.GetPrintInfo()->paperWidth, 1480);
    }
    // Makes the next xProfile read its values again, so the checks below see what was stored and
    // not what an earlier object had loaded.
    xProfile::m_nAge = 0;
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"DefaultPage", 77), 0u);
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"DefaultPageWidth", 77), 1480u);
    // The next dialog offers them, and a double click on the selected type presses OK.
    epDlgDocType d(nullptr);
    session.OnModal(IDD_DOCTYPE, [&](HWND) {
        epTabNewPage* tab = d.GetNewPageTab();
        EXPECT_EQ(ComboSel(Item(IDC_NEWPAGE_PAPERS)), 7);
        HTREEITEM selected = tab->m_types.GetSelectedItem();
        ASSERT_EQ(selected, tab->m_types.GetRootItem());
        // A double click on another type only selects it: the dialog stays.
        HTREEITEM other = tab->m_types.GetNextSiblingItem(selected);
        RECT otherRow{};
        ASSERT_TRUE(tab->m_types.GetItemRect(other, &otherRow, TRUE));
        session.DoubleClick(tab->m_types.m_hWnd,
                            POINT{(otherRow.left + otherRow.right) / 2, (otherRow.top + otherRow.bottom) / 2});
        session.PumpUntilIdle();
        // The page sits in the tab control and the tab control in the dialog, hence two steps up
        // to the window that must still be visible.
        EXPECT_TRUE(IsWindowVisible(GetParent(GetParent(tab->m_hWnd)))) << "a double click on another type pressed OK";
        ClickItem(tab->m_types, selected);
        // Moves the session's time on, so that the single click above and the double click below
        // are not counted as one run of clicks.
        session.Advance(1000);
        RECT row{};
        ASSERT_TRUE(tab->m_types.GetItemRect(selected, &row, TRUE));
        session.DoubleClick(tab->m_types.m_hWnd, POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
        session.PumpUntilIdle();
    });
    // The handler never clicks OK, so IDOK can come only from the double click on the selected
    // type.
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(d.GetSelection(), 0);
}

TEST_F(NewDocumentTest, AZeroOrInvalidSizeKeepsTheDialogOpen)
{
    epDlgDocType d(nullptr);
    // Installed after the fixture's own recorder, so this one receives the messages and its count
    // starts at zero.
    pagetest::MessageRecorder told;
    std::vector<bool> open;
    session.OnModal(IDD_DOCTYPE, [&](HWND dialog) {
        ui::EditControl(session, Item(IDC_NEWPAGE_WIDTH)).Type(u"0");
        session.Click(IDC_DOCTYPE_OK);
        open.push_back(IsWindowVisible(dialog));
        // The two sizes are refused in different ways. Of the two tries together one message is
        // expected, so one refusal is silent, yet both must leave the dialog visible.
        ui::EditControl(session, Item(IDC_NEWPAGE_WIDTH)).Type(u"101");
        session.Click(IDC_DOCTYPE_OK);
        open.push_back(IsWindowVisible(dialog));
        session.Click(IDC_DOCTYPE_CANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_EQ(open, (std::vector<bool>{true, true}));
    EXPECT_EQ(told.shown.size(), 1u) << "the width edit tells its range once";
    // After Cancel the selection is -3, distinct from the types 0 to 2 and from the -1 that stands
    // for a template.
    EXPECT_EQ(d.GetSelection(), -3);
}

TEST_F(NewDocumentTest, TemplatesAreListedInOrderAndRefusedNamesLeftOut)
{
    namespace fs = std::filesystem;
    const std::string good = TemplateBytes(u"A lesson with a title page.");
    // create_directories also makes the Templates folder itself, which the fixture does not
    // create. The category with a full stop in its name is there to be left out.
    for (const char* category : {"Lessons", "Exams", "old.backup"}) fs::create_directories(Templates() + "/" + category);
    testsupport::TempDir unused;
    auto write = [&](const std::string& path, const std::string& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    // Week 2 is written before Week 1, so a listing in order of creation would fail the check of
    // the names.
    write(Templates() + "/Lessons/Week 2.tpl", good);
    write(Templates() + "/Lessons/Week 1.tpl", good);
    // A damaged file with a proper name. The listing goes by name and still shows it; it is the
    // preview that fails and keeps OK disabled.
    write(Templates() + "/Lessons/Broken.tpl", std::string(300, '\x7f'));
    write(Templates() + "/Lessons/notes.txt", good);
    // The refused files carry good bytes, so their names or their folder's name are the sole
    // reason they are missing from the lists.
    write(Templates() + "/Lessons/a..b.tpl", good);
    write(Templates() + "/old.backup/Hidden.tpl", good);

    EXPECT_EQ(epTabDocTmplate::ListFolder(epTabDocTmplate::TemplatesFolder(), true),
              (std::vector<zwstr>{u"Exams", u"Lessons"}));
    EXPECT_TRUE(epTabDocTmplate::ListFolder(u"", true).empty()) << "no folder lists nothing";

    epDlgDocType d(nullptr);
    std::vector<bool> okEnabled;
    session.OnModal(IDD_DOCTYPE, [&](HWND dialog) {
        session.Tab(IDC_DOCTYPE_TAB).Select(1);
        epTabDocTmplate* tab = d.GetTemplateTab();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(Names(tab->m_categories), (std::vector<std::u16string>{u"Exams", u"Lessons"}));
        // Choosing a category fills the template tree, so this click has to come before any
        // template is looked up.
        ClickItem(tab->m_categories, ItemNamed(tab->m_categories, u"Lessons"));
        EXPECT_EQ(Names(tab->m_templates), (std::vector<std::u16string>{u"Broken", u"Week 1", u"Week 2"}));
        ClickItem(tab->m_templates, ItemNamed(tab->m_templates, u"Broken"));
        session.PumpUntilIdle();
        EXPECT_EQ(tab->GetPreview(), nullptr) << "a damaged template has no preview";
        okEnabled.push_back(IsWindowEnabled(GetDlgItem(dialog, IDC_DOCTYPE_OK)));
        ClickItem(tab->m_templates, ItemNamed(tab->m_templates, u"Week 1"));
        session.PumpUntilIdle();
        ASSERT_NE(tab->GetPreview(), nullptr);
        okEnabled.push_back(IsWindowEnabled(GetDlgItem(dialog, IDC_DOCTYPE_OK)));
        ui::Image image = session.Snapshot(dialog);
        EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("newdocument-templates.png")));
        session.Click(IDC_DOCTYPE_OK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(okEnabled, (std::vector<bool>{false, true}));
    // -1 says that a template was chosen, and the caller then takes its path from GetTemplatePath.
    EXPECT_EQ(d.GetSelection(), -1);
    CString path;
    d.GetTemplatePath(path);
    const std::u16string chosen((LPCWSTR)path);
    // Looks for the path's tail because the front part is a temporary folder that differs from run
    // to run.
    EXPECT_NE(chosen.find(u"Templates\\Lessons\\Week 1.tpl"), std::u16string::npos) << testsupport::U8(chosen);
}

TEST_F(NewDocumentTest, TheTreesShowTheirIconsInRowsOfEighteenPixels)
{
    namespace fs = std::filesystem;
    for (const char* category : {"Exams", "Lessons"}) fs::create_directories(Templates() + "/" + category);
    {
        FILE* f = std::fopen((Templates() + "/Lessons/Week 1.tpl").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string bytes = TemplateBytes(u"");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    const int rowHeight = zPixel(18);
    const COLORREF folder = RGB(250, 210, 90), sheetEdge = RGB(96, 96, 96);
    // A COLORREF keeps red in its lowest byte while the snapshot's pixels are alpha, red, green,
    // blue from the top. RGB(250, 210, 90) is 0x005AD2FA as a COLORREF and becomes 0xFFFAD25A.
    const auto argb = [](COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
    // What a tree row shows in its image's place: pixels of that colour.
    const auto iconPixels = [&](CTreeCtrl& tree, HTREEITEM item, COLORREF colour)
    {
        RECT label{};
        EXPECT_TRUE(tree.GetItemRect(item, &label, TRUE));
        ui::Image shot = session.Snapshot(tree.m_hWnd);
        // The image is 16 pixels wide and ends 3 pixels before the label. With a label starting at
        // 40, the columns counted run from 21 to 37.
        return shot.Count(argb(colour), label.left - 3 - 16, label.top, label.left - 3, label.bottom);
    };
    const auto images = [](CTreeCtrl& tree, HTREEITEM item)
    {
        int image = -1, selected = -1;
        tree.GetItemImage(item, image, selected);
        return std::make_pair(image, selected);
    };
    epDlgDocType d(nullptr);
    session.OnModal(IDD_DOCTYPE, [&](HWND) {
        epTabNewPage* page = d.GetNewPageTab();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_types.GetItemHeight(), rowHeight);
        HTREEITEM first = page->m_types.GetRootItem();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(images(page->m_types, first), std::make_pair(kTreeImagePageType, kTreeImagePageType));
        // Lets pending painting finish before the snapshot, which would otherwise find no icon to
        // count.
        session.PumpUntilIdle();
        EXPECT_GT(iconPixels(page->m_types, first, sheetEdge), 20) << "the page type shows no sheet";

        session.Tab(IDC_DOCTYPE_TAB).Select(1);
        epTabDocTmplate* tab = d.GetTemplateTab();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->m_categories.GetItemHeight(), rowHeight);
        EXPECT_EQ(tab->m_templates.GetItemHeight(), rowHeight);
        HTREEITEM exams = ItemNamed(tab->m_categories, u"Exams");
        HTREEITEM lessons = ItemNamed(tab->m_categories, u"Lessons");
        ASSERT_TRUE(exams && lessons);
        // The pair is the normal image and the selected one. A category changes from closed to
        // open when chosen, while page types and templates use one image for both states.
        EXPECT_EQ(images(tab->m_categories, lessons), std::make_pair(kTreeImageCategory, kTreeImageCategoryOpen));
        RECT second{};
        // FALSE asks for the whole row, whose height is what is measured here; the label's
        // rectangle served for clicks and icons.
        ASSERT_TRUE(tab->m_categories.GetItemRect(lessons, &second, FALSE));
        EXPECT_EQ(second.bottom - second.top, rowHeight);
        ClickItem(tab->m_categories, lessons);
        session.PumpUntilIdle();
        // The chosen category shows the open folder, the other the closed one: both folders.
        EXPECT_GT(iconPixels(tab->m_categories, lessons, folder), 20);
        EXPECT_GT(iconPixels(tab->m_categories, exams, folder), 20);
        HTREEITEM week = ItemNamed(tab->m_templates, u"Week 1");
        ASSERT_NE(week, nullptr);
        EXPECT_EQ(images(tab->m_templates, week), std::make_pair(kTreeImageTemplate, kTreeImageTemplate));
        EXPECT_GT(iconPixels(tab->m_templates, week, sheetEdge), 20) << "the template shows no sheet";
        session.Click(IDC_DOCTYPE_CANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}

TEST_F(NewDocumentTest, ATemplateWhoseFileVanishedIsNotTaken)
{
    namespace fs = std::filesystem;
    fs::create_directories(Templates() + "/Lessons");
    const std::string path = Templates() + "/Lessons/Week 1.tpl";
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        const std::string bytes = TemplateBytes(u"");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    epDlgDocType d(nullptr);
    bool open = false;
    session.OnModal(IDD_DOCTYPE, [&](HWND dialog) {
        session.Tab(IDC_DOCTYPE_TAB).Select(1);
        epTabDocTmplate* tab = d.GetTemplateTab();
        ClickItem(tab->m_categories, ItemNamed(tab->m_categories, u"Lessons"));
        ClickItem(tab->m_templates, ItemNamed(tab->m_templates, u"Week 1"));
        session.PumpUntilIdle();
        // Removed after the template has been chosen and previewed, so the loss is first met when
        // OK is pressed. OK must then leave the dialog open.
        fs::remove(path);
        session.Click(IDC_DOCTYPE_OK);
        open = IsWindowVisible(dialog);
        session.Click(IDC_DOCTYPE_CANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_TRUE(open);
}

TEST_F(NewDocumentTest, ThePictureOfTheNewPageTab)
{
    epDlgDocType d(nullptr);
    session.OnModal(IDD_DOCTYPE, [&](HWND dialog) {
        ui::Image image = session.Snapshot(dialog);
        ASSERT_TRUE(image.valid());
        EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("newdocument-newpage.png")));
        session.Click(IDC_DOCTYPE_CANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}

namespace
{
// Replaces the first type's description with a long Chinese sentence. It has no spaces, so
// wrapping cannot depend on finding one. The interface language stays English, as the base fixture
// sets it.
class NewDocumentInChinese : public NewDocumentTest
{
protected:
    NewDocumentInChinese() : NewDocumentTest(u"文字在页面之间连续排列的文档，适合教案、讲义和试卷，也适合课堂上的练习。") {}
};
} // namespace

// The type's description wraps inside its box: its ink spans more than one line and stays
// left of the box's right edge.
TEST_F(NewDocumentInChinese, TheDescriptionWrapsInsideItsBox)
{
    epDlgDocType d(nullptr);
    session.OnModal(IDD_DOCTYPE, [&](HWND) {
        epTabNewPage* tab = d.GetNewPageTab();
        ASSERT_NE(tab, nullptr);
        HWND boxWindow = ::GetDlgItem(tab->m_hWnd, IDC_NEWPAGE_DESCRIPTION);
        ASSERT_NE(boxWindow, nullptr);
        RECT box{};
        ::GetWindowRect(boxWindow, &box);
        ::MapWindowPoints(nullptr, tab->m_hWnd, (POINT*)&box, 2);
        // The snapshot is of the page's window, and the box was mapped to that same window, so the
        // box's coordinates serve directly as pixel positions.
        ui::Image image = session.Snapshot(tab->m_hWnd);
        ASSERT_TRUE(image.valid());
        // The description's ink: what is neither the box's paper nor its frame.
        const DWORD paper = 0xFF000000u | (DWORD)GetRValue(::GetSysColor(COLOR_WINDOW)) << 16 |
                            (DWORD)GetGValue(::GetSysColor(COLOR_WINDOW)) << 8 | GetBValue(::GetSysColor(COLOR_WINDOW));
        // -1 means no ink found yet. Rows are scanned downwards, so the first inked row sets top
        // once and each later one moves bottom. The scan leaves out a one-pixel frame on every
        // side.
        int top = -1, bottom = -1, right = -1;
        for (int y = box.top + 1; y < box.bottom - 1; ++y)
            for (int x = box.left + 1; x < box.right - 1; ++x)
                if (image.Pixel(x, y) != paper)
                {
                    if (top < 0) top = y;
                    bottom = y;
                    right = std::max(right, x);
                }
        HDC dc = ::CreateCompatibleDC(nullptr);
        // Measures a line in the interface font. The old font is selected back before the context
        // is deleted, so that uiFont is not left selected in it.
        HGDIOBJ old = ::SelectObject(dc, globalData.uiFont.GetSafeHandle());
        SIZE line{};
        ::GetTextExtentPoint32W(dc, u"X", 1, &line);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ASSERT_GE(top, 0) << "the description is drawn";
        EXPECT_GE(bottom - top, line.cy) << "on more than one line";
        // The scan goes on to box.right - 2, so text running up to the frame is noticed. With the
        // right edge at 200, ink may reach 194 while pixels are examined up to 198.
        EXPECT_LT(right, box.right - 5) << "inside the box's margin";
        session.Click(IDC_DOCTYPE_CANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}
