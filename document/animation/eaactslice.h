#pragma once
// The acts that own a sequence of steps: a slice owns the animation project that plays its
// films; the scene act is the root slice of a page keeper and knows which slice is active,
// forwards the player's step commands to it and couples the steps with the keeper's zoom topic.
#include <windows.h>
#include <memory>
#include "document/animation/eaact.h"
#include "document/animation/eaproject.h"

class eaActScene;
class esRender;
class TKpr;
class TPlyKpr;

class eaActSlice : public eaAct
{
public:
    explicit eaActSlice(TAgent* agent);
    ~eaActSlice() override;

    ZOBJECT_IDENTITY_DECL(eaActSlice);

    void OnInitialize(int last) override;
    int OnLoadOwnFilms() override;
    // Every child act loads its films into the project, which then knows them.
    void ReloadFilms();
    int DoStartPlay(int from);
    // 0 nothing done, 3 a topic step, else the project's answer.
    UINT DoNextStep(int flag);
    // 0 while the page is edited or when no step is restored; else the frame follows: 1.
    int DoRollback(int backward);
    int OnBackIn();
    int OnTriggerForHitclick(eaAct* act);
    // The frame selections go; the slice stands at frame.
    void CancelFrameSel(int frame);
    // [first, last] from the active frame widened by the children's selections; the frame.
    int GetSelectedFrameRange(int& first, int& last) const;
    // One frame: the project's step and the command of an ended film; bit 4 when the frame
    // moved, bit 5 when a close-up started, bit 17 when a jump waits.
    int DoPromoteFrame();
    // The ended film whose page jump is being carried out (command counter 2): its jump is
    // taken off and the counter set to 4 (or the topic ends when it is the topic's act). Null
    // when no command waits.
    eaFilm* GetActiveCommandFilm();

    eaProject* GetProject() { return m_pProject.get(); }
    const eaProject* GetProject() const { return m_pProject.get(); }
    eaActScene* GetScene() const { return m_pScene; }
    int GetActiveFrame() const { return m_nFrame < 0 ? 0 : m_nFrame; }
    int GetLastPos() const { return m_nEndFrame; }
    int IsPlaying() const { return m_pProject->IsPlaying(); }
    int GetCurStepNumber() const { return m_pProject->GetCurStepNumber(); }
    UINT GetCurStepInfo(int backward) const { return m_pProject->GetCurStepInfo(backward); }
    int GetArrivedFrame() const { return m_pProject->GetArrivedFrame(); }
    DWORD GetPlayFlags() const { return m_pProject->GetPlayFlags(); }
    // The project's last frame-step result (5 finished), and its state (3 playing).
    int GetPlayState() const { return m_pProject->GetPlayState(); }
    eProState GetState() const { return m_pProject->GetState(); }
    int CheckBackStep() const { return m_pProject->CheckBackStep(); }
    // The slice joins a scene (a division nested in the page).
    void SetScene(eaActScene* scene) { m_pScene = scene; }

protected:
    // The play keeper of the slice's scene, or null while the page is edited.
    TPlyKpr* GetPlayKeeper() const;

    int m_nEndFrame = 0;
    std::unique_ptr<eaProject> m_pProject;
    eaActScene* m_pScene = nullptr;
};

// The act of a division agent: a slice nested in the scene that plays its part of the page as a
// unit of its own.
class eaActDiv : public eaActSlice
{
public:
    explicit eaActDiv(TAgent* agent) : eaActSlice(agent) {}
    ZOBJECT_IDENTITY_DECL(eaActDiv);
};

class eaActScene : public eaActSlice
{
public:
    explicit eaActScene(TKpr* keeper);
    ~eaActScene() override;

    ZOBJECT_IDENTITY_DECL(eaActScene);

    void Clear();
    // With flag, the keeper's agent tree is initialised (numbering the roles).
    void OnCompleteLoad(int flag);
    TKpr* kpr() const;
    // The keeper when the page is played, else null.
    TPlyKpr* GetPlayKpr() const;
    eaActSlice* GetActive() const { return m_pActive; }
    // 0 when slice is already active.
    int OnSliceChanged(eaActSlice* slice);
    // Loads (when not loaded yet) and starts the page's films; nothing while they play.
    void OnInitPlay();
    // 0 while the page is edited; else the films are loaded, the frame set to from (at least
    // 0) and the topic told: 1.
    int OnLoadPlay(int from);
    // 0 while the active slice plays under a top-most topic (the topic draws): else 1.
    int OnBeginDraw(esRender* render);
    void OnEndDraw(esRender*) {}
    void Restore(int) {}
    int HitRemoveSimpleHinters() const { return 0; }
    int CheckBackStep() const { return m_pActive->CheckBackStep(); }
    // On b, the active slice's place in the act tree (pre-order, -1 for none), then the tree's
    // snapshot. A place the tree does not have leaves the scene active; a short record raises.
    void SerializeState(zArchive& a, zArchive& b) override;
    WORD GetSkipCode() const { return m_wSkipCode; }
    void SetSkipCode(WORD code) { m_wSkipCode = code; }
    UINT OnNextStep(int flag) { return m_pActive->DoNextStep(flag); }
    int OnRollback(int backward) { return m_pActive->DoRollback(backward); }
    // The active slice's frame step joined with the topic's.
    int PromoteFrame(int);
    // Starts the topic of an act whose playing film asks for a close-up: 1 on success.
    int SetupTopic(eaAct* act);
    int GetStepNumber() const;
    eaFilm* GetCommandFilm() { return m_pActive->GetActiveCommandFilm(); }
    int IsEmpty_() const { return GetChildCount() == 0 ? 1 : 0; }

private:
    // The pre-order place of slice in the act tree, -1 when it is not there.
    int IndexOfSlice(const eaActSlice* slice) const;
    // The slice at a pre-order place, or null.
    eaActSlice* SliceAt(int index);

    WORD m_wSkipCode = 0;
    eaActSlice* m_pActive;
};
