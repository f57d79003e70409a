// Ink played on a page comes back into the document: a play page that goes writes its visible
// scripts as shapes into its paper's trace box, ordinary ink first, then marker ink.
#include <gtest/gtest.h>
#include <vector>
#include "document/brushes/esbrush.h"
#include "document/brushes/esscript.h"
#include "document/canvas/esinktraces.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/player/esstage.h"
#include "document/scene/elfpage.h"
#include "document/scene/elftabula.h"
#include "document/shapes/esshapepath.h"

namespace
{
void WriteStroke(elfTabula& ink, DWORD tag, BYTE flags, int kind)
{
    const POINT pts[4] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    esScript stroke;
    stroke.SetPoints(flags, pts, 4, kind);
    stroke.SetColor(0xFF2040C0);
    stroke.SetWidth(30);
    ink.AddScripts(&stroke, tag);
}
} // namespace

TEST(InkWriteBack, APlayPageWritesItsVisibleInkIntoItsPapersTraceBox)
{
    esDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    doc.get_ppl()->RecalcLayoutPages();
    esStage stage(doc.get_ppl());
    esStage::m_pLastPPL = doc.get_ppl(); // the show on this page list just ended
    {
        elfPPage page(&stage, 0);
        WriteStroke(*page.GetTabula(), 1, 0x10, 4); // marker pen
        WriteStroke(*page.GetTabula(), 2, 0, 4);    // ordinary pen
        WriteStroke(*page.GetTabula(), 3, 0, 4);
        page.GetTabula()->Undo(); // the third stroke is not shown when the page goes
    }
    esStage::m_pLastPPL = nullptr;
    esStroke::GetShared()->Reset();
    const tag_EPPAPER* paper = doc.get_ppl()->GetPaper(0);
    ASSERT_NE(paper, nullptr);
    esShapeBox* box = paper->pPage->GetTrace(paper->nFirstGPage);
    ASSERT_NE(box, nullptr);
    std::vector<esShapeBase*> shapes;
    for (esShapeBase* s = box->GetFirstChild(); s; s = s->GetNext())
        shapes.push_back(s);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->m_dwFlags & 0x6000, 0x4000u) << "ordinary ink first";
    EXPECT_EQ(shapes[1]->m_dwFlags & 0x6000, 0x6000u) << "then marker ink";
    auto* pen = static_cast<esShapePath*>(shapes[0]);
    EXPECT_EQ(pen->GetPenInfo()->m_nWidth, 0) << "a filled outline has no pen";
    ASSERT_NE(pen->GetBrush(), nullptr);
}

TEST(InkWriteBack, RulerInkBecomesAStrokedPathAndADotADisc)
{
    const POINT line[2] = {{0, 0}, {500, 0}};
    elfLinear ruler(elfScript::kDashed | elfScript::kOrdinary, 0xFF102030, 40, line, 2);
    esShapeBase* shape = esInkTraces::ToShape(&ruler, 0);
    ASSERT_NE(shape, nullptr);
    auto* path = static_cast<esShapePath*>(shape);
    EXPECT_EQ(path->GetPenInfo()->m_crColor, 0xFF102030u);
    EXPECT_EQ(path->GetPenInfo()->m_nWidth, 40);
    EXPECT_EQ(path->GetPenInfo()->m_dwStyle & 0xFF, 3u) << "dashed";
    EXPECT_EQ(path->GetBrush(), nullptr);
    delete shape;

    const POINT dot{50, 50};
    elfScript one(elfScript::kOrdinary, 0xFF000000, &dot, 1);
    one.SetWidth(20);
    shape = esInkTraces::ToShape(&one, 0);
    ASSERT_NE(shape, nullptr);
    EXPECT_NE(static_cast<esShapePath*>(shape)->GetBrush(), nullptr);
    EXPECT_EQ(shape->m_dwFlags & 0x6000, 0x4000u);
    delete shape;
    EXPECT_EQ(esInkTraces::ToShape(nullptr, 0), nullptr);
}
