#pragma once
// One timed segment of an object's animation: it starts at an absolute frame of the page
// timeline and owns a chain of shows, destroyed first to last with the film. The role owns the
// films, chained through next and previous links.
//
// Stored after the object part: WORD show count, each show with its type code first, the repeat
// bits and reserved word, and the three stop words. Films of older files are converted as they
// are read (the trigger kinds were renumbered twice); a parameter that names a string or a page
// is remapped through the style sheet.
#include <windows.h>
#include "document/animation/anobject.h"

class anShow;
class esRole;

// How a film starts and ends: the stop word (trigger kind, replay, jump target, trigger id,
// asynchronous, close-up style, delay), the close-up mask colour and the parameter word
// (close-up values one and two, and the 16-bit parameter).
struct tag_STOPBIT
{
    DWORD dwStop;
    DWORD crMask;
    DWORD dwParam;
};

class anFilm : public anObject
{
public:
    anFilm() { m_wType = 3; }
    anFilm(int pos, int length) : anObject(pos, length) { m_wType = 3; }
    // Destroys the shows, first to last.
    ~anFilm() override;

    ZOBJECT_IDENTITY_DECL(anFilm);

    // The bookmark string a page jump names, then every show.
    void CollectStyles(esStyleSheet* sheet) const override;
    // Groups 0x8100 (repeats) and 0x8600 (start and end).
    void LoadProp(esPropManager* bag, DWORD flags) override;
    void SaveProp(esPropManager* bag, DWORD flags) override;
    // Appends copies of the source's shows; the parameter is mapped through the exchanger.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // 0x8101 repeat bits, 0x8601 stop words, 0x8607 the replay bit.
    void* Undata(WORD& code, void* data, int& size) override;
    int GetNextObjID() override;
    // Unlinks the film from its role's chain and clears its links and owner.
    void Detach() override;
    // The show goes before other (at the end without one), or with after set behind other (in
    // front without one).
    void Insert(esObject* obj, esObject* other, int after) override;
    // An unknown show code or a short record raises the memory exception; the shows read so far
    // stay owned by the film, which the caller then destroys.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Message 272 renumbers the bookmark string a page jump names. Answers 0.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // The animated object's answer; 0 without a role or object.
    int IsBatchble() const override;
    // Effects (1) and actions (2); null for every other code.
    esObject* CreateObject(WORD type) const override;
    using anObject::IsEqual;
    int IsEqual(esObject* other) const override;

    // Appends the show and sets its owner; no flag, no undo.
    void Add(anShow* show);
    esRole* GetRole() const;
    // The trigger kind; the target kind and the parameter are cleared (0x8601 recorded).
    void SetExtype(UINT kind);
    // The first film in the direction (non-zero: backwards) that carries the replay bit with a
    // trigger: with a history the bit is cleared (0x8607) on every such film and the nearest
    // one's pos answered; without one that film's pos at once. -1 when there is none.
    int CheckResualbe(int direction, esUndo* undo);
    // 1 shifted by the trigger kind; a selection adds 0x200, or 0x100 when it is the single key
    // frame of a show.
    DWORD GetHoldInfo(const FRAMESELINFO* sel) const;
    anFilm* Clone() const;

    // ------------------------------------------------ frame edits (absolute frames)
    // d added to the pos of this film and every later (Backward) or earlier (Forward) one,
    // recorded (0x810A, 0x810B) when a history is given. Answers -d; 0 records nothing.
    int OffsetOfBackward(int d, esUndo* undo);
    int OffsetOfForward(int d, esUndo* undo);
    // Deletes the frames [a, b) and closes the gap: 1 when the whole film went.
    int DeleteFrame(int a, int b);
    // Removes the selected frames without moving the rest of the timeline, splitting the film
    // when the selection lies inside it: 1 when the whole film went.
    int RemoveFrame(const FRAMESELINFO* sel);
    // Inserts a show whose pos is an absolute frame and whose length is its hold, making room
    // for it in the film and on the timeline.
    void InsertNewShow(anShow* show);
    // The last show's length changes by d (never below 1); answers the negated change.
    int IncOrDecLenght(int d);

    anShow* GetFirstShow() const { return m_pFirst; }
    anShow* GetLastShow() const { return m_pLast; }
    anFilm* GetNextFilm() const { return m_pNext; }
    anFilm* GetPrevFilm() const { return m_pPrev; }
    int GetShowCount() const;

    UINT GetExtype() const { return m_stop.dwStop & 7; }
    UINT GetTargetType() const { return (m_stop.dwStop >> 4) & 7; }
    UINT GetTrigerID() const { return (m_stop.dwStop >> 8) & 0xFF; }
    UINT GetParam() const { return m_stop.dwParam >> 16; }
    UINT GetRepeatType() const { return (m_dwRepeat >> 6) & 3; }
    int IsReplay() const { return (m_stop.dwStop & 8) ? 1 : 0; }

    DWORD m_dwRepeat = 0;
    // Stored and compared with the repeat bits, never interpreted.
    DWORD m_dwReserved = 0;
    tag_STOPBIT m_stop{0, 0, 0};

private:
    friend class anShow;
    friend class esRole;
    // Borrowed neighbours in the role's chain.
    anFilm* m_pNext = nullptr;
    anFilm* m_pPrev = nullptr;
    // Owned chain of shows.
    anShow* m_pFirst = nullptr;
    anShow* m_pLast = nullptr;
};
