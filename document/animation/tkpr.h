#pragma once
// The keeper of a loaded page: the root agent of the page's agent tree, and the owner of what
// the page needs for its animation as a whole: the scene act (root of the play acts), the zoom
// topic, a view transform with the page matrix built from it, and the page's slide settings.
#include <windows.h>
#include <gdiplus.h>
#include "base/znocopy.h"
#include "document/animation/eaactslice.h"
#include "document/animation/esslideinfo.h"
#include "document/animation/estransform.h"
#include "document/animation/tagent.h"
#include "document/animation/ttopic.h"

class elfPage;

class TKpr : public TAgent
{
public:
    // An agent without subject and rectangle; page is borrowed (may be null).
    explicit TKpr(elfPage* page = nullptr);
    Z_NO_COPY(TKpr);
    // Releases the scene's act tree before anything else goes.
    ~TKpr() override;

    ZOBJECT_IDENTITY_DECL(TKpr);

    // Flags and matrices back to nothing, the topic at rest, the scene and the agent tree
    // released; invalid. The rectangles stay.
    virtual void Clear();
    // Slide settings and frame rate from the page, the topic reset, the scene's load completed,
    // then OnRevive(1).
    virtual void OnEndLoad();
    virtual void OnBeginLoad() { Clear(); }
    virtual void Invalidate() { m_nInvalid = 1; }
    // 0 when valid and force is 0; else the actors are updated and the keeper is valid: 1.
    virtual int OnRevive(int force);

    // Re-initialises the act tree; with keep the scene goes to its current frame again.
    void UpdateActors(int keep);
    // The actor subjects' frames for the page.
    void UpdateFrame();

    elfPage* GetPage() const { return m_pPage; }
    void SetPage(elfPage* page) { m_pPage = page; }
    eaActScene* GetScene() { return &m_scene; }
    TTopic* GetTopic() { return &m_topic; }
    tag_SLIDEINFO* GetSlideInfo() { return &m_slideInfo; }
    const Gdiplus::Matrix& GetPageMatrix() const { return m_pageMatrix; }
    Gdiplus::Matrix& PageMatrix() { return m_pageMatrix; }
    TTransform* GetTransform() { return &m_transform; }
    // Rebuilds the page matrix from the view transform.
    void BuildPageMatrix() { m_transform.BuildMatrix(&m_pageMatrix); }
    int GetFPS() const { return m_slideInfo.GetFPS(); }
    int GetNextMode() const { return m_slideInfo.GetNextMode(); }
    int IsValid() const { return m_nInvalid ? 0 : 1; }
    int IsInvalid() const { return m_nInvalid; }

private:
    TTopic m_topic;
    int m_nInvalid = 1;
    // Borrowed.
    elfPage* m_pPage;
    Gdiplus::Matrix m_pageMatrix;
    TTransform m_transform;
    tag_SLIDEINFO m_slideInfo;
    eaActScene m_scene;
};
