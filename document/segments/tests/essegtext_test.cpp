// The text segment: made by the factory, the line shape and the creation defaults, its stored
// record, hit kinds, drawing on a surface, the show's items, and the property bag with undo.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/espeninfo.h"
#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegtext.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapeline.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
// A text box from (l, t) to (r, b) with the text and flag byte.
std::unique_ptr<esSegText> Box(POINT lt, POINT rb, const char16_t* text, BYTE flags = 0x58)
{
    auto seg = std::make_unique<esSegText>(zPoint(lt.x, lt.y));
    seg->MovePoint(zPoint(rb.x, rb.y), 1, 0, nullptr);
    seg->SetRectFlags(flags);
    seg->text() = text;
    seg->SetModifiedFlags(0);
    return seg;
}

std::u16string Text(const esSegText& seg)
{
    return std::u16string(seg.text().GetString(), (size_t)seg.text().GetLength());
}

// A sheet whose font 1 is a black font of 10 points, for drawing.
int AddBigFont(esStyleSheet& sheet)
{
    sheet.CheckMakeFont0();
    esFont* font = esSegText::m_def_font.Clone();
    font->m_nHeight = 1000;
    font->SetColor(0xFF000000);
    font->m_crBack = 0;
    return sheet.GetIndex(font);
}
} // namespace

TEST(TextSegment, TheFactoryTheLineShapeAndCreationMakeTextBoxes)
{
    std::unique_ptr<esSeg> made(esSeg::Create(ES_SEG_TEXT));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isOf(esSegText::ID()));
    EXPECT_TRUE(made->isKindOf(esSegRect::ID()));
    EXPECT_EQ(std::u16string(made->className()), u"esSegRect");
    EXPECT_EQ(made->GetVertexCount(), 0);
    EXPECT_TRUE(static_cast<esSegText*>(made.get())->text().IsEmpty());

    // The line shape's text box: a zero-size rectangle at the point, upright and centred, with
    // no pen colour and the line-style attribute.
    esShapeLine shape(POINT{300, 400}, ES_SEG_TEXT, 0);
    ASSERT_NE(shape.GetSeg(), nullptr);
    ASSERT_TRUE(shape.GetSeg()->isOf(esSegText::ID()));
    auto* seg = static_cast<esSegText*>(shape.GetSeg());
    EXPECT_EQ(VerticesOf(*seg), (std::vector<POINT>{{300, 400}, {300, 400}}));
    EXPECT_EQ(seg->GetRectFlags(), 0x58);
    EXPECT_EQ(seg->GetFontIndex(), 0);
    EXPECT_EQ(seg->GetFillColor(), 0u);
    EXPECT_EQ(shape.GetPenInfo()->m_crColor, 0u);
    EXPECT_EQ(shape.m_dwFlags, 0x04000005u | 0x20002u);

    // Creation gives the defaults: the layout byte, the fill from the default font's back colour
    // and the default font, entered into the sheet without its back colour.
    const BYTE style = esSegText::m_btDefStyle;
    const DWORD back = esSegText::m_def_font.m_crBack;
    esSegText::m_btDefStyle = 0x98;
    esSegText::m_def_font.m_crBack = 0xFF00FF00;
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    seg->OnCreate(&sheet);
    EXPECT_EQ(seg->GetRectFlags(), 0x98);
    EXPECT_EQ(seg->GetFillColor(), 0xFF00FF00u);
    esFont* font = sheet.GetFont(seg->GetFontIndex(), 1);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->m_nHeight, esSegText::m_def_font.m_nHeight);
    EXPECT_EQ(font->m_crBack, 0u);
    // A second box finds the same font.
    esSegText other(zPoint(0, 0));
    other.OnCreate(&sheet);
    EXPECT_EQ(other.GetFontIndex(), seg->GetFontIndex());
    esSegText::m_btDefStyle = style;
    esSegText::m_def_font.m_crBack = back;
}

// After the rectangle's record: the font index, the text and the fill colour; the factory's
// segment reads them back equal, and any difference makes the boxes unequal.
TEST(TextSegment, TheRecordIsTheRectangleThenFontTextAndFill)
{
    auto box = Box({0, 0}, {3000, 1000}, u"Hi");
    box->SetFontIndex(0x0102);
    box->SetFillColor(0x11223344);
    esSegRect rect(zPoint(0, 0), 0x4281);
    rect.MovePoint(zPoint(3000, 1000), 1, 0, nullptr);
    rect.SetAcmeStyle(0);
    const std::vector<BYTE> bytes = Stored(*box, 1);
    std::vector<BYTE> rectBytes = Stored(rect, 1);
    rectBytes[rectBytes.size() - 5] = 0x58;
    // The font word, the string (the wide marker, a one-byte length, "Hi" in UTF-16), the fill.
    const std::vector<BYTE> tail{0x02, 0x01, 0xFF, 0xFE, 0xFF, 0x02, 'H', 0, 'i', 0, 0x44, 0x33, 0x22, 0x11};
    ASSERT_EQ(bytes.size(), rectBytes.size() + tail.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 2, bytes.end() - (long)tail.size()),
              std::vector<BYTE>(rectBytes.begin() + 2, rectBytes.end()));
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - (long)tail.size(), bytes.end()), tail);

    std::unique_ptr<esSeg> back(esSeg::Create(ES_SEG_TEXT));
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    auto* read = static_cast<esSegText*>(back.get());
    EXPECT_EQ(Text(*read), u"Hi");
    EXPECT_EQ(read->GetFontIndex(), 0x0102);
    EXPECT_EQ(read->GetFillColor(), 0x11223344u);
    EXPECT_TRUE(read->IsEqual(box.get(), nullptr));
    EXPECT_EQ(Stored(*read, 1), bytes);

    struct Change
    {
        const char* what;
        void (*apply)(esSegText&);
    };
    const Change changes[] = {
        {"text", [](esSegText& s) { s.text() = u"Ho"; }},
        {"longer text", [](esSegText& s) { s.text() = u"Hi!"; }},
        {"font", [](esSegText& s) { s.SetFontIndex(3); }},
        {"fill", [](esSegText& s) { s.SetFillColor(0); }},
        {"layout", [](esSegText& s) { s.SetRectFlags(0x18); }},
    };
    for (const Change& c : changes)
    {
        esSegText copy;
        copy.CopyFrom(box.get(), nullptr);
        ASSERT_TRUE(copy.IsEqual(box.get(), nullptr)) << c.what;
        c.apply(copy);
        EXPECT_FALSE(copy.IsEqual(box.get(), nullptr)) << c.what;
    }
    // A record cut inside the text is damage, not a box with half a text.
    std::vector<BYTE> cut(bytes.begin() + 2, bytes.end() - 6);
    esSegText victim;
    EXPECT_ANY_THROW(Load(victim, cut, 1));
}

// The outline is kind 7, the inside 20, outside nothing.
TEST(TextSegment, HitsOnTheOutlineAndInside)
{
    auto box = Box({1000, 1000}, {5000, 3000}, u"x");
    box->RecalcLayout();
    const struct
    {
        POINT at;
        int kind;
    } cases[] = {{{1000, 2000}, ES_HIT_OUTLINE}, {{3000, 3000}, ES_HIT_OUTLINE}, {{3000, 2000}, ES_HIT_SEGTEXT_INSIDE},
                 {{6000, 2000}, 0},              {{3000, 500}, 0}};
    for (const auto& c : cases)
    {
        esHitTest test;
        test.Initialize(c.at, 0, 100, 0);
        const int hit = box->HitTest(&test, 0);
        EXPECT_EQ(hit, c.kind ? 1 : 0) << c.at.x << "," << c.at.y;
        if (c.kind)
        {
            EXPECT_EQ(test.GetSelType(), c.kind);
            EXPECT_EQ(test.GetSelObj(), box.get());
        }
    }
}

// A filled box with a large centred text: the fill covers the box, the text is inked in its
// middle and not at its sides; the far alignment moves the ink to the right; no fill and an
// empty text leave the surface white.
TEST(TextSegment, DrawsFillAndAlignedText)
{
    esStyleSheet sheet(nullptr);
    const int big = AddBigFont(sheet);
    ASSERT_GT(big, 0);
    auto draw = [&](BYTE flags, DWORD fill, const char16_t* text, testsupport::DibSurface& dib, const char* name)
    {
        esShapeLine shape(POINT{1000, 1000}, ES_SEG_TEXT, 0);
        auto* seg = static_cast<esSegText*>(shape.GetSeg());
        seg->MovePoint(zPoint(7000, 4000), 1, 0, nullptr);
        seg->SetRectFlags(flags);
        seg->SetFontIndex((WORD)big);
        seg->SetFillColor(fill);
        seg->text() = text;
        shape.SetModifiedFlags(0);
        dib.Fill(kWhite);
        {
            eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
            esPageRender render(&graphics, &sheet, kScale, kScale);
            shape.Draw(&render);
        }
        EXPECT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments-text-" + name + ".png"));
    };
    // The box spans x 94.5 to 661.4 and y 94.5 to 378 pixels.
    const DWORD kFill = 0xFFFFFF00;
    testsupport::DibSurface dib(800, 500);
    draw(0x58, kFill, u"HH", dib, "centre");
    EXPECT_GT(dib.Count(kFill, 100, 100, 180, 370), 70 * 260) << "the fill covers the box";
    EXPECT_EQ(dib.Count(kWhite, 100, 100, 650, 370), 0) << "no white inside a filled box";
    const int inkMiddle = 550 * 270 - dib.Count(kFill, 100, 100, 650, 370);
    EXPECT_GT(inkMiddle, 100) << "the text is inked";
    EXPECT_EQ(dib.Count(kFill, 100, 100, 250, 370), 150 * 270) << "nothing near the left side";
    EXPECT_EQ(dib.Count(kFill, 500, 100, 650, 370), 150 * 270) << "nothing near the right side";
    EXPECT_EQ(dib.Count(kWhite, 680, 0, 800, 500), 120 * 500) << "nothing outside the box";

    draw(0x68, 0, u"HH", dib, "far");
    EXPECT_EQ(dib.Count(kWhite, 100, 100, 400, 370), 300 * 270) << "far: nothing in the left half";
    EXPECT_LT(dib.Count(kWhite, 450, 100, 665, 370), 215 * 270) << "far: ink at the right";
    draw(0xB8, 0, u"HH", dib, "far3");
    EXPECT_LT(dib.Count(kWhite, 450, 100, 665, 370), 215 * 270) << "alignment 3 is far as well";

    draw(0x58, 0, u"", dib, "empty");
    EXPECT_EQ(dib.Count(kWhite, 0, 0, 800, 500), 800 * 500) << "no fill, no pen, no text";
}

// For the show: the fill brush and the outline geometry, the font and the string with its
// alignment and colour; an empty text adds no font or string, and with neither fill nor a
// visible pen there is no geometry.
TEST(TextSegment, LoadsFillTextAndAlignmentIntoTheScene)
{
    esStyleSheet sheet(nullptr);
    const int big = AddBigFont(sheet);
    elfPage scene(nullptr);
    scene.SetStyleSheet(&sheet);
    const RECT area{0, 0, 40000, 20000};
    elfSubject* parent = scene.AddPage(&area, 0);
    esPenInfo pen;
    pen.m_crColor = 0;
    tag_DRAWPARAM dp{0, &pen, nullptr, 0, 0, nullptr, 0};

    auto box = Box({0, 0}, {3000, 1000}, u"Hi", 0xE8);
    box->SetFontIndex((WORD)big);
    box->SetFillColor(0xFF00FF00);
    box->Load(&scene, parent, &dp);
    ASSERT_EQ(parent->GetCount(), 4);
    auto* brush = dynamic_cast<elfSolidBrush*>(parent->GetAt(0));
    ASSERT_NE(brush, nullptr);
    auto* geometry = dynamic_cast<elfPathGeometry*>(parent->GetAt(1));
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->GetMode(), 2) << "filled, not stroked with the invisible pen";
    EXPECT_NE(dynamic_cast<elfFont*>(parent->GetAt(2)), nullptr);
    auto* string = dynamic_cast<elfString*>(parent->GetAt(3));
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(string->GetAlign(), 0x22) << "far both ways; 3 counts as far";
    EXPECT_EQ(string->GetTextColor(), 0xFF000000u);
    EXPECT_EQ(string->GetText(), (std::vector<WORD>{'H', 'i'}));

    elfSubject* second = scene.AddPage(&area, 0);
    auto bare = Box({0, 0}, {3000, 1000}, u"");
    bare->Load(&scene, second, &dp);
    EXPECT_EQ(second->GetCount(), 0) << "no fill, no pen, no text: nothing";

    // A visible pen outlines the box: the pen, then a stroked geometry.
    elfSubject* third = scene.AddPage(&area, 0);
    pen.m_crColor = 0xFF000000;
    pen.m_nWidth = 50;
    bare->Load(&scene, third, &dp);
    ASSERT_EQ(third->GetCount(), 2);
    EXPECT_NE(dynamic_cast<elfPen*>(third->GetAt(0)), nullptr);
    auto* outline = dynamic_cast<elfPathGeometry*>(third->GetAt(1));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->GetMode(), 1);
}

// Only a changed fill is written and recorded; the layout items set the flag byte bits; each
// change undoes; a bag without the group changes nothing.
TEST(TextSegment, ThePropertyBagWritesWithUndo)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    estest::OpenUndo open;
    auto box = Box({0, 0}, {3000, 1000}, u"old", 0x08);
    {
        esPropManager manager(&sheet);
        box->LoadProp(&manager, 0);
        esPropGroup* group = manager.FindGroup(ES_PROP_SEGTEXT);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Find(ES_PROP_SEGTEXT_UPRIGHT)->GetIntValue(), 1);
        ASSERT_NE(group->Find(ES_PROP_SEGTEXT_FACE), nullptr);
        group->UpdateItem(ES_PROP_SEGTEXT_FILL, (DWORD)0xFF0000FF, 1);
        box->SaveProp(&manager, 0);
    }
    EXPECT_EQ(box->GetFillColor(), 0xFF0000FFu);
    EXPECT_EQ(Text(*box), u"old");
    EXPECT_EQ(box->GetRectFlags(), 0x08);
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetCount(), 1) << "only the fill was recorded";
    {
        esPropManager manager(&sheet);
        box->LoadProp(&manager, 0);
        esPropGroup* group = manager.FindGroup(ES_PROP_SEGTEXT);
        group->UpdateItem(ES_PROP_SEGTEXT_UPRIGHT, 0, 1);
        group->UpdateItem(ES_PROP_SEGTEXT_HALIGN, 2, 1);
        group->UpdateItem(ES_PROP_SEGTEXT_VALIGN, 1, 1);
        group->UpdateItem(ES_PROP_SEGTEXT_TEXT, zwstr(u"new"), 1);
        group->UpdateItem(ES_PROP_SEGTEXT_SIZE, 2400, 1);
        box->SaveProp(&manager, 0);
    }
    EXPECT_EQ(box->GetRectFlags(), 0x60);
    EXPECT_EQ(Text(*box), u"new");
    EXPECT_NE(box->GetFontIndex(), 0);
    EXPECT_EQ(sheet.GetFont(box->GetFontIndex(), 1)->m_nHeight, 2400);
    EXPECT_EQ(set->GetCount(), 4) << "the fill, then the font, the layout and the text";
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) delete r->Undo(&open.undo);
    EXPECT_EQ(box->GetFillColor(), 0u);
    EXPECT_EQ(Text(*box), u"old");
    EXPECT_EQ(box->GetRectFlags(), 0x08);
    EXPECT_EQ(box->GetFontIndex(), 0);

    esPropManager empty(&sheet);
    box->SaveProp(&empty, 0);
    EXPECT_EQ(Text(*box), u"old");
}
