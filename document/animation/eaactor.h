#pragma once
// The editing-time companion of one animated object in a loaded page: it builds the editing
// films from the role's stored films, reaches the object's agent and act through its scene
// subject, and keeps a frame selection on the timeline.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include "base/znocopy.h"
#include "base/zobject.h"
#include "document/animation/eaframebuilder.h"

class eaAct;
class eaAction;
class eaEffect;
class eaFilm;
class eaFilmBox;
class eaShow;
class elfActor;
class esMatrixContainer;
class esObject;
class esPropManager;
class esRole;
class TAgent;
class anShow;
class esUndo;
class esFramePainter;
struct FRAMESELINFO;
struct tag_FRAMEBREAK;
struct CRRANGE;

class eaActor : public zObject
{
public:
    // State bits.
    enum : WORD
    {
        kSelected = 0x0001,
        kClosed = 0x0002,
        kPrepared = 0x0004,
        kHasEffect = 0x1000,
        kHasAction = 0x2000,
    };

    // subject and role are borrowed.
    eaActor(elfActor* subject, esRole* role);
    Z_NO_COPY(eaActor);
    ~eaActor() override;

    // Reloads the films when the role changed (1); prepares the action chain and widens
    // [first, last] by the films.
    int Initialize(int& first, int& last);
    void InitializeShow();
    // Numbers the films and resets their play state; the first film.
    eaFilm* InitFilms();
    void Add(eaFilm* film);

    void exAddState(WORD bits) { m_wState |= bits; }
    void exRemoveState(WORD bits) { m_wState &= (WORD)~bits; }
    int IsState(WORD bits) const { return (m_wState & bits) ? 1 : 0; }
    WORD GetState() const { return m_wState; }
    int IsSelected() const { return IsState(kSelected); }
    int IsClosed() const { return IsState(kClosed); }
    int IsHasEffect() const { return IsState(kHasEffect); }

    // The role's style flags.
    int IsVisible() const;
    int IsInvisible() const;
    int IsLocked() const;
    int IsStyled(WORD bits) const;
    int IsPerform() const;
    WORD GetShowMode() const;

    TAgent* GetAgent() const;
    eaAct* GetAct() const;
    esObject* GetOwnerObject() const;
    esRole* GetRole() const { return m_pRole; }
    const WCHAR* GetRoleName() const;
    elfActor* GetOwner() const { return m_pSubject; }
    eaFilm* GetFirstFilm() const { return m_pFirstFilm; }
    eaFilm* GetLastFilm() const { return m_pLastFilm; }
    const Gdiplus::Matrix& GetInvertedMatrix() const { return m_matrix; }
    const Gdiplus::Matrix& GetRoleMatrix() const;
    // m := the agent's total transform (with bit 3 of parts the role matrix applies first):
    // 0 without an agent or when an agent on the way is invisible.
    int GetTotalMatrix(Gdiplus::Matrix& m, WORD parts) const;

    eaFilm* GetFilm(WORD key) const;
    eaFilm* GetFilmAt(int f) const;
    eaFilm* GetAfterFilm(int f) const;
    eaFilm* GetDomanFilm(int f) const;
    eaFilm* FindFragment(int f, int n) const;
    eaShow* GetShowAt(int f, int mode) const;
    eaAction* GetActionAt(int f, int mode) const;
    eaEffect* GetEffectAt(int f, int mode) const;
    int GetLastPos() const;
    int GetLastPosEx() const;
    int ReleaseFilms(int f, int n) const;
    int ReleaseNullFrame(int f, int n) const;
    int GetVisibleState(eaFilm* film) const;
    int GetImageType(eaAct* act, int kind) const;
    int exGetTriggerID(int) const { return -1; }

    void EnumFilms(const std::function<void(const eaFilm*)>& fn) const;
    void EnumActions(const std::function<void(eaShow*)>& fn) const;
    void EnumSelectedFilm(const std::function<void(eaFilm*, FRAMESELINFO*)>& fn) const;
    // For the films the actor's selection overlaps, fn for each show whose key lies in sel.
    void EnumSelectedShow(const FRAMESELINFO* sel, const std::function<void(eaShow*)>& fn) const;
    // 0 without a selection. Else bit 0 of st; [lo, hi] takes the selection when hi < lo, else
    // bit 2 is cleared when the selection is another; then every film adds its bits. 1.
    int exGetFrameSelState(int& lo, int& hi, WORD& st) const;
    // 0 without a selection. Else range widens to the selection and [a, b] narrows to where the
    // selected frames may move among the films. 1.
    int exGetMoveRange(CRRANGE* range, int& a, int& b) const;

    void exSetFrameSel(int first, int last);
    int exClearFrameSel();
    int exIsFrameSelected(int f) const;
    int exIsFrameSelected() const { return m_pSel ? 1 : 0; }
    void exGetSelRange(int& lo, int& hi) const;
    int exGetSelStartPos() const;
    eaAction* exGetPointedAction(int f) const;
    const FRAMESELINFO* GetFrameSel() const { return m_pSel; }

    // ---- timeline editing (eaactor_edit.cpp)
    // Counter 0: the role is named base; else base and the counter, which then advances.
    // Recorded through esRole::Rename.
    void exRename(const WCHAR* base, int& counter);
    // The row's expand box (x from zPixel(15) * depth + 7, 11 wide; y 5 to 16, the point relative
    // to the row) of an actor with a role whose act has children: a point inside opens a
    // closed actor or closes an open one, and 1 is returned; else 0.
    int exExpand(zPoint pt);
    // Clears bits when any is set, else sets them; the old word recorded (0x8001) with a history.
    void exModifyStyle(WORD bits, esUndo* undo);
    // The show mode bits 8-9 of the flag word come from mode; recorded (0x8001) when changed.
    void exSetOriginalState(WORD mode, esUndo* undo);
    // The actor commands 1-8 over the selection (see the .cpp); nothing without a selection.
    void exExecuteCommand(UINT code);
    // With a one-frame selection, the matrix at that frame joins the clipboard; 1 when it did.
    int exCopyMatrix();
    // With a one-frame selection and a clipboard matrix: the action there takes it, or a new
    // action show is inserted (the matrix is not applied to it). 1 when anything changed.
    int exPastMatrix();
    // A new show of the stored type over the selection (see the .cpp); null without a selection.
    anShow* InsertShow(int at, WORD showType);
    // n < 0: how far the films may move back from |n| (a film without shows answers from its
    // own start); n >= 0: the film after |n| takes to - from more frames there (whole: the
    // films move as a whole), and the selection moves with them. Answers n unless asked.
    int exOffsetAfterFilms(int n, int from, int to, int whole);
    // The film under x (pixels) answers the break there; 0 (and no show) when none.
    int exHitTestBreak(int x, tag_FRAMEBREAK* fb) const;
    // The films' frames restored, the break moved to frame (see the .cpp); the new frame.
    int exMoveBreak(int frame, tag_FRAMEBREAK* fb, int whole);
    void exRestoreFrame();
    // The first film that records a change with the document's history; 1 when one did.
    int exSaveLayoutChange();
    // The selected frames move by n along the timeline and the selection with them; inside a
    // modification the layout change is saved. 1 when a film moved; 0 without role, selection
    // or for n = 0.
    int exOffsetSelectedFrame(int n);
    // The pointed action at f takes the drag matrix (null: ends the drag), then the shows are
    // prepared again.
    void exMutiplyMatrix(int f, const Gdiplus::Matrix* m);
    // The pointed action at f turns about p (view coordinates) from now on.
    void exResetCorePoint(int f, const zPoint& p);
    // Every selected effect's working word and stored word meet (value: which way, as
    // eaEffect::UnifyEffce).
    void exUnifyEffce(int value);
    // Every selected effect's working word becomes effect (the two stored words, word 0 low);
    // InitializeShow then plays it.
    void exSetEffect(DWORD effect);
    // Widens [first, last] to the frames of every selected effect, and the actor's act joins
    // the box once per such effect.
    void exInitPreview(int& first, int& last, eaFilmBox* box);
    // The stored film of every film under the selection, and the stored show of every selected
    // show, load their values into the bag (load nonzero) or take its modified ones (load 0).
    void exEditProp(esPropManager* bag, int load);

    // ---- the timeline's row (eaactor_draw.cpp)
    // The selected frames within [a, b] are filled with the selection brush; their cells join
    // region (a new one when null), which is answered.
    HRGN exDrawSelBackround(esFramePainter* painter, HRGN region, int a, int b, int y);
    // The row's frames a..b at y: hidden frames, repeats, film bodies with their shows and
    // marks; end is one past the slice's last frame.
    void exDrawFrames(esFramePainter* painter, int a, int b, int y, int end);

    int ModifyColor(DWORD argb);
    // The role's colour; a role without one takes the next palette colour.
    DWORD Get_ARGB_Color();
    // The same colour as a GDI colour (red and blue exchanged).
    DWORD Get_RGB_Color();
    void Open();
    void Close();

    // The clipboard of frame matrices, shared by all actors; used on the user-interface thread
    // only. It lives with the matrix tools (defined there).
    static esMatrixContainer m_mcr;
    static const DWORD m_palette[10];
    // The next palette position (process-wide, wraps after the tenth).
    static WORD m_wNextColor;

protected:
    void ReloadFilms();
    // The matrix the actor shows at frame f: the executing show's, else the identity.
    void GetFrameMatrix(int f, Gdiplus::Matrix& m) const;
    void RemoveAllFilms();

private:
    WORD m_wState = 0;
    Gdiplus::Matrix m_matrix;
    eaFilm* m_pFirstFilm = nullptr;
    eaFilm* m_pLastFilm = nullptr;
    tag_ACTIONINFO m_start;
    esRole* m_pRole;
    elfActor* m_pSubject;
    FRAMESELINFO* m_pSel = nullptr;
};
