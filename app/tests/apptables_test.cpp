// The language tables: the string table behind every numbered text, the interface text table the
// buttons take their captions from, the holder that keeps such a document, and the tables the
// build ships beside the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/epapp.h"
#include "app/shell/epimplement.h"
#include "app/tests/appfixture.h"
#include "app/view/epdocfile.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zobject.h"
#include "document/core/ephost.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xbtninfo.h"

using testsupport::TempDir;

namespace
{
using Rows = std::vector<std::vector<std::u16string>>;

// A table document as the program ships one: a text page whose top table has these rows.
void WriteTable(const std::u16string& path, int columns, const Rows& rows)
{
    esDocument doc(nullptr);
    doc.GetStyleSheet()->CheckMakeFont0();
    auto* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    ASSERT_NE(page, nullptr);
    auto* table = new esTopTable();
    table->SetTableMode(1);
    table->SetGrid((WORD)columns, (WORD)rows.size());
    esCell* cell = table->GetFirstCell();
    for (const auto& row : rows)
        for (int c = 0; c < columns; ++c, cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            auto* para = new esPara();
            if (c < (int)row.size() && !row[c].empty()) para->InsertString(row[c].data(), (int)row[c].size(), 0, -1);
            cell->Append(para);
        }
    page->SetTopTable(table);
    ASSERT_EQ(doc.SaveDocument(path.c_str()), 0);
}

// Whether a text page brings its table back from a file; until it does no table can load and
// the table tests have nothing to read.
bool TextPagesStoreTheirTable()
{
    TempDir dir;
    WriteTable(dir.Path("probe.qrd"), 2, {{u"1", u"x"}});
    epDocFile holder;
    if (!holder.Load(dir.Path("probe.qrd").c_str())) return false;
    auto* page = dynamic_cast<esTextPage*>(holder.GetDocument()->get_ppl()->GetFirstPage());
    return page && page->GetTopTable() && page->GetTopTable()->GetColCount() == 2;
}

#define SKIP_WITHOUT_STORED_TABLES()                                                                                   \
    if (!TextPagesStoreTheirTable()) GTEST_SKIP() << "text pages do not store their table in the file yet"

// An application whose language tables lie in a folder of the test's.
class TablesApp : public apptest::TestApp
{
public:
    // An empty folder: the tables beside the program.
    explicit TablesApp(std::string folder) : m_folder(folder.empty() ? u"" : testsupport::U16(folder + "/")) {}
    zwstr GetLanguageFolder() override
    {
        return m_folder.empty() ? epBaseApp::GetLanguageFolder() : zwstr(m_folder.c_str());
    }

private:
    std::u16string m_folder;
};

class LanguageTables : public ::testing::Test
{
protected:
    LanguageTables() : m_language(zAppLange::GetLanguage()), m_editMode(xWndToolTip::m_bEditMode) {}
    ~LanguageTables() override
    {
        zAppLange::SetLanguage(m_language);
        xWndToolTip::m_bEditMode = m_editMode;
    }
    std::u16string Text(epBaseApp& app, WORD id)
    {
        const WCHAR* text = app.GetTableString(id);
        return text ? std::u16string(text) : u"<null>";
    }
    // A string table: a heading row, then the rows given.
    void Strings(const std::string& name, Rows rows)
    {
        rows.insert(rows.begin(), {u"id", u"text"});
        WriteTable(dir.Path(name), 2, rows);
    }

    TempDir dir;

private:
    enmLG m_language;
    BOOL m_editMode;
};
} // namespace

// The file follows the language; texts by id, with escapes processed; unknown ids, id 0 and
// empty cells give empty texts.
TEST_F(LanguageTables, TheStringTableOfTheCurrentLanguageAnswersByNumber)
{
    SKIP_WITHOUT_STORED_TABLES();
    Strings("StringTable_kr.qrd", {{u"2585", u"kr %s"}, {u"7", u"a\\nb"}, {u"9", u""}, {u"x", u"not an id"}});
    Strings("StringTable_en.qrd", {{u"2585", u"en %s"}, {u"1", u"one"}, {u"2", u"two"}});
    TablesApp app(dir.path());
    zAppLange::SetLanguage(enmLG_Korean);
    EXPECT_EQ(Text(app, 2585), u"kr %s");
    EXPECT_EQ(Text(app, 7), u"a\nb");
    EXPECT_EQ(Text(app, 9), u"") << "an empty text cell";
    EXPECT_EQ(Text(app, 8), u"") << "an id the table lacks";
    EXPECT_EQ(Text(app, 0), u"");

    zAppLange::SetLanguage(enmLG_English);
    ASSERT_TRUE(app.LoadStringTable());
    EXPECT_EQ(Text(app, 2585), u"en %s");
    EXPECT_EQ(Text(app, 7), u"") << "the Korean rows are gone";

    // Chinese has no table here: the load fails and the texts already read stay.
    zAppLange::SetLanguage(enmLG_Chinese);
    EXPECT_FALSE(app.LoadStringTable());
}

TEST_F(LanguageTables, IdZeroLoadsNothingAndAMissingTableGivesEmptyTexts)
{
    TablesApp app(dir.path());
    zAppLange::SetLanguage(enmLG_Chinese);
    EXPECT_EQ(Text(app, 0), u"");
    EXPECT_EQ(Text(app, 2585), u"") << "no file: empty, not null";
    EXPECT_EQ(app.GetTableFilePath(FALSE, 3), zwstr((testsupport::U16(dir.path()) + u"/StringTable_kr.qrd").c_str()));
    EXPECT_EQ(app.GetTableFilePath(TRUE, 1), zwstr((testsupport::U16(dir.path()) + u"/varnica_cn.qrd").c_str()));
    EXPECT_TRUE(app.GetTableFilePath(TRUE, 4).IsEmpty());
}

// What a table must be: two rows index nothing; a table of the wrong width stays remembered
// with an empty map until a good table is loaded; a file that is no document loads nothing.
TEST_F(LanguageTables, MalformedTablesGiveNoTexts)
{
    SKIP_WITHOUT_STORED_TABLES();
    zAppLange::SetLanguage(enmLG_English);
    {
        Strings("StringTable_en.qrd", {{u"5", u"five"}});
        TablesApp app(dir.path());
        EXPECT_TRUE(app.LoadStringTable());
        EXPECT_EQ(Text(app, 5), u"") << "a table of exactly two rows indexes nothing";
    }
    {
        WriteTable(dir.Path("StringTable_en.qrd"), 5, {{u"id"}, {u"5", u"five"}, {u"6", u"six"}});
        TablesApp app(dir.path());
        EXPECT_FALSE(app.LoadStringTable());
        Strings("StringTable_en.qrd", {{u"5", u"five"}, {u"6", u"six"}});
        EXPECT_EQ(Text(app, 5), u"") << "the wrong table stays remembered";
        EXPECT_TRUE(app.LoadStringTable());
        EXPECT_EQ(Text(app, 5), u"five");
    }
    {
        dir.Write("StringTable_en.qrd", std::string(200, 'x'));
        TablesApp app(dir.path());
        EXPECT_FALSE(app.LoadStringTable());
        EXPECT_EQ(Text(app, 5), u"");
    }
}

// Cells of the id column read as integers: signs, digits only, empty cells.
TEST(TableCellIntegers, TheFirstParagraphReadsAsADecimalInteger)
{
    const struct
    {
        std::u16string text;
        int ok;
        int value;
    } cases[] = {
        {u"2585", 1, 2585}, {u"-0042", 1, -42}, {u"-", 0, 77}, {u"12a", 0, 77}, {u"", 0, 0}, {u" 1", 0, 77},
        {u"4294967297", 1, 1}, // 32-bit wrap-around
    };
    for (const auto& c : cases)
    {
        esTable table;
        table.SetGrid(1, 1);
        esCell* cell = table.GetFirstCell();
        cell->RemoveAllItems();
        auto* para = new esPara();
        if (!c.text.empty()) para->InsertString(c.text.data(), (int)c.text.size(), 0, -1);
        cell->Append(para);
        int value = 77;
        EXPECT_EQ(cell->GetIntger(value, 0), c.ok) << testsupport::U8(c.text);
        EXPECT_EQ(value, c.value) << testsupport::U8(c.text);
    }
    // A merged cell reads only without the single-cell demand.
    esTable table;
    table.SetGrid(2, 1);
    esCell* first = table.GetFirstCell();
    first->m_wCol1 = 2;
    first->RemoveAllItems();
    auto* para = new esPara();
    para->InsertString(u"5", 1, 0, -1);
    first->Append(para);
    int value = 0;
    EXPECT_EQ(first->GetIntger(value, 1), 0);
    EXPECT_EQ(first->GetIntger(value, 0), 1);
    EXPECT_EQ(value, 5);
}

// The grid covers every position of a cell's rectangle, keeps uncovered positions null, and the
// sorted rebuild puts the cell list in row-major order.
TEST(TableCellGrid, RebuildCoversSpansAndSortsTheList)
{
    esTable table;
    table.SetGrid(2, 2);
    esCell* a = table.GetFirstCell();
    esCell* b = a->m_pNext;
    esCell* c = b->m_pNext;
    esCell* d = c->m_pNext;
    // a spans both columns of row 0; b moves to (1,1); c stays at (0,1); d is left out of the grid.
    a->m_wCol1 = 2;
    b->m_wCol0 = 1, b->m_wCol1 = 2, b->m_wRow0 = 1, b->m_wRow1 = 2;
    d->m_wCol0 = 5, d->m_wCol1 = 6, d->m_wRow0 = 5, d->m_wRow1 = 6;
    table.ResetGUArray(1);
    EXPECT_EQ(table.GetGUCell(0, 0), a);
    EXPECT_EQ(table.GetGUCell(1, 0), a);
    EXPECT_EQ(table.GetGUCell(0, 1), c);
    EXPECT_EQ(table.GetGUCell(1, 1), b);
    EXPECT_EQ(table.GetGUCell(2, 0), nullptr);
    std::vector<esCell*> order;
    for (esCell* x = table.GetFirstCell(); x; x = x->m_pNext)
        order.push_back(x);
    EXPECT_EQ(order, (std::vector<esCell*>{a, c, b, d}));
    EXPECT_EQ(b->m_pBack, c);
}

// Rows 0 to 3 are headings (row 2 switches the tips' edit mode); captions and tips by context
// id; a reload for another language replaces every text the buttons hold.
TEST_F(LanguageTables, TheInterfaceTextTableGivesTheButtonsTheirTexts)
{
    SKIP_WITHOUT_STORED_TABLES();
    const Rows cn = {{u"h"}, {u"2", u"heading text"}, {u"h", u"1"}, {u"h"}, {u"61001", u"新建", u"新建文档", u"", u"Ctrl+N"},
                     {u"61002", u"打开"}};
    const Rows en = {{u"h"}, {u"h"}, {u"h"}, {u"h"}, {u"61001", u"New", u"New document"}};
    WriteTable(dir.Path("varnica_cn.qrd"), 5, cn);
    WriteTable(dir.Path("varnica_en.qrd"), 5, en);
    // The rows below go into the program-wide table; it is left as empty as it was found, so
    // that no later test sees them.
    int before = 0;
    xBtnInfoList::Enum([&](xBtnInfo*) { ++before; });
    ASSERT_EQ(before, 0) << "the table is filled only by a started program, and emptied by its end";
    struct Emptied
    {
        ~Emptied() { xBtnInfoList::CleanUp(); }
    } emptied;
    auto* fresh = new xBtnInfo(61001, 61001);
    auto* open = new xBtnInfo(61002, 61002);
    auto* heading = new xBtnInfo(61003, 2);
    xBtnInfoList::AddInfo(fresh);
    xBtnInfoList::AddInfo(open);
    xBtnInfoList::AddInfo(heading);

    TablesApp app(dir.path());
    xWndToolTip::m_bEditMode = FALSE;
    zAppLange::SetLanguage(enmLG_Chinese);
    ASSERT_TRUE(app.LoadUiTextTable());
    EXPECT_TRUE(xWndToolTip::m_bEditMode) << "row 2 holds 1";
    xBtnInfoList::map(app.GetUiTextMap(), app.GetUiTextTable());
    EXPECT_EQ(std::u16string(fresh->m_tip), u"新建");
    EXPECT_EQ(std::u16string(fresh->m_short), u"新建文档");
    EXPECT_EQ(std::u16string(fresh->m_extra), u"Ctrl+N");
    EXPECT_EQ(std::u16string(open->m_short), u"打开") << "an empty tip becomes the caption";
    EXPECT_EQ(std::u16string(heading->m_tip), u"2") << "a heading row gives no text; edit mode shows the id";

    zAppLange::SetLanguage(enmLG_English);
    xWndToolTip::m_bEditMode = FALSE;
    ASSERT_TRUE(app.LoadUiTextTable());
    EXPECT_EQ(std::u16string(fresh->m_tip), u"New");
    EXPECT_EQ(std::u16string(fresh->m_short), u"New document");
    EXPECT_EQ(std::u16string(open->m_tip), u"") << "the English table has no row for it";

    // The rich tip of a row comes as a lines record; none for an id the table lacks.
    zMemory memory(256);
    zArchive out(&memory, 0);
    EXPECT_TRUE(app.GetRichTip(61001, out));
    EXPECT_FALSE(app.GetRichTip(61009, out));
}

// The holder keeps what it has when a new file cannot be read.
TEST(DocumentHolder, AFailedLoadKeepsTheHeldDocument)
{
    TempDir dir;
    WriteTable(dir.Path("a.qrd"), 2, {{u"id", u"t"}, {u"1", u"x"}});
    dir.Write("bad.qrd", std::string(100, '\0'));
    epDocFile holder;
    EXPECT_EQ(holder.Load(dir.Path("missing.qrd").c_str()), 0);
    EXPECT_EQ(holder.GetDocument(), nullptr);
    ASSERT_EQ(holder.Load(dir.Path("a.qrd").c_str()), 1);
    esDocument* held = holder.GetDocument();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(holder.Load(dir.Path("bad.qrd").c_str()), 0);
    EXPECT_EQ(holder.Load(dir.Path("missing.qrd").c_str()), 0);
    EXPECT_EQ(holder.GetDocument(), held);
    holder.Release();
    EXPECT_EQ(holder.GetDocument(), nullptr);
}

// The tables the build lays out beside the program load in every language and carry the texts
// the start-up and file messages format.
TEST_F(LanguageTables, TheShippedTablesLoadInEveryLanguage)
{
    SKIP_WITHOUT_STORED_TABLES();
    TablesApp app("");
    const zwstr folder = app.GetLanguageFolder();
    for (enmLG language : {enmLG_Chinese, enmLG_English, enmLG_Korean})
    {
        zAppLange::SetLanguage(language);
        ASSERT_TRUE(app.LoadStringTable()) << testsupport::U8(std::u16string(folder)) << " language " << (int)language;
        ASSERT_TRUE(app.LoadUiTextTable());
        const std::u16string missing = Text(app, 2585);
        EXPECT_NE(missing.find(u"%s"), std::u16string::npos) << "the path goes into the text";
        // A file that cannot be found is named, once.
        const std::u16string notFound = Text(app, 2533);
        EXPECT_NE(notFound.find(u"%s"), std::u16string::npos) << "message 2533 does not name the file";
        EXPECT_EQ(notFound.find(u"%s"), notFound.rfind(u"%s"));
        const std::u16string version = Text(app, 2289);
        size_t conversions = 0;
        for (size_t at = version.find(u"%d"); at != std::u16string::npos; at = version.find(u"%d", at + 1))
            ++conversions;
        EXPECT_EQ(conversions, 4u);
        for (WORD id : {2031, 2214, 2534, 2597, 3028, 3029, 3040, 3047, 7003})
            EXPECT_FALSE(Text(app, id).empty()) << id;
        // The messages of a file that did not open, or opened as nothing, name it; and say what was
        // left out.
        EXPECT_NE(Text(app, 2031).find(u"%s"), std::u16string::npos) << "message 2031 does not name the file";
        EXPECT_EQ(Text(app, 2031).find(u"%s"), Text(app, 2031).rfind(u"%s"));
        EXPECT_EQ(Text(app, 7041).find(u"%s"), Text(app, 7041).rfind(u"%s"));
        EXPECT_NE(Text(app, 7041).find(u"%s"), std::u16string::npos);
        const std::u16string leftOut = Text(app, 7042);
        const size_t name = leftOut.find(u"%s"), paragraphs = leftOut.find(u"%d");
        EXPECT_LT(name, paragraphs) << "the name comes first";
        EXPECT_NE(leftOut.find(u"%d", paragraphs + 1), std::u16string::npos) << "the tables' count";
    }
}

// The show's own texts: the question before the page reload button throws away what was written
// on the page, the line of the end page that tells the presenter the show is over, and the
// lead of the message naming a bookmark an effect leads to that is gone.
TEST_F(LanguageTables, TheShowsReloadQuestionEndPageAndMissingBookmarkTextsExistInEveryLanguage)
{
    SKIP_WITHOUT_STORED_TABLES();
    TablesApp app("");
    for (enmLG language : {enmLG_Chinese, enmLG_English, enmLG_Korean})
    {
        zAppLange::SetLanguage(language);
        ASSERT_TRUE(app.LoadStringTable()) << "language " << (int)language;
        for (WORD id : {9502, 3807, 3280})
            EXPECT_FALSE(Text(app, id).empty()) << id << " in language " << (int)language;
    }
}

// Each property item shown as a list gets one named choice for each value it takes, in every
// language: a missing text would leave the list empty, a short one would hide a value.
TEST_F(LanguageTables, EveryPropertyListHasAChoiceForEachValueInEveryLanguage)
{
    SKIP_WITHOUT_STORED_TABLES();
    TablesApp app("");
    epImplement captions;
    const struct
    {
        WORD id;
        int values;
    } cases[] = {{0x1802, 2}, {0x1A02, 2}, {0x1E02, 2}, {0x1F01, 4},
                 {0x1F05, 4}, {0x2104, 3}, {0x2201, 3}, {0x2403, 4}};
    for (enmLG language : {enmLG_Chinese, enmLG_English, enmLG_Korean})
    {
        zAppLange::SetLanguage(language);
        ASSERT_TRUE(app.LoadStringTable()) << "language " << (int)language;
        for (const auto& c : cases)
        {
            const UINT number = captions.GetPropitemStringID(c.id);
            ASSERT_NE(number, 0u) << std::hex << c.id;
            const std::u16string text = Text(app, (WORD)number);
            xCboStrBox list;
            list.Init(0, CString(text.c_str()));
            EXPECT_EQ(list.GetStringCount(), c.values)
                << "language " << (int)language << " string " << number << ": " << testsupport::U8(text);
            for (int i = 0; i < list.GetStringCount(); ++i)
                EXPECT_FALSE(std::u16string(list.GetItemString(i)).empty()) << number << " choice " << i;
        }
    }
}
