// The actor's timeline edits: renaming and restyling its role, the actor commands, the frame
// matrix clipboard, new shows over the selection and how far films may move.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "base/zsystem.h"
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/anshow.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/eafilm.h"
#include "document/animation/esmatrixcalc.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/core/esobject.h"
#include "document/core/espagerender.h"
#include "document/core/esundo.h"

// Carries out the edits on one actor's row. exExecuteCommand turns a command code into work on the
// frame selection m_pSel; copying and pasting a matrix and InsertShow rest on the same selection
// and do nothing without it. Dragging a break takes another path: exHitTestBreak finds the break,
// exMoveBreak moves it in the editing films, exSaveLayoutChange writes the result to the stored
// films, and exRestoreFrame returns the editing films to the stored layout.
void eaActor::exRename(const WCHAR* base, int& counter)
{
    if (!m_pRole || !base) return;
    zwstr name(base);
    // A counter of 0 means no number: the plain name is used and the counter stays 0. Otherwise
    // base "Ball" with 3 gives "Ball3" and leaves 4 for the next call.
    if (counter)
    {
        WCHAR digits[16];
        int n = 0;
        char narrow[16];
        const int len = snprintf(narrow, sizeof narrow, "%d", counter);
        for (; n < len && n < 15; n++)
            digits[n] = (WCHAR)narrow[n];
        digits[n] = 0;
        name += digits;
        counter++;
    }
    m_pRole->Rename(name);
}

int eaActor::exExpand(zPoint pt)
{
    eaAct* act = GetAct();
    if (!m_pRole || !act || !act->IsHasChildren()) return 0;
    // The expand box is 11 by 11 pixels and moves right with the act's depth; pt counts from the
    // corner of the row.
    const int x = zPixel(15) * act->GetDepth() + 7;
    if (pt.x < x || pt.x >= x + 11 || pt.y < 5 || pt.y >= 16) return 0;
    if (IsClosed())
        Open();
    else
        Close();
    return 1;
}

void eaActor::exModifyStyle(WORD bits, esUndo* undo)
{
    if (!m_pRole || !bits) return;
    // One set bit among several is enough to remove them all, so a partly set mask is cleared by
    // this call and set by the next.
    if (m_pRole->GetStyle() & bits) m_pRole->RemoveStyle(bits, undo);
    else m_pRole->AddStyle(bits, undo);
}

void eaActor::exSetOriginalState(WORD mode, esUndo* undo)
{
    if (!m_pRole) return;
    // 0xFCFF clears bits 8 and 9 and keeps the rest. mode is merged unmasked, so it must hold
    // nothing outside 0x0300.
    const WORD next = (WORD)(mode | (m_pRole->m_wStyle & 0xFCFF));
    if (next == m_pRole->m_wStyle) return;
    if (undo) undo->Rec_UShort(m_pRole, esRole::kUndoStyle, m_pRole->m_wStyle);
    m_pRole->m_wStyle = next;
}

void eaActor::GetFrameMatrix(int f, Gdiplus::Matrix& m) const
{
    m.Reset();
    eaFilm* film = GetDomanFilm(f);
    if (!film) return;
    // Frame f stands at time f + 1, where ClassifyTime finds a key on f. GetExcuteShow also
    // rewrites t, folding repeats into the first round, so it has to run before CalcMatrix.
    float t = (float)(f + 1);
    if (eaShow* show = film->GetExcuteShow(t)) show->CalcMatrix(t, m, 0);
}

int eaActor::exCopyMatrix()
{
    if (!m_pSel || m_pSel->nFirst != m_pSel->nLast) return 0;
    Gdiplus::Matrix m;
    GetFrameMatrix(m_pSel->nFirst, m);
    m_mcr.Add(m);
    return 1;
}

int eaActor::exPastMatrix()
{
    if (!m_pSel || m_pSel->nFirst != m_pSel->nLast) return 0;
    const Gdiplus::Matrix* m = m_mcr.GetNext();
    if (!m) return 0;
    const int frame = m_pSel->nFirst;
    if (eaAction* action = GetActionAt(frame, 1))
    {
        anAction* native = static_cast<anAction*>(action->GetNativeShow());
        if (!native) return 0;
        // The frame matrix turns about the page's origin; the action's turns about its core.
        Gdiplus::Matrix copy;
        // A Gdiplus::Matrix cannot be assigned, so its six elements are carried over;
        // RelativeMatrix then works on the copy and the clipboard's matrix stays as it was.
        float e[6];
        m->GetElements(e);
        copy.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
        anAction::RelativeMatrix(copy, native->GetCorePoint(action->GetCenterPoint()), POINT{0, 0});
        return native->ResetMatrix(nullptr, &copy);
    }
    // As the commands have it: the new action keeps its own matrix, so a stored result stays.
    return InsertShow(frame, 2) ? 1 : 0;
}

void eaActor::exExecuteCommand(UINT code)
{
    if (!m_pSel) return;
    switch (code)
    {
    case 1:
    case 4:
    case 5:
        // The actions whose key frame is selected: reset, hidden, shown again.
        EnumSelectedShow(m_pSel,
                         [code](eaShow* show)
                         {
                             if (!show->isKindOf(eaAction::ID())) return;
                             eaAction* action = static_cast<eaAction*>(show);
                             if (code == 1) action->ResetMatrix(nullptr);
                             else action->Hide(code == 4 ? 1 : 0);
                         });
        break;
    case 2:
        exCopyMatrix();
        break;
    case 6:
    {
        // Collected first: a film removed whole or split changes the chain being walked.
        std::vector<eaFilm*> films;
        EnumSelectedFilm([&](eaFilm* film, FRAMESELINFO*) { films.push_back(film); });
        for (eaFilm* film : films)
            film->RemoveFrame(m_pSel);
        break;
    }
    case 3:
        exPastMatrix();
        break;
    case 7:
        if (m_pRole) m_pRole->DeleteFrame(m_pSel);
        break;
    case 8:
        if (m_pRole) m_pRole->UnionFilms(m_pSel);
        break;
    default:
        break;
    }
}

namespace
{
// The film a new show over [first, first + length) joins, or null; stop is the film before
// which a new film goes.
anFilm* InsertReceivingFilm(esRole* role, int first, int last, anFilm*& stop)
{
    stop = nullptr;
    for (anFilm* f = role->GetFirstFilm(); f; f = f->GetNextFilm())
    {
        if (f->pos() > last)
        {
            stop = f;
            return nullptr;
        }
        // Films run in time order, so the first one that ends after first, and starts no later
        // than last, overlaps the selection. For frames 10 to 14, a film from 8 to 12 is returned,
        // while one starting at 20 becomes stop.
        if (f->endPos() > first) return f;
    }
    return nullptr;
}

anShow* InsertNewShowOf(anFilm* film, WORD type, int pos, int length)
{
    esObject* obj = film->CreateObject(type);
    anShow* show = obj && obj->isKindOf(anShow::ID()) ? static_cast<anShow*>(obj) : nullptr;
    if (!show)
    {
        delete obj;
        return nullptr;
    }
    show->Reset(pos, length);
    return show;
}
} // namespace

anShow* eaActor::InsertShow(int at, WORD showType)
{
    if (!m_pSel || !m_pRole) return nullptr;
    m_pRole->UnionFilms(m_pSel);
    const int first = m_pSel->nFirst, last = m_pSel->nLast, length = last - first + 1;
    if (length <= 0) return nullptr;
    anFilm* stop = nullptr;
    anShow* show = nullptr;
    if (anFilm* target = InsertReceivingFilm(m_pRole, first, last, stop))
    {
        show = InsertNewShowOf(target, showType, first, length);
        if (!show) return nullptr;
        target->InsertNewShow(show);
        show->SetUnAddInfo();
    }
    else
    {
        anFilm* film = new anFilm(first, length);
        // The new film already starts at first, so inside it the show stands at 0.
        show = InsertNewShowOf(film, showType, 0, length);
        if (!show)
        {
            delete film;
            return nullptr;
        }
        film->Add(show);
        // Text roles play new films in batches of the first mode.
        if (m_pRole->typeX() == 4) film->m_dwRepeat = (film->m_dwRepeat & ~(3u << 19)) | (1u << 19);
        m_pRole->Insert(film, stop, 0);
        film->SetUnAddInfo();
    }
    // Keys count from the film's start.
    if (first < at) show->ResetKeyPos(std::min(at, last) - (show->GetFilm() ? show->GetFilm()->pos() : 0));
    if (show->isKindOf(anAction::ID())) static_cast<anAction*>(show)->OnCreate(GetAgent());
    const int key = show->GetKeyFrame();
    exSetFrameSel(key, key);
    // The edited object and its containers become visible in the editor.
    m_pRole->m_wStyle &= (WORD)~esRole::kInvisible;
    for (eaAct* act = GetAct(); act && !act->isKindOf(eaActScene::ID()); act = act->GetParent())
        if (eaActor* actor = act->GetActor())
            if (actor->m_pRole) actor->m_pRole->m_wStyle &= (WORD)~esRole::kInvisible;
    return show;
}

int eaActor::exOffsetAfterFilms(int n, int from, int to, int whole)
{
    if (!m_pFirstFilm) return n;
    int d = std::abs(n);
    // With n at 0 or above, the films and the selection are shifted by to - from. A negative n
    // changes nothing: it asks, for frame -n, how far the films after it may move, and the answer
    // is an offset.
    if (n >= 0)
    {
        if (from == to) return n;
        if (eaFilm* film = GetAfterFilm(d))
            film->OffsetAfterFrames(whole || n < film->pos() ? -1 : n, to - from);
        if (m_pSel)
        {
            m_pSel->nFirst += to - from;
            m_pSel->nLast += to - from;
        }
        return n;
    }
    eaFilm* film = GetAfterFilm(d);
    if (!film) return m_pLastFilm->endPos() - d;
    // A film without shows has nothing to walk: it answers from its own start.
    if (whole || d < film->pos() || !film->GetFirstShow())
    {
        // Asked from frame 10 for a film that starts there, the answer is -4 when the film before
        // ends at 6, and -10 when there is none.
        d = std::min(d, film->pos());
        return film->GetPrevFilm() ? film->GetPrevFilm()->endPos() - d : -d;
    }
    const eaShow* show = film->GetFirstShow();
    const int p = show->pos(), rel = d - film->pos();
    return p < rel ? p + 1 - rel : p - show->tweeningLenght() - rel;
}

void eaActor::exRestoreFrame()
{
    for (eaFilm* f = m_pFirstFilm; f; f = f->GetNextFilm())
        f->RestoreFrames();
}

int eaActor::exSaveLayoutChange()
{
    if (!m_pRole) return 0;
    // A film that answers 1 has stored the shift for itself and the films behind it in one go, so
    // the walk ends there.
    for (eaFilm* f = m_pFirstFilm; f; f = f->GetNextFilm())
        if (f->SaveLayoutChange(esObject::GetUndo())) return 1;
    return 0;
}

int eaActor::exHitTestBreak(int x, tag_FRAMEBREAK* fb) const
{
    if (!fb) return 0;
    const int w = esFramePainter::m_cxBoxWidth;
    for (eaFilm* f = m_pFirstFilm; f; f = f->GetNextFilm())
    {
        if (f->pos() * w - 2 > x) break;
        // The reach is under two pixels past either end: with boxes 8 wide, a film from frame 5 to
        // 10 is tried for x from 39 to 81.
        const int covers = f->pos() * w - 2 < x && x < f->endPos() * w + 2;
        if (covers && f->HitTestBreaks(x, fb)) return 1;
    }
    // exMoveBreak reads a null pShow as no break, so a miss must clear what an earlier hit left.
    fb->pShow = nullptr;
    return 0;
}

int eaActor::exMoveBreak(int frame, tag_FRAMEBREAK* fb, int whole)
{
    // Each move starts again from the stored layout, so the frames passed during a drag do not add
    // up.
    exRestoreFrame();
    eaShow* show = fb ? fb->pShow : nullptr;
    eaFilm* film = show ? show->GetFilm() : nullptr;
    if (!film) return frame;
    const int c = fb->nFlag ? film->pos() + show->endPos() : film->pos();
    if (frame == c) return frame;
    eaFilm* prev = film->GetPrevFilm();
    eaFilm* next = film->GetNextFilm();
    // A break shared with a touching film belongs to that film in the direction it moves.
    if (!fb->nFlag && frame < c && prev && prev->endPos() == film->pos() && prev->GetLastShow())
    {
        fb->nFlag = 1;
        fb->pShow = prev->GetLastShow();
        film = prev;
    }
    else if (fb->nFlag && frame > c && !show->GetNext() && next && next->pos() == film->endPos() && next->GetFirstShow())
    {
        fb->nFlag = 0;
        fb->pShow = next->GetFirstShow();
        film = next;
    }
    // c still fits after a hand-over, because the touching films share that frame. fb keeps its
    // new show and flag for the next call.
    return film->MoveBreak(frame - c, fb, whole);
}
