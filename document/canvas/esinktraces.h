#pragma once
// The pen strokes written on a page while it is presented: one shape box per index the
// presentation chooses (one per animation step, say), so that going back to an index shows the
// ink written there. The strokes are not part of the page's content and not in the page's
// record: the ink the presenter kept is stored after the document's body, which readers that
// do not know it never reach.
#include <memory>
#include <vector>

#include "base/znocopy.h"
#include "document/core/esobject.h"
#include "document/shapes/escontainer.h"

class elfScript;
class elfTabula;
class esPageList;
class esShapeBase;
class esStyleSheet;
class zArchive;

class esInkTraces : public esObject
{
public:
    esInkTraces() = default;
    // Owns its boxes: a copy would share them.
    Z_NO_COPY(esInkTraces);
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
    // The size of the index table: every index with a box is below it.
    int GetIndexCount() const { return (int)m_index.size(); }
    // The box becomes the one of the index, replacing any there; null for a negative index.
    esShapeBox* Put(int index, std::unique_ptr<esShapeBox> box);

    // The kept ink of the list's pages, after the body: the tag "INKT", the count of pages with
    // ink, and for each page its position in the list, its count of boxes and each box's index,
    // its content's left and top and its shape box record; the mark FF FF FF FF ends it. Nothing
    // is written when no page has ink, so a document without ink is stored as before.
    static void WriteKept(zArchive& ar, esPageList* list, esStyleSheet* sheet);
    // Reads what WriteKept wrote when its tag comes next (else nothing, and 0). Damaged ink is
    // left out whole with a diagnostic line, the pages' ink untouched: the body was read whole.
    // 1 when ink was read.
    static int ReadKept(zArchive& ar, esPageList* list, esStyleSheet* sheet);
    static const DWORD kKeptTag = 0x544B4E49;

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
