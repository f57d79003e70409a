#pragma once
// Text bookmarks as the page list sees them, and the page list's registry of them.
//
// A bookmark is named by a 16-bit index into the document's bookmark names and sits at a point
// of one local G page of a page. The text model places bookmarks in its lines; the registry
// only finds them, by name, by index and by position, and renames indexes. It keeps the names
// for the indexes it hands out.
#include <windows.h>
#include <vector>
#include "base/zstring.h"

class esDocPage;

class esTmplBookMark
{
public:
    explicit esTmplBookMark(WORD nameIndex) : m_wName(nameIndex), m_pPage(nullptr), m_nLocal(0), m_pt{0, 0} {}
    esTmplBookMark(const esTmplBookMark&) = delete;
    esTmplBookMark& operator=(const esTmplBookMark&) = delete;

    WORD GetNameIndex() const { return m_wName; }
    void SetNameIndex(WORD index) { m_wName = index; }
    // The page is borrowed.
    void ResetPagePositon(esDocPage* page, int localGPage, POINT pt);
    // The page it sits on (null when not placed), its local G page and point.
    esDocPage* GetPositionInfo(int& localGPage, POINT& pt) const;
    // "%08d%08X" of its G page and vertical position; false when not placed.
    int GetLocationString(zwstr& out) const;

private:
    WORD m_wName;
    esDocPage* m_pPage;
    int m_nLocal;
    POINT m_pt;
};

class esBookMarks
{
public:
    esBookMarks() = default;
    esBookMarks(const esBookMarks&) = delete;
    esBookMarks& operator=(const esBookMarks&) = delete;

    // The bookmark stays its owner's.
    void Register(esTmplBookMark* mark) { m_marks.push_back(mark); }
    void Unregister(esTmplBookMark* mark);
    esTmplBookMark* Find(const WCHAR* name) const;
    esTmplBookMark* Find(WORD index) const;
    // Every bookmark of index from gets index to.
    void Rename(WORD from, WORD to);
    const std::vector<esTmplBookMark*>& GetMarks() const { return m_marks; }

    // The index of the name, added when new; names compare without regard to case.
    WORD AddName(const WCHAR* name);
    // Null for an index without a name.
    const WCHAR* GetName(WORD index) const;

private:
    std::vector<esTmplBookMark*> m_marks;
    // Index i + 1 names entry i; index 0 is no name.
    std::vector<zwstr> m_names;
};
