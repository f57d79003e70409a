// Frame edits on the stored timeline: cutting, deleting and inserting frames, moving shows
// between films, and the actions' geometry, each undone and redone.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/animation/tests/anim_fixture.h"

namespace frametest
{
using animtest::AddShow;
using animtest::Doc;
using animtest::ExpectUndoRedo;
using animtest::Modify;

// The film at pos 0 with one show: key 5, length 30 (end 35).
anFilm* OneShowFilm(esRole& role)
{
    // Show positions count from the start of their film, so at film pos 0 they equal timeline
    // frames. The show's length runs from its key, so 5 + 30 fills the film's 35 frames exactly.
    anFilm* film = new anFilm(0, 35);
    AddShow<anEffect>(*film, 5, 30);
    role.AddFilm(film);
    return film;
}

// A plain copy of what a film holds, so a whole role can be compared with a literal in one
// EXPECT_EQ. It leaves out the kind of show and its contents.
struct FilmShape
{
    int pos;
    int length;
    // Pairs of key position, counted from the film's start, and length counted from the key.
    // Frames between the previous show's end and the key belong to no length: {8, 4} after {2, 2}
    // leaves 4 to 8 as the lead-in.
    std::vector<std::pair<int, int>> shows;
};

// Films and shows are read in list order, so a wrong order fails the comparison just as a wrong
// number does. An empty role gives an empty vector, which is what the rows that take the whole
// film away expect.
std::vector<FilmShape> Shape(const esRole& role)
{
    std::vector<FilmShape> out;
    for (anFilm* f = role.GetFirstFilm(); f; f = f->GetNextFilm())
    {
        FilmShape s{f->pos(), f->length(), {}};
        for (anShow* sh = f->GetFirstShow(); sh; sh = sh->GetNext())
            s.shows.push_back({sh->pos(), sh->length()});
        out.push_back(s);
    }
    return out;
}

// This has to stay in the namespace of FilmShape: the vector comparison looks it up from inside
// the standard library, where only argument-dependent lookup finds it.
bool operator==(const FilmShape& a, const FilmShape& b)
{
    return a.pos == b.pos && a.length == b.length && a.shows == b.shows;
}

// GoogleTest finds this by the argument's namespace and uses it to print both sides of a failed
// comparison, for example "film 10+6 [ 2+2 5+1 ]".
void PrintTo(const FilmShape& f, std::ostream* os)
{
    *os << "film " << f.pos << "+" << f.length << " [";
    for (auto& s : f.shows)
        *os << " " << s.first << "+" << s.second;
    *os << " ]";
}

// RemoveFrame's answer for the selection of frames first to last.
int RemoveFrames(anFilm& f, int first, int last)
{
    // Both ends of the selection are included, unlike the end passed to DeleteFrame: the selection
    // 10 to 19 and DeleteFrame(10, 20) each cover the same ten frames.
    FRAMESELINFO sel{first, last};
    return f.RemoveFrame(&sel);
}

// A new effect of the length at the frame, inserted into the film.
anEffect* InsertEffect(anFilm& f, int pos, int length)
{
    // The position set here is a timeline frame, not one within the film: frame 20 in a film at 10
    // ends up as key 10. The returned pointer is for further calls on the show, and callers here
    // don't delete it.
    anEffect* e = new anEffect();
    e->ResetPos(pos);
    e->ResetLength(length);
    f.InsertNewShow(e);
    return e;
}
} // namespace frametest

using namespace frametest;

TEST(FrameEdits, RemovingFramesSplitsTheFilmAndKeepsTheRestWhereItWas)
{
    esRole role;
    anFilm* film = OneShowFilm(role);
    FRAMESELINFO sel{10, 19};
    EXPECT_EQ(film->RemoveFrame(&sel), 0);
    // The show had key 5 and end 35. Its part before the cut keeps frames 5 to 10; the part after
    // it becomes a new show with key 0 in a film at 20, and 20 + 15 still ends at 35.
    const std::vector<FilmShape> want = {{0, 10, {{5, 5}}}, {20, 15, {{0, 15}}}};
    EXPECT_EQ(Shape(role), want);
    anFilm* second = film->GetNextFilm();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetRole(), &role);
    EXPECT_EQ(second->GetFirstShow()->GetEndFrame(), 35) << "the frames after the cut stay put";
}

TEST(FrameEdits, DeletingFramesKeepsOneFilmAndClosesTheGap)
{
    esRole role;
    anFilm* film = OneShowFilm(role);
    EXPECT_EQ(film->DeleteFrame(10, 20), 0);
    // The same ten frames as in the split above, but here the later frames move up: the film
    // shrinks from 35 to 25 and its single show from 30 to 20.
    const std::vector<FilmShape> want = {{0, 25, {{5, 20}}}};
    EXPECT_EQ(Shape(role), want);
}

// Deleting 13 to 20 takes film frames 3 to 10, seven in all. The first show loses its last frame;
// the second loses its key, so its remaining two frames start at 3; the third key moves from 14 to
// 7. Deleting frames 4 to 8, before the film, only moves it from 10 to 6.
TEST(FrameEdits, EditsOfManyShowsFollowTheirRules)
{
    // Removing frames 16 and 17 cuts the middle show's lead-in, film frames 6 and 7, ahead of its
    // key at 8. The lead-in left in the first film still needs a show, so it gets a one-frame key
    // at 5, while the real key opens the second film at 18 with its full length of 4.
    struct Row
    {
        const char* name;
        // An insert at frame 20 lands at film frame 10, inside the show running 8 to 12, which is
        // cut to length 2; later keys stay. An insert at 7 lies ahead of the film, so the film
        // starts three frames earlier, grows from 16 to 19, and the old keys each move on by 3.
        std::function<void(esRole&, anFilm&)> edit;
        // In the length rows the result is the applied change with its sign reversed: adding 3
        // gives -3. Asking for -10 gives 1, because the last show has two frames and can give up
        // just one, leaving the film at 15.
        std::vector<FilmShape> want;
    };
    // Film at 10: shows key 2 (extent 0..4), key 8 (4..12), key 14 (12..16).
    const Row rows[] = {
        {"delete across two shows",
         [](esRole&, anFilm& f) { f.DeleteFrame(13, 20); },
         {{10, 9, {{2, 1}, {3, 2}, {7, 2}}}}},
        {"delete before the film moves it back",
         [](esRole&, anFilm& f) { f.DeleteFrame(4, 8); },
         {{6, 16, {{2, 2}, {8, 4}, {14, 2}}}}},
        {"delete the whole film", [](esRole&, anFilm& f) { f.DeleteFrame(0, 40); }, {}},
        {"remove the first frames",
         [](esRole&, anFilm& f) { RemoveFrames(f, 10, 13); },
         {{14, 12, {{4, 4}, {10, 2}}}}},
        {"remove inside the middle show",
         [](esRole&, anFilm& f) { RemoveFrames(f, 16, 17); },
         {{10, 6, {{2, 2}, {5, 1}}}, {18, 8, {{0, 4}, {6, 2}}}}},
        {"remove the whole film", [](esRole&, anFilm& f) { RemoveFrames(f, 0, 30); }, {}},
        {"longer last show",
         [](esRole&, anFilm& f) { EXPECT_EQ(f.IncOrDecLenght(3), -3); },
         {{10, 19, {{2, 2}, {8, 4}, {14, 5}}}}},
        {"the last show keeps one frame",
         [](esRole&, anFilm& f) { EXPECT_EQ(f.IncOrDecLenght(-10), 1); },
         {{10, 15, {{2, 2}, {8, 4}, {14, 1}}}}},
        {"insert a show between keys",
         [](esRole&, anFilm& f) { InsertEffect(f, 20, 2); },
         {{10, 16, {{2, 2}, {8, 2}, {10, 2}, {14, 2}}}}},
        {"insert before the film",
         [](esRole&, anFilm& f) { InsertEffect(f, 7, 2); },
         {{7, 19, {{0, 2}, {5, 2}, {11, 4}, {17, 2}}}}},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        esRole role;
        anFilm* film = new anFilm(10, 16);
        AddShow<anEffect>(*film, 2, 2);
        AddShow<anAction>(*film, 8, 4);
        AddShow<anEffect>(*film, 14, 2);
        role.AddFilm(film);
        // Some edits take the whole film out of the role, so the film pointer must not be used
        // after this call; the check reads the role alone.
        r.edit(role, *film);
        EXPECT_EQ(Shape(role), r.want);
    }
}

TEST(FrameEdits, ShowResetsKeepALengthOfAtLeastOne)
{
    anEffect e;
    e.Reset(4, 0);
    EXPECT_EQ(e.pos(), 4);
    EXPECT_EQ(e.length(), 1);
    // A position of -1 leaves the key where it is and sets the length alone. The show now ends at
    // 4 + 6 = 10, the end the key moves below work against.
    e.Reset(-1, 6);
    EXPECT_EQ(e.pos(), 4);
    EXPECT_EQ(e.length(), 6);
    // Moving the key keeps the end: 10 - 7 leaves 3 frames. A key past the end stops one frame
    // short of it, at 9, and a key earlier than the present one is ignored.
    e.ResetKeyPos(7);
    EXPECT_EQ(e.pos(), 7);
    EXPECT_EQ(e.length(), 3);
    e.ResetKeyPos(20);
    EXPECT_EQ(e.pos(), 9);
    EXPECT_EQ(e.length(), 1);
    e.ResetKeyPos(3);
    EXPECT_EQ(e.pos(), 9) << "a later key stays";
}

TEST(FrameEdits, ClipsCutAShowAtAFrame)
{
    anFilm film(0, 20);
    anEffect* e = AddShow<anEffect>(film, 6, 10);
    int first = 1;
    // The cut at 9 splits the show running 6 to 16: the returned clip gets 6 to 9 and the show
    // itself keeps 9 to 16. The caller owns the clip, and the third argument is set to 0.
    std::unique_ptr<anShow> clip(e->GetClipAction(0, 9, first));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(clip->pos(), 6);
    EXPECT_EQ(clip->length(), 3);
    EXPECT_EQ(e->pos(), 9);
    EXPECT_EQ(e->length(), 7);
    // A cut at 5 falls before the key, which is now at 9, so there is no part of the length to
    // hand out. The result is a one-frame show on the frame before the cut, and the original stays
    // as it was.
    std::unique_ptr<anShow> key(e->GetClipAction(0, 5, first));
    EXPECT_EQ(key->pos(), 4);
    EXPECT_EQ(key->length(), 1);
    EXPECT_EQ(e->pos(), 9);
}

TEST(FrameEdits, OffsetsOfNothingRecordNothing)
{
    Doc doc;
    esRole role;
    anFilm* film = OneShowFilm(role);
    // Starting from 1 makes sure the zeros checked below come from the calls.
    int a = 1, b = 1, c = 1;
    EXPECT_EQ(Modify(doc,
                     [&]
                     {
                         a = film->GetFirstShow()->OffsetAfters(0, esObject::GetUndo());
                         b = film->OffsetOfBackward(0, esObject::GetUndo());
                         c = film->OffsetOfForward(0, esObject::GetUndo());
                     }),
              0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
}

TEST(ActionGeometry, AShiftedButEqualPathRecordsNothing)
{
    Doc doc;
    esRole role;
    anFilm* film = new anFilm(0, 10);
    anAction* a = AddShow<anAction>(*film, 0, 10);
    role.AddFilm(film);
    const POINT path[3] = {{10, 10}, {20, 10}, {20, 30}};
    // The path is stored relative to its first point: (10,10), (20,10), (20,30) become (0,0),
    // (10,0), (10,20). The shifted points reduce to the same three, so the second call finds no
    // difference and leaves no undo step.
    a->ResetActionPath(path, 3);
    ASSERT_EQ(a->GetPathCount(), 3);
    EXPECT_EQ(a->GetPath()[0].x, 0);
    EXPECT_EQ(a->GetPath()[2].y, 20);
    const POINT shifted[3] = {{-5, 5}, {5, 5}, {5, 25}};
    EXPECT_EQ(Modify(doc, [&] { a->ResetActionPath(shifted, 3); }), 0);
}

TEST(ActionGeometry, TheCorePointPivotsTheMatrixWithoutMovingTheTransform)
{
    anAction a;
    a.m_dwAction = 0xFF000000;
    a.GetMatrixObj().Rotate(90);
    // The action applies its matrix about the core point: T(-core), matrix, T(core).
    auto effective = [](const anAction& act, Gdiplus::PointF p)
    {
        Gdiplus::Matrix m;
        m.Translate((float)-act.m_ptCore.x, (float)-act.m_ptCore.y);
        m.Multiply(&act.GetMatrix(), Gdiplus::MatrixOrderAppend);
        m.Translate((float)act.m_ptCore.x, (float)act.m_ptCore.y, Gdiplus::MatrixOrderAppend);
        m.TransformPoints(&p, 1);
        return p;
    };
    const Gdiplus::PointF was = effective(a, Gdiplus::PointF(3, 7));
    // The rotation takes (3,7) to (-7,3). About a core of (10,0) the same matrix would give
    // (3,-7), so the matrix must also gain a translation of (-10,10) for the point to stay put.
    a.ResetCorePoint({0, 0}, {10, 0});
    EXPECT_EQ(a.m_ptCore.x, 10);
    const Gdiplus::PointF now = effective(a, Gdiplus::PointF(3, 7));
    EXPECT_NEAR(now.X, was.X, 1e-3);
    EXPECT_NEAR(now.Y, was.Y, 1e-3);
    // Relative actions keep their core point as an offset from the centre.
    anAction r;
    // The first argument of both core calls is the centre. A zero offset therefore answers with
    // the centre itself, and a core of (55,60) about (50,60) is stored as 5 across.
    r.m_ptCore = {0, 0};
    EXPECT_EQ(r.GetCorePoint({50, 60}).x, 50);
    r.ResetCorePoint({50, 60}, {55, 60});
    EXPECT_EQ(r.m_ptCore.x, 5);
    anAction abs;
    abs.m_dwAction = 0xFF000000;
    abs.m_ptCore = {30, 40};
    // The rectangle's centre is (10,10), so the absolute core (30,40) turns into the offset
    // (20,30).
    abs.RoRelative(zRect(0, 0, 20, 20));
    EXPECT_TRUE(abs.IsRelative());
    EXPECT_EQ(abs.m_ptCore.x, 20);
    EXPECT_EQ(abs.m_ptCore.y, 30);
}

TEST(ActionGeometry, ResetMatrixAndOnCreateUseTheAgentsRectangle)
{
    esRole role;
    anFilm* film = new anFilm(0, 20);
    anAction* before = AddShow<anAction>(*film, 0, 5);
    anAction* a = AddShow<anAction>(*film, 5, 5);
    role.AddFilm(film);
    const RECT r{0, 0, 40, 20};
    TAgent agent(nullptr, &r);
    a->m_dwAction = 0xFF000000;
    Gdiplus::Matrix m(2, 0, 0, 2, 0, 0);
    a->GetMatrixObj().CopyFrom(m);
    // Without a matrix argument the action goes back to identity with its core at the centre of
    // the agent's rectangle, (20,10) for 40 by 20. The result tells whether anything changed.
    EXPECT_EQ(a->ResetMatrix(&agent, nullptr), 1);
    EXPECT_EQ(a->m_ptCore.x, 20);
    EXPECT_EQ(a->m_ptCore.y, 10);
    EXPECT_TRUE(a->GetMatrix().IsIdentity());
    EXPECT_EQ(a->ResetMatrix(&agent, nullptr), 0) << "nothing left to change";

    // A new action starts where the previous one left the object.
    before->m_dwAction = 0xFF000000;
    // This earlier action gets a different core and a doubling matrix, so taking values from it
    // instead of the nearer one would show in the check on the new action.
    before->m_ptCore = {3, 4};
    before->GetMatrixObj().CopyFrom(m);
    anAction* next = AddShow<anAction>(*film, 10, 5);
    next->OnCreate(&agent);
    EXPECT_EQ(next->m_ptCore.x, 20) << "the previous action in the film is the nearest";
    EXPECT_FALSE(next->IsRelative());
    role.SetType(0x8003);
    anFilm* later = new anFilm(30, 5);
    anAction* fresh = AddShow<anAction>(*later, 0, 5);
    role.AddFilm(later);
    next->GetMatrixObj().CopyFrom(m);
    // The new action is the first show of its film, so the search has to go back through the role.
    // The film must already be in the role for that; the action found is the last one of the film
    // at 0, whose matrix was just set to double.
    fresh->OnCreate(&agent);
    EXPECT_TRUE(fresh->GetMatrix().Equals(&m)) << "found in an earlier film";
}

// Each edit must make exactly one undo step and a visible change. Roles are compared with IsEqual
// rather than by shape, since matrix, core point and path edits leave positions and lengths alone.
TEST(FrameUndo, EveryEditUndoesAndRedoesToAnEqualRole)
{
    struct Row
    {
        const char* name;
        std::function<void(esRole&, anFilm&)> edit;
    };
    const Row rows[] = {
        {"remove frames", [](esRole&, anFilm& f) { RemoveFrames(f, 12, 17); }},
        {"remove a middle cut", [](esRole&, anFilm& f) { RemoveFrames(f, 16, 17); }},
        {"remove the first frames", [](esRole&, anFilm& f) { RemoveFrames(f, 10, 13); }},
        {"remove the film", [](esRole&, anFilm& f) { RemoveFrames(f, 0, 40); }},
        {"delete frames", [](esRole&, anFilm& f) { f.DeleteFrame(13, 20); }},
        {"delete before the film", [](esRole&, anFilm& f) { f.DeleteFrame(4, 12); }},
        {"offset shows",
         [](esRole&, anFilm& f) { f.GetFirstShow()->GetNext()->OffsetAfters(3, esObject::GetUndo()); }},
        {"offset films", [](esRole&, anFilm& f) { f.OffsetOfBackward(5, esObject::GetUndo()); }},
        {"offset films forward",
         [](esRole&, anFilm& f) { f.GetNextFilm()->OffsetOfForward(-4, esObject::GetUndo()); }},
        {"transfer", [](esRole&, anFilm& f)
         { f.GetFirstShow()->GetNext()->TransferAftersTo(f.GetNextFilm(), esObject::GetUndo()); }},
        {"length", [](esRole&, anFilm& f) { f.IncOrDecLenght(-1); }},
        {"insert a show", [](esRole&, anFilm& f) { InsertEffect(f, 20, 2)->SetUnAddInfo(); }},
        {"clip",
         [](esRole&, anFilm& f)
         {
             // The caller owns the clip and deletes it at once; the change under test is the show
             // left behind, whose key moves from 8 to 10 and whose length drops from 4 to 2.
             int first = 1;
             delete f.GetFirstShow()->GetNext()->GetClipAction(0, 10, first);
         }},
        {"union",
         [](esRole& r, anFilm&)
         {
             FRAMESELINFO sel{0, 40};
             r.UnionFilms(&sel);
         }},
        {"role delete",
         [](esRole& r, anFilm&)
         {
             FRAMESELINFO sel{11, 12};
             r.DeleteFrame(&sel);
         }},
        {"core point",
         [](esRole&, anFilm& f) {
             static_cast<anAction*>(f.GetFirstShow()->GetNext())->ResetCorePoint({0, 0}, {9, 9});
         }},
        {"matrix",
         [](esRole&, anFilm& f)
         {
             Gdiplus::Matrix m(0, 1, -1, 0, 4, 4);
             static_cast<anAction*>(f.GetFirstShow()->GetNext())->ResetMatrix(nullptr, &m);
         }},
        {"path count",
         [](esRole&, anFilm& f)
         {
             // Two points against the stored three change the path's length; the next row keeps
             // three points and changes just their coordinates.
             const POINT p[2] = {{0, 0}, {9, 9}};
             static_cast<anAction*>(f.GetFirstShow()->GetNext())->ResetActionPath(p, 2);
         }},
        {"path points",
         [](esRole&, anFilm& f)
         {
             const POINT p[3] = {{0, 0}, {7, 1}, {2, 2}};
             static_cast<anAction*>(f.GetFirstShow()->GetNext())->ResetActionPath(p, 3);
         }},
        {"append matrix",
         [](esRole&, anFilm& f)
         {
             Gdiplus::Matrix m(1, 0, 0, 1, 6, -2);
             static_cast<anAction*>(f.GetFirstShow()->GetNext())->AppendMatrix(m, esObject::GetUndo());
         }},
        {"delete path",
         [](esRole&, anFilm& f) { static_cast<anAction*>(f.GetFirstShow()->GetNext())->DeletePath(); }},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        Doc doc;
        esRole role;
        anFilm* film = new anFilm(10, 16);
        AddShow<anEffect>(*film, 2, 2);
        // The casts in the rows rely on this being the film's second show.
        anAction* a = AddShow<anAction>(*film, 8, 4);
        a->m_dwAction = 0xFF000000;
        const POINT path[3] = {{0, 0}, {1, 1}, {2, 2}};
        a->SetPath(path, 3);
        AddShow<anEffect>(*film, 14, 2);
        role.AddFilm(film);
        // The second film gives the transfer, union and film offset rows a neighbour to work with.
        // It starts at 30, four frames after the first one ends at 26.
        anFilm* other = new anFilm(30, 6);
        AddShow<anEffect>(*other, 3, 3);
        role.AddFilm(other);
        // Edits change the role in place, so the state before has to be cloned ahead of the edit
        // and the state after right behind it, before undo runs.
        std::unique_ptr<esRole> before(role.Clone());
        ASSERT_EQ(Modify(doc, [&] { r.edit(role, *film); }), 1);
        std::unique_ptr<esRole> after(role.Clone());
        EXPECT_FALSE(after->IsEqual(before.get())) << "the edit changed something";
        ASSERT_NO_FATAL_FAILURE(ExpectUndoRedo(doc, role, before.get(), after.get()));
        // The undo and redo check leaves the role in its edited state, so one more undo must bring
        // back the first state. This shows that the redo itself can be undone.
        ASSERT_EQ(doc.OnUnset(1), 1);
        EXPECT_TRUE(role.IsEqual(before.get())) << "undo again";
    }
}
