// Frame edits on the stored timeline: inserting, deleting and cutting out frames, moving shows
// between films, with their undo records.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "base/zsystem.h"
#include "document/animation/anfilm.h"
#include "document/animation/anshow.h"
#include "document/animation/esrole.h"
#include "document/core/esundo.h"

namespace
{
// Boxes one int in its own malloc block for an undo record. The callers here hand the block to
// Rec_Data and don't free it themselves.
void* FrameEditBlock(int v)
{
    int* data = static_cast<int*>(malloc(sizeof(int)));
    if (!data) zApiThrowMemoryException();
    *data = v;
    return data;
}

// Reads the int through memcpy, so the block needs no alignment. A null or short block reads as 0.
int FrameEditValue(const void* data, int size)
{
    int v = 0;
    if (data && size >= (int)sizeof(int)) memcpy(&v, data, sizeof(int));
    return v;
}
} // namespace

// ---------------------------------------------------------------- shows

void anShow::Reset(int pos, int length)
{
    if (pos >= 0) m_nPos = pos;
    // A length of 0 is raised to 1, so the show still covers its key frame.
    if (length >= 0) m_nLength = std::max(length, 1);
}

// The end stays fixed while the key moves right. With pos 4 and length 6 (end 10), k = 7 gives pos
// 7, length 3, and k = 12 gives pos 9, length 1.
void anShow::ResetKeyPos(int k)
{
    if (m_nPos >= k) return;
    const int end = endPos();
    if (k < end)
        Reset(k, end - k);
    else
        Reset(end - 1, 1);
}

int anShow::OffsetAfters(int d, esUndo* undo)
{
    if (!d) return 0;
    // One record serves the whole tail of the chain. It holds -d, the amount that Undata adds to
    // bring the positions back.
    if (undo) undo->Rec_Data(this, AN_UNDO_OFFSETAFTERS, FrameEditBlock(-d), sizeof(int));
    for (anShow* s = this; s; s = s->m_pNext)
        s->m_nPos += d;
    return -d;
}

// Undata calls this same method to move the shows back. That works because the moved shows form
// the end of the target's chain, so cutting at this show takes exactly them.
int anShow::TransferAftersTo(anFilm* target, esUndo* undo)
{
    anFilm* source = GetFilm();
    if (!source || !target || source == target) return 0;
    const int id = source->GetID(esObject::GetUndo() ? 0 : 1);
    if (undo) undo->Rec_Data(this, AN_UNDO_TRANSFER, FrameEditBlock(id), sizeof(int));
    // Saved now because the source's last pointer is overwritten before the target needs it.
    anShow* last = source->m_pLast;
    if (m_pPrev)
        m_pPrev->m_pNext = nullptr;
    else
        source->m_pFirst = nullptr;
    source->m_pLast = m_pPrev;
    m_pPrev = target->m_pLast;
    if (target->m_pLast)
        target->m_pLast->m_pNext = this;
    else
        target->m_pFirst = this;
    target->m_pLast = last;
    // Positions are relative to the film, so the difference of the film starts keeps the absolute
    // frames. With the source at 10 and the target at 25, a show at 20 becomes 5, which is frame
    // 30 either way.
    const int shift = source->pos() - target->pos();
    for (anShow* s = this; s; s = s->m_pNext)
    {
        s->m_pParent = target;
        s->m_nPos += shift;
    }
    // Lengths are stored unrecorded, since a transfer back works them out again. A source left
    // without shows gets length 0.
    source->ResetLength(source->m_pLast ? source->m_pLast->endPos() : 0);
    target->ResetLength(target->m_pLast ? target->m_pLast->endPos() : 0);
    SetModifiedFlags(0);
    return id;
}

// Example: cutting [5, 9) from a show with key 3 and end 8 leaves key 3, end 5. The next show,
// extent from 8, key 10, end 14, becomes key 6, end 10.
int anShow::DeleteFrame(int a, int b, int c)
{
    int end = endPos();
    if (a >= b && end <= c)
    {
        Delete();
        return 1;
    }
    // The film edits its shows front to back, so this is the previous show's end after its own
    // cut, while a is still the old start.
    const int p = m_pPrev ? m_pPrev->endPos() : 0;
    int k = m_nPos;
    if (a < b)
    {
        // A key behind the cut moves back by its width, and a key inside it lands on the last
        // frame before it. For the cut [5, 9), key 10 becomes 6 and key 7 becomes 4.
        if (k >= b) k = k >= c ? k - c + b : b - 1;
        end = end > c ? end - c + b : b;
    }
    else
    {
        a = c;
        if (k < c) k = c;
    }
    // Taken before k shifts, while end and k still use the same frame count.
    const int length = end - k;
    if (a > p) k -= a - p;
    SetPos(k);
    SetLength(length);
    return 0;
}

// The caller owns the film returned. An empty one means that this show, already trimmed, must move
// there together with those after it. Null means no split is needed at this show.
anFilm* anShow::RemoveFrame(int a, int s, int e)
{
    const int end = endPos();
    if (end <= s) return nullptr;
    if (a >= s && end <= e)
    {
        Delete();
        return nullptr;
    }
    anShow* clip = nullptr;
    int pos = m_nPos, length = m_nLength;
    if (a < s)
    {
        if (end > e)
        {
            // Cloned before the show is trimmed, so a key at or behind e survives in the clip with
            // its full length.
            clip = Clone();
            if (m_nPos < e)
            {
                clip->ResetPos(e);
                clip->ResetLength(end - e);
            }
        }
        // The front part must end at s with at least one frame. For the cut [4, 7), pos 2 with end
        // 12 leaves pos 2, length 2 and a clip at 7, length 5. With pos 9 the front becomes pos 3,
        // length 1.
        pos = std::min(m_nPos, s - 1);
        length = s - pos;
    }
    else if (m_nPos < e)
    {
        pos = e;
        length = end - e;
    }
    SetPos(pos);
    SetLength(length);
    if (end <= e) return nullptr;
    if (clip)
    {
        anFilm* film = new anFilm();
        film->Add(clip);
        return film;
    }
    // The show starts at or after the cut and reaches past it. Only if a show remains before the
    // cut must the film be split; otherwise the film can simply start later.
    if (m_pPrev && m_pPrev->m_nPos < s) return new anFilm();
    return nullptr;
}

// Example: a show at pos 3 with end 12, cut at 6, gives a clone at 3, length 3, and keeps pos 6,
// length 6. If the key is already at or after a, the clone is the single frame a - 1 and the show
// stays as it is.
anShow* anShow::GetClipAction(int, int a, int& first)
{
    anShow* clone = Clone();
    if (m_nPos < a)
    {
        clone->ResetPos(m_nPos);
        clone->ResetLength(a - m_nPos);
        const int end = endPos();
        // Repeated cuts that share the same first record only the starting values, which is enough
        // to restore the show in one undo.
        if (first && m_pUndo)
        {
            m_pUndo->Rec_Int(this, AN_UNDO_POS, m_nPos);
            m_pUndo->Rec_Int(this, AN_UNDO_LENGTH, m_nLength);
        }
        first = 0;
        m_nPos = a;
        m_nLength = end - a;
    }
    else
    {
        clone->ResetPos(a - 1);
        clone->ResetLength(1);
    }
    return clone;
}

// The block is rewritten in place with the opposite value and handed back, so one record can be
// applied in either direction.
void* anShow::Undata(WORD& code, void* data, int& size)
{
    if (code == AN_UNDO_OFFSETAFTERS && data && size >= (int)sizeof(int))
    {
        const int v = FrameEditValue(data, size);
        for (anShow* s = this; s; s = s->m_pNext)
            s->m_nPos += v;
        const int back = -v;
        memcpy(data, &back, sizeof(int));
        size = sizeof(int);
        return data;
    }
    if (code == AN_UNDO_TRANSFER && data && size >= (int)sizeof(int))
    {
        esUndo* history = esObject::GetUndo();
        esObject* obj = history ? history->GetAt(FrameEditValue(data, size)) : nullptr;
        if (!obj || !obj->isKindOf(anFilm::ID())) return nullptr;
        // Null history, so replaying the move does not record it again. The answer identifies the
        // film the shows just left, where the next replay sends them.
        const int back = TransferAftersTo(static_cast<anFilm*>(obj), nullptr);
        memcpy(data, &back, sizeof(int));
        size = sizeof(int);
        return data;
    }
    return anObject::Undata(code, data, size);
}

// ---------------------------------------------------------------- films

namespace
{
// A nonzero backward walks towards the later films, zero towards the earlier ones. The stores are
// plain because the callers record the whole shift once.
int ShiftFilms(anFilm* film, int d, int backward)
{
    for (anFilm* f = film; f; f = backward ? f->GetNextFilm() : f->GetPrevFilm())
        f->ResetPos(f->pos() + d);
    return -d;
}
} // namespace

// Moves this film and the ones after it.
int anFilm::OffsetOfBackward(int d, esUndo* undo)
{
    if (!d) return 0;
    if (undo) undo->Rec_Data(this, AN_UNDO_BACKWARD, FrameEditBlock(-d), sizeof(int));
    ShiftFilms(this, d, 1);
    SetModifiedFlags(0);
    return -d;
}

// Moves this film and the ones before it.
int anFilm::OffsetOfForward(int d, esUndo* undo)
{
    if (!d) return 0;
    if (undo) undo->Rec_Data(this, AN_UNDO_FORWARD, FrameEditBlock(-d), sizeof(int));
    ShiftFilms(this, d, 0);
    SetModifiedFlags(0);
    return -d;
}

// Takes the absolute frames [a, b) out of the timeline and closes the gap. Answers 1 when the
// whole film was deleted, after which it must not be used.
int anFilm::DeleteFrame(int a, int b)
{
    const int d = std::max(0, a - m_nPos);
    const int e = std::min(std::max(0, b - m_nPos), m_nLength);
    if (d < e)
    {
        if (d == 0 && e == m_nLength)
        {
            Delete();
            return 1;
        }
        int start = 0;
        anShow* s = m_pFirst;
        while (s && start < e)
        {
            // The next show and the old end are read first, because the edit may destroy s. The
            // start passed on is always a frame from before the edit.
            anShow* next = s->m_pNext;
            const int end = s->endPos();
            if (end > d) s->DeleteFrame(start, d, e);
            start = end;
            s = next;
        }
        // The key keeps its distance to the new end of the show before it.
        if (s) s->OffsetAfters((s->m_pPrev ? s->m_pPrev->endPos() : 0) - start, m_pUndo);
        SetLength(m_pLast ? m_pLast->endPos() : 0);
    }
    if (a < b)
    {
        // Counts the deleted frames that lay before the film. With the film at 10 and [6, 12)
        // deleted, 4 frames go and the film moves to 6; a film lying before a gives no positive
        // count and stays.
        const int before = std::min(b, m_nPos) - a;
        if (before > 0) Offset(-before);
    }
    return 0;
}

// Unlike DeleteFrame, this leaves a hole: what remains keeps its absolute frames. Answers 1 when
// the whole film was deleted.
int anFilm::RemoveFrame(const FRAMESELINFO* sel)
{
    if (!sel) return 0;
    const int s = std::max(0, sel->nFirst - m_nPos);
    const int n = sel->nLast + 1;
    const int e = std::min(std::max(0, n - m_nPos), m_nLength);
    if (s == 0 && e == m_nLength)
    {
        Delete();
        return 1;
    }
    int start = 0;
    for (anShow* show = m_pFirst; show;)
    {
        anShow* next = show->m_pNext;
        const int end = show->endPos();
        if (end > s)
        {
            anFilm* film = show->RemoveFrame(start, s, e);
            if (film)
            {
                film->ResetPos(n);
                esRole* role = GetRole();
                if (role)
                    role->Insert(film, this, 1);
                else
                {
                    delete film;
                    break;
                }
                film->SetUnAddInfo();
                if (film->m_pFirst)
                {
                    // The new film starts at n, which is e frames after this one, so the clip's
                    // position drops by e. With the film at 10 and frames 14 to 16 removed, e is 7
                    // and n is 17, and a clip at 7 becomes 0. TransferAftersTo does this shift
                    // itself for the shows it moves.
                    film->m_pFirst->Offset(-e);
                    if (next)
                        next->TransferAftersTo(film, m_pUndo);
                    else
                        film->ResetLength(film->m_pLast->endPos());
                }
                else
                    show->TransferAftersTo(film, m_pUndo);
                break;
            }
        }
        if (end > e) break;
        start = end;
        show = next;
    }
    if (m_nPos >= sel->nFirst)
    {
        // The cut took the film's beginning. With the film at 10 and frames 8 to 12 selected, it
        // now starts at 13 and its shows drop by 3, so they stay at the same absolute frames.
        SetPos(n);
        // Recorded, unlike a plain shift: the shows the cut did not reach must come back too.
        if (m_pFirst) m_pFirst->OffsetAfters(-e, m_pUndo);
    }
    SetLength(m_pLast ? m_pLast->endPos() : 0);
    return 0;
}

// The show arrives with an absolute position and is turned into a film-relative one here.
void anFilm::InsertNewShow(anShow* show)
{
    if (!show) return;
    if (show->m_nPos < m_nPos)
    {
        // Done before the film's start changes. With the film at 10 and the show at 7, the old
        // shows move up by 3 and the film starts at 7.
        if (m_pFirst) m_pFirst->OffsetAfters(m_nPos - show->m_nPos, m_pUndo);
        SetPos(show->m_nPos);
    }
    show->ResetPos(show->m_nPos - m_nPos);
    const int c = show->m_nPos;
    int d = c + show->m_nLength;
    int placed = 0;
    for (anShow* s = m_pFirst; s; s = s->m_pNext)
    {
        if (s->m_nPos >= d)
        {
            // Stretches the earlier show up to the new key, so no gap is left between them.
            if (s->m_pPrev && c - s->m_pPrev->m_nPos > 0) s->m_pPrev->SetLength(c - s->m_pPrev->m_nPos);
            Insert(show, s, 0);
            placed = 1;
            break;
        }
        if (s->endPos() > c)
        {
            if (c > s->GetStartPos())
            {
                const int end = s->endPos();
                if (end > d)
                {
                    // The new show takes over the rest of the show it splits, so later shows keep
                    // their place. With s from key 2 to end 12 and a new show at 5, length 3, the
                    // new length is 7 and s keeps 3.
                    show->ResetLength(end - c);
                    d = end;
                }
                if (s->m_nPos < c)
                    s->SetLength(c - s->m_nPos);
                else
                    s->Set(c - 1, 1);
                Insert(show, s, 1);
            }
            else
                Insert(show, s, 0);
            placed = 1;
            break;
        }
    }
    if (!placed) Insert(show, nullptr, 0);
    anShow* after = show->m_pNext;
    // Pushes the later shows just far enough that the next key starts at the new show's end.
    if (after && after->m_nPos < d) after->OffsetAfters(d - after->m_nPos, m_pUndo);
    SetLength(m_pLast->endPos());
    // The film may have grown into the next one; that film and those after it move by the overlap
    // only.
    if (m_pNext && m_pNext->m_nPos < endPos()) m_pNext->OffsetOfBackward(endPos() - m_pNext->m_nPos, m_pUndo);
}

// Answers the change that would reverse the one really made. A last show of length 3 with d = -5
// stops at 1, so the answer is 2.
int anFilm::IncOrDecLenght(int d)
{
    if (!m_pLast) return 0;
    const int length = std::max(1, m_pLast->length() + d);
    const int applied = length - m_pLast->length();
    m_pLast->AdjustLength(applied);
    SetLength(m_pLast->endPos());
    return -applied;
}
