// The document's page and dynamic-mode queries.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/testing/canvaspage_fixture.h"
#include "document/testing/esstore_fixture.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/tables/estextbox.h"

namespace
{
// A canvas read from a stored record whose flags word carries the dynamic mode (0x4000).
esCanvas* DynamicCanvas()
{
    esCanvas model(4000, 3000);
    std::vector<BYTE> bytes = estest::StoreBytes(model, nullptr);
    const DWORD flags = model.GetFlags();
    size_t at = 4;
    while (at + 4 <= bytes.size() && memcmp(&bytes[at], &flags, 4) != 0) at++;
    EXPECT_LE(at + 4, bytes.size()) << "the flags word is stored";
    const DWORD dynamic = flags | 0x4000;
    memcpy(&bytes[at], &dynamic, 4);
    zMemory in;
    in.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&in, 1);
    ar.ReadWord();
    auto* canvas = new esCanvas(4000, 3000);
    canvas->Serialize(ar, nullptr, 0);
    return canvas;
}
} // namespace

// Dynamic mode is the active canvas's while no text is edited; a document without pages answers
// no page and no dynamic mode.
TEST(DocumentPages, DynamicModeIsTheActiveCanvasesWhileNoTextIsEdited)
{
    esTextBox box;
    esDocument doc(nullptr);
    auto* page = new canvastest::CanvasPage;
    doc.get_ppl()->Add(page);
    esCanvas* canvas = DynamicCanvas();
    ASSERT_EQ(canvas->IsDynamicMode(), 1);
    page->canvases.Append(canvas);
    box.Append(new esPara());
    box.SetParent(canvas);
    doc.get_ppl()->RecalcLayoutPages();
    doc.get_ppl()->SetActiveGPage(page->GetStartGPage(), 0);

    EXPECT_EQ(doc.GetPage(-1), page);
    EXPECT_EQ(doc.GetPage(page->GetStartGPage()), page);
    EXPECT_EQ(doc.IsDynamicMode(), 0) << "the page's own canvas is active";
    ASSERT_EQ(canvas->SetFocus(), 1);
    ASSERT_EQ(doc.GetActiveCanvas(), canvas);
    EXPECT_EQ(doc.IsDynamicMode(), 1);
    ASSERT_EQ(doc.SetFloatTextboxUI(&box), 1);
    EXPECT_EQ(doc.IsDynamicMode(), 0) << "text is edited";
    doc.SetFloatTextboxUI(nullptr);
    EXPECT_EQ(doc.IsDynamicMode(), 1);
    doc.GetTextUI()->SetTextUI(nullptr);

    esDocument empty(nullptr);
    EXPECT_EQ(empty.GetPage(-1), nullptr);
    EXPECT_EQ(empty.GetPage(3), nullptr);
    EXPECT_EQ(empty.IsDynamicMode(), 0);
}
