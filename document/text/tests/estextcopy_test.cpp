#include <gtest/gtest.h>
#include <string>
#include "document/core/essettings.h"
#include "document/formula/estemplates.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/text/esequbox.h"
#include "document/text/esfontexchanger.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/fontsheet_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/fontcopy_fixture.h"

using namespace linetest;

namespace
{
// A font list of the test's own with a CJK face and a Western face, and a sheet.
class ExchangeFixture : public fonttest::FontSheetTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FontSheetTest::SetUp());
        cjk = list.GetFontID(u"WenQuanYi Micro Hei", nullptr);
        western = list.GetFontID(u"Liberation Sans", nullptr);
        serif = list.GetFontID(u"Liberation Serif", nullptr);
        sheet.CheckMakeFont0();
        esFont* bold = sheet.GetStyleObj(0)->Clone();
        bold->m_wFontID = bold->m_wRefFont1 = bold->m_wRefFont2 = serif;
        bold->m_dwFlags |= ES_FONT_BOLD | ES_FONT_ITALIC;
        boldItalic = (WORD)sheet.GetIndex(bold);
        mathFont = fonttest::KindCopy(sheet, sheet.GetStyleObj(0), ES_FONT_KIND_MATH);
    }

    const esFont* At(WORD index) { return sheet.GetFont(index, 1.0f); }

    WORD cjk = 0, western = 0, serif = 0, boldItalic = 0, mathFont = 0;
};
} // namespace

// ASCII takes the line format, characters the chosen face shows the text format; objects and
// typed formats keep their faces, bold and italic in a line-format clone, entered once per
// run; a character the face lacks keeps its own faces in a text-format clone.
TEST_F(ExchangeFixture, ExchangerChoosesFormatsByCharacter)
{
    ASSERT_NE(cjk, western);
    esFontExchanger x(&sheet, 1200, cjk, western, 0xFF123456);
    const esFont* line = At(x.GetLineFont());
    const esFont* text = At(x.GetTextFont());
    EXPECT_EQ(line->m_wFontID, western);
    EXPECT_EQ(text->m_wFontID, cjk);
    EXPECT_EQ(line->m_nHeight, 1200);
    EXPECT_EQ(text->m_crColor, 0xFF123456u);

    EXPECT_EQ(x.MakeFont(u'A', boldItalic), x.GetLineFont());
    EXPECT_EQ(x.MakeFont(0x4E2D, boldItalic), x.GetTextFont());

    const int before = sheet.GetCount();
    const WORD obj = x.MakeFont(0, boldItalic);
    EXPECT_EQ(sheet.GetCount(), before + 1);
    EXPECT_EQ(x.MakeFont(0, boldItalic), obj) << "the run's format is entered once";
    EXPECT_EQ(sheet.GetCount(), before + 1);
    EXPECT_EQ(At(obj)->m_dwFlags & 3, 3u) << "bold and italic kept";
    EXPECT_EQ(At(obj)->m_wFontID, serif);
    EXPECT_EQ(At(obj)->m_nHeight, 1200);
    const WORD typed = x.MakeFont(u'x', mathFont);
    EXPECT_EQ(At(typed)->GetType(), ES_FONT_KIND_MATH) << "a typed format keeps its kind";

    // Thai is not in the chosen face: its own faces stay, the exchanger's bold state with them.
    const WORD missing = x.MakeFont(0x0E01, boldItalic);
    EXPECT_NE(missing, x.GetTextFont());
    EXPECT_EQ(At(missing)->m_wFontID, serif);
    EXPECT_EQ(At(missing)->m_dwFlags & 3, 0u);
    const int afterMissing = sheet.GetCount();
    EXPECT_EQ(x.MakeFont(0x0E01, boldItalic), missing);
    EXPECT_EQ(sheet.GetCount(), afterMissing);

    // A face of its own: ASCII in the line format, a character no model fits in that face.
    EXPECT_EQ(x.MakeFontEx(u'1', serif), x.GetLineFont());
    EXPECT_EQ(At(x.MakeFontEx(0x0E01, serif))->m_wFontID, serif);

    const int beforeBold = sheet.GetCount();
    x.CheckBoldMode(1);
    EXPECT_EQ(sheet.GetCount(), beforeBold + 2);
    x.CheckBoldMode(1);
    EXPECT_EQ(sheet.GetCount(), beforeBold + 2) << "already bold";
    EXPECT_TRUE(At(x.GetLineFont())->m_dwFlags & 0x10000);
    x.CheckBoldMode(0);
    EXPECT_FALSE(At(x.GetLineFont())->m_dwFlags & 0x10001);
}

// The copy drops leading blanks, line breaks and repeated spaces, flattens boxed text of one
// line, clones other objects and, with a head, puts the bullet's characters first.
TEST_F(ExchangeFixture, CopyTextFromCopiesTheContent)
{
    esPara source;
    source.m_wFont = boldItalic;
    Fill(source, u"  a  b", boldItalic);
    source.AppendTab(0, nullptr);
    Fill(source, u"c", boldItalic);
    source.AppendLineBreak();
    esTmplBox* boxed = new esTmplBox();
    boxed->AddChild(1, 0);
    boxed->box(0)->GetFirst()->InsertString(u"xy", 2, boldItalic, -1);
    source.AppendChrObj(boxed);
    esTmplScript* script = new esTmplScript();
    script->AddChild(1, 0);
    script->box(0)->GetFirst()->InsertString(u"2", 1, boldItalic, -1);
    source.AppendChrObj(script);

    PlainLine target;
    Fill(target, u"old");
    target.CopyTextFrom(&source, 1, nullptr);
    std::u16string got = Text(target);
    EXPECT_EQ(got, std::u16string(u"a b\tcxy") + u'\x08');
    EXPECT_EQ(target.m_wFont, boldItalic);
    EXPECT_EQ(target.GetFontAt(0), boldItalic);
    esChrObj* copy = target.GetChrObj(target.length() - 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, static_cast<esChrObj*>(script));
    EXPECT_TRUE(copy->isKindOf(esTmplScript::ID()));
    EXPECT_EQ(copy->GetParent(), &target);

    esFontExchanger x(&sheet, 1200, cjk, western, 0xFF000000);
    target.CopyTextFrom(&source, 0, &x);
    EXPECT_EQ(target.m_wFont, x.GetLineFont());
    EXPECT_EQ(target.GetFontAt(0), x.GetLineFont());
    esCharEx* typed = static_cast<esCharEx*>(target.GetChrObj(target.length() - 1));
    EXPECT_EQ(At(typed->GetFont())->m_nHeight, 1200) << "the object's font went through the exchanger";

    // A leader tab ends the copy when an exchanger is given.
    esFont* leader = sheet.GetStyleObj(0)->Clone();
    leader->m_dwFlags |= ES_FONT_EXTRA | 0x8000;
    const WORD leaderFont = (WORD)sheet.GetIndex(leader);
    PlainLine withLeader;
    Fill(withLeader, u"head", boldItalic);
    withLeader.InsertString(u"\t", 1, leaderFont, 4);
    EXPECT_EQ(withLeader.GetAt(4), 9);
    Fill(withLeader, u"12", boldItalic);
    PlainLine toc;
    toc.CopyTextFrom(&withLeader, 0, &x);
    EXPECT_EQ(Text(toc), u"head");
    toc.CopyTextFrom(&withLeader, 0, nullptr);
    EXPECT_EQ(Text(toc), u"head\t12");
}
