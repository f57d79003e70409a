// Timeline drawing: a film draws its shows' key marks, tween lines, end lines and hold frames,
// its trigger mark and the hidden frames after it through the program's frame painter.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tests/timeline_cells.h"
#include "document/core/espagerender.h"

namespace eatimelinetest
{
// Writes down every call, one line each.
class TracePainter : public esFramePainter
{
public:
    std::vector<std::string> calls;
    void DrawSplitLine(int x, int y) override { Note("split", x, y); }
    void DrawActionMark(int x, int y, DWORD f) override { Note("trigger", x, y, (int)f); }
    void DrawPointerLine(int x1, int x2, int y, DWORD f) override { Note("tween", x1, x2, y, (int)f); }
    void DrawPostureKey(int x, int y, DWORD f) override { Note("posture", x, y, (int)f); }
    void DrawEffectKey(int x, int y, DWORD f) override { Note("effect", x, y, (int)f); }
    void FillFrame(RECT* r, TimeLineBrush b) override { Note("fill", r->left, r->top, r->right, r->bottom, (int)b); }

private:
    template <class... A> void Note(const char* what, A... v)
    {
        std::string s = what;
        ((s += " " + std::to_string(v)), ...);
        calls.push_back(s);
    }
};

using animtest::Cells;
} // namespace eatimelinetest

using namespace eatimelinetest;

TEST(TimelineDrawing, AOneFrameEffectDrawsItsKeyTweenAndEndLineOnly)
{
    Cells cells;
    esRole role;
    anFilm* film = new anFilm(0, 5);
    auto* e = new anEffect();
    e->ResetPos(3);
    e->ResetLength(1);
    film->Add(e);
    role.AddFilm(film);
    eaActor actor(nullptr, &role);
    TracePainter p;
    actor.GetFirstFilm()->Draw(&p, 0, 10, 0, 0);
    const std::vector<std::string> want = {"effect 30 0 0", "tween 0 30 0 48", "split 40 0"};
    EXPECT_EQ(p.calls, want) << "no hold frames, no batch fill; the end line at key + 1";
}

TEST(TimelineDrawing, AHidingActionFilmWithATrigger)
{
    Cells cells;
    // Rows: the visible frames, play mode with the film playing, and what is drawn.
    struct Row
    {
        const char* name;
        int from;
        int play;
        std::vector<std::string> calls;
    } rows[] = {
        {"whole",
         0,
         0,
         {"posture 140 40 1", "tween 100 140 40 49", "split 200 40", "trigger 100 40 258",
          "fill 201 40 300 60 0"}},
        {"playing", 0, 1,
         {"posture 140 40 1", "tween 100 140 40 49", "split 200 40", "trigger 100 40 274",
          "fill 201 40 300 60 0"}},
        {"from inside the tween", 12, 0,
         {"posture 140 40 1", "tween 120 140 40 33", "split 200 40", "fill 201 40 300 60 0"}},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        esRole role;
        anFilm* film = new anFilm(10, 10);
        film->m_stop.dwStop = 0x10002; // triggered by a click (kind 2), asynchronous
        auto* a = new anAction();
        a->ResetPos(4);
        a->ResetLength(6);
        a->m_dwAction |= 0x80000; // hides the object from its key on: no hold frames after it
        film->Add(a);
        role.AddFilm(film);
        eaActor actor(nullptr, &role);
        eaFilm* f = actor.GetFirstFilm();
        f->SetPlayState(r.play ? 0x4 : 0);
        TracePainter p;
        p.SetPlayMode(r.play);
        f->Draw(&p, r.from, 30, 40, 0);
        EXPECT_EQ(p.calls, r.calls);
    }
}

TEST(TimelineDrawing, NothingIsDrawnForAFilmAfterTheVisibleFrames)
{
    Cells cells;
    esRole role;
    role.AddFilm(new anFilm(40, 5));
    eaActor actor(nullptr, &role);
    TracePainter p;
    actor.GetFirstFilm()->Draw(&p, 0, 40, 0, 0);
    EXPECT_TRUE(p.calls.empty());
}
