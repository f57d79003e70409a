#pragma once
// The stage's fading caption ("Page %d (Step %d)"): shown for 50 presents in a dark band near
// the bottom of the stage, fading over the last 25; and the one-line text drawing the stage's
// overlays share.
#include <windows.h>

#include "base/zgeometry.h"
#include "base/zstring.h"

class esStage;
class D2DRenderTarget;

// The text in the face at that height (pixels) and weight, in the ARGB colour, laid out in the
// rectangle: the low four bits of flags 1 centre (2 right), the high four 1 centre vertically
// (2 bottom). Nothing without a target, a text or the face.
void esDrawStageText(D2DRenderTarget* target, const WCHAR* text, int length, const WCHAR* face, float height,
                     int weight, DWORD argb, const RECT& rect, BYTE flags);

class esStageMessage
{
public:
    explicit esStageMessage(esStage* stage = nullptr) : m_pStage(stage) {}
    esStageMessage(const esStageMessage&) = default;
    esStageMessage& operator=(const esStageMessage&) = default;

    // Mode 1 shows the text for 50 presents; mode 0 never draws it.
    void SetMessage(const zwstr& text, int mode);
    // One more present erases a shown caption.
    void Clear();
    // Before each present: counts a shown caption down; 1 while a present must follow.
    int IsActive();
    void OnRecalcLayout(const RECT* rect);
    void Draw(D2DRenderTarget* target);

    int GetCount() const { return m_nCount; }
    int GetMode() const { return m_nMode; }
    const zwstr& GetText() const { return m_text; }
    DWORD GetColor() const { return m_crText; }
    const zRect& GetRect() const { return m_rect; }
    // The alpha the caption is drawn with now.
    int CurrentAlpha() const;

protected:
    void DrawMessage(D2DRenderTarget* target);

private:
    int m_nCount = 0;
    int m_nMode = 0;
    zRect m_rect;
    zwstr m_text;
    DWORD m_crText = 0;
    esStage* m_pStage;
};
