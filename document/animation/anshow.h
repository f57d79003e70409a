#pragma once
// One step inside a film: an effect or an action. The film owns its shows, chained through
// next and previous links, each with the film as owner. A show's position is its key frame
// relative to the film's start; its extent runs from the previous show's end to its own end.
//
// Stored after the object part: 8 reserved bytes (never interpreted, never compared); files of
// 1.7.6.19 to 2.0.0.46 follow them with an obsolete list of segment lists, read and dropped.
#include <windows.h>
#include "document/animation/anobject.h"

class anFilm;
class esRole;

class anShow : public anObject
{
public:
    anShow() = default;
    ~anShow() override = default;

    ZOBJECT_IDENTITY_DECL(anShow);

    // Pos, length and the reserved block.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    int GetNextObjID() override;
    // Unlinks the show from its film (fixing the neighbours and the film's ends) and clears its
    // links and owner.
    void Detach() override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // A new show of this class, filled by CopyFrom(this, null); the caller owns it.
    virtual anShow* Clone() const = 0;

    anFilm* GetFilm() const;
    esRole* GetRole() const;
    anShow* GetNext() const { return m_pNext; }
    anShow* GetPrev() const { return m_pPrev; }
    // The previous show, else the last show of the previous film, else null.
    anShow* GetPrevious() const;
    // The previous show's end when pos is at or after it, else 0.
    int GetStartPos() const;
    int GetTweeningLenght() const { return m_nPos - GetStartPos(); }
    // Absolute frames: the film's pos (0 without a film) plus the previous show's end, pos and
    // end.
    int GetStartFrame() const;
    int GetKeyFrame() const;
    int GetEndFrame() const;

    const BYTE* GetReserved() const { return m_reserved; }

    // ------------------------------------------------ frame edits (relative to the film)
    // Plain stores: a negative value leaves its field; a length is at least 1.
    void Reset(int pos, int length);
    // A key before k moves to k, inside the show's end (else to its last frame).
    void ResetKeyPos(int k);
    // d added to the pos of this show and every following one, recorded (0x8206) when a
    // history is given; the owner is not told. Answers -d; 0 records nothing.
    int OffsetAfters(int d, esUndo* undo);
    // This show and the ones after it go to the end of target's chain at the same absolute
    // frames; both films take their last show's end as length. Recorded (0x8203) when a history
    // is given. Answers the source film's undo identifier.
    int TransferAftersTo(anFilm* target, esUndo* undo);
    // Removes the frames [b, c) from a show whose extent starts at a, closing the gap: 1 when the
    // show lay inside and was deleted.
    int DeleteFrame(int a, int b, int c);
    // Removes the frames [s, e) from a show whose extent starts at a, leaving the rest where it
    // was: answers a new film (holding the cut-off part, or empty) when the film must be split.
    anFilm* RemoveFrame(int a, int s, int e);
    // A clone of the show cut at frame a; the show keeps the part from a on. With first set the
    // show's pos and length are recorded first and first is cleared.
    anShow* GetClipAction(int unused, int a, int& first);
    // 0x8206 offsets and 0x8203 transfers.
    void* Undata(WORD& code, void* data, int& size) override;

    // Reads and drops one segment list of the obsolete block; the shapes install it (segment
    // lists live above the animation model). Without one a non-empty block is refused.
    using SegListSkipper = void (*)(zArchive& ar, esStyleSheet* sheet);
    static void SetSegListSkipper(SegListSkipper skip) { m_pfnSkipSegList = skip; }

protected:
    friend class anFilm;
    BYTE m_reserved[8] = {};
    // Borrowed neighbours in the film's chain.
    anShow* m_pNext = nullptr;
    anShow* m_pPrev = nullptr;

private:
    static SegListSkipper m_pfnSkipSegList;
};
