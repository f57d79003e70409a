#pragma once
// The editing films and shows: light memory-only companions of the stored films and shows,
// rebuilt from them whenever the actor reloads. They carry the frame layout while the timeline
// is edited, hand each show to its frame builder to compute the object's matrix, opacity and
// visibility at a time, and carry the play-state word of every film. A changed layout is
// written back into the stored objects with undo.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include "base/zarray.h"
#include "base/znocopy.h"
#include "base/zobject.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaframebuilder.h"

class anAction;
class anEffect;
class anShow;
class eaAct;
class eaActor;
class eaFilm;
class elfFrame;
class esFramePainter;
class esUndo;
class TAgent;
struct FRAMESELINFO;

class eaFrames : public zObject
{
public:
    eaFrames() = default;
    ~eaFrames() override = default;

    ZOBJECT_IDENTITY_DECL(eaFrames);

    int pos() const { return m_nPos; }
    int length() const { return m_nLength; }
    int endPos() const { return m_nPos + m_nLength; }
    // Layout edits in memory; SaveLayoutChange writes them back.
    void SetPos(int pos) { m_nPos = pos; }
    void SetLength(int length) { m_nLength = length; }

protected:
    int m_nPos = 0;
    int m_nLength = 1;
};

class eaShow : public eaFrames
{
public:
    explicit eaShow(anShow* show);
    Z_NO_COPY(eaShow);
    ~eaShow() override = default;

    ZOBJECT_IDENTITY_DECL(eaShow);

    // Frames after the key that a batch of sub-objects needs.
    virtual int CalcBatchSpace() = 0;
    // Passes previous on and answers the show's own element of the chain.
    virtual tag_ACTIONINFO* Initialize(tag_ACTIONINFO* previous) = 0;
    virtual int IsVisible(enmFrameType type, WORD mode) const = 0;
    virtual int IsBatchble() const { return 1; }
    virtual float GetRatio(float time, int flag) = 0;
    // The object's opacity (0-255) at a film-relative time.
    virtual DWORD GetFrameTransparent(float time) = 0;
    virtual DWORD* GetEffect() { return nullptr; }
    virtual eaFrameBuilder* GetBuilder() = 0;
    virtual const eaFrameBuilder* GetBuilder() const = 0;
    virtual const Gdiplus::Matrix* GetPrevMatrix() const;
    virtual const Gdiplus::Matrix* GetCurrentMatrix() const;
    virtual anShow* GetNativeShow() const = 0;

    eaFilm* GetFilm() const { return m_pFilm; }
    eaActor* GetActor() const;
    TAgent* GetAgent() const;
    eaShow* GetNext() const { return m_pNext; }
    eaShow* GetPrev() const { return m_pPrev; }
    // The previous show, else the previous film's last show, else null.
    eaShow* GetPrevious() const;
    int GetBatchSpace() const { return m_nBatchSpace; }

    // The same rules as the stored show's: film-relative start, tween; absolute frames.
    int startPos() const;
    int tweeningLenght() const { return m_nPos - startPos(); }
    int GetStartFrame() const;
    int GetKeyFrame() const;
    int GetEndFrame() const;

    // Fills the frame for a film-relative time: 1 when the object shows then (the frame built
    // and told the show); before the show's start the show or film before answers.
    int MackFrame(elfFrame* frame, const RECT* rect, float time);
    // The show's frames from..to (film-relative; the film starts at base) on a timeline row at
    // y: its end line and its hold frames.
    virtual void Draw(esFramePainter* painter, int base, int from, int to, int y, WORD mode);
    // Narrows [lo, hi], the frames a selection [first, last) may move within, by this show
    // (absolute frames; the film starts at filmPos).
    void GetMoveRange(int filmPos, int first, int last, int& lo, int& hi) const;
    // The key lies inside the selection (absolute frames).
    int IsKeySelected(const FRAMESELINFO* sel) const;
    // Absolute time: the object's matrix into matrix; with check the visibility is answered.
    int CalcMatrix(float time, Gdiplus::Matrix& matrix, int check);
    // Where a film-relative frame lies (enmFrameType).
    int GetFramePlace(int frame) const;

protected:
    friend class eaFilm;
    int IsFrameVisible(float time, int batchFlag, int mode) const;
    int IsFrameVisibleEx(enmFrameType type, float time, int batchFlag, int mode) const;
    enmFrameType ClassifyTime(float time, int batchFlag) const;

    eaShow* m_pNext = nullptr;
    eaShow* m_pPrev = nullptr;
    int m_nBatchSpace = 0;
    eaFilm* m_pFilm = nullptr;
    int m_nReserved = 0;
};

class eaEffect : public eaShow
{
public:
    explicit eaEffect(anEffect* effect);

    ZOBJECT_IDENTITY_DECL(eaEffect);

    int CalcBatchSpace() override { return m_nLength - 1; }
    tag_ACTIONINFO* Initialize(tag_ACTIONINFO* previous) override;
    int IsVisible(enmFrameType type, WORD mode) const override { return m_builder.IsVisible(type, mode); }
    // Bit 17 of the effect word keeps the effect out of batches.
    int IsBatchble() const override { return (m_builder.GetEffectInfo() & 0x20000) ? 0 : 1; }
    float GetRatio(float time, int flag) override;
    DWORD GetFrameTransparent(float time) override;
    DWORD* GetEffect() override { return &m_builder.GetEffectInfo(); }
    DWORD GetEffectInfo() const { return m_builder.GetEffectInfo(); }
    eaFrameBuilder* GetBuilder() override { return &m_builder; }
    const eaFrameBuilder* GetBuilder() const override { return &m_builder; }
    anShow* GetNativeShow() const override;

    // Non-zero: the stored word into the builder's copy; 0: the copy back into the stored word.
    void UnifyEffce(int toBuilder);
    // The key mark and the tween line, then the show's own frames.
    void Draw(esFramePainter* painter, int base, int from, int to, int y, WORD mode) override;

private:
    anEffect* m_pEffect;
    eaEffectBuilder m_builder;
};

class eaAction : public eaShow
{
public:
    explicit eaAction(anAction* action);

    ZOBJECT_IDENTITY_DECL(eaAction);

    // A hiding action keeps its last frame too.
    int CalcBatchSpace() override;
    tag_ACTIONINFO* Initialize(tag_ACTIONINFO* previous) override;
    int IsVisible(enmFrameType type, WORD mode) const override { return m_builder.IsVisible(type, mode); }
    float GetRatio(float time, int flag) override;
    DWORD GetFrameTransparent(float) override { return 255; }
    eaFrameBuilder* GetBuilder() override { return &m_builder; }
    const eaFrameBuilder* GetBuilder() const override { return &m_builder; }
    anShow* GetNativeShow() const override;

    const DWORD* GetActionInfo() const { return m_builder.GetActionInfo(); }
    const Gdiplus::Matrix& GetMatrix() const { return m_builder.GetMatrix(); }
    int IsHasPath() const { return m_builder.GetPathCount() > 0 ? 1 : 0; }
    // Initialises the builder from the actor; nothing without one.
    void UpdateBuilder();
    // The key mark (hidden or not) and the tween line, then the show's own frames.
    void Draw(esFramePainter* painter, int base, int from, int to, int y, WORD mode) override;
    // The centre of the agent's rectangle, or (0, 0).
    POINT GetCenterPoint() const;
    // The stored matrix becomes m; without one the identity, the core point back to the
    // agent's default.
    void ResetMatrix(const Gdiplus::Matrix* m);
    // Hides the object at the key (or shows it again), recorded under an open history.
    void Hide(int hide);
    // The rotation centre in page terms: the stored core point, relative to the agent's centre
    // when the action says so.
    POINT GetRailPoint() const;
    // The core point moves to p (view coordinates), mapped into the role's space first.
    void ResetCorePoint(POINT p);
    // The builder takes the stored matrix followed by m (a view-space drag from where it
    // began); under an open history the stored action takes the builder's matrix.
    void Multiply(const Gdiplus::Matrix* m);
    // Drags the motion path's point index: op 0 begins (0 for the first point or without an
    // invertible transform), 1 moves it to p (view coordinates), 2 ends and stores the path;
    // a and b pass to the builder. Dragging the last point moves the whole action along.
    int MovePathPoint(int op, int index, POINT p, UINT a, int b);
    // The motion path with the position at an absolute frame, while that frame lies in the
    // action's tween or at its key (eaact_paths.cpp); the last argument is not read.
    void DrawPath(esRender* render, eaActor* actor, int frame, int flag);

private:
    anAction* m_pAction;
    eaActionBuilder m_builder;
};

// A break on the timeline: flag 0 the film's start (show: the first show), 1 the end of show.
struct tag_FRAMEBREAK
{
    int nFlag;
    eaShow* pShow;
};

class eaFilm : public eaFrames
{
public:
    // Play-state bits.
    enum : DWORD
    {
        kStatusMask = 0x7,
        kAsync = 0x40,
        kReleased = 0x80,
        kArmed = 0x100,
        kJump = 0x200,
        kCloseUp = 0x400,
        kFiresId = 0x800,
        kBackwards = 0x1000,
        kAutoReverse = 0x8000,
        kInSequence = 0x1000000,
        kWaitsId = 0x2000000,
    };

    explicit eaFilm(anFilm* film);
    Z_NO_COPY(eaFilm);
    // Destroys the shows, first to last.
    ~eaFilm() override;

    ZOBJECT_IDENTITY_DECL(eaFilm);

    // Builds the shows from the stored film and tells the actor what kinds it holds.
    void LoadItems();
    void ResetState();
    // Appends the show (owned) and makes this film its owner.
    void Add(eaShow* show);
    // Passes the chain through the shows; answers the last element.
    tag_ACTIONINFO* Initialize(tag_ACTIONINFO* previous);

    int GetLenghtEx(int frame) const;
    int GetEndPosEx() const { return m_nPos + GetLenghtEx(-1); }
    int GetFilmsEndPos(int lo, int hi);
    int GetRC() const;
    // The show for a film-relative time, honouring repeats and reversal.
    eaShow* GetShowEx(float time) const;
    // As GetShowEx; time becomes pos plus the reduced time.
    eaShow* GetExcuteShow(float& time) const;
    eaShow* GetShowAt(int frame, int keyOnly) const;
    int IsOnlyOffseted(int c) const;
    // Absolute frame.
    int IsVisible(int frame, WORD mode) const;
    // Drops unsaved layout changes.
    void RestoreFrames();

    // ---- the timeline (absolute frames)
    // The row's frames from..to (to excluded) at y: the shows, the trigger mark at the start,
    // and the frames after the film while the object stays hidden.
    void Draw(esFramePainter* painter, int from, int to, int y, WORD mode);
    void DrawRepeatFrames(esFramePainter* painter, RECT* rect);
    // Breaks (eafilm_breaks.cpp). x in pixels: within 2 of the film's start hits the start
    // break (flag 0, first show), within 2 of a show's end that show's end break (flag 1). 1 on
    // a hit.
    int HitTestBreaks(int x, tag_FRAMEBREAK* fb) const;
    // Moves the break by n frames (whole: the film moves as one), n reduced so that every show
    // keeps a frame and films do not overlap; answers the break's new absolute frame.
    int MoveBreak(int n, tag_FRAMEBREAK* fb, int whole);
    // Inserts d frames at an absolute frame: inside the film the show holding it grows (or,
    // keyed at or after it, moves) and the later shows and films move by d; before the film
    // (or -1) this film and the later ones move by d.
    void OffsetAfterFrames(int frame, int d);

    // Narrows [lo, hi] by the film for a selection [first, last) that moves.
    void GetMoveRange(int first, int last, int& lo, int& hi) const;
    // The selected frames [first, last) (absolute) move by d: a film starting inside the
    // selection moves, its shows keeping their frames unless the selection reaches its end;
    // the shows over the selection move their keys and ends (eafilm_move.cpp).
    void MoveSelectedFrame(int d, int first, int last);
    // fn for every show whose key lies inside the selection, in order.
    void EnumSelectedShow(const FRAMESELINFO* sel, const std::function<void(eaShow*)>& fn) const;
    // The stored film removes the selected frames; a film removed whole leaves no native one.
    int RemoveFrame(const FRAMESELINFO* sel);
    // Writes the layout back (inside a modification): 1 when the films from this one on were
    // moved together by one offset.
    int SaveLayoutChange(esUndo* undo);

    eaShow* GetFirstShow() const { return m_pFirst; }
    eaShow* GetLastShow() const { return m_pLast; }
    eaFilm* GetNextFilm() const { return m_pNext; }
    eaFilm* GetPrevFilm() const { return m_pPrev; }
    anFilm* GetNativeFilm() const { return m_pNative; }
    eaActor* GetActor() const { return m_pActor; }
    void SetActor(eaActor* actor) { m_pActor = actor; }
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int index) { m_nIndex = index; }
    DWORD GetPlayState() const { return m_dwState; }
    void SetPlayState(DWORD state) { m_dwState = state; }

    // The batch word: the stored batch mode (0-3), with 0x80 when the batch runs in reverse;
    // 0 for a film that is not batched.
    WORD GetBatchInfo() const
    {
        const DWORD r = RepeatBits();
        const WORD mode = (WORD)((r >> 19) & 3);
        return mode ? (WORD)(mode | ((r & 0x200000) ? 0x80 : 0)) : 0;
    }
    UINT GetRepeatType() const { return m_pNative ? m_pNative->GetRepeatType() : 0; }
    UINT GetParam() const { return m_pNative ? m_pNative->GetParam() : 0; }
    UINT GetTrigerID() const { return m_pNative ? m_pNative->GetTrigerID() : 0; }
    const tag_STOPBIT* GetStopbit() const { return m_pNative ? &m_pNative->m_stop : nullptr; }

protected:
    friend class eaActor;
    // 0x10 when the selection touches the film (0x50 when it reaches the next film's pos);
    // 0x100 for each selected action key, 0x200 for each selected effect key.
    void GetFrameSelState(const FRAMESELINFO* sel, WORD& flags) const;

private:
    // The reduced film-relative time; -1 for the first show, -2 for the last.
    float ReduceTime(float time) const;
    eaShow* PickShow(float reduced) const;
    DWORD RepeatBits() const { return m_pNative ? m_pNative->m_dwRepeat : 0; }
    UINT RepeatCount() const { return (RepeatBits() >> 8) & 0xFF; }

    int m_nIndex = -1;
    DWORD m_dwState = 0;
    eaFilm* m_pNext = nullptr;
    eaFilm* m_pPrev = nullptr;
    eaShow* m_pFirst = nullptr;
    eaShow* m_pLast = nullptr;
    anFilm* m_pNative;
    eaActor* m_pActor = nullptr;
};

// The acts the play project works through.
class eaFilmBox : public zArray<eaAct*>
{
public:
    eaFilmBox() : zArray<eaAct*>(64) {}
    // Drops null entries keeping the order; the new count.
    UINT Compress();
    // n null entries.
    void Resize(UINT n);
    int IsEmpty() const { return GetCount() == 0 ? 1 : 0; }
};
