// The shared show document testdata/show/twopages-fade.qrd: a red page, then a blue page that
// comes in with a crossfade of 25 frames. It is made here by the document library
// (VARNICA_WRITE_TESTDATA=1 writes it anew into the source tree) and checked as stored.
#include <gtest/gtest.h>

#include <string>

#include "document/animation/esslideinfo.h"
#include "document/brushes/esbrush.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/showpages_fixture.h"
#include "document/testing/showtestdata.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kFirst = 0xFFFF0000, kSecond = 0xFF0000FF;
const WORD kFade = 0x1914;

void Make(esDocument& doc)
{
    esDocPage* first = doc.InitFirstPage(ES_KIND_WRITING);
    esPageList* list = doc.get_ppl();
    esTextPage* second = showpages::NextTextPage(doc, first);
    second->SetTopTable(doctest::Frame({{u"Second"}}));
    list->Add(second);
    tag_SLIDEINFO info = *second->GetSlideInfo();
    info.wEffect = kFade;
    second->SetSlideInfo(&info, 0);
    const DWORD fills[2] = {kFirst, kSecond};
    int i = 0;
    for (esDocPage* p = list->GetFirstPage(); p && i < 2; p = p->GetNext(), i++)
        p->SetFillStyle(showpages::SolidFill(doc, fills[i]), 0);
    doc.AdjustLayoutPages(0);
}

DWORD FillOf(esDocument& doc, esDocPage* page)
{
    esFillStyle* fill = page->GetOwnFill(doc.GetStyleSheet());
    auto* solid = fill ? dynamic_cast<esSolidBrush*>(fill->GetBrush()) : nullptr;
    return solid ? solid->GetColor() : 0;
}

// Two pages, the second with the crossfade, red and blue.
void Check(esDocument& doc)
{
    esDocPage* first = showpages::FirstOfTwoPapers(doc);
    ASSERT_NE(nullptr, first);
    esDocPage* second = first->GetNext();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(0, first->GetSlideInfo()->wEffect & 0xFF) << "the first page has no transition";
    EXPECT_EQ(kFade, second->GetSlideInfo()->wEffect);
    EXPECT_EQ(kFirst, FillOf(doc, first) | 0xFF000000);
    EXPECT_EQ(kSecond, FillOf(doc, second) | 0xFF000000);
}
} // namespace

TEST(ShowTestdata, TheTwoPageFadeDocumentIsAsMade)
{
    showtestdata::CheckKept("twopages-fade.qrd", Make, Check);
}
