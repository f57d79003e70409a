// The dimension style preview: which document each kind shows and its fallbacks, the scale, the
// samples drawn inside the frame, the dialog's values reaching the samples without touching the
// caller's bag, and damaged documents.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/dialogs/function/epdimprview.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/ephost.h"
#include "document/core/esprop.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"
#include "document/segments/esdimbase.h"
#include "document/shapes/esshapebase.h"
#include "document/style/esdimensheet.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "testsupport/filebytes.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kWhite = 0xFFFFFFFF;

// The installed preview documents lie in "preview/" beside the test program.
std::string Installed(const char* name)
{
    const std::u16string app = (const char16_t*)(const WCHAR*)epGetAppPath();
    return testsupport::U8(app) + "preview/" + name;
}

int SampleCount(const epDimPrview& preview)
{
    int n = 0;
    for (esShapeBase* s = preview.GetCanvas() ? preview.GetCanvas()->GetFirstChild() : nullptr; s; s = s->GetNext())
        n++;
    return n;
}

// The first sample's dimension style, as drawn.
esDimenStyle* FirstStyle(const epDimPrview& preview)
{
    esShapeBase* s = preview.GetCanvas() ? preview.GetCanvas()->GetFirstChild() : nullptr;
    auto* dim = s ? dynamic_cast<esDimBase*>(s->GetSeg()) : nullptr;
    return dim ? dim->GetBzStyle() : nullptr;
}
} // namespace

TEST(DimensionPreview, EachKindShowsItsDocument)
{
    const struct
    {
        int kind;
        const char16_t* file;
    } cases[] = {{0, u"prview.dt"},    {1, u"prview1.dt"},  {2, u"prview2.dt"},   {3, u"prview7.dt"},
                 {4, u"prview6.dt"},   {5, u"prview.dt"},   {6, u"prview4.dt"},   {7, u"prview3.dt"},
                 {8, u"prview5.dt"},   {9, u"prview8.dt"},  {10, u"prview9.dt"},  {11, u"prview11.dt"},
                 {12, u"prview10.dt"}, {13, u"prview9.dt"}, {14, u"prview.dt"},   {15, u"prview12.dt"},
                 {16, u"prview.dt"},   {255, u"prview.dt"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string((const char16_t*)epDimPrview::FileOfKind(c.kind)), c.file) << c.kind;
}

// Every installed document holds samples of its own kind (the general one of several kinds).
TEST(DimensionPreview, TheInstalledDocumentsHoldSamplesOfTheirKind)
{
    for (int kind : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15})
    {
        epDimPrview preview;
        ASSERT_EQ(preview.Load(epDimPrview::FileOfKind(kind)), 1) << kind;
        ASSERT_GT(SampleCount(preview), 0) << kind;
        esDimenStyle* style = FirstStyle(preview);
        ASSERT_NE(style, nullptr) << kind;
        // 10 and 13 share a document; it holds the circled label of kind 13.
        EXPECT_EQ(style->m_byType, kind == 10 ? 13 : kind) << kind;
    }
    epDimPrview general;
    ASSERT_EQ(general.Load(u"prview.dt"), 1);
    EXPECT_GE(SampleCount(general), 2);
}

TEST(DimensionPreview, AMissingKindDocumentFallsBackToTheGeneralOne)
{
    testsupport::TempDir dir;
    dir.Write("prview.dt", testsupport::FileBytes(Installed("prview.dt")));
    const std::u16string folder = testsupport::U16(dir.path() + "/");
    epDimPrview preview;
    EXPECT_EQ(preview.Load(u"prview3.dt", (const WCHAR*)folder.c_str()), 0) << "no file: 0";
    EXPECT_EQ(preview.GetCanvas(), nullptr);
    preview.LoadKind(7, (const WCHAR*)folder.c_str());
    EXPECT_GE(SampleCount(preview), 2) << "kind 7 shows the general document";

    funtest::DocumentScheme scheme;
    testsupport::TempDir empty;
    const std::u16string nothing = testsupport::U16(empty.path() + "/");
    preview.LoadKind(7, (const WCHAR*)nothing.c_str());
    EXPECT_EQ(preview.GetCanvas(), nullptr);
    testsupport::DibSurface surface(290, 80);
    surface.Fill(0xFF123456);
    CDC dc;
    dc.Attach(surface.dc());
    RECT r{0, 0, 290, 80};
    preview.Draw(&dc, &r);
    dc.Detach();
    // The frame only: its border and its white face, nothing inside.
    EXPECT_EQ(surface.CountNot(kWhite, 8) - surface.Count(surface.Pixel(0, 0), 0, 0, 290, 80), 0)
        << "only the border differs from the face";
    EXPECT_EQ(surface.Pixel(145, 40), kWhite);
}

TEST(DimensionPreview, TheScaleFitsTheSampleArea)
{
    EXPECT_FLOAT_EQ(epDimPrview::ScaleFor(290, 80), 200.0f);
    EXPECT_FLOAT_EQ(epDimPrview::ScaleFor(290, 160), 100.0f);
    EXPECT_FLOAT_EQ(epDimPrview::ScaleFor(0, 80), 0.0f);
}

// The samples are drawn inside the frame; an empty rectangle draws nothing.
TEST(DimensionPreview, TheSamplesAreDrawnInsideTheFrame)
{
    funtest::DocumentScheme scheme;
    epDimPrview preview;
    ASSERT_EQ(preview.Load(u"prview1.dt"), 1);
    std::unique_ptr<esDimItem> style(esDimManager::CreateDefault());
    preview.m_nKind = 1;
    preview.SetFontMode(style.get());
    testsupport::DibSurface surface(300, 180);
    surface.Fill(0xFF00FF00);
    CDC dc;
    dc.Attach(surface.dc());
    RECT empty{10, 10, 10, 50};
    preview.Draw(&dc, &empty);
    EXPECT_EQ(surface.CountNot(0xFF00FF00, 0), 0) << "an empty rectangle draws nothing";
    RECT r{10, 10, 300, 170};
    preview.Draw(&dc, &r);
    dc.Detach();
    surface.SavePng(testsupport::OutputDir() + "/dim-preview.png");
    EXPECT_EQ(surface.Pixel(5, 5), 0xFF00FF00u) << "nothing outside the rectangle";
    // Ink inside the face: anything neither white nor the frame's grey.
    int ink = 0;
    for (int y = 14; y < 166; y++)
        for (int x = 14; x < 296; x++)
            if (!testsupport::NearColor(surface.Pixel(x, y), kWhite, 24)) ink++;
    EXPECT_GT(ink, 100) << "the linear dimensions drew their lines and text";
}

// Every prefix of a preview document loads without harm, keeping what it read.
TEST(DimensionPreview, EveryTruncationOfADocumentLoads)
{
    const std::string bytes = testsupport::FileBytes(Installed("prview.dt"));
    ASSERT_GT(bytes.size(), 16u);
    for (size_t n = 0; n < bytes.size(); n++)
    {
        auto* copy = static_cast<unsigned char*>(malloc(n ? n : 1));
        memcpy(copy, bytes.data(), n);
        zMemory store(copy, (unsigned)n);
        epDimPrview preview;
        preview.LoadFrom(store);
        testsupport::DibSurface surface(60, 30);
        CDC dc;
        dc.Attach(surface.dc());
        RECT r{0, 0, 60, 30};
        preview.Draw(&dc, &r);
        dc.Detach();
    }
}

// The general kind writes into every style of a dimension kind; a kind writes only its own.
TEST(DimensionPreview, TheGeneralKindReachesEveryDimensionStyle)
{
    epDimPrview preview;
    ASSERT_EQ(preview.Load(u"prview.dt"), 1);
    esDimationSheet& styles = preview.GetSheet()->m_dimenSheet;
    ASSERT_GE(styles.GetCount(), 2);
    esPropManager bag(nullptr);
    bag.GetPropGroup(0x0700, nullptr)->AddItem((WORD)0x725, (DWORD)0x00123456);
    preview.m_nKind = 1;
    preview.ApplyProp(&bag);
    int linear = 0, others = 0;
    for (int i = 0; i < styles.GetCount(); i++)
        (styles[i]->m_byType == 1 ? linear : others) += styles[i]->m_crLine == 0x00123456 ? 1 : 0;
    EXPECT_GT(linear, 0);
    EXPECT_EQ(others, 0) << "kind 1 writes only kind 1's styles";
    EXPECT_EQ(bag.FindGroup(0x0700)->Find(0x725)->GetModifyState(), 1) << "the caller's item stays as it was";
    preview.m_nKind = 0;
    preview.ApplyProp(&bag);
    for (int i = 0; i < styles.GetCount(); i++)
        EXPECT_EQ(styles[i]->m_crLine, 0x00123456u) << "kind " << (int)styles[i]->m_byType;
}
