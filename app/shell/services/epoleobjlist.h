#pragma once
// The insertable OLE classes the user keeps: each entry a display name and a class id in
// registry text form, braces included. One entry may be the active class, named by the profile
// value "Settings"/"ActiveClsid": Alt+O inserts it and lists mark it " (Alt+O)".
//
// Stored as "OleObjs.lst" in the data folder's "Prodata", little-endian: version DWORD 1, the
// count DWORD, then each entry's name and class id as archive strings. A file of another
// version, or of count 0, loads nothing. The file may have been edited or damaged outside the
// program: counts and string lengths are capped, a string must carry the UTF-16 mark, and the
// entries read before any damage stay.
#include "base/znocopy.h"
#include "base/zstring.h"

#include <afxwin.h>

class CListBox;
class zStream;

struct epOleObjEntry
{
    zwstr name;
    zwstr clsid;
    epOleObjEntry* next = nullptr;
};

class epOleObjList
{
public:
    epOleObjList() = default;
    ~epOleObjList() { RemoveAll(); }
    Z_NO_COPY(epOleObjList);

    // Empty and not modified.
    void Init();
    // The entries of the list file join those held; the modified flag is cleared. A file that
    // cannot be opened shows its system text.
    void Load();
    // The list file replaced by the entries held.
    void Save();
    // The entries of the stream join those held: FALSE, with the entries read before it kept,
    // for damage or a cap reached; TRUE also for a file of another version or count 0.
    BOOL ReadFrom(zStream& in);
    void WriteTo(zStream& out) const;

    // The first entry whose class id equals "Settings"/"ActiveClsid" exactly; null for none.
    epOleObjEntry* GetActiveClass() const;
    // One line per entry, " (Alt+O)" after the active one's name; each line's data is the entry.
    void FillListBox(CListBox* box) const;
    int GetCount() const;
    epOleObjEntry* GetHead() const { return m_pHead; }

    // The list owns the entry from now on.
    void Append(epOleObjEntry* entry);
    // Unlinks and deletes the entry; one not in the list is left alone.
    void Remove(epOleObjEntry* entry);
    void RemoveAll();
    // The modified flag, cleared.
    BOOL TakeModified();

    // The list file's path; empty without a data folder.
    static zwstr GetFilePath();
    // More entries, or longer names and class ids, than these are no list of ours.
    static constexpr DWORD kMaxEntries = 4096;
    static constexpr DWORD kMaxChars = 1024;

private:
    epOleObjEntry* m_pHead = nullptr;
    epOleObjEntry* m_pTail = nullptr;
    BOOL m_bModified = FALSE;
};
