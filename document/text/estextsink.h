#pragma once
// What the text model tells the edit controller that works on it: a character went, the caret
// must stand elsewhere, the composition or the selection ends. The controller (esTextUI)
// implements it; text that finds its controller (esTextObj::GetTextSink) talks to it through
// this interface only, so the model does not stand on the controller's folder.
class ePos;
class esTextLine;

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

protected:
    esTextSink() = default;
    esTextSink(const esTextSink&) = default;
    esTextSink& operator=(const esTextSink&) = default;
    virtual ~esTextSink() = default;
};
