// Papers loaded into the play-mode scene: which subjects each layer lands in and the items the
// fills, page numbers and the twin division line become.
#include <gtest/gtest.h>
#include <string>
#include "document/brushes/esbrush.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagenumber.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"

namespace
{
// A document of one A4 text page whose page number shows on its first G page too.
struct Scened
{
    Scened() : doc(nullptr)
    {
        page = doc.InitFirstPage(ES_KIND_WRITING);
        esPageNumber mark = *page->GetFmtPage()->GetPageNumber();
        mark.m_wFlags = (WORD)((mark.m_wFlags & ~1) | 2);
        page->GetFmtPage()->SetPageNumber(mark);
        doc.get_ppl()->RecalcLayoutPages();
    }
    WORD Fill(DWORD argb, BYTE alpha)
    {
        return (WORD)doc.GetStyleSheet()->m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush(argb, alpha)));
    }
    esMstPage* master() { return page->GetMstPage(); }
    esDocument doc;
    esDocPage* page = nullptr;
};

// The subject's items as letters: B brush (with its colour), G filled rectangle, L stroked line,
// P pen, T text.
std::string Items(const elfSubject* s)
{
    std::string out;
    for (int i = 0; i < s->GetCount(); i++)
    {
        elfItem* item = s->GetAt(i);
        if (auto* b = dynamic_cast<elfSolidBrush*>(item))
        {
            char colour[16];
            snprintf(colour, sizeof colour, "B%08X ", (unsigned)b->GetColor());
            out += colour;
        }
        else if (auto* g = dynamic_cast<elfPathGeometry*>(item))
            out += g->GetMode() == 2 ? "G " : "L ";
        else if (dynamic_cast<elfPen*>(item))
            out += "P ";
        else if (dynamic_cast<elfFixedText*>(item))
            out += "T ";
        else
            out += "? ";
    }
    return out;
}

std::u16string Text(const elfSubject* s)
{
    std::u16string out;
    for (int i = 0; i < s->GetCount(); i++)
        if (auto* t = dynamic_cast<elfFixedText*>(s->GetAt(i)))
            for (WORD c : t->GetChars()) out += (char16_t)c;
    return out;
}
} // namespace

TEST(PageScene, ASinglePaperLoadsItsFillsIntoTheBackgroundAndItsNumberIntoTheContent)
{
    Scened d;
    d.master()->GetBkPage(0)->SetFillStyle(d.Fill(0xFFD02020, 255), 0);
    elfPPage scene(d.doc.get_ppl());
    scene.SetPPage(0);
    EXPECT_EQ(scene.Reload(1), 1);

    const RECT paper = d.doc.get_ppl()->GetPaperRect(0);
    EXPECT_EQ(scene.GetPageMode(), 0);
    EXPECT_EQ(scene.GetPageRect().left, paper.left);
    EXPECT_EQ(scene.GetPageRect().bottom, paper.bottom);
    EXPECT_EQ(scene.GetLoadPageID(), 0);
    EXPECT_EQ(scene.GetLoadPageNumber(), 1);
    EXPECT_NE(scene.GetColorScheme(), nullptr) << "the master's scheme";
    ASSERT_EQ(scene.GetBackgroundCount(), 1);
    ASSERT_EQ(scene.GetForegroundCount(), 1);

    // An opaque background fill: no paper colour under it, one brush and its rectangle.
    const elfSubject* back = scene.GetBackground(0);
    EXPECT_EQ(back->GetSubjectType(), 4);
    EXPECT_EQ(Items(back), "BFFD02020 G ");
    auto* rect = dynamic_cast<elfPathGeometry*>(back->GetAt(1));
    ASSERT_NE(rect, nullptr);
    ASSERT_EQ(rect->GetFigures().size(), 1u);
    EXPECT_EQ(rect->GetFigures()[0].points[0].x, paper.left);
    EXPECT_EQ(rect->GetFigures()[0].points[2].y, paper.bottom);

    const elfSubject* content = scene.GetForeground(0);
    EXPECT_EQ(content->GetSubjectType(), 4);
    EXPECT_NE(Text(content).find(u"1"), std::u16string::npos) << "the page number";

    // Loading again replaces what was loaded.
    EXPECT_EQ(scene.Reload(1), 1);
    EXPECT_EQ(scene.GetBackgroundCount(), 1);
    EXPECT_EQ(scene.GetForegroundCount(), 1);
}

// Which layers land in the background, by the fills of the master, format page and page. A
// see-through layer goes over the paper colour only when it is the lowest one.
TEST(PageScene, FillLayersStackBottomUpWithThePaperColourOnlyUnderTheLowest)
{
    struct Case
    {
        DWORD background, format, own; // ARGB and alpha in the top byte; 0: no fill
        const char* items;
    } cases[] = {
        {0, 0, 0, ""},
        {0xFFD02020, 0, 0x802040D0, "BFFD02020 G B802040D0 G "},
        {0, 0, 0x802040D0, "BFFFFFFFF G B802040D0 G "},
        {0xFFD02020, 0xFF20D020, 0, "BFF20D020 G "},
        {0, 0, 0xFF2040D0, "BFF2040D0 G "},
    };
    for (const Case& c : cases)
    {
        Scened d;
        auto fill = [&](DWORD argb) { return argb ? d.Fill(argb | 0xFF000000, (BYTE)(argb >> 24)) : (WORD)0; };
        d.master()->GetBkPage(0)->SetFillStyle(fill(c.background), 0);
        d.page->GetFmtPage()->esBkPage::SetFillStyle(fill(c.format), 0);
        d.page->SetFillStyle(fill(c.own), 0);
        elfPage scene(d.doc.get_ppl());
        scene.SetPPage(0);
        d.doc.get_ppl()->LoadElfPage(&scene, 0);
        ASSERT_EQ(scene.GetBackgroundCount(), 1);
        EXPECT_EQ(Items(scene.GetBackground(0)), c.items) << std::hex << c.background << " " << c.format << " " << c.own;
    }
}

TEST(PageScene, NothingLoadsForAPaperOutOfRange)
{
    Scened d;
    for (int p : {-1, 1})
    {
        elfPage scene(d.doc.get_ppl());
        scene.SetPPage(p);
        d.doc.get_ppl()->LoadElfPage(&scene, 1);
        EXPECT_EQ(scene.GetBackgroundCount(), 0) << p;
        EXPECT_EQ(scene.GetForegroundCount(), 0) << p;
    }
    elfPage orphan(nullptr);
    EXPECT_EQ(orphan.Reload(0), 0);
}

TEST(PageScene, TwinHalvesLoadIntoClippedSubjectsAndTheDivisionLineFollows)
{
    Scened d;
    esTextPage* second = new esTextPage();
    second->SetFmtPage(d.page->GetFmtPageIndex(), 0);
    d.doc.get_ppl()->Add(second);
    esPageStyle& style = d.master()->GetPageStyle();
    style.m_dwFlags = (style.m_dwFlags & ~0x38u) | (3u << 3) | 4;
    style.m_nTwinGap = 4000;
    style.m_byLineStyle = 1;
    d.doc.get_ppl()->SetModifiedFlags(1);
    d.doc.get_ppl()->RecalcLayoutPages();
    ASSERT_EQ(d.doc.get_ppl()->GetPaperCount(), 1);
    d.page->SetFillStyle(d.Fill(0xFF2040D0, 255), 0);

    elfPage scene(d.doc.get_ppl());
    scene.SetPPage(0);
    d.doc.get_ppl()->LoadElfPage(&scene, 1);
    ASSERT_EQ(scene.GetBackgroundCount(), 1);
    ASSERT_EQ(scene.GetForegroundCount(), 1);

    // The right half has no fill of its own: the background (without fill here) is loaded over
    // the whole paper, then the left page's own fill over its half.
    const elfSubject* back = scene.GetBackground(0);
    EXPECT_EQ(Items(back), "BFF2040D0 G ");
    const LONG client = d.master()->GetPageClientSize().cx;
    const LONG split = d.master()->GetMargins().left + client + 2000 + d.doc.get_ppl()->GetPaperRect(0).left;
    auto* rect = dynamic_cast<elfPathGeometry*>(back->GetAt(1));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetFigures()[0].points[1].x, split) << "the left half ends in the middle of the gap";
    // Both format pages show the background: a clipped subject each, the right one moved over.
    ASSERT_EQ(back->GetChildCount(), 2);
    EXPECT_TRUE(back->GetChild(0)->IsClipped());
    EXPECT_EQ(back->GetChild(0)->GetOffsetX(), 0);
    EXPECT_EQ(back->GetChild(1)->GetOffsetX(), (float)(client + 4000));
    EXPECT_EQ(back->GetChild(1)->GetRect().left, split - client - 4000);

    // Each half's page number in its own subject; the division line in the content subject.
    const elfSubject* content = scene.GetForeground(0);
    ASSERT_EQ(content->GetChildCount(), 2);
    EXPECT_NE(Text(content->GetChild(0)).find(u"1"), std::u16string::npos);
    EXPECT_NE(Text(content->GetChild(1)).find(u"2"), std::u16string::npos);
    EXPECT_EQ(Items(content), "P L ");
    auto* pen = dynamic_cast<elfPen*>(content->GetAt(0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetColor(), style.m_dwLineColor);
    EXPECT_EQ(pen->GetDash(), 0x81);
    auto* line = dynamic_cast<elfPathGeometry*>(content->GetAt(1));
    ASSERT_NE(line, nullptr);
    const RECT& m = d.master()->GetMargins();
    const LONG x = (d.master()->GetPaperSize().cx - m.left - m.right - style.m_nGutter) / 2;
    EXPECT_EQ(line->GetFigures()[0].points[0].x, x);
    EXPECT_EQ(line->GetFigures()[0].points[1].y, d.master()->GetPaperSize().cy - m.top - m.bottom);
}
