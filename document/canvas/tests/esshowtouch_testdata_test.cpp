// The shared show document testdata/show/touch-square.qrd: a white page whose canvas holds a
// group with a red square that the audience may move, scale and turn by touch, then a blue page.
// It is made here by the document library (VARNICA_WRITE_TESTDATA=1 writes it anew into the
// source tree) and checked as stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/testing/showpages_fixture.h"
#include "document/testing/showtestdata.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kSquare = 0xFFE01010, kSecond = 0xFF0000FF;
// Move, scale and turn by touch.
const WORD kTouch = 0x000E;

// The square: a fifth of the paper's width, its top left a fifth into the paper both ways.
RECT SquareOn(const RECT& paper)
{
    const LONG side = (paper.right - paper.left) / 5;
    const LONG left = paper.left + (paper.right - paper.left) / 5, top = paper.top + (paper.bottom - paper.top) / 5;
    return RECT{left, top, left + side, top + side};
}

void Make(esDocument& doc)
{
    esDocPage* first = doc.InitFirstPage(ES_KIND_WRITING);
    esPageList* list = doc.get_ppl();
    esTextPage* second = showpages::NextTextPage(doc, first);
    list->Add(second);
    second->SetFillStyle(showpages::SolidFill(doc, kSecond), 0);
    doc.AdjustLayoutPages(0);

    esCanvas* canvas = first->GetCanvasList()->GetFirst();
    RECT r = SquareOn(list->GetPaperRect(0));
    canvas->ToInternal(&r);
    auto* path = shapetest::PolylinePath(
        {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}}, true);
    path->GetPenInfo()->m_crColor = 0;
    path->SetBrush(new esSolidBrush(kSquare, 255));
    auto* group = new esShapeGroup();
    group->SetRectObject();
    group->Append(path);
    group->RecalcLayout();
    WORD code = ES_UNDO_GROUP_PRESENT;
    WORD flags = kTouch;
    int size = sizeof(WORD);
    group->Undata(code, &flags, size);
    canvas->AddItem(group, 1);
    doc.AdjustLayoutPages(0);
}

// Two pages; the first page's canvas holds one touch group of the red square.
void Check(esDocument& doc)
{
    esDocPage* first = showpages::FirstOfTwoPapers(doc);
    ASSERT_NE(nullptr, first);
    esCanvas* canvas = first->GetCanvasList()->GetFirst();
    ASSERT_NE(nullptr, canvas);
    esShapeGroup* group = nullptr;
    int groups = 0;
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
        if (auto* g = dynamic_cast<esShapeGroup*>(s))
        {
            group = g;
            groups++;
        }
    ASSERT_EQ(1, groups);
    EXPECT_EQ(kTouch, group->GetPresentFlags());
    auto* path = dynamic_cast<esShapePath*>(group->GetFirstMember());
    ASSERT_NE(nullptr, path);
    auto* solid = dynamic_cast<esSolidBrush*>(path->GetBrush());
    ASSERT_NE(nullptr, solid);
    EXPECT_EQ(kSquare, solid->GetColor() | 0xFF000000);
}
} // namespace

TEST(ShowTestdata, TheTouchSquareDocumentIsAsMade)
{
    showtestdata::CheckKept("touch-square.qrd", Make, Check);
}
