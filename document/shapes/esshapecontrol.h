#pragma once
// The control shape: the shape that holds one drag controller (an esCtrlPoint of any kind) on a
// canvas. The shape creator makes one at the pointer's snap point when the user places a
// control; the container makes an empty one by type code before it reads it. The shape owns its
// controller as its segment, draws the controller's mark (not inside a shape group, whose
// controls are the group's own business) and hands the controller's handles to the vertex editor.
#include <windows.h>
#include "document/shapes/esshapebase.h"

class esCtrlPoint;

class esShapeControl : public esShapeBase
{
public:
    // Type code 0x3A08, flags 0, no controller.
    esShapeControl();
    // The controller of code (0x7001, 0x7002, 0x7101 to 0x710D) at the manager's snap point,
    // owned by the shape. Another code leaves the shape without a controller.
    esShapeControl(esSnapManager* snap, WORD code);

    ZOBJECT_IDENTITY_DECL(esShapeControl);

    // The segment when it is a controller, else null.
    esCtrlPoint* GetCtrl() const;
    // The controller's state display (the canvas asks for it while it draws edit states).
    void DrawCtrlState(esRender* render);
    // A list asking for all handles (0x10) about this very shape gets the controller's handles;
    // otherwise the shape's own.
    void GetCtrInfo(esVertexList* list, DWORD flags, void* target, int index) override;

protected:
    // The controller's mark, only for a shape that has an owner other than a shape group.
    void Render(esRender* render) override;
};
