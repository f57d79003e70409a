// "RootList.lst": the resource tree's roots and their library files.
#include "app/panes/epresrootlist.h"

#include <cstdlib>
#include <cstring>

#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zchain.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"

namespace
{
// Larger lists are not read: the file holds a few roots and paths.
const LONG kMaxListBytes = 16 << 20;
// The least a root takes: its kind, the shortest string, the library count.
const DWORD kMinRootBytes = 1 + 4 + 4;
// Caps the library count in Read: with 40 bytes left, a root can claim at most 10 libraries.
const DWORD kMinPathBytes = 4;

zwstr Upper(const zwstr& text)
{
    zwstr upper(text);
    upper.MakeUpper();
    return upper;
}

bool IsSeparator(WCHAR c)
{
    return c == u'\\' || c == u'/';
}

// The data folder with its final separator, upper-cased; empty without one.
zwstr Prefix(int create)
{
    zwstr folder = epGetDataPath(u"Data", create);
    if (folder.IsEmpty()) return folder;
    if (!IsSeparator(folder.GetLast())) folder += u'\\';
    return Upper(folder);
}

// Repeats until no pair is left, since one pass over four backslashes still leaves two.
void CollapseDoubledBackslashes(zwstr& path)
{
    while (path.Find(u"\\\\") >= 0) path.Replace(u"\\\\", u"\\");
}

// Either separator names the same path; compared in one spelling.
zwstr OneSeparator(const zwstr& path)
{
    zwstr out(path);
    out.Replace(u'\\', u'/');
    return out;
}

// The stored form: inside the data folder from the separator on, with backslashes.
zwstr StoredPath(const zwstr& path, const zwstr& prefix)
{
    zwstr upper = Upper(path);
    // Length of the folder without its final separator. An empty prefix makes this wrap to a huge
    // value, so the emptiness test below has to come before any use of it.
    const unsigned head = (unsigned)prefix.GetLength() - 1;
    if (prefix.IsEmpty() || (unsigned)upper.GetLength() <= head) return upper;
    // With the prefix "/D/DATA/" head is 7, so "/D/DATA/A.SDS" becomes "\A.SDS". The separator
    // test keeps "/D/DATA2/A.SDS" whole, although its first 7 characters match.
    if (upper.Left(head).Compare(prefix.Left(head)) != 0 || !IsSeparator(upper[head])) return upper;
    zwstr rest = upper.Mid(head, (unsigned)upper.GetLength() - head);
    rest.Replace(u'/', u'\\');
    return rest;
}
} // namespace

epLibFile* epResRoot::NewLibrary(const zwstr& path, HTREEITEM libraryItem)
{
    auto* library = new epLibFile;
    library->path = path;
    library->item = libraryItem;
    AppendLibrary(library);
    return library;
}

void epResRoot::AppendLibrary(epLibFile* library)
{
    if (!library) return;
    library->path.MakeUpper();
    library->next = nullptr;
    if (last) last->next = library;
    else first = library;
    last = library;
}

BOOL epResRoot::RemoveLibrary(epLibFile* library)
{
    // Deleted only after a successful unlink, so a library of another root is left alone.
    if (!zChain<epLibFile>{&epLibFile::next, first, last}.Unlink(library)) return FALSE;
    delete library;
    return TRUE;
}

void epResRoot::RemoveAllLibraries()
{
    while (first)
    {
        epLibFile* next = first->next;
        delete first;
        first = next;
    }
    // Must be reset too, or the next append would write through a deleted library.
    last = nullptr;
}

int epResRoot::GetLibraryCount() const
{
    int n = 0;
    for (epLibFile* at = first; at; at = at->next) ++n;
    return n;
}

void epResRootList::Insert(epResRoot* root)
{
    if (!root) return;
    root->next = root->prev = nullptr;
    if (!first)
    {
        first = last = root;
        return;
    }
    // With roots A and S, where S has kind 1, inserting B gives A, B, S. If S stands alone, B
    // becomes the first root.
    if (last->kind == 1)
    {
        root->prev = last->prev;
        root->next = last;
        (last->prev ? last->prev->next : first) = root;
        last->prev = root;
        return;
    }
    root->prev = last;
    last->next = root;
    last = root;
}

void epResRootList::Remove(epResRoot* root)
{
    // The root must belong to this list: a missing neighbour is taken to mean that the root is at
    // that end, and first or last is rewritten.
    if (!root) return;
    (root->prev ? root->prev->next : first) = root->next;
    (root->next ? root->next->prev : last) = root->prev;
    delete root;
}

void epResRootList::RemoveAll()
{
    while (first) Remove(first);
}

// With a null except, libraries that have no tree item are passed over too, so a match is a usable
// item.
HTREEITEM epResRootList::FindLibrary(const zwstr& path, HTREEITEM except) const
{
    for (epResRoot* root = first; root; root = root->next)
        for (epLibFile* library = root->first; library; library = library->next)
            if (library->item != except && OneSeparator(library->path).CompareNoCase(OneSeparator(path)) == 0)
                return library->item;
    return nullptr;
}

int epResRootList::GetCount() const
{
    int n = 0;
    for (epResRoot* root = first; root; root = root->next) ++n;
    return n;
}

zwstr epResRootList::GetFilePath(int create)
{
    zwstr folder = epGetDataPath(u"Data", create);
    if (folder.IsEmpty()) return folder;
    if (!IsSeparator(folder.GetLast())) folder += u'\\';
    return folder + u"RootList.lst";
}

// The prefix must not be empty, as its last character is cut off; Load checks this first. Roots
// read before the damage stay in the list even when FALSE is returned.
BOOL epResRootList::Read(const BYTE* data, DWORD size, const zwstr& prefix)
{
    zMemory memory;
    memory.Write(data, size);
    zArchive in(&memory, 1);
    const zwstr head = prefix.Left((unsigned)prefix.GetLength() - 1);
    try
    {
        DWORD count = 0;
        in >> count;
        // A file of 40 bytes can hold at most (40 - 4) / 9 = 4 roots; a larger count is refused
        // before anything is allocated.
        if (count > (size - 4) / kMinRootBytes) return FALSE;
        for (DWORD i = 0; i < count; i++)
        {
            auto* root = new epResRoot;
            DWORD libraries = 0;
            try
            {
                in >> root->kind >> root->name >> libraries;
                const DWORD left = (DWORD)(memory.GetLength() - memory.GetPosition());
                if (libraries > left / kMinPathBytes) zApiThrowMemoryException();
                for (DWORD j = 0; j < libraries; j++)
                {
                    zwstr path;
                    in >> path;
                    // Three forms are accepted: a path with a leading backslash is joined to the
                    // data folder, an existing path is kept, and anything else is tried inside the
                    // data folder.
                    if (!path.IsEmpty() && path[0] == u'\\') path = head + path;
                    else if (!epFileExist(path, 0)) path = prefix + path;
                    CollapseDoubledBackslashes(path);
                    if (!epFileExist(path, 0)) continue;
                    auto* library = new epLibFile;
                    // Kept in this system's spelling, so that it compares with the paths of files.
                    library->path = OneSeparator(path);
                    root->AppendLibrary(library);
                }
            }
            catch (int)
            {
                // Only whole roots are kept; the file's copy keeps the rest.
                delete root;
                throw;
            }
            // The root joins the list only when complete; until then the catch above owns it and
            // frees it with its libraries.
            Insert(root);
        }
    }
    catch (int)
    {
        return FALSE;
    }
    return TRUE;
}

void epResRootList::Load()
{
    const zwstr prefix = Prefix(0);
    const zwstr path = GetFilePath(0);
    if (prefix.IsEmpty() || path.IsEmpty() || !epFileExist(path, 0)) return;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return;
    const LONG size = file.GetLength();
    if (size <= 0 || size > kMaxListBytes)
    {
        // An oversized file is treated as damaged, so Save copies it before replacing it. An empty
        // one holds nothing to keep.
        m_damaged = size > 0;
        return;
    }
    std::string bytes((size_t)size, '\0');
    const int whole = file.Read(bytes.data(), (unsigned)size);
    file.Close();
    if (whole != 1 || !Read(reinterpret_cast<const BYTE*>(bytes.data()), (DWORD)size, prefix)) m_damaged = true;
}

void epResRootList::Save()
{
    const zwstr prefix = Prefix(1);
    const zwstr path = GetFilePath(1);
    if (prefix.IsEmpty() || path.IsEmpty()) return;
    // What the damaged file held beyond the damage is kept beside it.
    if (m_damaged && epFileExist(path, 0))
    {
        // If the copy fails, the list is not written and the damaged file stays. The flag falls
        // only after a good copy, so later saves leave that copy alone.
        if (!CopyFileW(path, path + u".bak", FALSE)) return;
        m_damaged = false;
    }
    try
    {
        zFileSerializer out(path, 0, 4096);
        out << (DWORD)GetCount();
        for (epResRoot* root = first; root; root = root->next)
        {
            // Each count goes out before its entries, in the order Read takes them back.
            out << root->kind << root->name << (DWORD)root->GetLibraryCount();
            for (epLibFile* library = root->first; library; library = library->next)
                out << StoredPath(library->path, prefix);
        }
        out.Close();
    }
    catch (int)
    {
    }
}
