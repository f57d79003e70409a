// The timeline's rows as a person sees them: every actor's films drawn through a frame painter
// that paints on an off-screen surface, with the cells a drag selects over them. Checked by
// pixels and kept as test-output/animation/timeline-rows.png.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tprokpr.h"
#include "document/core/epcolor.h"
#include "document/animation/tests/timeline_cells.h"
#include "document/core/espagerender.h"
#include "document/scene/elfscene.h"
#include "testsupport/testsupport.h"

namespace timelinepicture
{
const COLORREF kSplit = RGB(0, 0, 0);
const COLORREF kKey = RGB(200, 0, 0);
const COLORREF kEffectKey = RGB(0, 0, 200);
const COLORREF kTween = RGB(0, 140, 0);
const COLORREF kHold = RGB(200, 200, 200);
const COLORREF kSelected = RGB(120, 170, 255);

// Paints the timeline's marks with plain GDI calls on a device context.
class SurfacePainter : public esFramePainter
{
public:
    explicit SurfacePainter(HDC dc) : m_dc(dc) {}
    void DrawSplitLine(int x, int y) override { Fill(x, y, 1, m_cyBoxHeight, kSplit); }
    void DrawPostureKey(int x, int y, DWORD) override { Fill(x + 2, y + 6, m_cxBoxWidth - 4, m_cyBoxHeight - 12, kKey); }
    void DrawEffectKey(int x, int y, DWORD) override
    {
        Fill(x + 2, y + 6, m_cxBoxWidth - 4, m_cyBoxHeight - 12, kEffectKey);
    }
    void DrawPointerLine(int x1, int x2, int y, DWORD) override { Fill(x1, y + m_cyBoxHeight / 2, x2 - x1, 1, kTween); }
    void FillFrame(RECT* r, TimeLineBrush brush) override
    {
        if (brush != tlbInvisible) Fill(r->left, r->top + 1, r->right - r->left, r->bottom - r->top - 2, kHold);
    }
    void FillSelectedRect(RECT* r) override
    {
        // Under the marks already drawn: only the cells' white turns.
        for (int y = r->top; y < r->bottom; y++)
            for (int x = r->left; x < r->right; x++)
                if (::GetPixel(m_dc, x, y) == RGB(255, 255, 255)) ::SetPixel(m_dc, x, y, kSelected);
    }

private:
    void Fill(int x, int y, int cx, int cy, COLORREF colour)
    {
        HBRUSH brush = ::CreateSolidBrush(colour);
        const RECT r{x, y, x + cx, y + cy};
        ::FillRect(m_dc, &r, brush);
        ::DeleteObject(brush);
    }
    HDC m_dc;
};

using animtest::Cells;

// An actor row under the keeper: an effect film at 0 and an action film at 20.
struct Row
{
    esRole role;
    RECT rect{10, 10, 60, 40};
    std::unique_ptr<elfActor> subject;
    explicit Row(TKpr& keeper)
    {
        anFilm* a = new anFilm(0, 10);
        auto* e = new anEffect();
        e->ResetPos(4);
        e->ResetLength(6);
        a->Add(e);
        anFilm* b = new anFilm(20, 12);
        auto* act = new anAction();
        act->ResetPos(6);
        act->ResetLength(12);
        b->Add(act);
        role.AddFilm(a);
        role.AddFilm(b);
        subject = std::make_unique<elfActor>(nullptr, &rect, &role);
        subject->InitAgent(&rect);
        subject->OnAttach(nullptr, &keeper, keeper.GetScene());
    }
    eaActor* Get() const { return subject->GetAct()->GetActor(); }
};

int Count(const testsupport::DibSurface& s, COLORREF c, int l, int t, int r, int b)
{
    return s.Count(epRgbToArgb(c, 0xFF), l, t, r, b);
}
} // namespace timelinepicture

using namespace timelinepicture;

TEST(TimelinePicture, RowsOfFilmsWithTheirBreaksAndADraggedSelection)
{
    Cells cells;
    TProKpr keeper(nullptr);
    std::vector<std::unique_ptr<Row>> rows;
    for (int i = 0; i < 3; i++)
        rows.push_back(std::make_unique<Row>(keeper));
    keeper.UpdateActors(0);
    testsupport::DibSurface surface(400, 60);
    surface.Fill(0xFFFFFFFF);
    SurfacePainter painter(surface.dc());
    for (size_t r = 0; r < rows.size(); r++)
        for (eaFilm* f = rows[r]->Get()->GetFirstFilm(); f; f = f->GetNextFilm())
            f->Draw(&painter, 0, 40, (int)r * 20, 0);
    // A drag from frame 2 of the first row to frame 25 of the second.
    int frame = 2, row = 0;
    keeper.SelectFrames(frame, row, 0, 513);
    frame = 25, row = 1;
    keeper.SelectFrames(frame, row, 0, 512);
    keeper.DrawSelRegion(&painter, 0, 39, 0, 2);
    keeper.SelectFrames(frame, row, 0, 514);
    const std::string dir = testsupport::OutputDir() + "/animation";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    EXPECT_TRUE(surface.SavePng(dir + "/timeline-rows.png"));

    for (int r = 0; r < 3; r++)
    {
        SCOPED_TRACE(r);
        const int top = r * 20, bottom = top + 20;
        // The effect's key in cell 4, the action's in cell 26.
        EXPECT_GT(Count(surface, kEffectKey, 40, top, 50, bottom), 10);
        EXPECT_GT(Count(surface, kKey, 260, top, 270, bottom), 10);
        // The break at the effect film's end, after frame 9, and the hold frames after each key.
        EXPECT_GT(Count(surface, kSplit, 100, top, 101, bottom), 10);
        EXPECT_GT(Count(surface, kHold, 50, top, 100, bottom), 200);
        EXPECT_GT(Count(surface, kHold, 270, top, 320, bottom), 200);
        // The tween line before the action's key.
        EXPECT_GT(Count(surface, kTween, 200, top, 260, bottom), 20);
        // The selection: frames 2-25 of the first two rows, nothing in the third or beyond 25.
        // (The filled rectangle reaches one pixel into the next row, as the grid's lines do.)
        const int selected = Count(surface, kSelected, 20, top + 1, 260, bottom);
        if (r < 2) EXPECT_GT(selected, 500);
        else EXPECT_EQ(selected, 0);
        EXPECT_EQ(Count(surface, kSelected, 262, top, 400, bottom), 0);
    }
    EXPECT_EQ(Count(surface, kSelected, 0, 0, 20, 60), 0) << "frames before the drag's start";
}
