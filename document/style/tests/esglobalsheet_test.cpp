/*
 * Saves the global defaults to a file in a temporary data folder and loads them back, checking
 * both what is taken and what is refused. Fill builds a sheet with known content, SaveFilled
 * writes it as Style202.dat, and Head rebuilds the leading bytes of such a file so that tests can
 * append or cut blocks at a known offset. The later tests use the process-wide sheet from
 * GetGlobalSheet, which they Reset at the start and at the end because it outlives a single test.
 * A built-in sheet has the right mark T and a filled one Y plus the seed, so that one field tells
 * where a sheet's settings came from.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/testing/userdata_fixture.h"
#include "document/brushes/esbrush.h"
#include "document/core/ephost.h"
#include "document/dimensions/esedgestyle.h"
#include "document/style/esblanklist.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"
#include "document/testing/edgeshape_fixture.h"
#include "testsupport/testsupport.h"

using namespace testsupport;

namespace
{
// A per-user data folder in a temporary place, holding "prodata", so that the defaults files
// land there and nowhere else.
class DataFolder : public estest::UserDataFolder
{
public:
    DataFolder() : UserDataFolder("globalsheet") {}

    std::string File(const char* name) const
    {
        // The name is appended directly to this folder, so the path must already end with a
        // separator. Each unit is cut down to one char, which keeps the path intact only while it
        // is plain ASCII.
        const std::u16string folder((const WCHAR*)epGetDataPath(u"prodata", 1));
        std::string narrow;
        for (char16_t c : folder)
            narrow += (char)c;
        return narrow + name;
    }
    std::string Read(const char* name) const
    {
        // A file that does not exist gives an empty string, because the stream fails to open and
        // the iterator starts at the end. The check that reading writes nothing relies on this.
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const char* name, const std::string& bytes) const
    {
        // Truncating matters in the row loops, where a short file follows a longer one. The stream
        // closes when the function returns, so the bytes are in place before a loader opens the
        // file.
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    void Remove(const char* name) const { std::remove(File(name).c_str()); }
};

// Makes LoadFormSave callable from the tests, so that they can load into a sheet of their own and
// see the result: 1 for a file that was taken, 0 for one that was not.
class TestGlobal : public esGlobalSheet
{
public:
    using esGlobalSheet::LoadFormSave;
};

// An edge style with a drawing: a closed outlined shape, and a group holding a filled one.
esEdgeStyle* Frame(int seed)
{
    auto* style = new esEdgeStyle;
    // The seed changes the width, so Frame(0) is 100 wide and Frame(1) is 101 wide. Two styles
    // made with different seeds therefore differ in their drawing.
    const POINT points[] = {{0, 0}, {100 + seed, 0}, {100 + seed, 40}, {0, 40}};
    const BYTE types[] = {0, 1, 1, 1};
    style->Append(edgeshape::Shape(points, types, 4, true, 0xFF112233, 0x0803, 20, nullptr));
    auto* group = new etGroup;
    // Takes only the first three points, and the seed goes into the brush colour: seed 7 gives
    // 0xFF00FF07.
    group->Append(edgeshape::Shape(points, types, 3, false, 0, 0, 0, new esSolidBrush(0xFF00FF00 + seed)));
    style->Append(group);
    // Runs once both the shape and the group are in. The edge rectangle is assigned after it, so
    // the value set by hand is the one that stands.
    style->RecalcRect();
    style->m_wOption = 0x2200;
    style->m_nX1 = 120;
    style->m_nX2 = 300;
    style->m_ptBullet = {20, 30};
    style->m_nBaseY = 33;
    style->m_rcEdge = zRect(-4, -4, 320, 44);
    // Ten entries, of which only 200 and 150 differ from the filler. A stored count of 11 is
    // refused in the damaged file test.
    const int cuts[10] = {200, 150, 0xFFFFFFF, 0xFFFFFFF, 0xFFFFFFF, 0xFFFFFFF, 0xFFFFFFF, 0xFFFFFFF, 0xFFFFFFF, 0xFFFFFFF};
    style->SetExtraCutinPos(cuts);
    return style;
}

// Collects the header words in the order they are enumerated, so comparing two results checks
// order and duplicates as well as content.
std::vector<WORD> Heads(const esGlobalSheet& global)
{
    std::vector<WORD> heads;
    global.EnumPredefHeader([&heads](WORD w) { heads.push_back(w); });
    return heads;
}

// Fills a global sheet with something of every kind the file carries.
void Fill(esGlobalSheet& global, int seed)
{
    // Must come first, because the style sheet fetched on the next line is made here. It also
    // loads a defaults file if the folder has one; the assignments below then replace the settings
    // the tests look at.
    global.Initialize();
    esStyleSheet* sheet = global.GetStyleSheet();
    // GetNumSep reports this setting as 1, not as 0x800, and that is the value the tests expect
    // after loading.
    sheet->SetNumSep(0x800);
    esFont* font = new esFont;
    font->m_nHeight = 2400 + seed;
    // The sheet's font list hands out the index, and the exam and edge styles store that index
    // instead of the font. It has a meaning only together with this sheet.
    const WORD big = (WORD)sheet->GetIndex(font);
    sheet->GetExamStyle()->m_wFonts[esQuesStyle::kChoiceFont] = big;
    // Seed 0 gives Y and seed 7 gives the character seven places after it. Neither is the built-in
    // T.
    sheet->GetExamStyle()->m_wRightMark = (WORD)(u'Y' + seed);
    esEdgeStyle* edge = Frame(seed);
    edge->SetFont0(big);
    global.AddEdgeStyle(u"banner", edge);
    global.AddEdgeStyle(u"ribbon", Frame(seed + 1));
    // Two equal words on purpose: the list has to come back with both, not merged into one.
    const WORD heads[] = {0, 0};
    global.RestHeadList(heads, 2);
    esBlankList blanks;
    // This scheme keeps its initial values and the next one gets a name and a height, so the list
    // holds a plain and a changed entry. Both are locals, as is the list, so the global sheet
    // needs its own copies by the time this function returns.
    esBlankScheme first;
    blanks.Add(&first, nullptr);
    esBlankScheme named;
    named.m_strName = u"two lines";
    named.m_wBestHeight = (WORD)(200 + seed);
    blanks.Add(&named, nullptr);
    global.GetBlanks()->CopyFrom(&blanks);
}

// Fills the global sheet and saves it as the user's defaults file.
void SaveFilled(esGlobalSheet& global, int seed)
{
    Fill(global, seed);
    // A failed ASSERT leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop the test too.
    ASSERT_EQ(global.SaveAsFile(), 1);
}

// The bytes a writer of the given version (of the current sheet layout, which these versions
// share) puts in a defaults file up to and including the
// style sheet's stream.
std::string Head(esStyleSheet& sheet, DWORD version)
{
    zMemory block;
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. The pass
    // opened here has to be closed by EndSerilize after writing.
    EXPECT_TRUE(sheet.BeginSerilize(1, 0x02000837));
    {
        zArchive ar(&block, 0);
        // Only these first four bytes follow the version argument. The sheet after them is written
        // in the 0x02000837 layout whatever the argument says.
        ar.WriteDWord(version);
        sheet.SerializeStyles(ar, 0x02000837);
        sheet.Serialize(ar, esGlobalSheet::kStoreFlags);
    }
    sheet.EndSerilize();
    return std::string((const char*)block.GetData(), (size_t)block.GetLength());
}
} // namespace

TEST(GlobalDefaults, SavedDefaultsComeBackInAFreshGlobalSheet)
{
    DataFolder data;
    esGlobalSheet written;
    ASSERT_NO_FATAL_FAILURE(SaveFilled(written, 0));
    const std::string bytes = data.Read("Style202.dat");
    ASSERT_GE(bytes.size(), 4u);
    // The version 0x02000837 with its low byte first.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x37\x08\x00\x02", 4));

    esGlobalSheet read;
    read.Initialize();
    esStyleSheet* sheet = read.GetStyleSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetNumSep(), 1);
    EXPECT_EQ(sheet->GetExamStyle()->m_wRightMark, u'Y');
    const WORD choice = sheet->GetExamStyle()->m_wFonts[esQuesStyle::kChoiceFont];
    EXPECT_EQ(sheet->GetStyleObj(choice)->m_nHeight, 2400);

    ASSERT_EQ(read.GetEdgeList()->GetCount(), 2);
    for (const char16_t* name : {u"banner", u"ribbon"})
    {
        const esEdgeStyle* mine = written.GetEdgeList()->Find(name)->GetStyle();
        esEdgeStyle* back = read.GetEdgeList()->Find(name)->GetStyle();
        ASSERT_NE(back, nullptr);
        // Fonts are indexes of each sheet: compare them by what they name.
        EXPECT_EQ(sheet->GetStyleObj(back->GetFontIdx0())->m_nHeight,
                  written.GetStyleSheet()->GetStyleObj(mine->GetFontIdx0())->m_nHeight);
        // The indexes may differ between the sheets although the fonts match, so they are set
        // alike here. IsEqual then judges the rest of the style.
        back->SetFont0(mine->GetFontIdx0());
        back->SetFont1(mine->GetFontIdx1());
        EXPECT_TRUE(back->IsEqual(mine));
    }
    EXPECT_EQ(Heads(read), (std::vector<WORD>{0, 0}));
    EXPECT_TRUE(read.GetBlanks()->IsEqual(written.GetBlanks()));

    // Saving what was read writes the same file.
    ASSERT_EQ(read.SaveAsFile(), 1);
    EXPECT_EQ(data.Read("Style202.dat"), bytes);
}

TEST(GlobalDefaults, TheUsersFileWinsOverTheShippedOne)
{
    DataFolder data;
    esGlobalSheet shipped;
    // The shipped file is made by saving seed 7 under the user's name, copying the bytes to
    // DEFSTYLES.DAT and deleting the original. Only the shipped file is left when the next sheet
    // initializes.
    ASSERT_NO_FATAL_FAILURE(SaveFilled(shipped, 7));
    data.Write("DEFSTYLES.DAT", data.Read("Style202.dat"));
    data.Remove("Style202.dat");

    esGlobalSheet fromShipped;
    fromShipped.Initialize();
    EXPECT_EQ(fromShipped.GetStyleSheet()->GetExamStyle()->m_wRightMark, u'Y' + 7);
    EXPECT_EQ(data.Read("Style202.dat"), "") << "reading writes nothing";

    esGlobalSheet user;
    // Initialize inside Fill finds just the shipped file at this point. Seed 0 then replaces its
    // mark, and the save creates the user's file beside it.
    ASSERT_NO_FATAL_FAILURE(SaveFilled(user, 0));
    esGlobalSheet both;
    both.Initialize();
    EXPECT_EQ(both.GetStyleSheet()->GetExamStyle()->m_wRightMark, u'Y');
    EXPECT_EQ(data.Read("DEFSTYLES.DAT").substr(0, 4), std::string("\x37\x08\x00\x02", 4)) << "never written";
}

TEST(GlobalDefaults, OlderVersionsCarryFewerBlocks)
{
    DataFolder data;
    esGlobalSheet source;
    Fill(source, 0);
    struct Row
    {
        DWORD version;
        bool edgesAndHeads;
        bool schemes;
    };
    // The scheme list is present from 0x02000836 on, so the first row ends after the header words.
    const Row rows[] = {
        {0x02000835, true, false},
        {0x02000836, true, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.version);
        std::string bytes = Head(*source.GetStyleSheet(), row.version);
        if (row.edgesAndHeads)
        {
            zMemory block;
            {
                zArchive ar(&block, 0);
                // Zero edge styles, then a header count of 1, then one header word of value 0. The
                // order has to match the file: edge styles, header words, schemes.
                ar.WriteWord(0);
                ar.WriteWord(1);
                ar.WriteWord(0);
                if (row.schemes) source.GetBlanks()->Serialize(ar);
            }
            bytes += std::string((const char*)block.GetData(), (size_t)block.GetLength());
        }
        data.Write("Style202.dat", bytes);
        TestGlobal read;
        esStyleSheet sheet(nullptr);
        // Loads into a separate sheet, while the edge styles, header words and schemes go into the
        // global sheet itself. The two are therefore checked on different objects.
        EXPECT_EQ(read.LoadFormSave(&sheet), 1);
        EXPECT_EQ(sheet.GetExamStyle()->m_wRightMark, u'Y');
        EXPECT_EQ(read.GetEdgeList()->GetCount(), 0);
        EXPECT_EQ(Heads(read).size(), row.edgesAndHeads ? 1u : 0u);
        EXPECT_EQ(read.GetBlanks()->GetCount(), row.schemes ? 2 : 0) << "an empty list, not one default scheme";
    }
}

// Damaged or refused files never crash: a damaged one falls back to the built-in defaults with
// empty lists; a refused version is left unread.
TEST(GlobalDefaults, DamagedAndRefusedFilesFallBackToTheBuiltInDefaults)
{
    DataFolder data;
    esGlobalSheet source;
    ASSERT_NO_FATAL_FAILURE(SaveFilled(source, 0));
    const std::string good = data.Read("Style202.dat");
    // Its length marks where the style sheet ends in the good file. A cut at size minus 3 falls
    // inside the sheet, and one at size plus 20 falls inside the edge styles.
    const std::string head = Head(*source.GetStyleSheet(), 0x02000837);
    ASSERT_GT(good.size(), head.size());

    // A nested group record n levels deep inside an edge style named "x".
    auto nested = [&](int depth) {
        std::string s = head + std::string("\x01\x00", 2) + std::string("\x04\x00\x00\x00\x78\x00", 6) + "\x01";
        // Each level adds three bytes, so a depth of 100000 gives 300000 bytes that only open
        // groups. The loader has to give up by itself before recursion uses up the stack.
        for (int i = 0; i < depth; i++)
            s += std::string("\x01\x00\x01", 3);
        return s;
    };
    // An edge style whose cut-in count is 11.
    esEdgeStyle plain;
    zMemory edgeBlock;
    {
        zArchive ar(&edgeBlock, 0);
        plain.Serialize(ar, nullptr, 0);
    }
    std::string edge((const char*)edgeBlock.GetData(), (size_t)edgeBlock.GetLength());
    // A plain style ends with its two-byte cut-in count, so the second byte from the end is the
    // low byte, and 0 becomes 11.
    edge[edge.size() - 2] = 11;
    // Room for 11 positions of 4 bytes each. The data is long enough, so the row fails because of
    // the count and not because the file ends early.
    edge += std::string(44, '\0');

    struct Row
    {
        const char* what;
        std::string bytes;
        int loaded;
    };
    // Every row has to be refused. The newer version row changes only the version to 0x02000838
    // and keeps the good data, so the number alone is the reason there.
    const Row rows[] = {
        {"empty", "", 0},
        {"version only", good.substr(0, 4), 0},
        {"cut in the settings", good.substr(0, 40), 0},
        {"cut in the sheet", good.substr(0, head.size() - 3), 0},
        {"cut in the edge styles", good.substr(0, head.size() + 20), 0},
        {"cut in the schemes", good.substr(0, good.size() - 2), 0},
        {"edge count far beyond the data", head + std::string("\xFF\xFF", 2), 0},
        {"groups nested without end", nested(100000), 0},
        {"eleven cut-in positions", head + std::string("\x01\x00", 2) + std::string("\x04\x00\x00\x00\x78\x00", 6) + edge, 0},
        {"garbage", std::string(4, '\x37') + std::string(300, '\xFF'), 0},
        {"newer version", std::string("\x38\x08\x00\x02", 4) + good.substr(4), 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        data.Write("Style202.dat", row.bytes);
        TestGlobal read;
        esStyleSheet sheet(nullptr);
        EXPECT_EQ(read.LoadFormSave(&sheet), row.loaded);
        EXPECT_EQ(sheet.IsLocked(), 0) << "the pass always ends";
        // None of the counts can be negative, so a sum of 0 means all three lists are empty. In
        // the row cut in the schemes the edge styles and header words are intact, yet nothing of
        // them may remain.
        EXPECT_EQ(read.GetEdgeList()->GetCount() + read.GetBlanks()->GetCount() + (int)Heads(read).size(), 0);

        // The bad file is still in the folder, so this goes through the whole fallback as a
        // program start would.
        esGlobalSheet global;
        global.Initialize();
        ASSERT_NE(global.GetStyleSheet(), nullptr);
        EXPECT_EQ(global.GetStyleSheet()->GetExamStyle()->m_wRightMark, u'T') << "the built-in exam style";
        EXPECT_EQ(global.GetStyleSheet()->GetNumSep(), 0);
    }
}

TEST(GlobalDefaults, NothingIsWrittenWithoutASheetOrADataFolder)
{
    esGlobalSheet empty;
    EXPECT_EQ(empty.SaveAsFile(), 0) << "no default sheet";
    {
        TempDir dir("nodata");
        ScopedEnv home("XDG_DATA_HOME", dir.Native("missing").c_str());
        ScopedEnv common("XDG_DATA_DIRS", dir.Native("missing2").c_str());
        // Has to follow the two environment changes, so that the folder is looked up again and not
        // answered from an earlier lookup.
        epResetDataPathForTest();
        zwstr base;
        // If a data folder is found in spite of the changed environment, the checks inside are
        // skipped.
        if (epGetDataPath(base) == 0)
        {
            esGlobalSheet global;
            global.Initialize();
            EXPECT_NE(global.GetStyleSheet(), nullptr);
            EXPECT_EQ(global.SaveAsFile(), 0);
            esBlankList blanks;
            EXPECT_EQ(global.ResetDefBlanks(&blanks), 0);
        }
    }
    // Runs after the inner scope has ended, so later tests look the folder up without the missing
    // paths.
    epResetDataPathForTest();
}

TEST(GlobalDefaults, NewSheetsTakeTheDefaultsAndTheExamStyleGoesBack)
{
    DataFolder data;
    esGlobalSheet* global = esStyleSheet::GetGlobalSheet();
    global->Reset();
    esStyleSheet doc(nullptr);
    doc.LoadDefault(0x1F);
    EXPECT_EQ(doc.GetExamStyle()->m_wRightMark, u'T') << "no global sheet: nothing taken";
    EXPECT_EQ(esStyleSheet::SaveDefaultStyles(), 0);
    EXPECT_EQ(doc.SaveAsDefaultExamStyles(), 0);

    esStyleSheet::InitGlobalSheet();
    esStyleSheet* defaults = esStyleSheet::GetGlobalStyleSheet();
    ASSERT_NE(defaults, nullptr);
    // Made before the defaults change: a new sheet's font settings start from the defaults.
    struct Row
    {
        DWORD flags;
        bool exam;
        bool fonts;
    };
    // 0x4 selects the exam style and 0x10 the font settings, which include the number separator.
    // 0x1F contains both bits.
    const Row rows[] = {{0, false, false}, {0x4, true, false}, {0x10, false, true}, {0x1F, true, true}};
    std::vector<std::unique_ptr<esStyleSheet>> sheets;
    for (size_t i = 0; i < std::size(rows); i++)
        sheets.emplace_back(new esStyleSheet(nullptr));

    esQuesStyle* exam = defaults->GetExamStyle();
    exam->m_wRightMark = u'R';
    // Sets bits that must not reach a new document, 0x1E0000 here and 0x18 in the next word,
    // together with 0x80000000, which must.
    exam->m_dwLayout[2] |= 0x1E0000 | 0x80000000;
    exam->m_dwLayout[3] |= 0x18;
    esFont* font = new esFont;
    font->m_nHeight = 3000;
    exam->m_wFonts[esQuesStyle::kBracketFont] = (WORD)defaults->GetIndex(font);
    defaults->SetNumSep(0x800);
    defaults->m_colorSheet[0]->SetSchemeColor(3, 0xFF123456);

    for (size_t i = 0; i < std::size(rows); i++)
    {
        const Row& row = rows[i];
        SCOPED_TRACE(row.flags);
        esStyleSheet& sheet = *sheets[i];
        sheet.LoadDefault(row.flags);
        EXPECT_EQ(sheet.m_colorSheet[0]->GetSchemeColor(3), 0xFF123456u) << "scheme 0 whatever the flags";
        EXPECT_EQ(sheet.GetExamStyle()->m_wRightMark, row.exam ? u'R' : u'T');
        EXPECT_EQ(sheet.GetNumSep(), row.fonts ? 1 : 0);
        if (row.exam)
        {
            EXPECT_EQ(sheet.GetExamStyle()->m_dwLayout[2] & 0x1E0000, 0u) << "nothing hidden in a new document";
            EXPECT_EQ(sheet.GetExamStyle()->m_dwLayout[3] & 0x18, 0u);
            EXPECT_NE(sheet.GetExamStyle()->m_dwLayout[2] & 0x80000000, 0u) << "embedded answers as the default says";
            const WORD bracket = sheet.GetExamStyle()->m_wFonts[esQuesStyle::kBracketFont];
            EXPECT_EQ(sheet.GetStyleObj(bracket)->m_nHeight, 3000) << "fonts converted into the sheet";
        }
    }

    // Taking from itself changes nothing.
    const DWORD before = exam->m_dwLayout[2];
    // Loading into another sheet clears the 0x1E0000 bits set above. If a sheet loaded from itself
    // took the same path, the default would lose them.
    defaults->LoadStyleForm(defaults, 0x1F);
    EXPECT_EQ(exam->m_dwLayout[2], before);

    // A document's exam style becomes the default and is written.
    doc.GetExamStyle()->m_wWrongMark = u'W';
    EXPECT_EQ(doc.SaveAsDefaultExamStyles(), 1);
    EXPECT_EQ(exam->m_wWrongMark, u'W');
    esGlobalSheet reread;
    // A separate sheet reads the file again, which shows that the change reached the disk and not
    // just the shared sheet in memory.
    reread.Initialize();
    EXPECT_EQ(reread.GetStyleSheet()->GetExamStyle()->m_wWrongMark, u'W');
    global->Reset();
}

// The exam style's choice labels edited in a document, saved as the default: after a restart
// (the global sheet made again from the file) a new document labels its choices the new way.
TEST(GlobalDefaults, SavedChoiceLabelsLabelTheChoicesOfNewDocumentsAfterARestart)
{
    DataFolder data;
    esGlobalSheet* global = esStyleSheet::GetGlobalSheet();
    global->Reset();
    esStyleSheet::InitGlobalSheet();
    esStyleSheet doc(nullptr);
    doc.LoadDefault(0x1F);
    EXPECT_EQ(std::u16string((const char16_t*)doc.GetExamStyle()->GetChoice(1)), u"B") << "the built-in labels";

    // Roman numerals with brackets around them, as the exam style dialog sets them.
    esQuesStyle* exam = doc.GetExamStyle();
    // The choice kind sits in bits 16 to 19. They are cleared first and then set to 6, which is
    // 0x60000, and GetChoiceKind returns 6 from them.
    exam->m_dwLayout[0] = (exam->m_dwLayout[0] & ~0xF0000u) | (6u << 16);
    exam->m_strTexts[2] = u"(";
    exam->m_strTexts[3] = u")";
    ABC abc = {};
    const std::u16string label((const char16_t*)exam->BuildChoice(1, abc));
    // If the edits had no effect the label would still be the built-in one, and the comparison at
    // the end would prove nothing.
    ASSERT_NE(label, u"B.");
    ASSERT_EQ(doc.SaveAsDefaultExamStyles(), 1);

    // Dropping the shared sheet and making it again leaves the file as the only source of the new
    // labels.
    global->Reset();
    esStyleSheet::InitGlobalSheet();
    esStyleSheet fresh(nullptr);
    fresh.LoadDefault(0x1F);
    EXPECT_EQ(std::u16string((const char16_t*)fresh.GetExamStyle()->BuildChoice(1, abc)), label);
    EXPECT_EQ(fresh.GetExamStyle()->GetChoiceKind(), 6);
    global->Reset();
}
