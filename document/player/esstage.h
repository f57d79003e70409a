#pragma once
// The slideshow player as far as the scene's play pages and their presenter use it: the page
// list being played, the stage medium and its current presenter, the page box with the page
// count, the toolbar and the script workshop's tool, and the page-switch and repaint hooks.
// The player's own thread, input and rendering come with it.
#include <windows.h>

#include <cstddef>
#include <functional>

#include "document/player/esstagepresenter.h"

class esPageList;
class D2DRenderTarget;
class elfLamp;
class elfPPage;
class sgMedia;

// The box of the played pages: its second field is the number of pages. Of the history of
// visited pages the keepers read the current position (-1 while empty) and the entry of the
// page a jump was made from (-1 when none); the page manager keeps both.
struct esPageBox
{
    DWORD m_dwFlags = 0;
    int m_nPageCount = 0;
    int m_nPosition = -1;
    int m_nSourceEntry = -1;
    int GetPageCount() const { return m_nPageCount; }
    int GetPosition() const { return m_nPosition; }
    int FindSourceEntry() const { return m_nSourceEntry; }
};

// The stage's toolbar: whether it is showing, and its picture, drawn by whoever shows it.
class esStageToolbar
{
public:
    int IsShowing() const { return m_bShowing; }
    void SetShowing(int on) { m_bShowing = on ? 1 : 0; }
    // Draws the toolbar into the target: 1 when it drew (nothing to draw is no failure); a
    // failed drawing hides the toolbar.
    int Draw(D2DRenderTarget* target)
    {
        if (!m_drawer) return 1;
        if (m_drawer(target)) return 1;
        m_bShowing = 0;
        return 0;
    }
    void SetDrawer(std::function<int(D2DRenderTarget*)> drawer) { m_drawer = std::move(drawer); }

private:
    int m_bShowing = 0;
    std::function<int(D2DRenderTarget*)> m_drawer;
};

// The ink tools: the tool the user holds (1-6 write, 6 highlights, 7 erases).
class esScriptWorkshop
{
public:
    int GetBaton() const { return m_nBaton; }
    void SetBaton(int baton) { m_nBaton = baton; }

private:
    int m_nBaton = 0;
};

class esStage
{
public:
    // The page list is borrowed (may be null).
    explicit esStage(esPageList* list = nullptr) : m_pLastPPL(list), m_pPPL(list) {}
    esStage(const esStage&) = delete;
    esStage& operator=(const esStage&) = delete;
    virtual ~esStage() = default;

    esPageList* get_ppl() const { return m_pPPL; }
    // The stage medium (borrowed; null until the medium joins the stage).
    sgMedia* GetMedia() const { return m_pMedia; }
    void SetMedia(sgMedia* media) { m_pMedia = media; }
    // The medium's current presenter (borrowed; null while none).
    elfLamp* GetCurLamp() const { return m_pCurLamp; }
    // The same presenter as the canvas draws through it (null while none).
    esStagePresenter* GetCurPresenter() const { return m_pCurPresenter; }
    // Where the presenter's type is known; it is a stage presenter.
    template <class Lamp> void SetCurLamp(Lamp* lamp)
    {
        m_pCurLamp = lamp;
        m_pCurPresenter = lamp;
    }
    // A presenter that is no scene presenter (the lamp reads null).
    void SetCurPresenter(esStagePresenter* presenter)
    {
        m_pCurLamp = nullptr;
        m_pCurPresenter = presenter;
    }
    void SetCurLamp(std::nullptr_t)
    {
        m_pCurLamp = nullptr;
        m_pCurPresenter = nullptr;
    }
    esPageBox* GetPageBox() { return &m_pageBox; }
    esStageToolbar* GetTollbar() { return &m_toolbar; }
    esScriptWorkshop* GetWorkshop() { return &m_workshop; }

    // A page becomes inactive (0) or active (1): input is locked while the pages switch.
    virtual void OnSwitchPage(elfPPage* page, int active);
    // Asks for the next frame to be presented.
    void Repaint() { m_bRepaint = 1; }
    // Whether a repaint was asked for since the last take; clears the request.
    int TakeRepaint()
    {
        const int r = m_bRepaint;
        m_bRepaint = 0;
        return r;
    }
    int IsInputLocked() const { return m_bInputLocked; }

    // The page list the stage played last.
    esPageList* m_pLastPPL;

private:
    esPageList* m_pPPL;
    sgMedia* m_pMedia = nullptr;
    elfLamp* m_pCurLamp = nullptr;
    esStagePresenter* m_pCurPresenter = nullptr;
    esPageBox m_pageBox;
    esStageToolbar m_toolbar;
    esScriptWorkshop m_workshop;
    int m_bRepaint = 0;
    int m_bInputLocked = 0;
};
