// A canvas in line with the text: its box comes from its outline and the vertical mode, with a
// side margin of a twentieth of the font height, and drawing moves the canvas to its box.
#include <gtest/gtest.h>

#include <functional>

#include "document/canvas/escanvas.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "base/zarchive.h"
#include "base/zmemory.h"

namespace
{
// The placing step is the object's own; the tests reach it directly.
struct ProbeEmbedder : esEmbedder
{
    using esEmbedder::CheckCanvasPosition;
};

struct Embedded
{
    Embedded()
    {
        sheet = &own;
        sheet->CheckMakeFont0();
        embedder.SetCanvas(new esCanvas(6000, 3000));
        embedder.CreateItem(64, sheet);
    }
    // Lays the object out in the vertical mode.
    void Layout(int mode)
    {
        embedder.SetVertMode(mode);
        embedder.SetModifiedFlags(0);
        embedder.ResetObjSize(nullptr, sheet, 0, 1.0f);
    }
    esStyleSheet own{nullptr};
    esStyleSheet* sheet = nullptr;
    ProbeEmbedder embedder;
};
} // namespace

TEST(EmbeddedCanvas, TheBoxFollowsTheOutlineAndTheVerticalMode)
{
    Embedded e;
    const zRect outline = e.embedder.GetCanvas()->GetOutlineRect();
    const int h = outline.bottom - outline.top;
    ASSERT_GT(h, 0);
    int fa = 0, fd = 0;
    e.sheet->GetAscDesc(e.embedder.GetFont(), fa, fd);
    const int f = e.sheet->GetFontHeight(e.embedder.GetFont(), 1.0f);
    const int margin = (int)(f * 0.05);
    // What the table proves: each vertical mode puts the baseline where its rule says.
    const struct
    {
        int mode;
        int descent;
    } cases[] = {
        {-1, 0},                     // an explicit descent of 0
        {-6, 5},                     // an explicit descent of 5
        {1, h - fa},                 // the top on the ascent line
        {2, h / 2 - (int)(f * 0.3)}, // the centre above the baseline, no clamp
        {3, 0},                      // the bottom on the baseline
        {4, fd},                     // the bottom on the descent line
    };
    for (const auto& c : cases)
    {
        e.Layout(c.mode);
        EXPECT_EQ(e.embedder.m_nDescent, c.descent) << c.mode;
        EXPECT_EQ(e.embedder.m_nAscent + e.embedder.m_nDescent, h) << c.mode;
        EXPECT_EQ(e.embedder.Width(), (outline.right - outline.left) + 2 * margin) << c.mode;
        EXPECT_FALSE(e.embedder.IsModified()) << c.mode;
    }
    // Without the modified mark nothing is measured again.
    e.embedder.SetVertMode(3);
    e.embedder.ResetObjSize(nullptr, e.sheet, 0, 1.0f);
    EXPECT_EQ(e.embedder.m_nDescent, fd);
}

TEST(EmbeddedCanvas, DrawingMovesTheCanvasToItsBoxOnce)
{
    Embedded e;
    e.Layout(3);
    const int margin = (int)(e.sheet->GetFontHeight(e.embedder.GetFont(), 1.0f) * 0.05);
    ProbeEmbedder& em = e.embedder;
    // The placing alone, without a render to draw on.
    esAnchoredObj* canvas = em.CheckCanvasPosition(1000, 2000);
    ASSERT_EQ(canvas, static_cast<esAnchoredObj*>(em.GetCanvas()));
    zRect r = canvas->GetOutlineRect();
    EXPECT_EQ(r.left, 1000 + margin);
    EXPECT_EQ(r.top, 2000);
    em.CheckCanvasPosition(1000, 2000);
    r = canvas->GetOutlineRect();
    EXPECT_EQ(r.left, 1000 + margin) << "a second placing at the same box moves nothing";
    EXPECT_EQ(r.top, 2000);
}

TEST(EmbeddedCanvas, CopiesCompareByCanvasAndNotByVerticalMode)
{
    Embedded e;
    e.Layout(3);
    esEmbedder copy;
    copy.CopyFrom(&e.embedder, nullptr);
    ASSERT_NE(copy.GetCanvas(), nullptr);
    EXPECT_NE(copy.GetCanvas(), e.embedder.GetCanvas());
    EXPECT_EQ(copy.GetCanvas()->GetEmbedder(), &copy);
    EXPECT_EQ(copy.GetVertMode(), 3);
    EXPECT_TRUE(copy.IsEqual(&e.embedder, e.sheet));
    copy.SetVertMode(1);
    EXPECT_TRUE(copy.IsEqual(&e.embedder, e.sheet)) << "the vertical mode does not count";
    esEmbedder empty;
    EXPECT_FALSE(empty.IsEqual(&e.embedder, e.sheet));
    EXPECT_FALSE(e.embedder.IsEqual(&empty, e.sheet));
    esEmbedder other;
    EXPECT_TRUE(empty.IsEqual(&other, e.sheet));
    EXPECT_EQ(empty.GetSearchChar(8), 14);
    EXPECT_EQ(empty.IsClickable(e.sheet), 0) << "outside a paragraph";
}

TEST(EmbeddedCanvas, TheStoredFormCarriesTheCanvasAndReadsBackEqual)
{
    Embedded e;
    e.embedder.SetVertMode(-6);
    for (const bool withCanvas : {true, false})
    {
        esEmbedder bare;
        esEmbedder& source = withCanvas ? e.embedder : bare;
        zMemory m;
        {
            zArchive out(&m, 0);
            source.Serialize(out, e.sheet, 0);
            out.WriteInt32(0x5A5A5A5A);
        }
        zArchive in(&m, 1);
        ASSERT_EQ(in.ReadWord(), 64);
        esEmbedder read;
        read.Serialize(in, e.sheet, 0);
        EXPECT_EQ(in.ReadInt32(), 0x5A5A5A5A) << withCanvas;
        ASSERT_NE(read.GetCanvas(), nullptr) << "a canvas is always read";
        EXPECT_EQ(read.GetCanvas()->GetEmbedder(), &read);
        EXPECT_EQ(read.GetVertMode(), withCanvas ? -6 : 0);
        if (withCanvas)
        {
            EXPECT_TRUE(read.IsEqual(&source, e.sheet));
        }
    }
}

// The text holds the canvas it places only through the anchored-object interface: both hosts
// answer their canvas (and nothing without one), other objects none, and what the flow reads
// and does through it is the canvas's own.
TEST(EmbeddedCanvas, TheTextReachesItsCanvasThroughTheAnchoredInterface)
{
    esEmbedder embedder;
    esCvsAnchor anchor;
    const struct
    {
        const char* name;
        esChrObj* host;
        std::function<void(esCanvas*)> attach;
        esChrObj* (*inLine)(const esAnchoredObj*);
    } cases[] = {
        {"embedder", &embedder, [&](esCanvas* c) { embedder.SetCanvas(c); },
         [](const esAnchoredObj* a) { return a->GetEmbedder(); }},
        {"anchor", &anchor, [&](esCanvas* c) { anchor.SetCanvas(c); },
         [](const esAnchoredObj* a) { return a->GetAnchor(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.host->GetAnchoredObj(), nullptr);
        esCanvasList from;
        esCanvasList to;
        auto* canvas = new esCanvas(4000, 2000);
        from.Append(canvas);
        canvas->SetOffset(300, 500);
        c.attach(canvas);
        esAnchoredObj* placed = c.host->GetAnchoredObj();
        ASSERT_EQ(placed, static_cast<esAnchoredObj*>(canvas));
        EXPECT_EQ(placed->GetAnchoredObject(), static_cast<esObject*>(canvas));
        EXPECT_EQ(placed->GetHost(), c.host);
        EXPECT_EQ(c.inLine(placed), c.host);
        const zRect solid = canvas->GetSolidRect(1);
        EXPECT_EQ(zRect(placed->GetAnchoredSolidRect()), solid);
        EXPECT_EQ(zRect(placed->GetOutlineRect()), zRect(canvas->GetOutlineRect()));

        placed->MoveToList(&to);
        EXPECT_EQ(canvas->GetParent(), static_cast<esObject*>(&to));
        EXPECT_EQ(from.GetCount(), 0);
        EXPECT_EQ(to.GetCount(), 1);
        placed->MoveToList(&to);
        EXPECT_EQ(to.GetCount(), 1) << "already in the list";
        to.RemoveCanvas(canvas);
        c.attach(nullptr);
        EXPECT_EQ(c.host->GetAnchoredObj(), nullptr);
        delete canvas;
    }
    esWordObj word;
    EXPECT_EQ(word.GetAnchoredObj(), nullptr);
}
