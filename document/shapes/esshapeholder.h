#pragma once
// The shape that carries one holder segment (a text box, table, picture... or a placeholder).
// This share holds what filling a placeholder changes: the shape's flags word, with its undo
// record, and the segment it owns; geometry, drawing and storage come with the shape family.
#include <windows.h>
#include <functional>
#include "document/core/esobject.h"
#include "document/shapes/esshapebase.h"

class esRole;
class esPara;
class esStyleSheet;
// The flags of a holder that carries content.
const DWORD ES_HOLDER_FLAGS = 0x04001007;

class esShapeHolder : public esObject
{
public:
    // Type code 0x3908, flags 0x04001007, no segment.
    esShapeHolder();
    // Deletes the segment.
    ~esShapeHolder() override;
    esShapeHolder(const esShapeHolder&) = delete;
    esShapeHolder& operator=(const esShapeHolder&) = delete;

    static const WCHAR classid_esShapeHolder[];
    static const WCHAR* ID() { return classid_esShapeHolder; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;

    // 0x050D swaps the recorded flags with the current ones; other codes go to the object.
    void Undo(WORD code, zArchive& out, zArchive& in) override;

    DWORD GetFlags() const { return m_dwFlags; }
    // Records the old word under 0x050D while a history is given; 1 when it changed.
    int SetFlags(DWORD flags, esUndo* undo);
    // The segment, owned; null without one.
    esObject* GetSeg() const { return m_pSeg; }
    // The paragraphs of the held text box (a table's come with the table segment); 1 when the
    // function stopped the walk.
    int EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& fn, DWORD flags);
    // Takes the segment over (the shape becomes its parent); the previous one is deleted.
    void SetSeg(esObject* seg);

    // The animation role of the shape (esshapeholder_role.cpp): 0 when it has one already; with
    // a name a new shape role of that name in the sheet's role list, answering the type code;
    // without a name nothing changes and the answer is the kind the role would take: the type
    // code of the segment's text object (a formula box, a text box), else 0x330F.
    WORD SetRole(esStyleSheet* sheet, const WCHAR* name);
    // Borrowed from the sheet's role list; null without one.
    esRole* GetRole() const { return m_pRole; }

private:
    esRole* m_pRole = nullptr;
    DWORD m_dwFlags = ES_HOLDER_FLAGS;
    esObject* m_pSeg = nullptr;
};
