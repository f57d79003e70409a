#pragma once
// Text bookmarks as the page list sees them, and the page list's registry of them.
//
// A bookmark is named by a 16-bit index into the document's bookmark names and sits at a point
// of one local G page of a page. The text model places bookmarks in its lines; the registry
// only finds them, by name, by index and by position, and renames indexes. It keeps the names
// for the indexes it hands out: in the style sheet's strings once bound to them, so that a saved
// bookmark keeps its name; a registry outside any document keeps its own.
#include <windows.h>
#include <vector>
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/layout/estmplmark.h"

class esStringSheet;

class esBookMarks
{
public:
    esBookMarks() = default;
    // The names live in strings from now on (borrowed; null: the registry's own).
    void SetStrings(esStringSheet* strings) { m_pStrings = strings; }
    // Every mark still listed forgets this registry.
    ~esBookMarks();
    Z_NO_COPY(esBookMarks);

    // The bookmark stays its owner's.
    void Register(esTmplBookMark* mark);
    void Unregister(esTmplBookMark* mark);
    esTmplBookMark* Find(const WCHAR* name) const;
    esTmplBookMark* Find(WORD index) const;
    // Every bookmark of index from gets index to.
    void Rename(WORD from, WORD to);
    const std::vector<esTmplBookMark*>& GetMarks() const { return m_marks; }

    // The index of the name, added when new (0 for none or a full list). In the sheet's strings
    // the name must match exactly (they are shared); the registry's own compare without regard
    // to case.
    WORD AddName(const WCHAR* name);
    // Null for an index without a name.
    const WCHAR* GetName(WORD index) const;

private:
    std::vector<esTmplBookMark*> m_marks;
    // Index i + 1 names entry i; index 0 is no name.
    std::vector<zwstr> m_names;
    esStringSheet* m_pStrings = nullptr;
};
