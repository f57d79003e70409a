#pragma once
// The play act of one animated object, as far as the agents and the stored-model edits use it:
// the agent it was made for, the parent act and its children, the show matrix (the object's
// motion at the current frame), the icon type and the visibility. The play engine's operations
// join it with the play model.
#include <windows.h>
#include <gdiplus.h>
#include <vector>
#include "base/zobject.h"

class TAgent;
class eaActor;
class eaFilm;
class eaProject;
class eaShow;
class esObject;
class zArchive;

class eaAct : public zObject
{
public:
    // Icon types.
    enum : BYTE
    {
        kIconPlain = 0,
        kIconCanvas = 1,
        kIconDivided = 2,
        kIconPackage = 3,
    };
    // Flag bit 0: the act has children.
    enum : WORD
    {
        kHasChildren = 0x1,
    };

    explicit eaAct(TAgent* agent);
    // Acts belong to their agents: not copyable (CopyFrom copies the state of another).
    eaAct(const eaAct&) = delete;
    eaAct& operator=(const eaAct&) = delete;
    ~eaAct() override;

    static const WCHAR classid_eaAct[];
    static const WCHAR* ID() { return classid_eaAct; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    TAgent* GetAgent() const { return m_pAgent; }
    // The actor of the agent's subject, or null.
    eaActor* GetActor() const;
    // The object the act animates, or null.
    esObject* GetOwnObj() const;
    eaAct* GetParent() const { return m_pParent; }
    // Appends child (the parent then has children); null is ignored.
    void AddChild(eaAct* child);
    int GetChildCount() const { return (int)m_children.size(); }
    eaAct* GetChild(int i) const { return m_children[(size_t)i]; }

    BYTE GetIconType() const { return m_byIconType; }
    int IsPackage() const { return m_byIconType == kIconPackage ? 1 : 0; }
    int IsHasChildren() const { return (m_wFlags & kHasChildren) ? 1 : 0; }
    // The nesting depth: 0 for an act without a parent.
    int GetDepth() const;

    // The visibility value (1 shown, 0 hidden).
    void SetVisibility(int visible) { m_nVisibility = visible; }
    int IsVisible() const { return m_nVisibility ? 1 : 0; }
    int IsInvisible() const { return m_nVisibility == 0 ? 1 : 0; }

    // The act's motion at the current frame.
    const Gdiplus::Matrix& GetShowMatrix() const { return m_showMatrix; }
    void SetShowMatrix(const Gdiplus::Matrix& m) { m_showMatrix = m; }
    // Appends the show matrix to m unless it is the identity; null is ignored.
    void AppendMatrixTo(Gdiplus::Matrix* m) const;

    // Gives the roles of the act's actors their numbers; an act without an actor numbers none.
    virtual void NumberRoles(WORD& counter);
    // The act leaves its parent and forgets its children.
    virtual void OnDetach();
    // The show matrix and the visibility of another act.
    virtual void CopyFrom(const eaAct* other);
    // Unlinks the whole subtree below the act.
    void ReleaseAllActs();

    // ------------------------------------------------ play
    // The play state of a film, as the acts and the project read and write it.
    enum : DWORD
    {
        kStatusMask = 0x7,
        kPendingMask = 0x38,
        kBackward = 0x1000,
        kRepeatMask = 0x6000,
        kLoop = 0x4000,
        kBounce = 0x8000,
        kCounterMask = 0xFF0000,
        kSequence = 0x1000000,
    };
    // Play statuses of a film (bits 0-2).
    enum : DWORD
    {
        kNotDue = 0,
        kInClickQueue = 1,
        kInAsyncQueue = 2,
        kPlaying = 3,
        kPlayed = 4,
        kPassed = 5,
    };

    eaFilm* GetFilm() const { return m_pFilm; }
    void SetFilm(eaFilm* film) { m_pFilm = film; }
    eaShow* GetActiveShow() const { return m_pShow; }
    int GetFrame() const { return m_nFrame; }
    void SetFrame(int frame) { m_nFrame = frame; }
    float GetPosition() const { return m_fPosition; }
    WORD GetBoxIdx() const { return m_wBoxIdx; }
    void SetBoxIdx(WORD index) { m_wBoxIdx = index; }
    // The act's place among the page's animated acts (given by the project that loads it), or
    // 0xFFFF.
    WORD GetID() const { return m_wID; }
    void SetID(WORD id) { m_wID = id; }
    // The project that plays the act (told when the act goes), or null.
    eaProject* GetPlayProject() const { return m_pPlayProject; }
    void SetPlayProject(eaProject* project) { m_pPlayProject = project; }
    // Read and cleared with clear.
    int IsModified(int clear);
    // The show to draw at the act's position, which comes back clamped to the show's tween
    // start .. key + 1 (to the film's end for a batched film); null and 0 without a show.
    eaShow* GetExecuteShow(float& position) const;
    // The film's batch word (mode, 0x80 reversed) while the act's position lies in the film and
    // the show is batched; else 0.
    WORD GetBatchMode(const eaShow* show) const;
    // The agent's rectangle A.
    const RECT* GetRect() const;

    // Prepares the act tree and widens [first, last] by the films: 1 when the act or a child
    // has an actor.
    int Initialize(WORD level, int& first, int& last, int force);
    // Every act goes to frame -1 and hands its first film to the project.
    void LoadFilms(eaProject* project);
    // A slice takes the frame range of its films.
    virtual void OnInitialize(int) {}
    // The frame (limited to the film's end, the previous film's end and 0) and position, and
    // the show that covers them.
    void SetExecuteFrame(eaFilm* film, int frame, float position);
    void SetExecuteFrameEx(eaFilm* film, int frame, float position, int toChildren);
    void SetActiveFrame(int frame, float position, eaAct* slice);
    // Raises the frame, never to or beyond the current film's start.
    void ForwardTo(int frame);
    // One frame of the current film: 3 without a film, 1 when its end is reached, else 0.
    UINT OnPlayFilm(int finish);
    // Starts the current film: 0 without one.
    int OnTriggerFilm(int flag);
    // The current film becomes the next one, which is answered.
    eaFilm* TakeNextFilm();
    void ExitLoop();
    // The first played film that may be played again (and the ones after it) is reset and
    // becomes current; null when none.
    eaFilm* CheckFilmReuse();

    // The act's play point: frame, position, current film, box index, the films' play states.
    void SavePoint(zArchive& ar) const;
    // What a play point holds for one act, read but not applied.
    struct PointData
    {
        int nFrame = 0;
        float fPosition = 0;
        WORD wFilm = 0xFFFF;
        WORD wBoxIdx = 0;
        std::vector<DWORD> states;
    };
    // Reads the act's point; a damaged one (a film the actor does not have, too few bytes)
    // raises the memory exception without changing the act.
    void ReadPoint(zArchive& ar, PointData& data) const;
    // The current film (null without one).
    eaFilm* ApplyPoint(const PointData& data);
    eaFilm* RestorePoint(zArchive& ar);

protected:
    // Borrowed: the agent owns the act.
    TAgent* m_pAgent;
    eaAct* m_pParent = nullptr;
    // Borrowed: every act belongs to its own agent.
    std::vector<eaAct*> m_children;
    Gdiplus::Matrix m_showMatrix;
    BYTE m_byIconType = kIconPlain;
    WORD m_wFlags = 0;
    int m_nVisibility = 1;
    float m_fPosition = 1.0f;
    int m_nFrame = 0;
    int m_nFirstFrame = 0x7FFFFFFF;
    int m_nLastFrame = 0;
    WORD m_wLevel = 0;
    WORD m_wBoxIdx = 0;
    WORD m_wID = 0xFFFF;
    int m_nModified = 0;
    int m_nChanged = 0;
    // The actor's films (owned by the actor).
    eaFilm* m_pFilm = nullptr;
    eaShow* m_pShow = nullptr;
    eaProject* m_pPlayProject = nullptr;

private:
    int OnActiveShow();
};

// The act of a canvas.
class eaActCvs : public eaAct
{
public:
    explicit eaActCvs(TAgent* agent) : eaAct(agent) { m_byIconType = kIconCanvas; }
    static const WCHAR classid_eaActCvs[];
    static const WCHAR* ID() { return classid_eaActCvs; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};

// The act of a package group: its members play inside it and are not reached one by one.
class eaActPack : public eaAct
{
public:
    explicit eaActPack(TAgent* agent) : eaAct(agent) { m_byIconType = kIconPackage; }
    static const WCHAR classid_eaActPack[];
    static const WCHAR* ID() { return classid_eaActPack; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};

// The act of a divided copy of a subject.
class eaActDiv : public eaActCvs
{
public:
    explicit eaActDiv(TAgent* agent) : eaActCvs(agent) { m_byIconType = kIconDivided; }
    static const WCHAR classid_eaActDiv[];
    static const WCHAR* ID() { return classid_eaActDiv; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};
