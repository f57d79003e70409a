#pragma once
// The effect chooser's live preview: the selected objects' new effect plays on the document
// view while the chooser is open, one frame a step, from the effect's first frame to its last.
// The page without the previewed objects is drawn once and kept; each step draws the objects
// at the step's frame over a copy of it.
#include <afxwin.h>

#include "app/slideshow/epeffectcatalog.h"
#include "base/znocopy.h"
#include "document/animation/eafilm.h"

class TProKpr;

// What the preview needs of the view it plays on (the document view implements it).
class epPreviewTarget
{
public:
    virtual CWnd* GetPreviewWindow() = 0;
    // The presentation page's keeper; null without one.
    virtual TProKpr* GetPreviewKeeper() = 0;
    // Draws the page into dc (a memory DC of the client area) with the painter's draw mode: 3
    // leaves the previewed objects out, 4 draws them over what dc holds.
    virtual void DrawPreviewPage(CDC* dc, int mode) = 0;

protected:
    ~epPreviewTarget() = default;
};

class EffectPreview
{
public:
    // The target is borrowed and must outlive the preview.
    explicit EffectPreview(epPreviewTarget* target);
    ~EffectPreview();
    Z_NO_COPY(EffectPreview);

    // The objects take the effect and start again at the first frame.
    void ApplyEffect(const tag_ANIMAT_EFFECT& tag);
    // One frame drawn on the view; nothing once the last frame was shown.
    void Step();

    int GetStartFrame() const { return m_nFirst; }
    int GetEndFrame() const { return m_nLast; }
    int GetCurrentFrame() const { return m_nCurrent; }
    UINT GetActCount() const { return m_box.GetCount(); }
    BOOL HasBackground() const { return m_pBack != nullptr; }

private:
    epPreviewTarget* m_pTarget;
    TProKpr* m_pKeeper;
    eaFilmBox m_box;
    int m_nFirst = 0x3FFFFFFF;
    int m_nLast = -1;
    int m_nCurrent;
    CBitmap* m_pBack = nullptr; // owned
};
