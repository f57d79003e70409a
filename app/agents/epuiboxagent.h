#pragma once
// The agent of the small editing box of dialogs (the child window class "epMiniBox"). Unlike
// the view agent it has no document, pages, canvas or snapping: it owns a private style sheet,
// a private edit controller, a private undo history and the one formula box being edited, and
// handles keys, characters, the mouse, painting, the caret and the clipboard on that box alone.
// Its page transform is a pure scale at a fixed 120 % of the screen's pixel density.
//
// The window class is registered by this module (epUIBoxAgent::RegisterMiniBoxClass): a dialog
// names "epMiniBox" in its template and reads or sets the box's text with WM_GETTEXT and
// WM_SETTEXT, so that the dialogs, on a lower floor, never include the agent.
#include "app/agents/epuiagent.h"
#include "base/zarray.h"
#include "document/edit/estextui.h"
#include "document/style/esstylesheet.h"

class esObject;
class esUndo;
class zArchive;

class epUIBoxAgent : public epUIWinAgent
{
public:
    epUIBoxAgent();
    // Deletes the box and the undo history.
    ~epUIBoxAgent() override;

    ZOBJECT_IDENTITY_DECL(epUIBoxAgent);

    // Takes the window over (owned from now on), creates the undo history and the single-line
    // formula box and makes it the controller's text. 1; 0 for a second attach or no window
    // (a refused window is deleted).
    int Attach(epWindow* wnd, const RECT& rect, int kind);

    // ------------------------------------------------ the agent's operations
    int UpdateCaret(int, int) override { return 0; }
    void OnSetFocus() override { ShowCaret(1); }
    void OnKillFocus() override { ShowCaret(-1); }
    int OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    int OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void CancelTool() override {}
    void CancelUndoSave() override {}
    EP_UI_AGENT_PLACING_OVERRIDES;
    // The box is no document: the services that need one find none.
    esDocument* GetDocument() override { return nullptr; }
    esTextUI* GetTUI(UINT mask) override;
    esStyleSheet* GetStyleSheet() override { return m_ui.GetSheet(); }
    int PasteFormat(UINT format, int flag) override;
    void OnSpaceShortcut(UINT) override {}
    void OnMenuKeyShortcut(UINT) override {}

    // ------------------------------------------------ the box window's calls
    void OnPaint();
    void OnLButtonDown(UINT flags, POINT point);
    // 0 while Apps is held and for Enter or line feed in a single-line box; else 1, the
    // character passed on when the controller takes it.
    int OnChar(UINT ch, UINT repeat, UINT flags);
    // The answer to the flush message: 1 when the buffered characters became text.
    int FlushTypedChars();
    // The press at a document point and the drag after it: 1 when the caret was placed.
    int SelectTextByMouse(POINT doc, UINT flags);
    int SelectTextAtPoint(POINT doc, UINT message, UINT flags);

    // The box's plain text, and a text that replaces everything in it as one undo step (the
    // box window's WM_GETTEXT and WM_SETTEXT). SetBoxText answers 1 when the text went in.
    zwstr GetBoxText();
    int SetBoxText(const zwstr& text);
    // Selects the characters from start to end of the box's line (end -1: to its end; start -1
    // only moves the caret to end), as the dialogs' EM_SETSEL asks; 1 when selected.
    int SelectBoxText(int start, int end);

    // Owned; null before Attach.
    esObject* GetBox() const { return m_pBox; }
    esUndo* GetUndo() const { return m_pUndo; }
    esTextUI& Controller() { return m_ui; }

    // The window class "epMiniBox"; registered once, 1 when it is (or was) registered.
    static int RegisterMiniBoxClass();
    static const WCHAR kMiniBoxClass[];
    // The agent of an "epMiniBox" window; null for any other window.
    static epUIBoxAgent* FromMiniBox(HWND hwnd);

protected:
    esTextUI* KeyTimesController() override { return &m_ui; }

private:
    // Holds back the key of a composition; the key-down's other steps.
    void HandleKeyDown(UINT key, UINT flags);
    int PasteTextFormat(UINT format);
    // The program's clip data of a text: 1 pasted, 0 not the box's, -1 a damaged block.
    int PasteClipData(zArchive& ar, int flag);

    esUndo* m_pUndo;
    esObject* m_pBox;
    DWORD m_dwReserved;
    esStyleSheet m_sheet;
    esTextUI m_ui;
    // The object list handed to the undo history: one empty entry.
    zArray<esObject*> m_aPages;
};
