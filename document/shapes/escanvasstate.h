#pragma once
// What a page's canvas list knows of the selection: which canvas is active (takes input), which
// holds the selection, the selected vertices (esAcmeList) and the summary of that canvas's
// selected shapes (esSelState).
//
// The summary is rebuilt lazily: a change of selection or canvas marks it dirty and the next
// GetState rebuilds it. The list owns its state; the state is one place in one tree and is not
// copyable.
#include <windows.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esselstate.h"

class esCanvas;
class esCanvasList;

class esCanvasState
{
public:
    // Dirty, no canvases yet; list owns the state.
    explicit esCanvasState(esCanvasList* list);
    ~esCanvasState() = default;
    Z_NO_COPY(esCanvasState);

    // The summary of c's selection, rebuilt when dirty; null unless c holds the selection.
    esSelState* GetState(const esCanvas* c);
    // The vertex selection when c holds the selection, else null.
    esAcmeList* GetAcmeList(const esCanvas* c);
    // Marks the summary dirty when c holds the selection: 1; else 0.
    int Invalidate(const esCanvas* c);
    // c is both the active canvas and the one holding the selection.
    int IsFocused(const esCanvas* c) const { return c && c == m_pActive && c == m_pCanvas; }
    esCanvas* GetActive() const { return m_pActive; }
    // Only the active canvas changes (esCanvas::SetActive); the selection stays where it is.
    void SetActive(esCanvas* c) { m_pActive = c; }
    esCanvas* GetCanvas() const { return m_pCanvas; }
    esCanvasList* GetList() const { return m_pList; }
    int IsInvalid() const { return m_bDirty; }
    int IsValid() const { return m_bDirty ? 0 : 1; }

    // The selected vertices' rectangle when there are any, else the shapes'.
    zRect GetVModeSelRect(DWORD viewMode);
    // The centre of GetVModeSelRect(0).
    POINT GetSelectCenterPos();

    // c becomes both active and holding the selection; the old selection canvas is
    // deactivated and c activated. Nothing when c already is both.
    void ReseCanvas(esCanvas* c);
    // 0 when c is already both. On a drawing page's list, activating another canvas keeps the
    // selection where a fixed or shared selection canvas asks for it; elsewhere ReseCanvas. 1.
    int SetActiveCanvas(esCanvas* c);
    // The user leaves the focused canvas: for a nested canvas (toOwner set) the canvas around
    // it, for a box of the list the page's own layer. 0 when nothing changed.
    int CanceActiveCanvas(int toOwner);
    // c has left the list (the list tells the state once c is unlinked): the selection goes back
    // to the first canvas when c held it; otherwise the active canvas takes it, or, when c was
    // the active canvas, the selection canvas becomes active again.
    void OnRemove(esCanvas* c);

private:
    // The vertex selection empties and the summary is marked dirty.
    void Changed();
    esCanvas* First() const;

    int m_bDirty = 1;
    esSelState m_selState;
    esAcmeList m_acmeList;
    esCanvasList* m_pList;
    esCanvas* m_pCanvas = nullptr;
    esCanvas* m_pActive = nullptr;
};
