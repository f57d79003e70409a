// Framed boxes of old files: a bracket template whose kind word has all of 0x7000 is read back as
// a boxed-text template.
#include <gtest/gtest.h>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/formula/estemplates.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/testing/eseq_fixture.h"

using namespace eqtest;

namespace
{
// "a", a bracket of the kind with boxes "x" and "y" (or "x" alone), "b" written and read at a
// version.
esChrObj* ReadBackBrace(esEQLine& target, WORD kind, DWORD version, int boxes = 2)
{
    esStyleSheet writer(nullptr);
    writer.CheckMakeFont0();
    EXPECT_EQ(writer.BeginSerilize(3, version), 1);
    esEQLine source;
    source.InsertString(u"a", 1, 0, -1);
    auto* brace = new esTmplBrace();
    brace->SetStyle(kind);
    brace->AddChild(boxes, 0);
    brace->box(0)->GetFirst()->InsertString(u"x", 1, 0, -1);
    if (boxes > 1) brace->box(1)->GetFirst()->InsertString(u"y", 1, 0, -1);
    source.AppendChrObj(brace);
    source.InsertString(u"b", 1, 0, -1);
    zMemory m(256);
    {
        zArchive out(&m, 0);
        source.WriteText(out, &writer, eRange(&source, 0, source.length()));
    }
    writer.EndSerilize();
    esStyleSheet reader(nullptr);
    reader.CheckMakeFont0();
    EXPECT_EQ(reader.BeginSerilize(4, version), 1);
    zArchive in(&m, 1);
    target.ReadText(in, &reader);
    reader.EndSerilize();
    return target.length() == 3 ? target.GetChrObj(1) : nullptr;
}
} // namespace

TEST(OldFramedBoxes, BracketsOfTheFramedKindBecomeBoxedText)
{
    struct Case
    {
        WORD kind;
        WORD boxKind;
    };
    // The sides are kept; a kind naming no side frames all four, which becomes a box style of the
    // reading sheet (kind 0).
    const Case cases[] = {{0x7044, 0x0044}, {0x7004, 0x0000}, {0xF0A3, 0x80A3}};
    for (const Case& c : cases)
    {
        esEQLine line;
        esChrObj* obj = ReadBackBrace(line, c.kind, 0x0109082B);
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->isKindOf(esTmplBox::ID())) << std::hex << c.kind;
        auto* boxed = static_cast<esTmplBox*>(obj);
        EXPECT_EQ(boxed->GetStyle(), c.boxKind);
        EXPECT_EQ(boxed->m_wBoxStyle == 0xFFFF, c.boxKind != 0) << std::hex << c.kind;
        EXPECT_EQ(boxed->GetParent(), &line);
        EXPECT_EQ(boxed->Pos(), 1);
        // Only the bracket's first box is kept, as a centred display box.
        ASSERT_EQ(boxed->GetBoxCount(), 1);
        EXPECT_EQ(Text(*boxed->box(0)->GetFirst()), u"x");
        EXPECT_EQ(boxed->box(0)->GetParent(), boxed);
        EXPECT_EQ(boxed->box(0)->GetFlags(), 24);
        EXPECT_EQ(Text(line), u"a\bb");
    }
}

TEST(OldFramedBoxes, OtherBracketsAndNewerFilesKeepTheBracket)
{
    const struct
    {
        WORD kind;
        DWORD version;
    } cases[] = {{0x3044, 0x0109082B}, {0x7044, 0x0109082C}};
    for (const auto& c : cases)
    {
        esEQLine line;
        // A pair holds one box; a stored pair of any other count is refused (its own tests).
        esChrObj* obj = ReadBackBrace(line, c.kind, c.version, 1);
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->isKindOf(esTmplBrace::ID())) << std::hex << c.kind << " " << c.version;
        EXPECT_EQ(static_cast<esTmplBrace*>(obj)->GetBoxCount(), 1);
        EXPECT_EQ(static_cast<esTmplBrace*>(obj)->GetStyle(), c.kind);
    }
}
