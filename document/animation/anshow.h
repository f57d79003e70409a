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

    static const WCHAR classid_anShow[];
    static const WCHAR* ID() { return classid_anShow; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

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
