#pragma once
// The last step of the controller's in-line canvas inserts.
#include "document/canvas/escanvas.h"
#include "document/edit/estextui.h"

// The new canvas in line at pos of para through ui (no font of its own): the canvas. When the
// paragraph refuses it (it is full) nothing stays: the canvas is deleted, null.
inline esCanvas* esEmbedNewCanvas(esTextUI& ui, esCanvas* canvas, esPara* para, int pos)
{
    if (ui.EmbedCanvasAt(canvas, para, pos, 0xFFFF)) return canvas;
    delete canvas;
    return nullptr;
}
