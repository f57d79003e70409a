#pragma once
// Internal to the OLE stand-in: the compound-file engine's element tree and its two ends.
//
// The format itself is read and written by libgsf. Before libgsf sees bytes from outside, the
// checker walks the file's own structures (sector tables, the directory's sibling trees, stream
// chains) with every index bounded and every chain visited once, so that damage ends in
// STG_E_DOCFILECORRUPT instead of in a loop, a deep recursion or an allocation sized by a lie.
// The checker also gives what libgsf does not hand out: the times of every directory entry.
#include "platform/ole/include/ole2.h"

#include <memory>
#include <string>
#include <vector>

namespace ole
{

// One element of a compound file in memory. Children are kept in the format's order of
// siblings (shorter names first, then by upper-cased units), which is also the enumeration order.
struct CompoundNode
{
    std::u16string name;
    bool storage = false;
    CLSID clsid{};
    DWORD stateBits = 0;
    FILETIME ctime{};
    FILETIME mtime{};
    std::vector<BYTE> bytes;
    std::vector<std::shared_ptr<CompoundNode>> children;
    // The interface objects that hold the element open (a stream and its clones): while there
    // are any, a second open fails (the format's exclusive sharing).
    int holders = 0;
    // Set when the element left the tree (destroyed, moved away, reverted): its objects answer
    // STG_E_REVERTED.
    bool gone = false;
};

// The format's order of sibling names: negative, 0 or positive.
int CompoundCompareNames(const std::u16string& a, const std::u16string& b);

// One directory entry as the checker found it, with its path of names from the root.
struct CompoundEntry
{
    std::vector<std::u16string> path;
    bool storage = false;
    CLSID clsid{};
    FILETIME ctime{};
    FILETIME mtime{};
    // Where the entry's 128 bytes lie in the file.
    size_t offset = 0;
};

// Checks the file's structures; S_OK with the entries (the root first, empty path), else
// STG_E_INVALIDHEADER (no compound file) or STG_E_DOCFILECORRUPT.
HRESULT CompoundCheck(const BYTE* data, size_t size, std::vector<CompoundEntry>& entries);

// Reads a checked or unchecked file into a tree (the root node's name is empty); the same
// results as CompoundCheck, or STG_E_INSUFFICIENTMEMORY.
HRESULT CompoundRead(const BYTE* data, size_t size, std::shared_ptr<CompoundNode>& root);

// Writes the tree as a version 3 file with the times of every entry; S_OK or E_FAIL.
HRESULT CompoundWrite(const CompoundNode& root, std::vector<BYTE>& out);

// A root storage over the bytes (checked and read as above) whose changes reach nothing.
HRESULT CompoundOpenInMemory(const BYTE* data, size_t size, IStorage** storage);

} // namespace ole
