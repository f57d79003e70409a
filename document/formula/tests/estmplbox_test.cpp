#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esobject.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/formula/tests/twentyunits.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/testing/formula_storage.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esboxstyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/style/esfont.h"
#include "document/testing/esline_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
const DWORD kWhite = 0xFFFFFFFF;

// A framed box of the kind (sides only: no style) around one laid-out line.
std::unique_ptr<esTmplBox> MakeBox(FormulaSheet& fs, WORD kind, BoxSize size = {2000, 800, 200})
{
    auto b = std::make_unique<esTmplBox>();
    b->AddChild(1, 24);
    b->SetStyle(kind);
    b->ResetFont(fs.templateFont, nullptr);
    FillBox(b->box(0), size, fs.templateFont, u'8');
    return b;
}

std::vector<std::vector<POINT>> Trace(WORD sides, const zRect& r)
{
    std::vector<std::vector<POINT>> lines;
    esTmplBox::TraceSides(sides, r, [&lines](const POINT* p, int n) { lines.emplace_back(p, p + n); });
    return lines;
}

std::u16string StyleParam(esTmplBox& b)
{
    ndSheet sheet(0);
    ndNode* node = emltest::EmlNode(b, sheet);
    EXPECT_NE(nullptr, node);
    if (!node) return u"?";
    EXPECT_EQ(u"\\box", node->GetName());
    for (const ndPrm* p = node->GetFirstPrm(); p; p = p->m_pNext)
        if (p->GetName() == u"*sty") return p->GetValue();
    return u"";
}
} // namespace

// The box style record: its defaults, the sheet's default at index 0, the 20 stored bytes, and
// equal and similar styles.
TEST(BoxStyle, RecordDefaultsAndComparisons)
{
    FormulaSheet fs;
    esBoxStyle s;
    EXPECT_EQ(0x500000u, s.m_dwFrame);
    EXPECT_EQ(0xFF01u, s.m_crBorder);
    EXPECT_EQ(80, s.GetBorderWidth());
    ASSERT_GE(fs.sheet().m_boxSheet.GetCount(), 1);
    EXPECT_TRUE(fs.sheet().m_boxSheet[0]->IsEqual(&s));
    s.m_dwFrame = 0x00A01235;
    s.m_wInnerH = 1;
    s.m_wOuterH = 2;
    s.m_wInnerV = 3;
    s.m_wOuterV = 4;
    s.m_crFill = 0x11223344;
    zMemory m(64);
    {
        zArchive out(&m, 0);
        s.Serialize(out, nullptr, 0);
    }
    const std::vector<BYTE> bytes(m.GetData(), m.GetData() + m.GetLength());
    const std::vector<BYTE> expected = {0x35, 0x12, 0xA0, 0x00, 1, 0, 2, 0, 3, 0, 4, 0,
                                        0x01, 0xFF, 0, 0, 0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(expected, bytes);
    esBoxStyle back;
    {
        zArchive in(&m, 1);
        back.Serialize(in, nullptr, 0);
    }
    EXPECT_TRUE(back.IsEqual(&s));
    esBoxStyle other = s;
    other.m_wOuterV = 9;
    EXPECT_FALSE(other.IsEqual(&s));
    EXPECT_TRUE(other.IsSimilar(&s));
    other.m_dwFrame = (other.m_dwFrame & ~0xF0u) | 0x20;
    EXPECT_FALSE(other.IsSimilar(&s)) << "another dash kind on a border";
    other.m_crBorder = s.m_crBorder = 0;
    EXPECT_TRUE(other.IsSimilar(&s)) << "without a border the dash does not count";
    other.m_dwFrame = (other.m_dwFrame & ~0x0Fu) | 1;
    EXPECT_FALSE(other.IsSimilar(&s));
}

// The style's layout: the content padded by the spacings, the minimum width, the signpost's
// shift and the alignment of the content.
TEST(BoxStyle, CalcRelayout)
{
    FormulaSheet fs;
    esFont* font = fs.sheet().GetFont(fs.templateFont, 1.0f);
    ASSERT_EQ(1000, font->GetFontHeight());
    esBoxStyle s;
    s.m_wInnerH = 100;
    s.m_wOuterH = 40;
    s.m_wInnerV = 60;
    s.m_wOuterV = 20;
    int ascent = 500, descent = 100;
    ABC abc{};
    // c = 1100: ascent at least 880, descent at least 220; min width rule: T = max(W, 1100 + 500
    // + 120 lowered to H1).
    const int x = s.CalcRelayout(font, ascent, descent, 2000, abc, 0x10);
    EXPECT_EQ(880 + 60 + 20, ascent);
    EXPECT_EQ(220 + 60 + 20, descent);
    EXPECT_EQ(2000u + 200 + 80, abc.abcB);
    EXPECT_EQ(0, abc.abcA);
    EXPECT_EQ(40 + 100, x);
    // A narrow content is widened to the minimum; centred in the slack.
    ascent = descent = 0;
    const int narrow = s.CalcRelayout(font, ascent, descent, 100, abc, 0x10);
    const int h1 = 880 + 220 + 120;
    EXPECT_EQ((UINT)(std::min(1100 + 500 + 120, h1) + 80), abc.abcB);
    EXPECT_EQ(140 + ((int)abc.abcB - 80 - 200 - 100) / 2, narrow);
    // A minimum width of 30 tenths of the font height.
    s.m_dwFrame |= 30 << 8;
    ascent = descent = 0;
    s.CalcRelayout(font, ascent, descent, 100, abc, 0);
    EXPECT_EQ(3000u + 200 + 80, abc.abcB);
    // The chevron (9) is centred on the axis and pulled left by its left end.
    esBoxStyle chevron;
    chevron.m_dwFrame = 0x500009;
    ascent = 800;
    descent = 200;
    chevron.CalcRelayout(font, ascent, descent, 1000, abc, 0);
    EXPECT_EQ(ascent - descent, 600);
    EXPECT_LT(abc.abcA, 0);
}

// Construction, conversion of kind 0x00F0 into a box style, the EML's "*sty" and the text.
TEST(FramedBox, StylesAndTexts)
{
    FormulaSheet fs;
    esTmplBox fresh;
    EXPECT_EQ(0xFFFF, fresh.m_wBoxStyle);
    EXPECT_EQ(48, fresh.type());

    esTmplBox converted;
    converted.CreateItem(0x80FD, &fs.sheet());
    EXPECT_EQ(0, converted.GetStyle());
    ASSERT_NE(0xFFFF, converted.m_wBoxStyle);
    const esBoxStyle* style = fs.sheet().m_boxSheet[converted.m_wBoxStyle];
    EXPECT_EQ(2, style->GetShape());
    EXPECT_EQ(200, style->m_wInnerH);
    EXPECT_EQ(160, style->m_wOuterH);
    EXPECT_EQ(120, style->m_wInnerV);
    EXPECT_EQ(0, style->m_wOuterV);
    EXPECT_EQ(24, converted.box(0)->GetFlags());
    EXPECT_EQ(400, converted.box(0)->m_nLineOffset);

    auto plain = MakeBox(fs, 0x0050);
    EXPECT_EQ(u"#65535", StyleParam(*plain));
    plain->m_wBoxStyle = 0;
    EXPECT_EQ(u"", StyleParam(*plain));
    plain->m_wBoxStyle = 3;
    EXPECT_EQ(u"#3", StyleParam(*plain));
    EXPECT_EQ(u"[8]", eqtest::PlainText(*plain));
}

// The sides a style-less frame walks: left and right are two strokes, all four one closed
// polyline of five points, a single side one stroke.
TEST(FramedBox, TraceSides)
{
    const zRect r(0, 0, 100, 50);
    auto two = Trace(0x50, r);
    ASSERT_EQ(2u, two.size());
    EXPECT_EQ(2u, two[0].size());
    EXPECT_EQ(2u, two[1].size());
    EXPECT_EQ(100, two[0][0].x);
    EXPECT_EQ(0, two[1][0].x);
    auto all = Trace(0xF0, r);
    ASSERT_EQ(1u, all.size());
    ASSERT_EQ(5u, all[0].size());
    EXPECT_EQ(all[0].front().x, all[0].back().x);
    EXPECT_EQ(all[0].front().y, all[0].back().y);
    auto three = Trace(0x70, r);
    ASSERT_EQ(1u, three.size());
    EXPECT_EQ(4u, three[0].size()) << "left, top and right in one stroke";
    EXPECT_EQ(POINT({0, 50}).y, three[0][0].y);
    EXPECT_TRUE(Trace(0, r).empty());
    auto bottom = Trace(0x80, r);
    ASSERT_EQ(1u, bottom.size());
    EXPECT_EQ(2u, bottom[0].size());
}

// Layout without a style: B = w + 2 (250 + c), the content at 250 + c; an answer box whose
// answers are hidden keeps its size, draws only its frame, and message 273 lays it out again.
TEST(FramedBox, PlainLayoutAndHiddenAnswer)
{
    FormulaSheet fs;
    for (bool answer : {false, true})
    {
        auto b = MakeBox(fs, answer ? 0x10F0 : 0x00F0);
        b->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const int c = 100;
        EXPECT_EQ(2000u + 2 * (250 + c), b->m_abc.abcB);
        EXPECT_EQ(250 + c, b->box(0)->m_nX);
        EXPECT_EQ(zRect(c, 0, 2000 + 2 * (250 + c) - c, b->Height()), b->GetFrameRect());

        fs.sheet().HideEmbdedAnswer(1);
        EXPECT_EQ(answer ? 0 : 1, b->IsAnswerShown(&fs.sheet()));
        Canvas canvas(300, 200);
        testsupport::DibSurface& surface = canvas.surface;
        eg_gui::GDC& dc = canvas.dc;
        {
            esRender render(&dc, &fs.sheet());
            b->Draw(&render, nullptr, 1000, 1000, 0, 1.0f);
        }
        fs.sheet().HideEmbdedAnswer(0);
        // The frame's top row is inked whether the content shows or not; the size stays.
        const int left = (1000 + b->GetFrameRect().left) / 20, right = (1000 + b->GetFrameRect().right) / 20;
        int inside = 0, top = 0;
        for (int x = left + 3; x < right - 3; x++)
        {
            if (surface.Pixel(x, 1000 / 20) != kWhite || surface.Pixel(x, 1000 / 20 + 1) != kWhite) top++;
            for (int y = 1000 / 20 + 4; y < (1000 + b->Height()) / 20 - 4; y++)
                if (surface.Pixel(x, y) != kWhite) inside++;
        }
        EXPECT_GT(top, (right - left - 6) * 8 / 10) << answer;
        if (answer)
        {
            EXPECT_EQ(0, inside) << "a hidden answer draws no content";
        }
        EXPECT_EQ(2000u + 2 * (250 + c), b->m_abc.abcB);

        esMessage msg(&fs.sheet(), esTmplBox::kMsgAnswerShown, 1, 0);
        b->OnMessage(&msg, 0);
        EXPECT_EQ(answer ? 1 : 0, b->IsModified()) << answer;
    }
    // A frame of left and right only leaves its top row bare.
    auto lr = MakeBox(fs, 0x0050);
    lr->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    Canvas canvas(300, 200);
    testsupport::DibSurface& surface = canvas.surface;
    eg_gui::GDC& dc = canvas.dc;
    {
        esRender render(&dc, &fs.sheet());
        lr->Draw(&render, nullptr, 1000, 1000, 0, 1.0f);
    }
    const int left = (1000 + lr->GetFrameRect().left) / 20, right = (1000 + lr->GetFrameRect().right) / 20;
    int topInk = 0, sideInk = 0;
    for (int x = left + 4; x < right - 4; x++)
        if (surface.Pixel(x, 1000 / 20) != kWhite) topInk++;
    for (int y = 1000 / 20 + 2; y < (1000 + lr->Height()) / 20 - 2; y++)
        if (surface.Pixel(left, y) != kWhite || surface.Pixel(left + 1, y) != kWhite ||
            surface.Pixel(left - 1, y) != kWhite)
            sideInk++;
    EXPECT_EQ(0, topInk);
    EXPECT_GT(sideInk, 0);
}

// Stored form: the style index after the item's; old documents' frames become styles with the
// stored flag word; anything but one box is refused.
TEST(FramedBox, StorageOldFramesAndRefusals)
{
    FormulaSheet fs;
    auto b = MakeBox(fs, 0x0050);
    const std::vector<BYTE> bytes = estest::StoreBytes(*b);
    EXPECT_EQ(48, bytes[0]);
    EXPECT_EQ(0xFF, bytes[bytes.size() - 1]);
    EXPECT_EQ(0xFF, bytes[bytes.size() - 2]);
    std::unique_ptr<esTextItem> back = Read(bytes);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(bytes, estest::StoreBytes(*back));
    for (size_t n = 2; n < bytes.size(); n++)
        EXPECT_EQ(nullptr, Read(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)n))) << n;
    for (int count : {0, 2})
    {
        std::vector<BYTE> other = StoredWithBoxes(48, 0, count);
        other.push_back(0xFF);
        other.push_back(0xFF);
        EXPECT_EQ(nullptr, Read(other)) << count;
    }

    // A frame of an old document: F = (0x34, 0x12, 0x05, 0x07), colour, fill.
    esStyleSheet& sheet = fs.sheet();
    auto old = MakeBox(fs, 0x80FE);
    zMemory m(256);
    ASSERT_TRUE(sheet.BeginSerilize((enmSMode)3, esStyleSheet::kCurrentVersion));
    {
        zArchive out(&m, 0);
        old->esTextItem::Serialize(out, &sheet, 0);
        for (BYTE f : {0x34, 0x12, 0x05, 0x07}) out.WriteByte(f);
        out.WriteDWord(0xFFFFFF);
        out.WriteDWord(0x00FF00FF);
    }
    sheet.EndSerilize();
    ASSERT_TRUE(sheet.BeginSerilize((enmSMode)4, 0x01090A00));
    esTmplBox read;
    bool ok = true;
    try
    {
        zArchive in(&m, 1);
        in.ReadWord();
        read.Serialize(in, &sheet, 0);
    }
    catch (int e)
    {
        ADD_FAILURE() << "raised " << e;
        ok = false;
    }
    catch (...)
    {
        ok = false;
    }
    sheet.EndSerilize();
    ASSERT_TRUE(ok);
    EXPECT_EQ(0, read.GetStyle());
    ASSERT_NE(0xFFFF, read.m_wBoxStyle);
    const esBoxStyle* style = sheet.m_boxSheet[read.m_wBoxStyle];
    EXPECT_EQ(0x12340000u | 0x0500 | 0x70 | 1, style->m_dwFrame);
    EXPECT_EQ(0x00FF00FFu, style->m_crFill);
    const esFont* font = sheet.GetFont(read.GetFont(), 1.0f);
    EXPECT_EQ(font->m_crColor, style->m_crBorder) << "0xFFFFFF reads as none, then the font's colour";
    const int margin = ((font->GetFontHeight() / 10) / 40 + 2) * 40;
    EXPECT_EQ(margin, style->m_wInnerH);
    EXPECT_EQ(120, style->m_wOuterH);
    EXPECT_EQ(margin, style->m_wInnerV);
    EXPECT_EQ(40, style->m_wOuterV);
}

// The EQ field's box switch: the source's lines in one box; without sides a style.
TEST(FramedBox, EqFieldBox)
{
    FormulaSheet fs;
    esEquBox source;
    source.Append(new eqtest::MeasuredLine(u"a", 400, 800, 200));
    source.Append(new eqtest::MeasuredLine(u"b", 400, 800, 200));
    esTmplBox b;
    ASSERT_EQ(1, b.CreateForMSEQ(&source, &fs.sheet(), 0xA0050000));
    EXPECT_EQ(0x0050, b.GetStyle());
    EXPECT_EQ(2u, b.box(0)->GetLineCount());
    EXPECT_EQ(0u, source.GetLineCount());
    esEquBox more;
    more.Append(new eqtest::MeasuredLine(u"c", 400, 800, 200));
    esTmplBox styled;
    ASSERT_EQ(1, styled.CreateForMSEQ(&more, &fs.sheet(), 0xA0000000));
    EXPECT_EQ(0, styled.GetStyle());
    EXPECT_NE(0xFFFF, styled.m_wBoxStyle);
    esTmplBox refused;
    EXPECT_EQ(0, refused.CreateForMSEQ(&more, &fs.sheet(), 0x50000000));
}

// In the slideshow the frame is loaded with a pen; an answer box's content is left out while the
// exam style hides answers in the show, other boxes load theirs.
TEST(FramedBox, SlideshowLeavesHiddenAnswersOut)
{
    FormulaSheet fs;
    DWORD& examFlags = fs.sheet().GetExamStyle()->m_dwLayout[0];
    const DWORD saved = examFlags;
    for (bool hide : {false, true})
        for (bool answer : {false, true})
        {
            auto b = MakeBox(fs, answer ? 0x1050 : 0x0050);
            b->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
            examFlags = hide ? (saved | 0x10000000) : (saved & ~0x10000000u);
            elfPage page(nullptr);
            page.SetStyleSheet(&fs.sheet());
            elfSubject* root = page.AddPage(nullptr, 0);
            b->Load(&page, root, 400, 200, 0, 1.0f);
            ASSERT_EQ(1, root->GetChildCount());
            const elfSubject& own = *root->GetChild(0);
            int pens = 0, paths = 0;
            for (int i = 0; i < own.GetCount(); i++)
            {
                pens += dynamic_cast<const elfPen*>(own.GetAt(i)) != nullptr;
                paths += dynamic_cast<const elfPathGeometry*>(own.GetAt(i)) != nullptr;
            }
            EXPECT_EQ(1, pens);
            EXPECT_EQ(1, paths);
            EXPECT_EQ(hide && answer ? 0 : 1, own.GetChildCount()) << hide << answer;
        }
    examFlags = saved;
}

// The style in the property bag: its fields read out (spacings in quarters, the border width
// above bit 18), and saved back field by field from only the items the group holds.
TEST(BoxStyle, PropertyBagBothWays)
{
    esBoxStyle s;
    s.m_dwFrame = (100u << 18) | 0x1234 | 0x0A00;
    s.m_dwFrame = (s.m_dwFrame & ~0xFF00u) | (12u << 8);
    s.m_crBorder = 0x00FF00;
    s.m_crFill = 0x112233;
    s.m_wOuterH = 40;
    s.m_wOuterV = 80;
    s.m_wInnerH = 120;
    s.m_wInnerV = 160;
    esPropManager bag(nullptr);
    s.LoadProp(&bag);
    esPropGroup* group = bag.FindGroup(0x6100);
    ASSERT_NE(group, nullptr);
    const struct
    {
        WORD id;
        DWORD value;
    } rows[] = {{24839, 4}, {24834, 12}, {24835, 3}, {24836, 100}, {24837, 0x00FF00}, {24838, 0x112233},
                {24841, 10}, {24842, 20}, {24843, 30}, {24844, 40}};
    for (const auto& row : rows)
    {
        esPropItem* item = group->Find(row.id);
        ASSERT_NE(item, nullptr) << row.id;
        const bool dword = row.id == 24837 || row.id == 24838 || row.id >= 24841;
        const DWORD got = dword ? item->GetDWordValue() : (DWORD)item->GetIntValue();
        EXPECT_EQ(got, row.value) << row.id;
    }

    esBoxStyle back;
    back.SaveProp(&bag);
    EXPECT_EQ(back.m_dwFrame, s.m_dwFrame & ~0x30000u) << "the width keeps only its quarters";
    EXPECT_EQ(back.m_wInnerV, 160);
    EXPECT_EQ(back.m_crFill, 0x112233u);

    // Only the items present are taken; no group, no change.
    esPropManager partial(nullptr);
    partial.GetPropGroup(0x6100, nullptr)->AddItem(24838, (DWORD)0x445566);
    esBoxStyle one;
    one.SaveProp(&partial);
    esBoxStyle plain;
    EXPECT_EQ(one.m_crFill, 0x445566u);
    EXPECT_EQ(one.m_dwFrame, plain.m_dwFrame);
    EXPECT_EQ(one.m_crBorder, plain.m_crBorder);
    esPropManager empty(nullptr);
    one.SaveProp(&empty);
    EXPECT_EQ(one.m_crFill, 0x445566u);
}

namespace
{
// A framed box on the sheet's default style (index 0) with the kind.
std::unique_ptr<esTmplBox> StyledBox(FormulaSheet& fs, WORD kind)
{
    auto b = MakeBox(fs, kind);
    b->m_wBoxStyle = 0;
    return b;
}

DWORD BagValue(esPropManager& bag, WORD id)
{
    esPropGroup* group = bag.FindGroup(0x6100);
    esPropItem* item = group ? group->Find(id) : nullptr;
    if (!item) return 0xDEADBEEF;
    return item->GetValueKind() == 1 ? (DWORD)item->GetIntValue() : item->GetDWordValue();
}
} // namespace

// What a framed box puts into the bag: with a style, the style's items, the answer and show bits
// and the index; the content's font and the box's style word only for kind 0 in mode 4; a box
// without a style puts nothing.
TEST(FramedBoxProps, LoadPropByStyleKindAndMode)
{
    FormulaSheet fs;
    auto answer = StyledBox(fs, 0x3000);
    esPropManager bag(&fs.sheet());
    answer->LoadProp(&bag, 4);
    EXPECT_EQ(1u, BagValue(bag, 24847));
    EXPECT_EQ(1u, BagValue(bag, 24848));
    EXPECT_EQ(0u, BagValue(bag, 24833));
    EXPECT_EQ(0x500000u >> 18, BagValue(bag, 24836)) << "the style's own items come along";
    EXPECT_EQ(0xDEADBEEF, BagValue(bag, 24845)) << "kind not 0";

    auto plain = StyledBox(fs, 0);
    for (DWORD mode : {0u, 4u})
    {
        esPropManager bag2(&fs.sheet());
        plain->LoadProp(&bag2, mode);
        EXPECT_EQ(0u, BagValue(bag2, 24847));
        EXPECT_EQ(mode == 4 ? (DWORD)fs.templateFont : 0xDEADBEEF, BagValue(bag2, 24845)) << mode;
        EXPECT_EQ(mode == 4 ? 24u : 0xDEADBEEF, BagValue(bag2, 24846)) << mode;
    }

    auto styleless = MakeBox(fs, 0x0050);
    esPropManager none(&fs.sheet());
    styleless->LoadProp(&none, 4);
    EXPECT_TRUE(none.IsEmpety());
}

// Saving: a changed style becomes an entry of the sheet's list (equal changes share it), the
// bits and the box's style word follow the items the dialog set, and one undo step takes every
// change back.
TEST(FramedBoxProps, SavePropChangesStyleBitsAndBoxWordWithUndo)
{
    FormulaSheet fs;
    auto b = StyledBox(fs, 0);
    b->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    const int styles = fs.sheet().m_boxSheet.GetCount();
    esPropManager bag(&fs.sheet());
    b->LoadProp(&bag, 4);
    esPropGroup* group = bag.FindGroup(0x6100);
    ASSERT_NE(nullptr, group);
    group->UpdateItem(24838, (DWORD)0x123456, 1);
    group->UpdateItem(24847, 1, 1);
    group->UpdateItem(24846, 0x38, 1);
    {
        linetest::OpenHistory history(&fs.sheet());
        b->SaveProp(&bag, 0);
        ASSERT_NE(0, b->m_wBoxStyle);
        EXPECT_EQ(styles + 1, fs.sheet().m_boxSheet.GetCount());
        const WORD made = b->m_wBoxStyle;
        EXPECT_EQ(0x123456u, fs.sheet().m_boxSheet[made]->m_crFill);
        EXPECT_EQ(0x1000, b->GetStyle());
        EXPECT_EQ(0x38, b->box(0)->GetFlags());
        EXPECT_EQ(1, b->IsModified());
        EXPECT_EQ(3, history.Count());

        history.UndoLast();
        EXPECT_EQ(0, b->m_wBoxStyle);
        EXPECT_EQ(0, b->GetStyle());
        EXPECT_EQ(24, b->box(0)->GetFlags());
        history.RedoLast();
        EXPECT_EQ(made, b->m_wBoxStyle);
        EXPECT_EQ(0x1000, b->GetStyle());

        // A second box given the same values takes the same entry.
        auto twin = StyledBox(fs, 0);
        twin->SaveProp(&bag, 0);
        EXPECT_EQ(made, twin->m_wBoxStyle);
        EXPECT_EQ(styles + 1, fs.sheet().m_boxSheet.GetCount());
    }

    // Items the dialog did not set are left alone; nothing changes, nothing is recorded.
    auto still = StyledBox(fs, 0x2000);
    still->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    esPropManager loaded(&fs.sheet());
    still->LoadProp(&loaded, 4);
    loaded.FindGroup(0x6100)->Find(24848)->SetValue(0);
    linetest::OpenHistory history(&fs.sheet());
    still->SaveProp(&loaded, 0);
    EXPECT_EQ(0x2000, still->GetStyle());
    EXPECT_EQ(0, still->m_wBoxStyle);
    EXPECT_EQ(0, history.Count());
    EXPECT_EQ(0, still->IsModified());
}

// The content's font from the bag reaches the characters (the template's font at scale 1 when a
// new box finishes itself), and the box is laid out again.
TEST(FramedBoxProps, FontItemAndOnCreateRestyleTheContent)
{
    FormulaSheet fs;
    esFont* coloured = fs.sheet().GetFont(fs.templateFont, 1.0f)->Clone();
    coloured->m_crBase = coloured->m_crColor = 0x0000C0;
    const WORD red = (WORD)fs.sheet().GetIndex(coloured);
    ASSERT_NE(red, fs.templateFont);

    auto b = StyledBox(fs, 0);
    b->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    esPropManager bag(&fs.sheet());
    b->LoadProp(&bag, 4);
    bag.FindGroup(0x6100)->UpdateItem(24845, (int)red, 1);
    {
        linetest::OpenHistory history(&fs.sheet());
        b->SaveProp(&bag, 4);
        EXPECT_GT(history.Count(), 0);
    }
    EXPECT_EQ(1, b->IsModified());
    const esFont* got = fs.sheet().GetFont(b->box(0)->GetFirst()->GetFontAt(0), 1.0f);
    EXPECT_EQ(0x0000C0u, got->m_crBase);

    auto fresh = MakeBox(fs, 0);
    fresh->ResetFont(red, nullptr);
    fresh->OnCreate(&fs.sheet());
    EXPECT_EQ(0x0000C0u, fs.sheet().GetFont(fresh->box(0)->GetFirst()->GetFontAt(0), 1.0f)->m_crBase);
    auto empty = std::make_unique<esTmplBox>();
    empty->AddChild(1, 24);
    empty->OnCreate(&fs.sheet());
    EXPECT_EQ(0, empty->box(0)->GetFirst()->length());
}

// A box made from the dialog's bag: kind 0, one box of style word 24 unless the bag says
// otherwise, the style index, the bits and the font of the bag.
TEST(FramedBoxProps, CreateFromProps)
{
    FormulaSheet fs;
    esPropManager bag(&fs.sheet());
    esPropGroup* group = bag.GetPropGroup(0x6100, nullptr);
    group->AddItem(24833, (DWORD)0);
    group->AddItem(24847, 1);
    group->AddItem(24848, 0);
    group->AddItem(24845, (int)fs.templateFont);
    esTmplBox b;
    b.CreateFromProps(&bag);
    EXPECT_EQ(0, b.m_wBoxStyle);
    EXPECT_EQ(0x1000, b.GetStyle());
    EXPECT_EQ(fs.templateFont, b.GetFont());
    ASSERT_NE(nullptr, b.box(0));
    EXPECT_EQ(24, b.box(0)->GetFlags());
    EXPECT_EQ(fs.templateFont, b.box(0)->GetFirst()->m_wFont);
    group->AddItem(24846, 0x18 | 0x20);
    esTmplBox aligned;
    aligned.CreateFromProps(&bag);
    EXPECT_EQ(0x38, aligned.box(0)->GetFlags());

    esPropManager nothing(&fs.sheet());
    esTmplBox bare;
    bare.CreateFromProps(&nothing);
    EXPECT_EQ(0xFFFF, bare.m_wBoxStyle);
    EXPECT_EQ(0, bare.GetStyle());
    EXPECT_EQ(0, bare.GetFont());
    EXPECT_EQ(1, bare.GetBoxCount());
}

// A style applied along a line reaches boxes of that style or a similar one, only while a
// history is open; a box of a dissimilar style or without one keeps its own.
TEST(FramedBoxProps, ApplyBoxStyleOnlyToSimilarBoxesWithHistory)
{
    FormulaSheet fs;
    esBoxStyle* other = new esBoxStyle();
    other->m_crFill = 0x00FF00;
    const WORD dissimilar = (WORD)fs.sheet().m_boxSheet.GetIndex(other);
    esBoxStyle* near = new esBoxStyle();
    near->m_wInnerH = 80;
    const WORD similar = (WORD)fs.sheet().m_boxSheet.GetIndex(near);

    esPropManager bag(&fs.sheet());
    bag.GetPropGroup(0x6100, nullptr)->UpdateItem(24837, (DWORD)0x0000FF, 1);
    auto b = StyledBox(fs, 0);
    EXPECT_EQ(0, b->ApplyBoxStyle(&bag, 0)) << "no history";
    EXPECT_EQ(0, b->m_wBoxStyle);
    linetest::OpenHistory history(&fs.sheet());
    EXPECT_EQ(0, b->ApplyBoxStyle(&bag, dissimilar));
    EXPECT_EQ(0, b->m_wBoxStyle);
    EXPECT_EQ(1, b->ApplyBoxStyle(&bag, similar));
    EXPECT_NE(0, b->m_wBoxStyle);
    EXPECT_EQ(0x0000FFu, fs.sheet().m_boxSheet[b->m_wBoxStyle]->m_crBorder);
    auto styleless = MakeBox(fs, 0x0050);
    EXPECT_EQ(0, styleless->ApplyBoxStyle(&bag, 0xFFFF));
    esPropManager foreign(&fs.sheet());
    foreign.GetPropGroup(0x5100, nullptr);
    auto again = StyledBox(fs, 0);
    EXPECT_EQ(0, again->ApplyBoxStyle(&foreign, 0));
}
