#pragma once
// The acts that own a sequence of steps: a slice owns the animation project that plays its
// films; the scene act is the root slice of a page keeper and knows which slice is active,
// forwards the player's step commands to it and couples the steps with the keeper's zoom topic.
#include <windows.h>
#include <memory>
#include "document/animation/eaact.h"
#include "document/animation/eaproject.h"

class eaActScene;
class TKpr;

class eaActSlice : public eaAct
{
public:
    explicit eaActSlice(TAgent* agent);
    ~eaActSlice() override;

    static const WCHAR classid_eaActSlice[];
    static const WCHAR* ID() { return classid_eaActSlice; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void OnInitialize(int last) override;
    // Every child act loads its films into the project, which then knows them.
    void ReloadFilms();
    int DoStartPlay(int from);
    // 0 nothing done, 3 a topic step, else the project's answer.
    UINT DoNextStep(int flag);
    int DoRollback(int backward);
    int OnTriggerForHitclick(eaAct* act);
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

protected:
    int m_nEndFrame = 0;
    std::unique_ptr<eaProject> m_pProject;
    eaActScene* m_pScene = nullptr;
};

class eaActScene : public eaActSlice
{
public:
    explicit eaActScene(TKpr* keeper);
    ~eaActScene() override;

    static const WCHAR classid_eaActScene[];
    static const WCHAR* ID() { return classid_eaActScene; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void Clear();
    // With flag, the keeper's agent tree is initialised (numbering the roles).
    void OnCompleteLoad(int flag);
    TKpr* kpr() const;
    eaActSlice* GetActive() const { return m_pActive; }
    // 0 when slice is already active.
    int OnSliceChanged(eaActSlice* slice);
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
    WORD m_wSkipCode = 0;
    eaActSlice* m_pActive;
};
