#pragma once
// The two render frames of an animated object: they put what a show recorded on an elfFrame
// (transform, clip, opacity) on a surface around the object's drawing and take it off again,
// one on a Direct2D target (the play path), one on a GDI+ painter (editing and export). Each
// lives on the stack for one render of one actor. Whatever is still applied when the frame dies
// (a drawing call raised between ApplyShow and EndShow) is taken off by the destructor, so a
// fault in one object never leaves the surface transformed or clipped for the next.
#include <windows.h>

#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfframe.h"

class D2DRenderTarget;
class esPainter;

class elfRenderFrame : public elfFrame
{
public:
    // The target is borrowed and must outlive the frame.
    elfRenderFrame(eaActor* actor, eaAct* act, elfPage* page, D2DRenderTarget* target);
    ~elfRenderFrame() override;

    // The transform goes in ahead of the target's; a rectangle clip becomes an aliased
    // axis-aligned clip unless the target is rotated, any other clip a layer masked by the path.
    void ApplyShow() override;
    void EndShow() override;

    D2DRenderTarget* GetTarget() const { return m_pTarget; }

private:
    // Pops the clip or layer pushed by ApplyShow and gives the target its transform back. What
    // was pushed is kept apart from the flags, which the next recording starts again.
    void Undo();

    // Only the transform of the target changes in ApplyShow: keeping it here instead of a state
    // block spares an allocation per shown part.
    D2DMatrix m_saved;
    int m_bSaved = 0;
    // Kept for the frame's life so that the parts of a batched show reuse one layer.
    D2DLayer m_layer;
    int m_bLayerPushed = 0;
    int m_bClipPushed = 0;
    D2DRenderTarget* m_pTarget;
};

class elfPainterFrame : public elfFrame
{
public:
    // The painter is borrowed and must outlive the frame.
    elfPainterFrame(eaActor* actor, eaAct* act, elfPage* page, esPainter* painter);
    ~elfPainterFrame() override;

    // Saves the graphics, prepends the transform and clips to the rectangle or the path.
    void ApplyShow() override;
    // Lets the act take its corners for the paint, restores the graphics; a recorded opacity
    // becomes the painter's.
    void EndShow() override;

    esPainter* GetPainter() const { return m_pPainter; }
    // 1 while a graphics state taken by ApplyShow is held.
    int HoldsState() const { return m_bSaved; }

private:
    void Undo();

    DWORD m_dwSaved = 0;
    // A save token may be 0: whether one is held is kept apart.
    int m_bSaved = 0;
    esPainter* m_pPainter;
};
