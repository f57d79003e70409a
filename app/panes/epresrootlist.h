#pragma once
// The roots the resource tree shows and the library files under each, as "RootList.lst" of the
// data folder "Data" keeps them: a DWORD root count, then per root its kind (BYTE), its name,
// a DWORD library count and the library paths (archive strings). Paths are kept upper-case; one
// inside the data folder is stored from the separator after the folder on ("\RES1.SDS").
// The file is outside input: counts are capped by the bytes left, a damaged file keeps the roots
// read before the damage, and it is copied to "RootList.lst.bak" before it is next replaced.
#include <windows.h>
#include <wincommctl.h>

#include "base/znocopy.h"
#include "base/zstring.h"

class epLibFile
{
public:
    HTREEITEM item = nullptr;
    epLibFile* next = nullptr;
    // Upper case.
    zwstr path;
};

// A root owns its libraries: they are deleted with it. Not copyable.
class epResRoot
{
public:
    epResRoot() = default;
    ~epResRoot() { RemoveAllLibraries(); }
    Z_NO_COPY(epResRoot);

    // A new library of the path, appended.
    epLibFile* NewLibrary(const zwstr& path, HTREEITEM libraryItem);
    // Upper-cases the path and appends the library, which the root then owns.
    void AppendLibrary(epLibFile* library);
    // Unlinks and deletes it; FALSE when it is not this root's.
    BOOL RemoveLibrary(epLibFile* library);
    void RemoveAllLibraries();
    int GetLibraryCount() const;

    epLibFile* first = nullptr;
    epResRoot* next = nullptr;
    epResRoot* prev = nullptr;
    BYTE kind = 0;
    zwstr name;
    HTREEITEM item = nullptr;
    epLibFile* last = nullptr;
};

// The roots in display order; owns them. Not copyable.
class epResRootList
{
public:
    epResRootList() = default;
    ~epResRootList() { RemoveAll(); }
    Z_NO_COPY(epResRootList);

    // Reads "RootList.lst" of the data folder; nothing without one. Libraries whose file is
    // gone are dropped.
    void Load();
    // Writes the whole list through the atomic save; silent on failure.
    void Save();
    // Appended, but before a last root of kind 1, which thus stays last.
    void Insert(epResRoot* root);
    // Unlinks and deletes the root with its libraries.
    void Remove(epResRoot* root);
    void RemoveAll();
    // The tree item of the first library of any root with the path (regardless of case) whose
    // item is not except; null when none.
    HTREEITEM FindLibrary(const zwstr& path, HTREEITEM except) const;
    int GetCount() const;

    // The list's file: the data folder's "RootList.lst"; empty without a data folder.
    static zwstr GetFilePath(int create);

    epResRoot* first = nullptr;
    epResRoot* last = nullptr;

private:
    // Reads the roots from the file's bytes; FALSE when damage ended the reading.
    BOOL Read(const BYTE* data, DWORD size, const zwstr& prefix);
    // The file was damaged when it was read: keep a copy before replacing it.
    bool m_damaged = false;
};
