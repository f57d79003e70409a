#pragma once
// What the text model tells the edit controller that works on it: a character went, the caret
// must stand elsewhere, the composition or the selection ends. The controller (esTextUI)
// implements it; text that finds its controller (esTextObj::GetTextSink) talks to it through
// this interface only, so the model does not stand on the controller's folder. The owners of
// edited text (text boxes, frame tables, formula boxes, the caret) and the document bind, let go
// of and question the controller through it too.
#include <windows.h>

class ePos;
class esObject;
class esRowSelection;
class esStyleSheet;
class esTextLine;
class esTextUI;
class esTopTable;

// The kind of owner: the owner-type word.
enum : WORD
{
    ES_UI_TEXTBOX = 7,
    ES_UI_NOTES = 144,
    ES_UI_FORMULA = 261,
    ES_UI_FRAMETABLE = 384,
    ES_UI_BODY = 896,
};

class esTextSink
{
public:
    // The line the caret stands in.
    virtual esTextLine* GetCaretOwner() const = 0;
    // Moves the caret (and collapses the selection) to pos.
    virtual void CancelSel(const ePos& pos) = 0;
    // A character object is about to remove count characters from index of line: the caret
    // moves back with its text (the caller cancels the selection this leaves).
    virtual void OnCharDel(esTextLine* line, int index, int count) = 0;
    // The selection collapses where the caret stands.
    virtual void CancelSelection() = 0;
    // The line the input composition is shown in (null without one), and the composition's end.
    virtual esTextLine* GetCompositionLine() const = 0;
    virtual void EndComposition() = 0;

    // ------------------------------------------------ the owner
    // Binds the controller to owner (null lets go of it); 0 when nothing changed or no caret
    // line was found.
    virtual int BindOwner(esObject* owner) = 0;
    // The bound owner (null when idle) and its type (ES_TYPE_...).
    virtual esObject* GetBoundOwner() const = 0;
    virtual WORD GetBoundType() const = 0;
    // While locked the controller keeps its owner whatever the page does.
    virtual int IsBindingLocked() const = 0;
    // The owner floats over the page (a text box, formula box or frame table on a canvas).
    virtual int IsFloatingOwner() const = 0;
    // The owner's text changed or the caret moved: the controller's rows are stale (force as
    // esObject::SetModifiedFlags); CaretPlaced says the caret's place was computed again.
    virtual void OwnerChanged(int force) = 0;
    virtual void CaretPlaced() = 0;
    // The controller's own layout is pending; Relayout lays it out (1 when laid out).
    virtual int IsLayoutPending() const = 0;
    virtual int Relayout() = 0;

    // ------------------------------------------------ the selection
    // Refreshes what the selection shows (onlyIfModified: only after a change; updateFont: the
    // current font too).
    virtual int RefreshSelection(int onlyIfModified, int updateFont) = 0;
    // The selection as clipboard data and as a copied exam item (format set); null without one.
    virtual void* GetSelectionData() = 0;
    virtual void* GetSelectedExamData(UINT& format) = 0;
    // The selection packed for an undo record (length set; the caller frees it) and restored.
    virtual BYTE* SaveSelection(int& length) = 0;
    virtual void RestoreSelection(BYTE* data, int length) = 0;
    // The selection rows draw while the owner is drawn, readied for drawing; null without one.
    virtual esRowSelection* PrepareDrawSelection() = 0;
    // Animation roles for what is selected (a null name only asks); the code it answers.
    virtual WORD GiveSelectionRole(esStyleSheet* sheet, const WCHAR* name) = 0;

    // ------------------------------------------------ what the document inserts
    // The one line that holds the caret or the whole selection (paraOnly: only a paragraph);
    // null for none or several.
    virtual esTextLine* IsSingleLineMode(int paraOnly) const = 0;
    // A bookmark naming the sheet's string identifier goes in at the caret of a paragraph, the
    // selection dropped, the caret before it; 1 when inserted.
    virtual int InsertBookMark(WORD identifier) = 0;
    // A section break at the caret of the page text (the controller's own rule); the table
    // that answers, or null when none could be made.
    virtual esTopTable* InsertSectionBreak(DWORD kind, int atEnd) = 0;

protected:
    esTextSink() = default;
    esTextSink(const esTextSink&) = default;
    esTextSink& operator=(const esTextSink&) = default;
    virtual ~esTextSink() = default;
};

// The sink of a controller the model holds by pointer (null for null); defined with the
// controller, where it is known to be a sink.
esTextSink* esSinkOf(esTextUI* ui);
