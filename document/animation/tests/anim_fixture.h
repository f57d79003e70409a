#pragma once
// A writing document to edit in, one modify step around a change, and rows of animated objects
// on a project keeper: the animation tests' common ground.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/esrole.h"
#include "document/animation/tprokpr.h"
#include "document/doc/esdocument.h"
#include "document/scene/elfscene.h"

namespace animtest
{
class Doc : public esDocument
{
public:
    Doc() : esDocument(nullptr) { InitFirstPage(ES_KIND_WRITING); }
    void UpdateAllViews() override {}
};

// Runs change inside one modify step (whose bracket opens the history the writers record into):
// 1 when the document recorded it, -1 when the step could not begin.
inline int Modify(Doc& doc, const std::function<void()>& change)
{
    if (!doc.OnBeginModify(300)) return -1;
    change();
    return doc.OnEndModify(0, 0);
}

// Undoes and then redoes the last step of doc, which must bring obj back to before and then on to
// after. Wrap the call in ASSERT_NO_FATAL_FAILURE.
template <class T> void ExpectUndoRedo(Doc& doc, const T& obj, T* before, T* after)
{
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_TRUE(obj.IsEqual(before)) << "undo";
    ASSERT_EQ(doc.OnUnset(0), 1);
    EXPECT_TRUE(obj.IsEqual(after)) << "redo";
}

// Gives role one film of one 20-frame action at 0 that moves its object 100 to the right.
inline void AddMovingFilm(esRole& role)
{
    anFilm* film = new anFilm(0, 20);
    anAction* a = new anAction();
    a->ResetPos(20);
    a->ResetLength(1);
    a->m_dwAction = 0xFF000000;
    a->GetMatrixObj().SetElements(1, 0, 0, 1, 100, 0);
    film->Add(a);
    role.AddFilm(film);
}
// A show of kind T keyed at pos for length frames, appended to film.
template <class T> T* AddShow(anFilm& film, int pos, int length)
{
    T* s = new T();
    s->ResetPos(pos);
    s->ResetLength(length);
    film.Add(s);
    return s;
}

// Film A at 0 (10 frames): an effect that brings the object in, keyed at 5. Film B at 20 (10
// frames): an action keyed at 25 that hides the object from its key on.
inline void AddTwoFilms(esRole& role)
{
    anFilm* a = new anFilm(0, 10);
    AddShow<anEffect>(*a, 5, 5);
    anFilm* b = new anFilm(20, 10);
    AddShow<anAction>(*b, 5, 5)->m_dwAction |= 0x80000;
    role.AddFilm(a);
    role.AddFilm(b);
}

// Empty films, each {start, length}.
typedef std::initializer_list<std::pair<int, int>> FilmSpans;

// An animated object whose role holds the given empty films, attached to keeper's scene.
struct KeptRow
{
    esRole role;
    RECT rect{10, 10, 60, 40};
    std::unique_ptr<elfActor> subject;
    KeptRow(TKpr& keeper, FilmSpans films)
    {
        for (const auto& f : films)
            role.AddFilm(new anFilm(f.first, f.second));
        subject = std::make_unique<elfActor>(nullptr, &rect, &role);
        subject->InitAgent(&rect);
        subject->OnAttach(nullptr, &keeper, keeper.GetScene());
    }
    eaActor* Get() const { return subject->GetAct()->GetActor(); }
};

// n such rows on one project keeper, its actors loaded.
struct KeptRows
{
    TProKpr keeper{nullptr};
    std::vector<std::unique_ptr<KeptRow>> rows;
    KeptRows(int n, FilmSpans films)
    {
        for (int i = 0; i < n; i++)
            rows.push_back(std::make_unique<KeptRow>(keeper, films));
        keeper.UpdateActors(0);
    }
};

// A project keeper with one animated object whose role fill gives its films, its actors loaded.
struct KeptActor
{
    TProKpr keeper{nullptr};
    esRole role;
    RECT rect{10, 10, 60, 40};
    std::unique_ptr<elfActor> subject;
    explicit KeptActor(const std::function<void(esRole&)>& fill)
    {
        fill(role);
        subject = std::make_unique<elfActor>(nullptr, &rect, &role);
        subject->InitAgent(&rect);
        subject->OnAttach(nullptr, &keeper, keeper.GetScene());
        keeper.UpdateActors(0);
    }
    eaActor* Get() const { return subject->GetAct()->GetActor(); }
};

// An effect at pos of the length (with its effect word, when one is given), added to the film.
inline anEffect* AddEffect(anFilm& film, int pos, int length, std::optional<DWORD> word = std::nullopt)
{
    anEffect* e = new anEffect();
    e->ResetPos(pos);
    e->ResetLength(length);
    if (word) e->m_dwEffect = *word;
    film.Add(e);
    return e;
}

// A motion at pos of the length along the path, added to the film.
inline anAction* AddAction(anFilm& film, int pos, int length, std::vector<POINT> path)
{
    anAction* a = new anAction();
    a->ResetPos(pos);
    a->ResetLength(length);
    a->SetPath(path.data(), (int)path.size());
    film.Add(a);
    return a;
}
} // namespace animtest
