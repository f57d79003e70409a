// Animated actors: how an actor's elements go through the frame of its act (as one piece or part
// by part, and with which opacity), the editor's draw-mode rule, and the hit test of hidden and
// clickable acts.
#include <gtest/gtest.h>

#include <d2d1.h>
#include <gdiplus.h>
#include <windows.h>

#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/core/espainter.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfrenderframe.h"
#include "document/scene/elfscene.h"
#include "document/scene/tests/actor_fixture.h"
#include "document/scene/tests/frame_fixture.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <vector>

using testsupport::DibSurface;

namespace
{
// Records the opacities it is drawn with (both paths) and the draw mode of the GDI+ ones; takes
// every hit it is asked about.
class Probe : public elfContent
{
public:
    void Render(elfPPage*, D2DRenderTarget*, D2D_SOURCES*, DWORD opacity, DWORD) override { drawn.push_back(opacity); }
    void Render(elfPage*, esPainter* painter, GDIP_SOURCES*, DWORD opacity, DWORD) override
    {
        drawn.push_back(opacity);
        modes.push_back(painter->GetDrawMode());
    }
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD, DWORD) override
    {
        tests++;
        tag.SetHit(this, 5, 8, m);
    }
    std::vector<DWORD> drawn;
    std::vector<int> modes;
    int tests = 0;
};

// A text of n characters that shows each as one part of a batched show and records the part's
// opacity; drawn whole it records its opacity like the probe.
class ProbeText : public elfBaseText
{
public:
    explicit ProbeText(int n) : elfBaseText(229), m_n(n) {}
    int GetCharCount() const override { return m_n; }
    void Render(elfPPage*, D2DRenderTarget*, D2D_SOURCES*, DWORD opacity, DWORD) override { drawn.push_back(opacity); }
    void BatchRender(elfRenderFrame* frame, elfPPage*, D2DRenderTarget*, D2D_SOURCES*, DWORD opacity,
                     DWORD replacement) override
    {
        for (int i = 0; i < m_n; i++)
        {
            const RECT box{i * 10, 0, i * 10 + 10, 10};
            if (!frame->BeginBatchedShow(&box)) continue;
            DWORD a = opacity, e = replacement;
            frame->GetColorInfo(a, e);
            parts.push_back(a);
            frame->EndShow();
        }
    }
    using elfBaseText::BatchRender;
    std::vector<DWORD> drawn;
    std::vector<DWORD> parts;

private:
    int m_n;
};

using frametest::FadingBatch;

// One actor over (0, 0)-(64, 64) on a play page, its act at a frame of the fading batch.
struct ActorPage
{
    esRole role;
    esColorScheme scheme;
    elfPPage play{nullptr, 0};
    elfActor* actor = nullptr;
    eaAct* act = nullptr;
    ActorPage()
    {
        FadingBatch(role);
        play.SetColorScheme(&scheme);
        actor = frametest::PlaceActor(play, role, RECT{0, 0, 64, 64}, RECT{0, 0, 64, 64}, act);
    }
    void At(int frame)
    {
        frametest::StartAct(act);
        // The play starts on the first film.
        act->LoadFilms(nullptr);
        act->SetExecuteFrame(nullptr, frame, (float)frame);
    }
    template <class T> T* Add(T* item)
    {
        actor->Add(&play, item, 1);
        return item;
    }
};

using Target = frametest::PlayTarget;

// The darkest red level within columns [left, right).
int Darkest(const DibSurface& s, int left, int right)
{
    int dark = 255;
    for (int y = 0; y < s.height(); y++)
        for (int x = left; x < right; x++) dark = std::min(dark, (int)((s.Pixel(x, y) >> 16) & 0xFF));
    return dark;
}

// The 24-pixel Arial font the page's texts are drawn in.
void AddTextFont(ActorPage& p)
{
    LOGFONTW lf{};
    lf.lfHeight = -24;
    lf.lfWeight = 400;
    const char16_t face[] = u"Arial";
    std::copy(face, face + sizeof(face) / sizeof(face[0]), lf.lfFaceName);
    p.Add(new elfFont(&lf));
}

// The actor drawn through GDI+ on plain (made white first) or through Direct2D on t; null, with
// a failure, when the Direct2D target did not start.
DibSurface* DrawActor(ActorPage& p, bool gdiplus, DibSurface& plain, Target& t)
{
    if (gdiplus)
    {
        plain.Fill(0xFFFFFFFF);
        eg_gui::GDC dc(plain.dc());
        esPainter painter(&dc);
        p.actor->Render(&p.play, &painter, 255, 0);
        painter.ReleaseGraphics();
        return &plain;
    }
    if (!t.ok)
    {
        ADD_FAILURE() << "the Direct2D target did not start";
        return nullptr;
    }
    p.actor->Render(&p.play, &t.target, 255, 0);
    t.End();
    return &t.surface;
}

// The three letters of a batched text all show, each earlier one clearly darker than the next.
void ExpectLettersShownInTurn(const DibSurface& s)
{
    const int first = Darkest(s, 0, 22), second = Darkest(s, 22, 42), third = Darkest(s, 42, 64);
    EXPECT_LT(third, 255) << "every letter shows";
    EXPECT_LT(first + 20, second);
    EXPECT_LT(second + 20, third);
}
} // namespace

// Rows: a text of one character (one object: the act cannot be spread, the overall show draws
// the actor whole, everything with the faded opacity) and of three (the parts of the batch: the
// text shows its characters at their lagging moments, a plain content keeps the actor's opacity,
// a child subject takes the frame's).
TEST(AnimatedActor, ABatchedActIsSpreadOverItsPartsOnlyWhenThereAreTwoOrMore)
{
    for (int chars : {1, 3})
    {
        SCOPED_TRACE(chars);
        ActorPage p;
        ASSERT_NE(p.act, nullptr);
        auto* text = p.Add(new ProbeText(chars));
        auto* plain = p.Add(new Probe);
        RECT inner{0, 0, 32, 32};
        elfSubject* child = p.play.NewSubj(nullptr, p.actor, &inner, 0);
        ASSERT_NE(child, nullptr);
        auto* nested = new Probe;
        child->Add(&p.play, nested, 1);
        p.At(14);
        Target t;
        ASSERT_TRUE(t.ok);
        p.actor->Render(&p.play, &t.target, 255, 0);
        EXPECT_EQ(p.actor->GetObjectCount(), chars);
        ASSERT_EQ(plain->drawn.size(), 1u);
        ASSERT_EQ(nested->drawn.size(), 1u);
        const DWORD faded = nested->drawn[0];
        EXPECT_GT(faded, 0u);
        EXPECT_LT(faded, 255u) << "the fade is under way";
        if (chars == 1)
        {
            EXPECT_EQ(text->drawn, std::vector<DWORD>{faded}) << "drawn whole";
            EXPECT_TRUE(text->parts.empty());
            EXPECT_EQ(plain->drawn[0], faded);
        }
        else
        {
            EXPECT_TRUE(text->drawn.empty());
            ASSERT_EQ(text->parts.size(), 3u);
            EXPECT_EQ(text->parts[0], faded) << "the first part is not delayed";
            // The parts lag evenly behind the first: a linear fade moves by equal steps.
            const int step1 = (int)text->parts[1] - (int)text->parts[0];
            const int step2 = (int)text->parts[2] - (int)text->parts[1];
            EXPECT_NE(step1, 0);
            EXPECT_NEAR(step1, step2, 2);
            EXPECT_EQ(plain->drawn[0], 255u) << "a plain content keeps the actor's opacity";
        }
    }
}

// The count of parts is taken on the first render and kept: elements added later do not change
// the batching.
TEST(AnimatedActor, TheCountOfPartsIsKeptFromTheFirstRender)
{
    ActorPage p;
    ASSERT_NE(p.act, nullptr);
    p.Add(new ProbeText(1));
    EXPECT_EQ(p.actor->GetObjectCount(), -1);
    p.At(14);
    Target t;
    ASSERT_TRUE(t.ok);
    p.actor->Render(&p.play, &t.target, 255, 0);
    EXPECT_EQ(p.actor->GetObjectCount(), 1);
    auto* later = p.Add(new ProbeText(4));
    p.actor->Render(&p.play, &t.target, 255, 0);
    EXPECT_EQ(p.actor->GetObjectCount(), 1);
    EXPECT_TRUE(later->parts.empty()) << "still drawn whole";
    EXPECT_EQ(later->drawn.size(), 1u);
}

// Nothing is drawn at opacity 0 or while the act hides the object.
TEST(AnimatedActor, AHiddenActDrawsNothing)
{
    ActorPage p;
    ASSERT_NE(p.act, nullptr);
    auto* plain = p.Add(new Probe);
    p.At(14);
    Target t;
    ASSERT_TRUE(t.ok);
    p.actor->Render(&p.play, &t.target, 0, 0);
    p.act->SetVisibility(0);
    p.actor->Render(&p.play, &t.target, 255, 0);
    EXPECT_TRUE(plain->drawn.empty());
    p.act->SetVisibility(1);
    p.actor->Render(&p.play, &t.target, 255, 0);
    EXPECT_EQ(plain->drawn.size(), 1u);
}

// Rows: the painter's draw mode and the box the actor's act is in; whether the content is drawn
// and in which mode. In mode 3 an act in box 1 is left out; in mode 4 it is drawn as in mode 2.
TEST(AnimatedActor, TheEditorsDrawModeDecidesOverActsInTheFirstBox)
{
    struct Row
    {
        int mode;
        WORD box;
        std::vector<int> modes;
    } rows[] = {
        {3, 1, {}},
        {4, 1, {2}},
        {5, 1, {}},
        {3, 0, {3}},
        {2, 1, {2}},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << r.mode << " box " << r.box);
        ActorPage p;
        ASSERT_NE(p.act, nullptr);
        ASSERT_NE(p.actor->GetAct(), nullptr);
        auto* plain = p.Add(new Probe);
        p.At(14);
        p.actor->GetAct()->SetBoxIdx(r.box);
        DibSurface surface(16, 16);
        eg_gui::GDC dc(surface.dc());
        esPainter painter(&dc);
        painter.SetDrawMode(r.mode);
        p.actor->Render(&p.play, &painter, 255, 0);
        EXPECT_EQ(plain->modes, r.modes);
        EXPECT_EQ(painter.GetDrawMode(), r.mode) << "the mode is given back";
        painter.ReleaseGraphics();
    }
}

// Rows: the act's visibility, its film's play state, the stage's hit flags and the point; what
// answers. A hidden act answers only while its film is armed for a click; a clickable act answers
// on its rectangle B itself and never asks its elements.
TEST(AnimatedActor, HiddenActsAnswerOnlyWhenArmedAndClickableActsOnTheirRectangle)
{
    const DWORD waitsForClick = 4u << 3;
    struct Row
    {
        const char* name;
        int visible;
        DWORD state;
        DWORD flags;
        int x;
        int actorHit;
        int elementsAsked;
    } rows[] = {
        {"visible, not clickable", 1, 0, 9, 20, 0, 1},
        {"hidden, not armed", 0, waitsForClick, 9, 20, 0, 0},
        {"hidden, armed", 0, eaFilm::kArmed | waitsForClick, 9, 20, 1, 0},
        {"clickable, outside B", 1, eaFilm::kArmed | waitsForClick, 9, 100, 0, 0},
        {"clickable, taps not asked for", 1, eaFilm::kArmed | waitsForClick, 1, 20, 0, 1},
        {"hidden, armed, not clickable", 0, eaFilm::kArmed, 9, 20, 0, 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        ActorPage p;
        ASSERT_NE(p.act, nullptr);
        auto* probe = p.Add(new Probe);
        p.At(14);
        ASSERT_NE(p.act->GetFilm(), nullptr);
        p.act->SetVisibility(r.visible);
        p.act->GetFilm()->SetPlayState(r.state);
        ELFHITTAG tag(&p.play, r.x, 20, 0);
        p.actor->HitTest(255, tag, D2DMatrix(), r.flags);
        EXPECT_EQ(tag.GetHitItem() == p.actor && tag.GetHitCode() == 1, r.actorHit == 1);
        if (r.actorHit)
        {
            EXPECT_EQ(tag.pAct, p.act);
            EXPECT_EQ(tag.rect.right, 64);
        }
        EXPECT_EQ(probe->tests, r.elementsAsked);
    }
}

// While a batched act sends its parts, an actor of several parts is not hit as a whole.
TEST(AnimatedActor, AnActorOfSeveralPartsIsNotHitWhileItsBatchIsSent)
{
    ActorPage p;
    ASSERT_NE(p.act, nullptr);
    auto* probe = p.Add(new Probe);
    p.Add(new ProbeText(3));
    p.At(14);
    Target t;
    ASSERT_TRUE(t.ok);
    p.actor->Render(&p.play, &t.target, 255, 0);
    ASSERT_EQ(p.actor->GetObjectCount(), 3);
    for (DWORD state : {0u, 3u})
    {
        SCOPED_TRACE(state);
        p.act->GetFilm()->SetPlayState(state);
        probe->tests = 0;
        ELFHITTAG tag(&p.play, 20, 20, 0);
        p.actor->HitTest(255, tag, D2DMatrix(), 1);
        EXPECT_EQ(probe->tests, state == 3 ? 0 : 1);
    }
}

// Rows: a placed text and a text line of three black capitals 20 units apart, in an actor whose
// batched act fades it in. Each letter is its own part of the batch: the later a letter's place,
// the less of the fade it has gone through, so the letters show from darkest to faintest.
TEST(AnimatedActor, EachLetterOfABatchedTextIsShownAtItsOwnMoment)
{
    const WORD chars[3] = {u'H', u'H', u'H'};
    const float origins[6] = {4, 40, 24, 40, 44, 40};
    for (int kind = 0; kind < 2; kind++)
    {
        SCOPED_TRACE(kind);
        ActorPage p;
        ASSERT_NE(p.act, nullptr);
        AddTextFont(p);
        if (kind == 0)
            p.Add(new elfFixedText(chars, origins, 3))->SetTextColor(0xFF000000);
        else
        {
            const RECT line{4, 16, 64, 44};
            p.Add(new elfTextLine(chars, origins, 3, &line))->SetTextColor(0xFF000000);
        }
        p.At(14);
        Target t;
        ASSERT_TRUE(t.ok);
        p.actor->Render(&p.play, &t.target, 255, 0);
        t.End();
        ASSERT_EQ(p.actor->GetObjectCount(), 3);
        ExpectLettersShownInTurn(t.surface);
    }
}

// A clone plays the same role with an actor of its own, is kept by the page, and is lost to
// nobody when there is no page to keep it.
TEST(AnimatedActor, AClonePlaysTheSameRoleWithItsOwnActor)
{
    ActorPage p;
    ASSERT_NE(p.act, nullptr);
    auto* plain = p.Add(new Probe);
    elfSubject* copy = p.actor->Clone(&p.play);
    auto* clone = dynamic_cast<elfActor*>(copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, p.actor);
    EXPECT_EQ(clone->GetKind(), 178);
    EXPECT_EQ(clone->IsEqualRole(&p.role), 1);
    ASSERT_NE(clone->GetActor(), nullptr);
    EXPECT_NE(clone->GetActor(), p.actor->GetActor());
    EXPECT_EQ(clone->GetActor()->GetOwner(), clone);
    EXPECT_EQ(clone->GetActor()->GetRole(), &p.role);
    ASSERT_NE(clone->GetAgent(), nullptr);
    EXPECT_NE(clone->GetAgent()->GetAct(), nullptr) << "the clone's agent has its own act";
    EXPECT_NE(clone->GetAgent()->GetAct(), p.act);
    EXPECT_EQ(clone->GetChildIndexCount(), 1);
    EXPECT_EQ(clone->GetChildIndex(0), plain->GetIndex()) << "the elements are the page's, listed again";
    EXPECT_NE(clone->GetIndex(), 0xFFFF) << "kept by the page";
    EXPECT_EQ(p.actor->Clone(nullptr), nullptr);
}

// Rows: the way a part of a paragraph appears (0 with the paragraphs before it, 2 one part after
// another); the act takes it, and its first film waits accordingly once the play loads it.
TEST(AnimatedActor, TheWayAPartAppearsReachesTheFirstFilmOfItsAct)
{
    for (int type : {0, 2})
    {
        SCOPED_TRACE(type);
        ActorPage p;
        ASSERT_NE(p.act, nullptr);
        p.actor->SetExType(type);
        EXPECT_EQ(p.actor->GetExType(), type);
        p.At(0);
        ASSERT_NE(p.act->GetFilm(), nullptr);
        EXPECT_EQ((int)((p.act->GetFilm()->GetPlayState() >> 3) & 7), type);
    }
}

// Ending a show on a painter lets the act take its corners for this paint, under the show's
// transform: the role number is then drawn at the moved corner, and the act does not take them
// again in the same paint. Without the show's end the act has nothing for the paint.
TEST(AnimatedActor, EndingAShowOnAPainterTakesTheActsCornersForThePaint)
{
    for (int endShow : {1, 0})
    {
        SCOPED_TRACE(endShow);
        ActorPage p;
        ASSERT_NE(p.act, nullptr);
        DibSurface surface(200, 200);
        surface.Fill(0xFFFFFFFF);
        eg_gui::GDC dc(surface.dc());
        esPainter painter(&dc);
        const WORD paint = esPainter::MakeNextPaintID();
        {
            elfPainterFrame frame(nullptr, p.act, &p.play, &painter);
            frame.ResetRecoder();
            const Gdiplus::Matrix move(1, 0, 0, 1, 100, 100);
            frame.MultiplyMatrix(&move);
            frame.SetExecuteShow(nullptr, 0);
            if (endShow) frame.EndShow();
        }
        EXPECT_EQ(p.act->OnPrePaint(&painter), endShow ? 0 : 1) << "corners taken once per paint";
        painter.ReleaseGraphics();
        if (!endShow) continue;
        Gdiplus::Graphics g(surface.dc());
        p.act->DrawRoleItemIndexs(&g, Gdiplus::Matrix(), nullptr, paint);
        g.Flush();
        const DWORD inside = surface.Pixel(100 - 10 + 3, 100);
        EXPECT_NE(inside, 0xFFFFFFFFu) << "a circle about the moved corner";
        EXPECT_GT(inside & 0xFF, (inside >> 16) & 0xFF) << std::hex << inside << ": blue";
        EXPECT_EQ(surface.Pixel(3, 3), 0xFFFFFFFFu) << "nothing at the unmoved corner";
    }
}

namespace
{
// A square glyph outline over columns [left, left + 14) and rows 20 to 44.
GLYPH_PATH ColumnGlyph(float left)
{
    GLYPH_PATH g;
    g.points = {{left, 20}, {left + 14, 20}, {left + 14, 44}, {left, 44}};
    g.types = {0, 1, 1, 0x81};
    g.count = 4;
    g.bounds.SetRect((LONG)left, 20, (LONG)left + 14, 44);
    return g;
}
} // namespace

// Rows: each kind of text on each surface, three letters under the fading batch: every letter
// shows, each at its own moment, so the first is the darkest and the last the faintest.
TEST(AnimatedActor, EachLetterOfABatchedTextIsShownAtItsOwnMomentOnBothSurfaces)
{
    const WORD chars[3] = {u'H', u'H', u'H'};
    const float origins[6] = {4, 40, 24, 40, 44, 40};
    const char* kinds[3] = {"fixed text", "text line", "glyph text"};
    for (int kind = 0; kind < 3; kind++)
        for (int gdiplus = 0; gdiplus < 2; gdiplus++)
        {
            SCOPED_TRACE(testing::Message() << kinds[kind] << (gdiplus ? ", GDI+" : ", Direct2D"));
            ActorPage p;
            ASSERT_NE(p.act, nullptr);
            AddTextFont(p);
            if (kind == 0)
                p.Add(new elfFixedText(chars, origins, 3))->SetTextColor(0xFF000000);
            else if (kind == 1)
            {
                const RECT line{4, 16, 64, 44};
                p.Add(new elfTextLine(chars, origins, 3, &line))->SetTextColor(0xFF000000);
            }
            else
            {
                auto* glyphs = new GLYPH_PATH[3];
                for (int i = 0; i < 3; i++) glyphs[i] = ColumnGlyph(4.0f + 20.0f * (float)i);
                p.Add(new elfGlyphText(glyphs, 3, nullptr))->SetTextColor(0xFF000000);
            }
            p.At(14);
            Target t;
            DibSurface plain(64, 64);
            DibSurface* drawn = DrawActor(p, gdiplus, plain, t);
            ASSERT_NE(drawn, nullptr);
            if (kind == 2 && gdiplus)
                drawn->SavePng(testsupport::OutputDir() + "/scene-text-batched-glyphs-gdiplus.png");
            ASSERT_EQ(p.actor->GetObjectCount(), 3);
            ExpectLettersShownInTurn(*drawn);
        }
}

// A fixed text's clip holds while its letters show one by one, on both surfaces: the letter
// inside shows, those outside leave their columns white.
TEST(AnimatedActor, ABatchedFixedTextKeepsToItsClipOnBothSurfaces)
{
    const WORD chars[3] = {u'H', u'H', u'H'};
    const float origins[6] = {4, 40, 24, 40, 44, 40};
    for (int gdiplus = 0; gdiplus < 2; gdiplus++)
    {
        SCOPED_TRACE(gdiplus ? "GDI+" : "Direct2D");
        ActorPage p;
        ASSERT_NE(p.act, nullptr);
        AddTextFont(p);
        auto* text = p.Add(new elfFixedText(chars, origins, 3));
        text->SetTextColor(0xFF000000);
        const RECT clip{0, 0, 22, 64};
        text->SetClipRect(&clip);
        p.At(14);
        Target t;
        DibSurface plain(64, 64);
        DibSurface* drawn = DrawActor(p, gdiplus, plain, t);
        ASSERT_NE(drawn, nullptr);
        EXPECT_LT(Darkest(*drawn, 0, 22), 200) << "the letter inside";
        EXPECT_EQ(Darkest(*drawn, 22, 64), 255) << "nothing outside the clip";
    }
}
