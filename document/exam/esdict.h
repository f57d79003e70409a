#pragma once
// A phrase dictionary of the matching input: a sorted table of entries, each a key with optional
// data, kept in one byte buffer in the layout the dictionary files store, so that a body is
// written and read in one block per part. Entries are only appended; deleting or replacing one
// moves its index and leaves the old bytes until Clone compacts the buffer.
//
// Entry layout (little-endian): BYTE kind (0 key only, 1 phrase record, 2 a 16-bit code, 3 a
// content block), BYTE K = 2*L + 5 for a key of L units, BYTE stamp, the key in UTF-16LE with a
// terminating 0; for kinds other than 0 a WORD D = data length + 2 and the data.
#include <windows.h>

#include <cstddef>
#include <vector>

#include "base/znocopy.h"
#include "base/zstring.h"

// A view into a dictionary's entries for the program's entry models: valid only until the
// dictionary next changes, since it reallocates the buffer and the table then.
struct tag_DICTINFO
{
    const WCHAR* name = nullptr;
    const BYTE* data = nullptr;
    // For each entry in key order, its offset in data.
    const int* index = nullptr;
    DWORD count = 0;
};

class esDict
{
public:
    // The longest key the key part can hold, and the most data an entry carries.
    static constexpr int kMaxKeyUnits = 125;
    static constexpr int kMaxDataBytes = 65533;

    // Empty; only the low 12 bits of the flags are kept.
    esDict(const WCHAR* name, BYTE type, WORD flags);
    Z_NO_COPY(esDict);

    // TRUE for 1 to 30 UTF-16 units, not beginning with a backslash, each unit in 33..127 and
    // none of '!', ',', ';', '?'. A null key is refused.
    static int CheckKey(const WCHAR* key);
    // Case-insensitive for A-Z first; equal that way, the greater code unit sorts first.
    static int CompareKeyString(const WCHAR* a, const WCHAR* b);
    // The names the user sees for a type and for a state (flags bit 0).
    static zwstr GetDictType(int type);
    static zwstr GetDictState(int state);
    // A BYTE count n and n UTF-16LE units (unaligned) into out; the position after them. With
    // end, null (out emptied) when the units would pass it.
    static const BYTE* ReadString(const BYTE* p, zwstr& out, const BYTE* end = nullptr);

    // Fills the view; an empty dictionary gives null data and index and count 0.
    void GetDictInfo(tag_DICTINFO* info) const;

    const zwstr& GetName() const { return m_strName; }
    void Rename(const WCHAR* name) { m_strName = name; }
    WORD GetFlags() const { return m_wFlags; }
    void SetFlags(WORD flags) { m_wFlags = flags; }
    BYTE GetType() const { return m_byType; }
    int GetCount() const { return (int)m_index.size(); }

    // The entry's bytes, null outside 0..count-1; its whole size; its key and kind.
    const BYTE* GetData(int index) const;
    int GetEntrySize(int index) const;
    zwstr GetKey(int index) const;
    int GetKind(int index) const;
    // The entry's data part (after D) and its length; null for kind 0.
    const BYTE* GetItemData(int index, int& length) const;

    int Find(const WCHAR* key) const;
    // A kind-0 entry.
    int Add(const WCHAR* key) { return Add(0, key, nullptr, 0); }
    // The entry's index; -1 for a key or data beyond the layout's limits.
    int Add(BYTE kind, const WCHAR* key, const void* data, int length);
    int ResetItem(int index, BYTE kind, const WCHAR* key, const void* data, int length);
    // Kind-0 entries for keys sorted by CompareKeyString and not in the dictionary yet; a key
    // not greater than the one before it, or outside the key limits, is skipped. The number added.
    int AddWords(const WCHAR** keys, int n);
    // One entry in the entry layout, length bytes (from another dictionary or a file): 1 when it
    // came in as a new key; 0 when it replaced an entry (only with overwrite), was refused as an
    // existing key, or does not parse within length.
    int Import(const BYTE* entry, int length, int overwrite);
    void Delete(int index);
    void Empty();
    // A compacted copy holding only the live entries; the caller owns it.
    esDict* Clone() const;

    // Sets the mark of each font a kind-1 entry names (the last WORD of its data).
    void CheckFontInfo(std::vector<WORD>& marks) const;
    // Appends the body (count, size, entries, offsets) to the file bytes, stamping the entries
    // and renumbering font indexes through remap when given; remembers each entry's position in
    // the file. The count.
    int Save(std::vector<BYTE>& file, const std::vector<WORD>* remap);
    // Reads a body at pos, replacing the entries; FALSE for a body that is damaged (sizes past
    // the end, offsets outside the entries, entries that do not parse or are out of key order),
    // and the dictionary is then left empty.
    BOOL Read(const BYTE* file, size_t size, size_t& pos);
    // The file position of an entry after Save.
    DWORD GetFileOffsetAt(int index) const;
    void EndSave() { m_fileOffsets.clear(); }

protected:
    int AddData(BYTE kind, const WCHAR* key, const void* data, int length);
    int InsertKey(const WCHAR* key, int offset);
    int GetInsertPos(const WCHAR* key) const;

private:
    // The parsed form of one entry's header, for every reader of the buffer.
    struct Entry
    {
        BYTE kind = 0;
        int keyPart = 0;
        int dataRoom = 0;
    };
    BOOL ParseEntry(int offset, Entry& e) const;
    // The key of the entry at a buffer offset ("" when it does not parse).
    zwstr GetKeyAt(int offset) const;

    zwstr m_strName;
    WORD m_wFlags;
    BYTE m_byType;
    std::vector<BYTE> m_data;
    std::vector<int> m_index;
    std::vector<DWORD> m_fileOffsets;
};
