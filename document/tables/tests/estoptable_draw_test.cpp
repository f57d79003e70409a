// The section mark and break lines of a stream page on off-screen surfaces: two dotted lines
// one pixel above and below the band's middle, every other pixel set, stopping short of the
// caption; only the lines when the view is small; grey before a page of another kind; nothing
// for the last section, outside editing, or while the table waits for its layout.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/epgeometry.h"
#include "document/core/eptext.h"
#include "document/core/espagerender.h"
#include "document/core/esrender.h"
#include "document/doc/espagedraw.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/esrowselection.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/tables/estoptable_draw.h"
#include "document/text/escaret.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kGrey = 0x7F7F7F;

// A 200 x 60 picture, one unit a pixel, a mark band (10, 20, 190, 40): its middle at 30.
struct MarkSurface
{
    esStyleSheet sheet{nullptr};
    esTopTable table;
    Gdiplus::Bitmap bitmap{200, 60, Gdiplus::PixelFormat32bppARGB};
    MarkSurface() { table.SetStyleSheet(&sheet); }
    // The mark drawn by a render of that mode at that scale (device pixels a unit, as the
    // render tells it; the picture's own transform stays one unit a pixel).
    void Draw(float scale, int type, int grey, DWORD mode = ES_MODE_EDIT)
    {
        eg_graphics::egGraphics graphics(&bitmap, 1, 1);
        graphics.BeginDraw();
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        {
            esPageRender render(&graphics, &sheet, 1.0f, 1.0f);
            render.SetModeFlags(mode);
            render.SetScale(scale, scale);
            const RECT band{10, 20, 190, 40};
            esTopTableDrawSectionLines(&table, &render, &band, type, grey);
            colour = render.GetColor(0xFF01) & 0xFFFFFF;
        }
        graphics.EndDraw();
    }
    // The caption's width as the mark measures it, on the picture's own device context.
    int CaptionWidth(const WCHAR* text)
    {
        eg_graphics::egGraphics graphics(&bitmap, 1, 1);
        HDC hdc = graphics.GetHDC();
        LOGFONTW lf{};
        GetDefLogFont(&lf, 1);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(hdc, font);
        SIZE size{0, 0};
        GetTextExtentPoint32W(hdc, text, lstrlenW(text), &size);
        SelectObject(hdc, old);
        DeleteObject(font);
        graphics.ReleaseHDC(hdc);
        return size.cx;
    }
    DWORD At(int x, int y)
    {
        Gdiplus::Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue() & 0xFFFFFF;
    }
    bool White(int x, int y) { return At(x, y) == 0xFFFFFF; }
    // Pixels of the colour in a row from x0 up to x1.
    int Count(int y, int x0, int x1, DWORD rgb)
    {
        int n = 0;
        for (int x = x0; x < x1; ++x) n += At(x, y) == rgb ? 1 : 0;
        return n;
    }
    int NotWhite(int top, int bottom, int x0, int x1)
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = x0; x < x1; ++x) n += White(x, y) ? 0 : 1;
        return n;
    }
    DWORD colour = 0;
};

} // namespace

// Small views: two dotted lines across the whole band at middle - 1 and middle + 1, every other
// pixel from the left edge set; nothing on the middle row and no caption.
TEST(SectionMark, BelowTheCaptionScaleTwoDottedLinesRunAcross)
{
    MarkSurface s;
    s.Draw(0.004f, 0, 1);
    for (const int y : {29, 31})
    {
        for (int x = 10; x < 190; ++x)
            EXPECT_EQ(s.At(x, y), (x - 10) % 2 == 0 ? kGrey : 0xFFFFFFu) << "row " << y << " x " << x;
        EXPECT_TRUE(s.White(9, y)) << "from the band's left edge";
    }
    EXPECT_EQ(s.NotWhite(30, 31, 0, 200), 0) << "the middle row stays clear";
    EXPECT_EQ(s.NotWhite(0, 29, 0, 200) + s.NotWhite(32, 60, 0, 200), 0) << "no caption";
}

namespace
{
// A host that answers every string in one buffer, as the program's string table does.
class OneBufferHost : public estest::Host
{
public:
    const WCHAR* OnLoadString(WORD number) override
    {
        const WCHAR* s = estest::Host::OnLoadString(number);
        buffer = s ? s : u"";
        return buffer.c_str();
    }
    std::u16string buffer;
};
} // namespace

// Larger views: the caption of the section type stands in the middle, the lines stop 3 pixels
// left of it and 2 pixels right of it; the lines keep every other pixel. The host answers its
// strings in one buffer: the caption still holds both.
TEST(SectionMark, TheCaptionStandsBetweenTheLines)
{
    OneBufferHost host;
    host.strings = {{2580, u"Section break"}, {2575, u"Next page"}, {2577, u"Odd page"}};
    struct Case
    {
        int type;
        const WCHAR* caption;
    };
    for (const Case& k : {Case{0, u"Section break(Next page)"}, Case{1, u"Section break(Odd page)"}})
    {
        MarkSurface s;
        s.Draw(0.04f, k.type, 1);
        const int w = s.CaptionWidth(k.caption);
        ASSERT_GT(w, 20) << "the caption has a width";
        const int gapLeft = (10 + 190 - w) / 2 - 3, gapRight = (10 + 190 + w) / 2 + 2;
        SCOPED_TRACE(testing::Message() << "type " << k.type << " gap " << gapLeft << ".." << gapRight);
        for (const int y : {29, 31})
        {
            for (int x = 10; x < gapLeft; ++x)
                EXPECT_EQ(s.At(x, y), (x - 10) % 2 == 0 ? kGrey : 0xFFFFFFu) << "left line, row " << y << " x " << x;
            // Drawn from the right edge back towards the gap.
            for (int x = gapRight + 1; x <= 190; ++x)
                EXPECT_EQ(s.At(x, y), (190 - x) % 2 == 0 ? kGrey : 0xFFFFFFu) << "right line, row " << y << " x " << x;
            for (const int x : {gapLeft, gapLeft + 1, gapLeft + 2, gapRight - 1, gapRight})
                EXPECT_TRUE(s.White(x, y)) << "the gap, row " << y << " x " << x;
        }
        EXPECT_GT(s.NotWhite(15, 45, gapLeft + 3, gapRight - 1), 20) << "the caption's pixels";
        EXPECT_EQ(s.NotWhite(15, 45, 0, 10) + s.NotWhite(15, 45, 191, 200), 0) << "nothing outside the band";
    }
}

// The mark takes the render's mark colour unless grey is asked; outside editing it is not drawn.
TEST(SectionMark, ColourAndMode)
{
    MarkSurface coloured;
    coloured.Draw(0.004f, 0, 0);
    ASSERT_NE(coloured.colour, kGrey);
    EXPECT_EQ(coloured.Count(29, 10, 190, coloured.colour), 90) << "the render's mark colour";
    EXPECT_EQ(coloured.Count(29, 10, 190, kGrey), 0);

    MarkSurface printing;
    printing.Draw(0.004f, 0, 1, 0);
    EXPECT_EQ(printing.NotWhite(0, 60, 0, 200), 0) << "not in a print or picture";
}

namespace
{
// A document of pages of the given kinds (text pages flowing), laid out, drawn into a 96-dpi
// picture of each paper in the editing view.
struct Sections
{
    explicit Sections(std::initializer_list<WORD> kinds) : doc(nullptr)
    {
        bool first = true;
        for (const WORD kind : kinds)
        {
            esDocPage* page = first ? doc.InitFirstPage(kind) : esPageList::MakeDocPage(kind);
            if (!first)
            {
                doc.get_ppl()->Add(page);
                page->SetFmtPage(doc.get_ppl()->GetFirstPage()->GetFmtPageIndex(), 0);
                page->Initialize(doc.GetStyleSheet());
            }
            first = false;
        }
        doc.get_ppl()->RecalcLayoutPages();
        epCalcScaleXY(sx, sy, 96, 96, 100);
        bitmap = std::make_unique<Gdiplus::Bitmap>(793, 1122, Gdiplus::PixelFormat32bppARGB);
        graphics = std::make_unique<eg_graphics::egGraphics>(bitmap.get(), 1, 1);
        render = std::make_unique<esPageRender>(graphics.get(), doc.GetStyleSheet(), sx, sy);
        render->SetDrawMode(1);
        render->SetModeFlags(render->GetModeFlags() | ES_MODE_EDIT);
    }
    void Draw(int paper)
    {
        const tag_EPPAPER* p = doc.get_ppl()->GetPaper(paper);
        ASSERT_NE(p, nullptr);
        graphics->BeginDraw();
        const UINT state = graphics->Save();
        graphics->TranslateTransform((float)-p->rcPaper.left, (float)-p->rcPaper.top);
        graphics->Clear(Gdiplus::Color(0xFFFFFFFF));
        esPageDrawInfo info(paper, nullptr);
        doc.get_ppl()->OnDrawPage(render.get(), &info);
        graphics->Restore(state);
        graphics->EndDraw();
    }
    // Rows holding at least 100 pixels of the colour set every other pixel.
    int DottedRows(DWORD rgb)
    {
        int rows = 0;
        for (int y = 0; y < (int)bitmap->GetHeight(); ++y)
        {
            int dots = 0;
            for (int x = 1; x + 1 < (int)bitmap->GetWidth(); ++x)
                dots += At(x, y) == rgb && At(x + 1, y) != rgb && At(x - 1, y) != rgb ? 1 : 0;
            rows += dots >= 100 ? 1 : 0;
        }
        return rows;
    }
    DWORD At(int x, int y)
    {
        Gdiplus::Color c;
        bitmap->GetPixel(x, y, &c);
        return c.GetValue() & 0xFFFFFF;
    }
    DWORD MarkColour() { return render->GetColor(0xFF01) & 0xFFFFFF; }
    esTopTable* Table(int i)
    {
        esDocPage* page = doc.get_ppl()->GetFirstPage();
        for (int k = 0; k < i && page; ++k) page = page->GetNext();
        return page && page->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(page)->GetTopTable() : nullptr;
    }
    esDocument doc;
    float sx = 0, sy = 0;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    std::unique_ptr<eg_graphics::egGraphics> graphics;
    std::unique_ptr<esPageRender> render;
};
} // namespace

// The end of a section followed by a text section shows the mark in the mark colour; followed by
// a drawing page, in grey; the last section of the document shows none.
TEST(SectionMark, ThePageBeforeTheNextSectionShowsIt)
{
    Sections d({ES_KIND_WRITING, ES_KIND_WRITING, ES_KIND_DRAWING});
    ASSERT_NE(d.Table(1), nullptr);
    ASSERT_EQ(d.Table(0)->IsTableMode(), 0) << "a writing page flows";
    d.Draw(0);
    EXPECT_EQ(d.DottedRows(d.MarkColour()), 2) << "before a text section";
    EXPECT_EQ(d.DottedRows(kGrey), 0);
    d.Draw(1);
    EXPECT_EQ(d.DottedRows(kGrey), 2) << "before a drawing page";

    Sections last({ES_KIND_WRITING});
    last.Draw(0);
    EXPECT_EQ(last.DottedRows(last.MarkColour()) + last.DottedRows(kGrey), 0) << "the last section";
}

// A homework document (one saved as homework and read back) shows no section mark where the
// same pages saved plainly show it.
TEST(SectionMark, AHomeworkDocumentShowsNone)
{
    for (const int homework : {0, 1})
    {
        Sections saved({ES_KIND_WRITING, ES_KIND_WRITING});
        if (homework)
        {
            ASSERT_EQ(saved.doc.SetSaveCode(3), 1);
        }
        zMemory block;
        {
            zArchive ar(&block, 0);
            saved.doc.Serialize(ar);
        }
        Sections read({ES_KIND_WRITING});
        {
            zArchive ar(&block, 1);
            read.doc.Serialize(ar);
        }
        ASSERT_EQ(read.doc.IsHomeWork(0), homework);
        read.doc.get_ppl()->RecalcLayoutPages();
        ASSERT_NE(read.Table(1), nullptr) << homework;
        read.Draw(0);
        EXPECT_EQ(read.DottedRows(read.MarkColour()), homework ? 0 : 2) << homework;
        EXPECT_EQ(read.DottedRows(kGrey), 0) << homework;
    }
}

// A table marked modified (its layout not current) draws nothing at all; laid out, the same
// call draws the page's mark.
TEST(SectionMark, AModifiedTableDrawsNothing)
{
    Sections d({ES_KIND_WRITING, ES_KIND_WRITING});
    for (const bool modified : {false, true})
    {
        if (modified) d.Table(0)->SetModifiedFlags(0);
        d.graphics->BeginDraw();
        d.graphics->Clear(Gdiplus::Color(0xFFFFFFFF));
        d.render->SetPageIndex(0);
        d.Table(0)->DrawPage(d.render.get(), 0);
        d.graphics->EndDraw();
        EXPECT_EQ(d.DottedRows(d.MarkColour()), modified ? 0 : 2) << (modified ? "modified" : "laid out");
    }
}

namespace
{
// Rows above the paper's lower edge region holding at least 150 pixels other than white: a
// line across the text area, solid or dashed (the section mark lies lower down).
int LineRows(Sections& d)
{
    int rows = 0;
    for (int y = 0; y < 900; ++y)
    {
        int n = 0;
        for (int x = 0; x < (int)d.bitmap->GetWidth(); ++x) n += d.At(x, y) != 0xFFFFFF ? 1 : 0;
        rows += n >= 150 ? 1 : 0;
    }
    return rows;
}
} // namespace

// A stream page of two blocks before a second section, kept as
// build/test-output/tables/stream-page.png: the break line under the first block runs across
// the text, the section mark stands under the last block; a single block draws no break line.
TEST(StreamPagePicture, TwoBlocksAndTheSectionMark)
{
    estest::Host host;
    host.strings = {{2580, u"Section break"}, {2575, u"Next page"}};
    Sections one({ES_KIND_WRITING, ES_KIND_WRITING});
    one.Draw(0);
    EXPECT_EQ(LineRows(one), 0) << "one block, no break line";

    Sections d({ES_KIND_WRITING, ES_KIND_WRITING});
    esTopTable* t = d.Table(0);
    ASSERT_NE(t, nullptr);
    esCaret caret(t->GetFirstCell()->GetFirst(), 0, ES_TRIM_NORMAL);
    ASSERT_NE(t->SplitRow(&caret), nullptr) << "a second block";
    d.doc.get_ppl()->RecalcLayoutPages();
    ASSERT_EQ(t->GetRowCount(), 2);
    d.Draw(0);
    EXPECT_GE(LineRows(d), 1) << "the break line between the blocks";
    EXPECT_EQ(d.DottedRows(d.MarkColour()), 2) << "the section mark";

    testsupport::DibSurface out((int)d.bitmap->GetWidth(), (int)d.bitmap->GetHeight());
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.Words()[y * out.width() + x] = 0xFF000000 | d.At(x, y);
    EXPECT_TRUE(out.SavePng(testsupport::OutputDir() + "/tables/stream-page.png"));
}

// Drawing a page leaves the render's show bits as they were, whatever the page drew with.
TEST(SectionMark, DrawingLeavesTheShowBits)
{
    Sections d({ES_KIND_WRITING, ES_KIND_WRITING});
    for (const DWORD show : {0u, 0x12345678u, 0xFFFFFFFFu})
    {
        d.render->SetShowFlags(show);
        d.render->SetPageIndex(0);
        d.graphics->BeginDraw();
        d.Table(0)->DrawPage(d.render.get(), 0);
        d.graphics->EndDraw();
        EXPECT_EQ(d.render->GetShowFlags(), show);
    }
}

namespace
{
// A selection that holds the break line under one block and nothing else.
class CoteLineSelection : public esRowSelection
{
public:
    explicit CoteLineSelection(esCell* cell) : m_cell(cell) {}
    int DrawParaSelState(esRender*, int, int, esParaRow*) const override { return 0; }
    int IsSelectedAnchor(const esChrObj*) const override { return 0; }
    UINT OnBeginDrawLines(esParaBox*) override { return 0; }
    int OnEndDrawLines(UINT) override { return 0; }
    int IsHasSel(UINT, const esParaRow*) const override { return 0; }
    void GetCountedStretch(ePos&, ePos&) const override {}
    int DrawSelState_TextEqu(esRender*, int, int, esEQLine*) const override { return 0; }
    int IsCoteLineSelected(esCell* cell) const override { return cell == m_cell ? 1 : 0; }

private:
    esCell* m_cell;
};

int NotWhite(Sections& d)
{
    int n = 0;
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < (int)d.bitmap->GetWidth(); ++x) n += d.At(x, y) != 0xFFFFFF ? 1 : 0;
    return n;
}
} // namespace

// A selected break line shows its band filled with the selection over the page; the block whose
// line is not selected shows only the line.
TEST(StreamPagePicture, ASelectedBreakLineIsFilled)
{
    Sections d({ES_KIND_WRITING, ES_KIND_WRITING});
    esTopTable* t = d.Table(0);
    esCaret caret(t->GetFirstCell()->GetFirst(), 0, ES_TRIM_NORMAL);
    ASSERT_NE(t->SplitRow(&caret), nullptr);
    d.doc.get_ppl()->RecalcLayoutPages();
    int shown[2] = {0, 0};
    for (const int selected : {0, 1})
    {
        CoteLineSelection selection(selected ? t->GetFirstCell() : t->GetFirstCell()->m_pNext);
        d.render->SetDrawSelector(&selection);
        d.Draw(0);
        d.render->SetDrawSelector(nullptr);
        shown[selected] = NotWhite(d);
    }
    // The band reaches 400 units above and below the line across the text: thousands of pixels
    // at 96 dpi, where the line alone is a few hundred.
    EXPECT_GT(shown[1], shown[0] + 2000) << "the band of the selected line";
}
