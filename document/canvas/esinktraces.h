#pragma once
// The pen strokes written on a page while it is presented: one shape box per index the
// presentation chooses (one per animation step, say), so that going back to an index shows the
// ink written there. The strokes are not part of the page's content and are never stored.
#include <memory>
#include <vector>

#include "document/core/esobject.h"
#include "document/shapes/escontainer.h"

class elfScript;
class elfTabula;
class esPageList;
class esShapeBase;

class esInkTraces : public esObject
{
public:
    esInkTraces() = default;
    // Owns its boxes: a copy would share them.
    esInkTraces(const esInkTraces&) = delete;
    esInkTraces& operator=(const esInkTraces&) = delete;
    ~esInkTraces() override;

    static const WCHAR classid_esInkTraces[];
    static const WCHAR* ID() { return classid_esInkTraces; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;

    // The box of the index, made empty when there is none; null for a negative index.
    esShapeBox* Make(int index);
    // Null beyond the table or where no box was made.
    esShapeBox* Get(int index) const;
    // 0 when there are no boxes; else every box goes and the result is 1.
    int Clear();
    int HasBoxes() const { return m_boxes.empty() ? 0 : 1; }

    // A played script as a shape the caller owns: a stroke with the script's pen, a filled
    // figure (or a dot) with a solid fill and no pen, marked 0x4000 (0x6000 with flag). Null
    // when the points make no figure.
    static esShapeBase* ToShape(const elfScript* script, int flag);
    // The visible ink of a play page into the trace box of its paper's first page: ordinary
    // ink, then marker ink, under the document's writer guard; called on the documents' thread
    // only. 0 when the page list has no such paper or the guard was refused.
    static int WriteInk(esPageList* list, int pageIndex, const elfTabula& ink);

private:
    // Box by index; borrowed from m_boxes.
    std::vector<esShapeBox*> m_index;
    // Every box, in creation order.
    std::vector<std::unique_ptr<esShapeBox>> m_boxes;
};
