#pragma once
// The play act of one animated object or container: the acts form a tree that mirrors the page's
// scene subjects. An act holds the object's play-time position (current film, frame, the show
// covering it, the visibility and the show matrix), moves through its films as the project asks,
// snapshots its state, and serves the animation editor's selections and walks.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include <vector>
#include "base/znocopy.h"
#include "base/zobject.h"

class TAgent;
class eaActor;
class eaFilm;
class eaProject;
class eaShow;
class esObject;
class esPainter;
class esRender;
class esColorScheme;
class zArchive;
struct FRAMESELINFO;

class eaAct : public zObject
{
public:
    // Icon types: the kind of object for the editor's lists.
    enum : WORD
    {
        kIconPlain = 0,
        kIconCanvas = 1,
        kIconGroup = 2,
        kIconPackage = 3,
        kIconShape = 4,
        kIconTable = 6,
        kIconParaBox = 7,
        kIconEquBox = 8,
        kIconText = 9,
        kIconDivision = 10,
    };
    // Flag bits: 0 some child has films, 1 initialised with force, 2 the actor has an effect,
    // 3 an extra type is set, 4-6 the extra type.
    enum : DWORD
    {
        kHasChildren = 0x1,
        kForced = 0x2,
        kHasEffect = 0x4,
        kHasExType = 0x8,
        kExTypeMask = 0x70,
    };

    explicit eaAct(TAgent* agent);
    // Acts belong to their agents: not copyable (CopyFrom copies the state of another).
    Z_NO_COPY(eaAct);
    ~eaAct() override;

    ZOBJECT_IDENTITY_DECL(eaAct);

    TAgent* GetAgent() const { return m_pAgent; }
    // The actor of the agent's subject, or null.
    eaActor* GetActor() const;
    // The object the act animates, or null.
    esObject* GetOwnObj() const;
    eaAct* GetParent() const { return m_pParent; }
    // Appends child at the end of the children (the parent then has children); null is ignored.
    void AddChild(eaAct* child);
    void Add(eaAct* child) { AddChild(child); }
    // Unlinks child (one of this act's children) and clears its links.
    void Detach(eaAct* child);
    int GetChildCount() const { return (int)m_children.size(); }
    eaAct* GetChild(int i) const { return m_children[(size_t)i]; }
    // 1 when a is a proper ancestor; 0 for null and for the act itself.
    int IsChildOf(const eaAct* a) const;
    // This act or the nearest ancestor whose class is exactly id.
    eaAct* SearchUp(const WCHAR* id);
    // The direct child that plays actor.
    eaAct* FindAct(const eaActor* actor) const;
    // Pre-order: the first act of class exactly id whose object is obj.
    eaAct* FindAct(const esObject* obj, const WCHAR* id);
    // Pre-order: the first act whose actor has films and, unless any, whose changed flag is set.
    eaAct* GetFirstAct(int any);

    WORD GetIconType() const { return m_wIconType; }
    void SetIconType(WORD type) { m_wIconType = type; }
    int IsPackage() const;
    // An act with an actor or a child.
    int IsValid() const { return GetActor() || !m_children.empty() ? 1 : 0; }
    int IsBatchble() const;
    // The extra type (0-7) the act's first film takes when loaded.
    void SetExType(int type);
    int IsHasChildren() const { return (m_dwFlags & kHasChildren) ? 1 : 0; }
    WORD GetRoleNumber() const { return m_wRoleNumber; }
    WORD GetLevel() const { return m_wLevel; }
    int GetFirstFrame() const { return m_nFirstFrame; }
    int GetLastFrame() const { return m_nLastFrame; }
    int GetChanged() const { return m_nChanged; }
    // The nesting depth: 0 for an act without a parent.
    int GetDepth() const;

    // The visibility value (1 shown, 0 hidden).
    void SetVisibility(int visible) { m_nVisibility = visible; }
    int IsVisible() const { return m_nVisibility ? 1 : 0; }
    int IsInvisible() const { return m_nVisibility == 0 ? 1 : 0; }

    // The act's motion at the current frame.
    const Gdiplus::Matrix& GetShowMatrix() const { return m_showMatrix; }
    void SetShowMatrix(const Gdiplus::Matrix& m) { m_showMatrix = m; }
    void ResetShowMatrix() { m_showMatrix.Reset(); }
    // Appends (or puts in front) the show matrix to m unless it is the identity; null is ignored.
    void AppendMatrixTo(Gdiplus::Matrix* m) const;
    void PrependMatrixTo(Gdiplus::Matrix* m) const;

    // An act with an actor takes counter as its role number, which then advances.
    void NumberRoles(WORD& counter);
    // The act leaves its parent and forgets its children.
    virtual void OnDetach();
    // The play state of another act: frames, position, flags, level, role number, corners,
    // changed, visibility and show matrix.
    virtual void CopyFrom(const eaAct* other);
    // The subtree's frames, flags and positions: the frames and flags on a, the positions on
    // b (writing or reading as the archives do). A damaged record raises.
    virtual void SerializeState(zArchive& a, zArchive& b);
    // Unlinks the whole subtree below the act.
    void ReleaseAllActs();
    // The top-left of the agent's rectangle A.
    virtual POINT GetNumberDisplayPostion() const;
    // Once per paint (the painter's paint id): the corners of the agent's inner rectangle in
    // device pixels, kept for the role numbers. 0 when already done or without a painter.
    int OnPrePaint(esPainter* painter);
    // The role numbers over the page, in device pixels (m maps page to device): a circle in
    // the object's kind colour with the number; a styled actor's corners hatched. With a paint
    // id, only acts painted under it, at their first corner (eaact_marks.cpp).
    void DrawRoleItemIndexs(Gdiplus::Graphics* g, const Gdiplus::Matrix& m, const esColorScheme* scheme,
                            WORD paintId);

    // ------------------------------------------------ editor support
    // Selects frame f in the actors that have a show there: bit 0 when this one did, bit 1 when
    // it opened because a child did; the children's bits joined.
    int SelectKeyFrames(int f);
    // The actor's selection state plus the children's count.
    int GetFrameSelState(int& lo, int& hi, WORD& st) const;
    // Every actor but except drops its frame selection, and a canvas act its canvas's object
    // selection: 1 when any did.
    int ClearFrameSelect(const eaActor* except);
    // Whether the editor may offer the role's perform bit for this act: its object is a free
    // canvas (eaCanvasTarget).
    int CanBePerforUnit() const;
    // The action paths over the subtree: the action the act shows draws its path at the act's
    // frame (flag as eaAction::DrawPath takes it); then, when visible and not a package, the
    // children that are not divisions.
    void DrawActionPath(esRender* render, int flag);
    // Widens [first, last] by the frame selections below (nothing for a slice).
    void GetSelRange(int& first, int& last) const;
    // Moves the films after the selection (eaActor::exOffsetAfterFilms) over the subtree.
    int OffsetAfterFilms(int start, int a, int b, int c);
    // fn for the role acts below (not through divisions); the first 0 stops all: 0. 1 done.
    int EnumRoleActs(const std::function<int(eaAct*)>& fn);
    // fn for this act (with an actor) and every act below, divisions included.
    void EnumAllRoleActs(const std::function<void(eaAct*)>& fn);
    // The first actor with a role, through open actors, for which fn answers nonzero.
    eaActor* EnumExpandedActors(const std::function<int(eaActor*)>& fn);
    // As EnumExpandedActors through closed actors too, skipping packages and divisions below.
    eaActor* EnumVisualActors(const std::function<int(eaActor*)>& fn);
    // Every selected film of the expanded actors.
    void EnumSelectFilms(const std::function<void(eaFilm*, FRAMESELINFO*)>& fn);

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
    // Without an actor, a slice reloads its own films.
    virtual int OnLoadOwnFilms() { return 0; }
    // The frame (limited to the film's end, the previous film's end and 0) and position, and
    // the show that covers them.
    void SetExecuteFrame(eaFilm* film, int frame, float position);
    void SetExecuteFrameEx(eaFilm* film, int frame, float position, int toChildren);
    void SetActiveFrame(int frame, float position, eaAct* slice);
    // The actor's film at frame, at frame + 1.
    void SetFrameEx(int frame);
    // A package's frame into its members' range by its show's ratio: -1 and 0 outside its film.
    void MappingFrame(int& frame, float& position) const;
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
    // The film plays and sends a batch of sub-objects.
    int InBatchSending() const;
    // The film waits for a click on the object.
    int IsClickable() const;
    // The show is its film's last and its key frame is the act's frame.
    int InLastKeyPos() const;
    // The close-up kind of the current film's options (bits 17-19), 0 without film or show.
    WORD GetTopicFashion() const;
    int IsReusable(int) const { return 0; }
    int ClacNextFrame(int, eaProject*) const { return 0; }
    int RemoveOtherHinder(int, int) const { return 0; }
    void SetPreviewRange(int, int) {}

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
    WORD m_wIconType = kIconPlain;
    WORD m_wRoleNumber = 0;
    WORD m_wPaintId = 0;
    POINT m_corners[4]{};
    DWORD m_dwFlags = 0;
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
    WORD ComputeIconType() const;
    // The extra type (flags bit 3) goes into the film's state bits 3-5 and 26-28.
    void ApplyExType(eaFilm* film) const;
    // Packages and, where asked, divisions stop the editor's walks.
    int IsDivisionKind() const;
    int IsExactDivision() const;
};

// The act of a canvas.
class eaActCvs : public eaAct
{
public:
    explicit eaActCvs(TAgent* agent) : eaAct(agent) {}
    ZOBJECT_IDENTITY_DECL(eaActCvs);
};

// The act of a package group: its members play inside it and are not reached one by one.
class eaActPack : public eaAct
{
public:
    explicit eaActPack(TAgent* agent) : eaAct(agent) {}
    ZOBJECT_IDENTITY_DECL(eaActPack);
};
