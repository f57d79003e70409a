#pragma once
// A mini document that can be edited and saved: a list of canvases in front of the text and an
// edit controller of its own on the mini document's sheet. The controller edits the main table
// while no canvas is active, else the text of the active canvas's active shape while text inside
// that shape is edited. It lives on the edit floor, beside the controller it owns.
//
// Saved file, little-endian: version (32 bits, the sheet's), mode (32 bits), the sheet's font
// styles, the style sheet (all sections), the canvas list, the main table. The canvas list sits
// in front of the table, so a sample reader (esMiniDoc::Load) cannot read it: Load here can.
#include <windows.h>
#include "base/znocopy.h"
#include "document/doc/esminidoc.h"
#include "document/edit/estextui.h"

class zArchive;
class zwstr;
class esCanvas;
class esCanvasList;
class esMessage;
class esRender;
class esUnRecoder;

class esMiniDocEx : public esMiniDoc
{
public:
    esMiniDocEx();
    // The controller lets its target go before the canvases that may hold it are deleted.
    ~esMiniDocEx() override;
    Z_NO_COPY(esMiniDocEx);

    // "esMiniDoc": stored and compared as a mini document.
    ZOBJECT_IDENTITY_DECL(esMiniDocEx);

    // Owned.
    esCanvasList* GetForeGrap() const { return m_pForeGrap; }
    // The mini document's layout, then the controller's boxes when it moved; 1.
    int RecalcLayout() override;
    // The canvases and the main table get the message; a floating controller whose target
    // changed is marked for a new caret.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // 0x302F: the mode.
    void Undo(WORD code, zArchive& out, zArchive& in) override;

    // Starts the sheet's write pass and marks the styles in use; the version, or 0 while the
    // sheet is busy with another pass.
    unsigned long BeginSave();
    // Everything of the saved file after its version.
    void Save(zArchive& ar, unsigned long version);
    void EndSave();
    // The saved file at path. A file that cannot be written, or content that fails to write,
    // ends the save silently; an existing file is only replaced by a complete one.
    void Save(zwstr path);
    // 0 when the file is missing or damaged; 1 when it was read.
    int Load(const WCHAR* path);
    // The body of a saved file after its version; damaged bytes raise.
    void Load(zArchive& ar, unsigned long version);
    // The main table with the render's context.
    void DrawPage(esRender* render, int);

    // The active canvas's and the controller's selection blocks into the undo set.
    void SaveSelState(esUnRecoder* set);
    // The controller takes its block back; without a graphic block the canvases' selection goes.
    void RestoreSelState(esUnRecoder* set);

protected:
    esCanvas* GetActiveCanvas();
    // The controller on the main table without an active canvas; with one, the controller while
    // it edits the text of the active shape inside it, else null (and the controller unbound).
    esTextUI* GetTextUI();
    // object's shape on the active canvas is selected alone and the shape's text (of object's
    // parent) becomes the controller's target; null unbinds. 0 without such a shape.
    int SetTextBoxUI(esObject* object);

    esCanvasList* m_pForeGrap;
    esTextUI m_textUI;
};
