#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/formula_fixture.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_canvas.h"
#include "document/formula/tests/twentyunits.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
const WCHAR kZhong = 0x4E2D;

// A template of the form over kZhong (1000 wide on the test sheet) whose reading box holds one
// measured line of the size.
std::unique_ptr<esTmplPinYin> MakePinyin(FormulaSheet& fs, WORD form, BoxSize reading)
{
    auto py = std::make_unique<esTmplPinYin>();
    py->Init(kZhong, fs.templateFont, nullptr, fs.templateFont, form);
    FillBox(py->box(0), reading, fs.templateFont, u'1');
    return py;
}

// A template whose reading is the text, in a real line of the template font.
esTmplPinYin* MakeReading(FormulaSheet& fs, WORD form, const char16_t* text, WCHAR c = kZhong)
{
    auto* py = new esTmplPinYin();
    py->Init(c, fs.templateFont, text, fs.templateFont, form);
    return py;
}

ndNode* Eml(esTmplPinYin& py, ndBuff& buff)
{
    return py.MakeEml(&buff, 0);
}

std::u16string FirstLineText(const ndNode* node)
{
    const auto* line = dynamic_cast<const ndLine*>(node->GetChildren().first());
    if (!line) return u"<none>";
    std::u16string text;
    for (const ndItem* i = line->GetNodes().first(); i; i = i->next())
        if (const auto* t = dynamic_cast<const ndTxt*>(i)) text += t->GetText();
    return text;
}

const BoxSize kReading{600, 800, 200};

// The pixels of the surface that are not white.
int InkedPixels(const testsupport::DibSurface& surface)
{
    int ink = 0;
    for (int y = 0; y < surface.height(); y++)
        for (int x = 0; x < surface.width(); x++) ink += surface.Pixel(x, y) != 0xFFFFFFFF;
    return ink;
}
} // namespace

// On the test sheet (f = 1000, the character 1000 wide, the font 800 up and 200 down, scale 1):
// the width parts and the reading's place of every form.
TEST(PinyinLayout, FormsWidthsAndAscents)
{
    FormulaSheet fs;
    const struct
    {
        WORD form;
        int a, b, c;
        int boxX;
        int extra;
    } cases[] = {
        {0, 0, 1000, 0, 200, 0},         {2, 0, 1000, 0, 200, 0},        {3, 0, 1000, 0, 200, 0},
        {1, 1150, 1000, 1150, 200, 0},   {9, 1150, 1000, 1150, 200, 0},  {4, 1000, 1000, 1000, 200, 500},
        {8, 1150, 1000, 1150, 200, 500}, {5, 200, 5200, 200, 2900, 1200}, {6, 200, 3300, 200, 0, 1550},
        {7, 200, 600, 200, 0, 0},
    };
    for (const auto& c : cases)
    {
        auto py = MakePinyin(fs, c.form, kReading);
        py->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const esEquBox* b = py->box(0);
        ABC abc;
        py->GetABCWidths(&abc);
        EXPECT_EQ(c.a, abc.abcA) << c.form;
        EXPECT_EQ(c.b, (int)abc.abcB) << c.form;
        EXPECT_EQ(c.c, abc.abcC) << c.form;
        EXPECT_EQ(c.boxX, b->m_nX) << c.form;
        EXPECT_EQ(c.extra, py->m_nExtraMetric) << c.form;
        EXPECT_EQ(0, py->m_nCharX);
        EXPECT_FALSE(py->IsModified());
        const int L = 500, q = 125;
        const int v = std::max(q + 2 * L, b->m_nAscent), g = std::max(b->m_nDescent, L);
        switch (c.form)
        {
        case 0:
        case 2:
        case 3:
            EXPECT_EQ(800 + b->Height() + 100, py->m_nAscent);
            EXPECT_EQ(200, py->m_nDescent);
            EXPECT_EQ(0, b->m_nY);
            break;
        case 1:
        case 9:
            EXPECT_EQ(1980 + b->Height() + 400, py->m_nAscent) << c.form;
            EXPECT_EQ(1320, py->m_nDescent);
            EXPECT_EQ(200, b->m_nY);
            break;
        case 4:
            EXPECT_EQ(800 + v + g + q, py->m_nAscent);
            EXPECT_EQ(200, py->m_nDescent);
            EXPECT_EQ(v - b->m_nAscent, b->m_nY);
            break;
        case 8:
            EXPECT_EQ(1980 + v + g + 2 * q, py->m_nAscent);
            EXPECT_EQ(1320, py->m_nDescent);
            EXPECT_EQ(v - b->m_nAscent, b->m_nY);
            break;
        default:
            EXPECT_EQ(std::max(800, b->m_nAscent), py->m_nAscent) << c.form;
            EXPECT_EQ(std::max(200, b->m_nDescent), py->m_nDescent) << c.form;
            EXPECT_EQ(py->m_nAscent - b->m_nAscent, b->m_nY) << c.form;
            break;
        }
    }
    // A reading wider than three font heights widens the four-line grid.
    auto wide = MakePinyin(fs, 4, BoxSize{3400, 800, 200});
    wide->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(3400, wide->Width());
}

// Only forms 5 and 6 carry brackets: the extra face's bracket stretched, then mirrored.
TEST(PinyinLayout, BracketsOnlyInTheBracketForms)
{
    FormulaSheet fs;
    for (WORD form = 0; form <= 9; form++)
    {
        auto py = MakePinyin(fs, form, kReading);
        py->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const esBezierBox* box = py->GetBezierBox();
        if (form != 5 && form != 6)
        {
            EXPECT_EQ(nullptr, box) << form;
            continue;
        }
        ASSERT_NE(nullptr, box) << form;
        std::vector<float> xs;
        for (const esExtraItem* item = box->GetHead(); item; item = item->GetNext())
        {
            ASSERT_EQ(1, item->GetCount());
            EXPECT_EQ(61678, item->GetCodes()[0]);
            Gdiplus::REAL e[6];
            item->GetMatrix().GetElements(e);
            xs.push_back(e[0]);
        }
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ((std::vector<float>{-1.0f, 1.0f}), xs) << form;
    }
}

// A template after another pinyin template of the forms above the character keeps a gap of a
// fifth of the font between the readings; the first of a line and one after text keep none.
TEST(PinyinLayout, NeighbourReadingsKeepTheirGap)
{
    FormulaSheet fs;
    esEQLine line;
    auto* first = MakePinyin(fs, 0, BoxSize{1000, 800, 200}).release();
    auto* second = MakePinyin(fs, 0, BoxSize{1000, 800, 200}).release();
    auto* narrow = MakePinyin(fs, 0, kReading).release();
    auto* afterText = MakePinyin(fs, 0, BoxSize{1000, 800, 200}).release();
    line.AppendChrObj(first);
    line.AppendChrObj(second);
    line.AppendChrObj(narrow);
    line.AppendChar(u'x', fs.templateFont);
    line.AppendChrObj(afterText);
    for (esTmplPinYin* p : {first, second, narrow, afterText}) p->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(0, first->m_nScriptIndent);
    EXPECT_EQ(200, second->m_nScriptIndent);
    // After a full-width reading, the narrow one's own margin (1000 - 600)/2 already leaves more.
    EXPECT_EQ(0, narrow->m_nScriptIndent);
    EXPECT_EQ(0, afterText->m_nScriptIndent);
}

// The stored and typed reading keeps "a"; the layout measures, and the drawing shows, U+0251.
TEST(PinyinLayout, AlphaIsShownWhileTheTextKeepsA)
{
    FormulaSheet fs;
    fs.ts.metrics.SetAdvance(0x0251, 700);
    std::unique_ptr<esTmplPinYin> py(MakeReading(fs, 0, u"ma"));
    const std::vector<BYTE> before = estest::StoreBytes(*py);
    py->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    esTextLine* reading = py->box(0)->GetFirst();
    // Measured as U+0251 (700), not as "a" (500, the width of "mo").
    std::unique_ptr<esTmplPinYin> alpha(MakeReading(fs, 0, u"m\u0251"));
    std::unique_ptr<esTmplPinYin> plain(MakeReading(fs, 0, u"mo"));
    alpha->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    plain->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(alpha->box(0)->m_nWidth, py->box(0)->m_nWidth);
    EXPECT_GT(py->box(0)->m_nWidth, plain->box(0)->m_nWidth);
    EXPECT_EQ(u'a', reading->GetAt(1));
    EXPECT_FALSE(reading->IsModified());
    EXPECT_EQ(before, estest::StoreBytes(*py));
    EXPECT_EQ(u"\u4E2D(ma)", eqtest::PlainText(*py));

    testsupport::DibSurface surface{100, 100};
    surface.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{surface.dc()};
    {
        esRender render(&dc, &fs.sheet());
        py->Draw(&render, nullptr, 0, 0, 0, 1.0f);
    }
    EXPECT_EQ(u'a', reading->GetAt(1));
    EXPECT_EQ(before, estest::StoreBytes(*py));
    // A typed U+0251 stays what it is.
    reading->SetText(u"m\u0251", 2, nullptr, fs.templateFont);
    py->SetModifiedFlags(0);
    py->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(0x0251, reading->GetAt(1));
}

// Three neighbours of one form and font with plain readings write one "\py"; a tone digit or
// another form stands on its own.
TEST(PinyinEml, NeighboursMergeIntoOneItem)
{
    FormulaSheet fs;
    esEQLine line;
    esTmplPinYin* run[] = {MakeReading(fs, 0, u"ma", 0x5988), MakeReading(fs, 0, u"ma", 0x9EBB),
                           MakeReading(fs, 0, u"ma", 0x9A6C)};
    esTmplPinYin* tone = MakeReading(fs, 0, u"ma3", 0x9A6C);
    esTmplPinYin* other = MakeReading(fs, 4, u"ma", 0x5988);
    esTmplPinYin* last = MakeReading(fs, 4, u"ni", 0x4F60);
    for (esTmplPinYin* p : run) line.AppendChrObj(p);
    line.AppendChrObj(tone);
    line.AppendChrObj(other);
    line.AppendChrObj(last);

    ndSheet sheet(0);
    ndLine* out = sheet.new_line(0);
    ndBuff buff(&sheet, out);
    ndNode* merged = Eml(*run[0], buff);
    ASSERT_NE(nullptr, merged);
    EXPECT_EQ(u"\\py", merged->GetName());
    ASSERT_NE(nullptr, merged->GetFirstPrm());
    EXPECT_EQ(u"*zh", merged->GetFirstPrm()->GetName());
    EXPECT_EQ(u"\u5988\u9EBB\u9A6C", merged->GetFirstPrm()->GetValue());
    EXPECT_EQ(u"ma ma ma", FirstLineText(merged));
    EXPECT_EQ(nullptr, Eml(*run[1], buff));
    EXPECT_EQ(nullptr, Eml(*run[2], buff));

    ndNode* own = Eml(*tone, buff);
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(u"\\py", own->GetName());
    EXPECT_EQ(u"\u9A6C", own->GetFirstPrm()->GetValue());
    EXPECT_EQ(u"ma3", FirstLineText(own));

    // A different form starts a run of its own.
    ndNode* pair = Eml(*other, buff);
    ASSERT_NE(nullptr, pair);
    EXPECT_EQ(u"\u5988\u4F60", pair->GetFirstPrm()->GetValue());
    EXPECT_EQ(u"ma ni", FirstLineText(pair));
    EXPECT_EQ(nullptr, Eml(*last, buff));
    EXPECT_EQ(nullptr, buff.GetSkipTarget());

    const struct
    {
        const char16_t* text;
        bool plain;
    } readings[] = {{u"ma", true}, {u"m\u0101", true}, {u"ma3", false}, {u"ma ma", false},
                    {u"ma.", false}, {u"", false},    {u"ZH", true},    {u"a_b", false}};
    for (const auto& r : readings)
    {
        std::unique_ptr<esTmplPinYin> py(MakeReading(fs, 0, r.text));
        EXPECT_EQ(r.plain, py->GetPlainPinyinLine() != nullptr) << std::u16string(r.text).size();
    }
}

// Only points no lower than the reading's box reach it: the character area places no caret.
TEST(PinyinCaret, BelowTheReadingPlacesNoCaret)
{
    FormulaSheet fs;
    linetest::OpenHistory history(&fs.sheet());
    for (WORD form : {0, 4, 8})
    {
        std::unique_ptr<esTmplPinYin> py(MakeReading(fs, form, u"ma"));
        py->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const esEquBox* b = py->box(0);
        const int bottom = b->m_nY + b->Height();
        esCaret below;
        py->HitTestCaretPos(zPoint(b->m_nX + 10, bottom + 1), &below);
        EXPECT_EQ(nullptr, below.Owner()) << form;
        esCaret inside;
        py->HitTestCaretPos(zPoint(py->m_abc.abcA + b->m_nX + 10, bottom - 1), &inside);
        EXPECT_EQ(b->GetFirst(), inside.Owner()) << form;
    }
}

// Stored: the item, then the character; a loaded box loses the low three bits of its style.
TEST(PinyinStorage, RoundTripsWithTheCharacter)
{
    FormulaSheet fs;
    for (WORD form : {0, 5, 8})
    {
        std::unique_ptr<esTmplPinYin> py(MakeReading(fs, form, u"zhong"));
        const std::vector<BYTE> bytes = estest::StoreBytes(*py);
        EXPECT_EQ(30, bytes[0]);
        EXPECT_EQ(0x2D, bytes[bytes.size() - 2]);
        EXPECT_EQ(0x4E, bytes[bytes.size() - 1]);
        std::unique_ptr<esTextItem> read = Read(bytes);
        ASSERT_NE(nullptr, read);
        ASSERT_TRUE(read->isKindOf(esTmplPinYin::ID()));
        EXPECT_EQ(kZhong, static_cast<esTmplPinYin*>(read.get())->GetCharacter());
        EXPECT_EQ(form, read->GetStyle());
        EXPECT_EQ(bytes, estest::StoreBytes(*read));
        EXPECT_EQ(u"\u4E2D(zhong)", eqtest::PlainText(*read));
    }
}

namespace
{
// The template drawn at 20 units a pixel with its left end at x = 400 and top at y = 200.
void DrawPinyin(FormulaSheet& fs, esTmplPinYin& py, testsupport::DibSurface& surface, DWORD* gridColour)
{
    eg_gui::GDC dc{surface.dc()};
    formulatest::WhiteAtTwentyUnitsAPixel(surface, dc, surface.width(), surface.height());
    esRender render(&dc, &fs.sheet());
    if (gridColour) *gridColour = render.GetColor(0x40FF01);
    py.Draw(&render, nullptr, 400, 200, 0, 1.0f);
}

// Draws the item into shown as the sheet stands and into hidden with the embedded answers
// hidden; the sheet shows them again afterwards.
void DrawShownAndHidden(FormulaSheet& fs, esTmplPinYin& py, testsupport::DibSurface& shown,
                        testsupport::DibSurface& hidden)
{
    DrawPinyin(fs, py, shown, nullptr);
    fs.sheet().HideEmbdedAnswer(1);
    DrawPinyin(fs, py, hidden, nullptr);
    fs.sheet().HideEmbdedAnswer(0);
}

bool RowHas(const testsupport::DibSurface& s, int y, int x0, int x1, DWORD colour)
{
    for (int x = x0; x <= x1; x++)
        if ((s.Pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    return false;
}
} // namespace

// The four-line grid is drawn in the grid colour across the template, at the line spacing; with
// answers hidden the reading is left out but the grid stays.
TEST(PinyinDrawing, FourLineGridInItsColour)
{
    FormulaSheet fs;
    std::unique_ptr<esTmplPinYin> py(MakeReading(fs, 4, u"ma"));
    py->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    testsupport::DibSurface surface{240, 260};
    DWORD grid = 0;
    DrawPinyin(fs, *py, surface, &grid);
    surface.SavePng(testsupport::OutputDir() + "/pinyin_grid.png");
    const esEquBox* b = py->box(0);
    const int L = py->m_nExtraMetric;
    const int y0 = 200 + b->m_nY + b->m_nAscent + L;
    const int left = (400 + py->m_abc.abcA + (int)py->m_abc.abcB / 2 - py->Width() / 2) / 20;
    const int right = (400 + py->m_abc.abcA + (int)py->m_abc.abcB / 2 + py->Width() / 2) / 20;
    int gridRows = 0;
    for (int i = 0; i < 4; i++)
    {
        const int y = (y0 - i * L) / 20;
        const bool found = RowHas(surface, y, left, right, grid) || RowHas(surface, y - 1, left, right, grid) ||
                           RowHas(surface, y + 1, left, right, grid);
        EXPECT_TRUE(found) << "grid line " << i;
        gridRows += found;
    }
    EXPECT_EQ(4, gridRows);
    int gridPixels = 0;
    for (int y = 0; y < surface.height(); y++)
        for (int x = 0; x < surface.width(); x++) gridPixels += (surface.Pixel(x, y) & 0xFFFFFF) == (grid & 0xFFFFFF);
    EXPECT_GT(gridPixels, 4 * (right - left) / 2);
}

// With answers hidden forms 4, 5 and 8 leave the reading out (its box keeps no dark ink) and
// draw the rest: the character and the brackets, the grid, the large model.
TEST(PinyinDrawing, HiddenAnswersLeaveTheReadingOut)
{
    FormulaSheet fs;
    for (WORD form : {4, 5, 8})
    {
        SCOPED_TRACE(testing::Message() << "form " << form);
        std::unique_ptr<esTmplPinYin> py(MakeReading(fs, form, u"mmmm"));
        py->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const esEquBox* b = py->box(0);
        const int boxLeft = (400 + py->m_abc.abcA + b->m_nX) / 20, boxRight = boxLeft + b->m_nWidth / 20;
        const int boxTop = (200 + b->m_nY) / 20, boxBottom = (200 + b->m_nY + b->Height()) / 20;
        // The grid's four lines (forms 4 and 8) cross the reading's box: their rows do not count.
        const int L = py->m_nExtraMetric, y0 = 200 + b->m_nY + b->m_nAscent + L;
        auto onGrid = [&](int y) {
            if (form == 5) return false;
            for (int i = 0; i < 4; i++)
                if (std::abs(y - (y0 - i * L) / 20) <= 1) return true;
            return false;
        };
        auto inkInBox = [&](const testsupport::DibSurface& s) {
            int n = 0;
            for (int y = boxTop; y < boxBottom; y++)
                for (int x = boxLeft + 1; x < boxRight - 1; x++) n += !onGrid(y) && s.Pixel(x, y) != 0xFFFFFFFF;
            return n;
        };
        testsupport::DibSurface shown{300, 260};
        testsupport::DibSurface hidden{300, 260};
        DrawShownAndHidden(fs, *py, shown, hidden);
        if (form == 5) hidden.SavePng(testsupport::OutputDir() + "/pinyin_hidden.png");
        EXPECT_GT(inkInBox(shown), 0);
        EXPECT_EQ(0, inkInBox(hidden));
        EXPECT_GT(InkedPixels(hidden), 0) << "the rest still shows";
    }
}

// Form 8 draws its large writing model anti-aliased (hint 4) even where it is small on the
// screen, where text of its size would be grid-fitted; with answers hidden it is the last text
// drawn.
TEST(PinyinDrawing, TheLargeModelIsAntiAliasedAtAnySize)
{
    FormulaSheet fs;
    std::unique_ptr<esTmplPinYin> py(MakeReading(fs, 8, u"ma"));
    py->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    fs.sheet().HideEmbdedAnswer(1);
    // 200 units a pixel: the model is some 12 pixels high.
    layouttest::LogicalCanvas canvas{120, 120, 200 * 120, 200 * 120};
    testsupport::DibSurface& surface = canvas.surface;
    eg_gui::GDC& dc = canvas.dc;
    Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintSystemDefault;
    {
        esRender render(&dc, &fs.sheet());
        py->Draw(&render, nullptr, 2000, 2000, 0, 1.0f);
        if (eg_graphics::egGraphics* g = render.GetGraphics(0)) hint = g->GetTextRenderingHint();
    }
    fs.sheet().HideEmbdedAnswer(0);
    EXPECT_EQ(hint, (Gdiplus::TextRenderingHint)4);
    EXPECT_GT(InkedPixels(surface), 0) << "the grid and the model";
}

// With answers hidden the character-writing forms leave the character out and keep the
// reading; the plain form draws both either way.
TEST(PinyinDrawing, HiddenAnswersLeaveTheCharacterOutOfItsForms)
{
    FormulaSheet fs;
    const struct
    {
        WORD form;
        bool characterHidden;
    } cases[] = {{0, false}, {1, true}, {6, true}};
    for (const auto& c : cases)
    {
        std::unique_ptr<esTmplPinYin> py(MakeReading(fs, c.form, u"mmmm"));
        py->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const esEquBox* b = py->box(0);
        const int boxLeft = (400 + py->m_abc.abcA + b->m_nX) / 20, boxRight = boxLeft + b->m_nWidth / 20;
        const int boxTop = (200 + b->m_nY) / 20, boxBottom = (200 + b->m_nY + b->Height()) / 20;
        // Ink inside the reading's box, and everywhere else.
        auto ink = [&](const testsupport::DibSurface& s, bool inBox) {
            int n = 0;
            for (int y = 0; y < s.height(); y++)
                for (int x = 0; x < s.width(); x++)
                {
                    const bool inside = y >= boxTop && y < boxBottom && x > boxLeft && x < boxRight - 1;
                    if (inside == inBox) n += s.Pixel(x, y) != 0xFFFFFFFF;
                }
            return n;
        };
        testsupport::DibSurface shown{400, 260};
        testsupport::DibSurface hidden{400, 260};
        DrawShownAndHidden(fs, *py, shown, hidden);
        EXPECT_GT(ink(hidden, true), 0) << "form " << c.form << ": the reading stays";
        EXPECT_EQ(ink(hidden, true), ink(shown, true)) << "form " << c.form;
        if (c.characterHidden)
            EXPECT_LT(ink(hidden, false), ink(shown, false)) << "form " << c.form << ": the character goes";
        else
            EXPECT_EQ(ink(hidden, false), ink(shown, false)) << "form " << c.form;
    }
}
