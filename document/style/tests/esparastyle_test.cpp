/*
 * Checks how esParaStyle keeps a paragraph's settings in packed words and list indexes, and how
 * they survive storage. The record tests turn a style into bytes or feed it hand-made ones; where
 * the file version matters, a ReadingSheet opens a read pass first, because the layout and the
 * index maps come from the sheet. Other tests call the setters and then look at the raw words, at
 * the composition derived from them, or at the indent, bullet and style lists of an esStyleSheet.
 * An editing call can leave the style naming another list entry, so results are looked up through
 * the current index.
 */
#include <gtest/gtest.h>
#include <string>
#include "document/core/esprop.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"

using estest::Hex;
using estest::ReadRecord;
using estest::RecordBytes;

namespace
{
// Taking int allows values such as 0x80 in the braces, which a list of char would reject as
// narrowing where char is signed.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += (char)v;
    return out;
}

// A sheet in a read pass of version, so that records read take its layout.
struct ReadingSheet
{
    explicit ReadingSheet(DWORD version) : pass(&sheet, 4, version) {}
    // The sheet is declared before the pass, so it is built first and destroyed last. The pass is
    // given its address and must not outlive it.
    esStyleSheet sheet{nullptr};
    esSheetPass pass;
};
} // namespace

TEST(ParaStyle, RecordsWriteOnlyWhatDiffersFromTheStoredDefaults)
{
    // A record is a flag byte, the four-byte composition word and then the fields whose flags are
    // set. In the third row 0x64 is 0x04, 0x20 and 0x40: after 08 24 01 00 come m_wTab 02 00,
    // m_wDropcap 04 03 and m_wAutoHead 07 00. A new style has 0x00E4, but an absent style word is
    // read as 0x01E4, so a fresh style must write its word.
    esParaStyle fresh;
    esParaStyle plain;
    plain.m_wStyle = 0x01E4;
    esParaStyle indexed;
    indexed.m_wStyle = 0x01E4;
    indexed.m_dwCompos = 0x00012408;
    indexed.m_wTab = 2;
    indexed.m_wDropcap = 0x0304;
    indexed.m_wAutoHead = 7;
    const struct
    {
        const char* name;
        esParaStyle* style;
        const char* bytes;
    } rows[] = {
        {"new style: 0x00E4 differs from the stored default", &fresh, "01 00 04 00 00 E4 00"},
        {"stored default, no indexes: five bytes", &plain, "00 00 04 00 00"},
        {"indexes in flag order", &indexed, "64 08 24 01 00 02 00 04 03 07 00"},
    };
    for (const auto& r : rows)
    {
        const std::string bytes = RecordBytes(*r.style);
        EXPECT_EQ(Hex(bytes), r.bytes) << r.name;
        esParaStyle back;
        // A leftover value is planted so that reading has to reset a field whose flag is absent,
        // not merely skip it.
        back.m_wBullet = 9;
        EXPECT_EQ(ReadRecord(back, bytes), 0) << r.name;
        EXPECT_TRUE(back.IsEqual(r.style)) << r.name << ": absent fields take their defaults";
    }
}

TEST(ParaStyle, ReadingRemapsIndexesThroughTheirListsAndMovesOldAutomaticNumbers)
{
    // The two versions lie on either side of a change: below 0x0200012F an automatic number shares
    // the bullet index and has to be moved to m_wAutoHead.
    for (DWORD version : {0x0200012Eu, 0x0200012Fu})
    {
        ReadingSheet reading(version);
        esStyleSheet& sheet = reading.sheet;
        esBultStyle* number = new esBultStyle(127);
        number->m_strPrefix = u"(";
        number->m_byFlags |= 16;
        const WORD numberIndex = (WORD)sheet.m_bulletSheet.GetIndex(number);
        // Index 0 stands for no bullet; with it the checks below could not tell a moved index from
        // an absent one.
        ASSERT_NE(numberIndex, 0);
        // While reading, a use buffer entry is the index the stored index now has.
        sheet.m_indentSheet.CreateBuffer(4);
        sheet.m_indentSheet.CollectStyles(3, 2);
        sheet.m_bulletSheet.CreateBuffer(4);
        sheet.m_bulletSheet.CollectStyles(1, numberIndex);
        esParaStyle style;
        // Indent 3, bullet 1, tab 2 (no buffer: a list not in the stream maps to 0).
        ASSERT_EQ(ReadRecord(style, Bytes({0x0E, 0, 4, 0, 0, 3, 0, 2, 0, 1, 0}), &sheet), 0);
        // Flag byte 0x0E announces indent, tab and bullet. Stored indent 3 becomes 2 through the
        // map, tab 2 becomes 0, and the style word takes its default because flag 0x01 is not set.
        EXPECT_EQ(style.m_wIndent, 2);
        EXPECT_EQ(style.m_wTab, 0);
        EXPECT_EQ(style.m_wStyle, 0x01E4);
        if (version < 0x0200012F)
        {
            EXPECT_EQ(style.m_wBullet, 0) << "an automatic number stood in the bullet index";
            EXPECT_EQ(style.m_wAutoHead, numberIndex);
        }
        else
        {
            EXPECT_EQ(style.m_wBullet, numberIndex);
            EXPECT_EQ(style.m_wAutoHead, 0);
        }
    }
}

TEST(ParaStyle, OldRecordsConvertKindsLevelsAndAlignments)
{
    // The old layout is a flag byte and then the data of each set flag, lowest flag first: 0x02
    // the alignments, 0x40 the level, 0x80 the kind. So {0x82, 0x23, 0x20} reads 0x23 as vertical
    // 2 and horizontal 3, and 0x20 as two columns. Kind 0x88 is a question head with two more
    // bytes behind it. Its head number is the level plus one, so level 2 gives head 3.
    const struct
    {
        const char* name;
        DWORD version;
        std::string bytes;
        int nature, level, head, halign, valign, columns;
        WORD style;
    } rows[] = {
        {"kind 0x04 is title 1", 0x0109082A, Bytes({0x80, 0x04}), 1, 0, 0, 1, 0, 0, 0x01E4},
        {"kind 0x01 is title 2", 0x0109082A, Bytes({0x80, 0x01}), 2, 0, 0, 1, 0, 0, 0x01E4},
        {"kind 0x0B is out of range: body", 0x0109082A, Bytes({0x80, 0x0B}), 0, 0, 0, 1, 0, 0, 0x01E4},
        {"alignment byte, columns", 0x0109082A, Bytes({0x82, 0x23, 0x20}), 0, 0, 0, 3, 2, 2, 0x01E4},
        {"question head at level 2 becomes head 3", 0x0109082A, Bytes({0xC0, 2, 0x88, 0x34, 0x12}), 8, 2, 3, 1, 0, 0,
         0x01E4},
        {"question head at level 1 becomes head 2", 0x0109082A, Bytes({0xC0, 1, 0x88, 0, 0}), 8, 1, 2, 1, 0, 0, 0x01E4},
        {"question head at level 0 stays head 1", 0x0109082A, Bytes({0x80, 0x88, 0, 0}), 8, 0, 1, 1, 0, 0, 0x01E4},
        {"oldest files always adjusted text-type spacing", 0x01060007, Bytes({0x01, 0, 0}), 0, 0, 0, 1, 0, 0, 0x0004},
        {"one version later they did not", 0x01060008, Bytes({0x01, 0, 0}), 0, 0, 0, 1, 0, 0, 0x0000},
    };
    for (const auto& r : rows)
    {
        ReadingSheet reading(r.version);
        esParaStyle style;
        EXPECT_EQ(ReadRecord(style, r.bytes, &reading.sheet), 0) << r.name;
        EXPECT_EQ(style.GetNature(), r.nature) << r.name;
        EXPECT_EQ(style.GetLevel(), r.level) << r.name;
        EXPECT_EQ(style.GetExhead(), r.head) << r.name;
        EXPECT_EQ(style.GetHorzAlign(), r.halign) << r.name;
        EXPECT_EQ(style.GetVertAlignment(), r.valign) << r.name;
        EXPECT_EQ(style.GetColumns(), r.columns) << r.name;
        EXPECT_EQ(style.m_wStyle, r.style) << r.name;
    }
    // Flag 0x80 promises a kind byte. Running out of data throws an int and does not fall back to
    // a default kind.
    ReadingSheet reading(0x0109082A);
    esParaStyle style;
    EXPECT_THROW(ReadRecord(style, Bytes({0x80}), &reading.sheet), int) << "a kind byte missing";
}

TEST(ParaStyle, ExamHeadsLevelsAndKinsokuSets)
{
    esParaStyle style;
    style.SetNature(8);
    style.SetExamHead(1);
    style.SetExamHead(0);
    EXPECT_EQ(style.GetExhead(), 0);
    EXPECT_EQ(style.GetNature(), 8) << "a zero head only clears the head";

    // Becoming a question head overrides the title's settings: the nature turns 8, level and
    // columns go to 0 and the horizontal alignment goes back to 1.
    esParaStyle title;
    title.SetNature(3);
    title.SetHorzAlign(3);
    title.SetLevel(2);
    title.SetColumns(2);
    title.SetExamHead(2);
    EXPECT_EQ(title.GetNature(), 8);
    EXPECT_EQ(title.GetExhead(), 2);
    EXPECT_EQ(title.GetLevel(), 0);
    EXPECT_EQ(title.GetColumns(), 0);
    EXPECT_EQ(title.GetHorzAlign(), 1);
    EXPECT_TRUE(title.IsExamHeadPara());
    EXPECT_TRUE(title.IsHeading());
    title.SetNature(9);
    EXPECT_EQ(title.GetExhead(), 0) << "another nature drops the head";
    EXPECT_TRUE(title.IsDependentType());

    esParaStyle level;
    // Levels run from 0 to 7. At either end the call returns 0 and changes nothing, while a
    // reduction that succeeds returns 1.
    level.SetLevel(7);
    EXPECT_EQ(level.RaiseLevel(), 0);
    EXPECT_EQ(level.GetLevel(), 7);
    EXPECT_EQ(level.ReduceLevel(), 1);
    EXPECT_EQ(level.GetLevel(), 6);
    level.SetLevel(0);
    EXPECT_EQ(level.ReduceLevel(), 0);
    EXPECT_EQ(level.GetLevel(), 0);

    esParaStyle kinsoku;
    // The kinsoku number takes bits 9 to 11. They are clear in 0xF1FF, and 3 shifted left by 9 is
    // 0x0600, which gives 0xF7FF with the other bits untouched.
    kinsoku.m_wStyle = 0xF1FF;
    kinsoku.SetKinsokuID(3);
    EXPECT_EQ(kinsoku.m_wStyle, 0xF7FF);
    EXPECT_EQ(kinsoku.GetKinsokuID(), 3);

    esParaStyle exam;
    // NormalExam(2) changes the head from 3 to 2 and has to clear the vertical alignment and the
    // control flags set by 0x14. EraseExamHead tells by its result whether there was a head to
    // remove.
    exam.SetExamHead(3);
    exam.SetVertAlignment(2);
    exam.SetEx(0x14);
    exam.NormalExam(2);
    EXPECT_EQ(exam.GetExhead(), 2);
    EXPECT_EQ(exam.GetVertAlignment(), 0);
    EXPECT_EQ(exam.GetControl(), 0u);
    EXPECT_EQ(exam.EraseExamHead(), 1);
    EXPECT_EQ(exam.EraseExamHead(), 0);
}

TEST(ParaStyle, TheListNormalisesColumnsAndBreaks)
{
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.m_paraSheet.GetCount(), 1) << "the default style is index 0";
    esParaStyle* choices = new esParaStyle();
    choices->m_wTab = 1;
    choices->SetColumns(3);
    const int index = sheet.m_paraSheet.GetIndex(choices);
    ASSERT_GT(index, 0);
    EXPECT_EQ(sheet.m_paraSheet[index]->GetColumns(), 0) << "tab stops and choice columns exclude each other";

    esParaStyle* broken = new esParaStyle();
    broken->SetBreaks(0x1000);
    const WORD brokenIndex = (WORD)sheet.m_paraSheet.GetIndex(broken);
    // GetNormalised returns the index of the style as it would be without the break. An equal
    // style is already in the list, so the answer is entry 0 and not a new one.
    const WORD normal = sheet.m_paraSheet[brokenIndex]->GetNormalised(&sheet);
    EXPECT_NE(normal, brokenIndex);
    EXPECT_EQ(sheet.m_paraSheet[normal]->GetBreaks(), 0);
    EXPECT_EQ(normal, 0) << "without its break it is the default style";
    EXPECT_EQ(sheet.m_paraSheet[0]->GetNormalised(&sheet), 0);
}

TEST(ParaStyle, CompositionsDeriveFromTheStyle)
{
    esStyleSheet sheet(nullptr);
    const WORD bullet = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(u'•'));
    esParaStyle style;
    style.SetNature(8);
    style.SetExamHead(1);
    style.m_wBullet = bullet;
    style.SetEx(4);
    ESCOMPOS out;
    style.MakeCompos(out, nullptr, &sheet);
    // MakeCompos completes the word: nature 8 with a head yields genre 15. The bullet field is
    // compared with just the low three bits of the bullet type, hence the mask with 7.
    EXPECT_EQ(out.nature(), 8);
    EXPECT_EQ(out.examhead(), 1);
    EXPECT_EQ(out.genre(), 15) << "completed";
    EXPECT_EQ(out.perfected(), 1);
    EXPECT_EQ(out.bullet(), sheet.m_bulletSheet[bullet]->GetBulletType() & 7);
    EXPECT_EQ(out.value() & 0x001C0000, 0u) << "control flags are not composition bits";

    esParaStyle columns;
    columns.SetColumns(2);
    columns.m_wTab = 1;
    ESCOMPOS noColumns;
    columns.MakeCompos(noColumns, nullptr, nullptr);
    EXPECT_EQ(noColumns.columns(), 0);
    EXPECT_EQ(noColumns.bullet(), 0);

    // Templates of old files rebuild their word from their style.
    esParaStyle* titled = new esParaStyle();
    titled->SetNature(2);
    titled->SetLevel(3);
    titled->SetColumns(2);
    const WORD titledIndex = (WORD)sheet.m_paraSheet.GetIndex(titled);
    // Starting with every bit set shows that these fields are rebuilt from the style and not
    // merged with the old word. Without a sheet the word is left alone.
    ESCOMPOS rebuilt(0xFFFFFFFF);
    rebuilt.normaliz_old_format(&sheet, titledIndex);
    EXPECT_EQ(rebuilt.nature(), 2);
    EXPECT_EQ(rebuilt.level(), 3);
    EXPECT_EQ(rebuilt.columns(), 0);
    EXPECT_EQ(rebuilt.genre(), 2);
    ESCOMPOS untouched(0x1234);
    untouched.normaliz_old_format(nullptr, 0);
    EXPECT_EQ(untouched.value(), 0x1234u);

    esParaStyle reset;
    reset.m_wTab = 1;
    // The low byte 0xA3 holds nature 3 and level 2 with bit 7 set, and 0x0400 is alignment 1. The
    // tab set beforehand keeps the columns at 0.
    reset.ResetFromCompos(ESCOMPOS(0x0000A4A3));
    EXPECT_EQ(reset.GetNature(), 3);
    EXPECT_EQ(reset.GetLevel(), 2);
    EXPECT_EQ(reset.GetHorzAlign(), 1);
    EXPECT_EQ(reset.GetColumns(), 0);
}

TEST(ParaStyle, LevelIndentsStepWithinTheirLimits)
{
    // Positive indents step by 80, zero and negative ones by 100. A raise that would pass 4000 or
    // -1600 is refused whole, so 3950 stays while 3920 reaches 4000. Lowering stops at 0 and does
    // not cross it: 50 less 80 gives 0, and so does -50 plus 100.
    const struct
    {
        short left;
        BOOL raise;
        short expected;
    } rows[] = {
        {300, 1, 380},  {3950, 1, 3950}, {3920, 1, 4000}, {0, 1, -100}, {-1550, 1, -1550}, {-1500, 1, -1600},
        {50, 0, 0},     {300, 0, 220},   {-150, 0, -50},  {-50, 0, 0},  {0, 0, 0},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        esIndentStyle* indent = new esIndentStyle();
        indent->m_nLeft = r.left;
        esParaStyle style;
        style.m_wIndent = (WORD)sheet.m_indentSheet.GetIndex(indent);
        style.AdjustLevelIndent(r.raise, &sheet);
        EXPECT_EQ(sheet.m_indentSheet[style.m_wIndent]->m_nLeft, r.expected) << r.left << (r.raise ? " up" : " down");
    }

    esStyleSheet sheet(nullptr);
    esParaStyle style;
    style.SetIndent(&sheet, -200, 1);
    EXPECT_EQ(sheet.m_indentSheet[style.m_wIndent]->m_nSpecial, -200);
    EXPECT_TRUE(style.IsHanging());
    EXPECT_TRUE(style.IsNormalIndent());
    // The special indent of -200 is what makes the style hanging; eroding sets it to 0, so the
    // style no longer counts as hanging.
    style.ErodeIndent(&sheet, 0);
    EXPECT_FALSE(style.IsHanging());
    EXPECT_EQ(sheet.m_indentSheet[style.m_wIndent]->m_nSpecial, 0) << "folded into the left indent";
}

TEST(ParaStyle, PaintingBulletsAndTypes)
{
    esStyleSheet sheet(nullptr);
    esBultStyle* automatic = new esBultStyle(31);
    automatic->m_strPrefix = u"(";
    const WORD autoIndex = (WORD)sheet.m_bulletSheet.GetIndex(automatic);
    const WORD dot = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(u'•'));

    esParaStyle src;
    src.m_wIndent = 4;
    src.m_wStyle = 0x21E4;
    src.SetHorzAlign(2);
    src.m_wBullet = dot;
    src.m_wAutoHead = autoIndex;
    src.m_wBlock = 5;
    esParaStyle painted;
    painted.SetBreaks(0x1000);
    painted.BrushFrom(&src, 1);
    // Break bits are not painted: 0x21E4 loses its 0x2000, the target keeps its own 0x1000, and
    // the result is 0x11E4.
    EXPECT_EQ(painted.m_wStyle, 0x11E4) << "own breaks kept";
    EXPECT_EQ(painted.m_wIndent, 4);
    EXPECT_EQ(painted.GetHorzAlign(), 2);
    EXPECT_EQ(painted.m_wBullet, dot);
    EXPECT_EQ(painted.m_wAutoHead, autoIndex);
    EXPECT_EQ(painted.m_wBlock, 5);
    esParaStyle contents;
    contents.SetNature(15);
    contents.BrushFrom(&src, 1);
    EXPECT_EQ(contents.m_wIndent, 0) << "nature 15 is not painted";

    painted.RemoveAutoTag(&sheet);
    EXPECT_EQ(painted.m_wAutoHead, 0) << "an automatic bullet";
    esParaStyle other;
    other.m_wBullet = dot;
    EXPECT_TRUE(other.IsEqualType(&sheet, &src));
    other.m_wBullet = 0xFFFF;
    EXPECT_FALSE(other.IsEqualType(&sheet, &src)) << "no bullet style to compare";
    other.SetLevel(1);
    EXPECT_FALSE(other.IsEqualType(&sheet, &src));
    esParaStyle none;
    none.m_wBullet = 0xFFFF;
    EXPECT_EQ(none.GetBulletType(&sheet), 0);

    esParaStyle general;
    general.SetNature(3);
    // Generaliz clears the composition word and the top four bits of the style word, so 0xF2E4
    // becomes 0x02E4.
    general.m_wStyle = 0xF2E4;
    general.Generaliz();
    EXPECT_EQ(general.m_dwCompos, 0u);
    EXPECT_EQ(general.m_wStyle, 0x02E4);
}

TEST(ParaStyle, OldExamMarksInBulletsMakeEveryStyleNamingThemAHead)
{
    esStyleSheet sheet(nullptr);
    esBultStyle* marked = new esBultStyle(u'•');
    marked->m_byFlags |= 0x0C;
    const WORD bullet = (WORD)sheet.m_bulletSheet.GetIndex(marked);
    WORD styles[2];
    // Both styles name the same marked bullet and differ in level, so the list keeps them apart.
    // The marks may go only after both styles were examined; clearing them at the first would
    // leave the second a plain paragraph.
    for (int i = 0; i < 2; i++)
    {
        esParaStyle* style = new esParaStyle();
        style->m_wBullet = bullet;
        style->SetLevel(i + 1);
        styles[i] = (WORD)sheet.m_paraSheet.GetIndex(style);
    }
    ASSERT_NE(styles[0], styles[1]);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x01090000), 1);
    sheet.SetLoadFixFlags(1);
    sheet.EndSerilize();
    for (WORD index : styles)
    {
        EXPECT_EQ(sheet.m_paraSheet[index]->GetExhead(), 1) << index;
        EXPECT_EQ(sheet.m_paraSheet[index]->GetNature(), 8) << index;
    }
    EXPECT_EQ(sheet.m_bulletSheet[bullet]->m_byFlags & 0x0C, 0) << "the marks are cleared";
}

TEST(ParaStyle, PropertiesOfferTheStyleWordAndKeepOptions)
{
    esStyleSheet sheet(nullptr);
    esParaStyle style;
    style.m_wStyle = 0x2000 | (3 << 9) | 0x0010 | 0x0100;
    style.SetHorzAlign(2);
    style.SetVertAlignment(1);
    // The options add up to 0x55 and are offered one by one: 0x5304 reports 4, and once the style
    // is a question head 0x5305 reports 16 and 0x5307 reports 64. Setting the head must therefore
    // keep them.
    style.SetEx(1 | 4 | 16 | 64);
    {
        esPropManager none;
        style.LoadProp(&none, nullptr);
        EXPECT_TRUE(none.IsEmpety()) << "no sheet, no items";
    }
    esPropManager bag(&sheet);
    style.LoadProp(&bag, nullptr);
    style.LoadExamProp(&bag, nullptr);
    const struct
    {
        WORD group, id;
        int value;
    } rows[] = {
        {0x5100, 0x5108, 2}, {0x5100, 0x5109, 1}, {0x5100, 0x5102, 0}, {0x5400, 0x5401, 1}, {0x5400, 0x5405, 1},
        {0x5400, 0x5406, 0}, {0x5400, 0x5408, 3}, {0x5300, 0x5301, 2}, {0x5300, 0x5302, 1}, {0x5300, 0x5303, 0},
        {0x5300, 0x5304, 4},
    };
    for (const auto& r : rows)
    {
        esPropGroup* group = bag.FindGroup(r.group);
        ASSERT_NE(group, nullptr) << std::hex << r.group;
        esPropItem* item = group->Find(r.id);
        ASSERT_NE(item, nullptr) << std::hex << r.id;
        EXPECT_EQ(item->GetIntValue(), r.value) << std::hex << r.id;
    }
    EXPECT_NE(bag.FindGroup(0x5200), nullptr);
    EXPECT_EQ(bag.FindGroup(0x5300)->Find(0x5305), nullptr) << "not an exam-question head";

    style.SetExamHead(1);
    esPropManager exam(&sheet);
    style.LoadExamProp(&exam, nullptr);
    EXPECT_EQ(exam.FindGroup(0x5300)->Find(0x5305)->GetIntValue(), 16);
    EXPECT_EQ(exam.FindGroup(0x5300)->Find(0x5306)->GetIntValue(), 0);
    EXPECT_EQ(exam.FindGroup(0x5300)->Find(0x5307)->GetIntValue(), 64);

    esPropManager bullets(&sheet);
    style.LoadBulletProp(&bullets, nullptr);
    EXPECT_TRUE(bullets.IsEmpety()) << "no bullet";
    style.m_wBullet = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(u'•'));
    style.SetIndent(&sheet, 300, 1);
    style.LoadBulletProp(&bullets, nullptr);
    const esIndentStyle* indent = sheet.m_indentSheet[style.m_wIndent];
    EXPECT_EQ(bullets.FindGroup(0x5100)->Find(0x5131)->GetDWordValue(), indent->GetSpecialIndent(style.m_wStyle));
    // Without this check two zeros would pass as equal.
    EXPECT_NE(bullets.FindGroup(0x5100)->Find(0x5131)->GetDWordValue(), 0u);
}
