// The phrase dictionary: key rule, key order, the entry buffer and its body in the files.
#include "document/exam/esdict.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/zbytes.h"
#include "document/core/eshelper.h"

namespace
{
void PutWord(std::vector<BYTE>& out, WORD v)
{
    out.push_back((BYTE)(v & 0xFF));
    out.push_back((BYTE)(v >> 8));
}
void PutDword(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((BYTE)(v >> (8 * i)));
}
void SetDword(std::vector<BYTE>& out, size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = (BYTE)(v >> (8 * i));
}
int KeyLength(const WCHAR* key)
{
    int n = 0;
    while (key && key[n])
        ++n;
    return n;
}
WCHAR FoldAscii(WCHAR c)
{
    return (c >= u'A' && c <= u'Z') ? (WCHAR)(c + 32) : c;
}
} // namespace

esDict::esDict(const WCHAR* name, BYTE type, WORD flags)
    : m_strName(name ? name : u""), m_wFlags((WORD)(flags & 0x0FFF)), m_byType(type)
{
}

int esDict::CheckKey(const WCHAR* key)
{
    if (!key || !key[0] || key[0] == u'\\') return FALSE;
    int length = 0;
    for (const WCHAR* p = key; *p; ++p)
    {
        if (++length > 30) return FALSE;
        if (*p < 33 || *p > 127 || *p == u'!' || *p == u',' || *p == u';' || *p == u'?') return FALSE;
    }
    return TRUE;
}

int esDict::CompareKeyString(const WCHAR* a, const WCHAR* b)
{
    if (!a) a = u"";
    if (!b) b = u"";
    for (int i = 0;; ++i)
    {
        const WCHAR x = FoldAscii(a[i]), y = FoldAscii(b[i]);
        if (x != y) return x < y ? -1 : 1;
        if (!x) break;
    }
    // Equal without case: the greater code unit sorts first, so lower case leads.
    for (int i = 0; a[i] || b[i]; ++i)
        if (a[i] != b[i]) return a[i] > b[i] ? -1 : 1;
    return 0;
}

zwstr esDict::GetDictType(int type)
{
    const WORD number = type == 1 ? 3089 : type == 2 ? 3100 : type == 3 ? 3101 : 3088;
    const WCHAR* text = esHelper::LoadAppString(number);
    return zwstr(text ? text : u"");
}

zwstr esDict::GetDictState(int state)
{
    const WCHAR* text = esHelper::LoadAppString(state == 1 ? 3102 : 3103);
    return zwstr(text ? text : u"");
}

const BYTE* esDict::ReadString(const BYTE* p, zwstr& out, const BYTE* end)
{
    out.Empty();
    if (!p || (end && p >= end)) return nullptr;
    const size_t n = p[0];
    ++p;
    if (end && (size_t)(end - p) < 2 * n) return nullptr;
    std::u16string text(n, u'\0');
    for (size_t i = 0; i < n; ++i)
        text[i] = (char16_t)zWordAt(p + 2 * i);
    out = text;
    return p + 2 * n;
}

void esDict::GetDictInfo(tag_DICTINFO* info) const
{
    if (!info) return;
    const bool empty = m_index.empty();
    info->name = m_strName.GetString();
    info->data = empty ? nullptr : m_data.data();
    info->index = empty ? nullptr : m_index.data();
    info->count = (DWORD)m_index.size();
}

BOOL esDict::ParseEntry(int offset, Entry& e) const
{
    const size_t size = m_data.size();
    if (offset < 0 || (size_t)offset + 5 > size) return FALSE;
    const BYTE* p = m_data.data() + offset;
    e.kind = p[0];
    e.keyPart = p[1];
    if (e.kind > 3 || e.keyPart < 5 || (e.keyPart & 1) == 0) return FALSE;
    if ((size_t)offset + e.keyPart > size) return FALSE;
    // The key's terminator closes the key part, and no unit before it is 0.
    const int units = (e.keyPart - 5) / 2;
    for (int i = 0; i <= units; ++i)
    {
        const WORD c = zWordAt(p + 3 + 2 * i);
        if ((c == 0) != (i == units)) return FALSE;
    }
    e.dataRoom = 0;
    if (e.kind == 0) return TRUE;
    if ((size_t)offset + e.keyPart + 2 > size) return FALSE;
    const int d = zWordAt(p + e.keyPart);
    if (d < 2 || (size_t)offset + e.keyPart + d > size) return FALSE;
    e.dataRoom = d - 2;
    return TRUE;
}

const BYTE* esDict::GetData(int index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_data.data() + m_index[index];
}

int esDict::GetEntrySize(int index) const
{
    Entry e;
    if (index < 0 || index >= GetCount() || !ParseEntry(m_index[index], e)) return 0;
    return e.kind == 0 ? e.keyPart : e.keyPart + 2 + e.dataRoom;
}

zwstr esDict::GetKey(int index) const
{
    if (index < 0 || index >= GetCount()) return zwstr();
    return GetKeyAt(m_index[index]);
}

zwstr esDict::GetKeyAt(int offset) const
{
    Entry e;
    if (!ParseEntry(offset, e)) return zwstr();
    const BYTE* p = m_data.data() + offset + 3;
    std::u16string key;
    for (int i = 0; i < (e.keyPart - 5) / 2; ++i)
        key.push_back((char16_t)zWordAt(p + 2 * i));
    zwstr out;
    out = key;
    return out;
}

int esDict::GetKind(int index) const
{
    const BYTE* p = GetData(index);
    return p ? p[0] : -1;
}

const BYTE* esDict::GetItemData(int index, int& length) const
{
    length = 0;
    Entry e;
    if (index < 0 || index >= GetCount() || !ParseEntry(m_index[index], e) || e.kind == 0) return nullptr;
    length = e.dataRoom;
    return m_data.data() + m_index[index] + e.keyPart + 2;
}

int esDict::Find(const WCHAR* key) const
{
    // The insert position is the key's own index when the key is there.
    const int at = GetInsertPos(key);
    return at < GetCount() && CompareKeyString(key, GetKey(at)) == 0 ? at : -1;
}

int esDict::GetInsertPos(const WCHAR* key) const
{
    int lo = 0, hi = GetCount() - 1;
    while (lo <= hi)
    {
        const int mid = (lo + hi) / 2;
        const int c = CompareKeyString(key, GetKey(mid));
        if (c == 0) return mid;
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return lo;
}

int esDict::AddData(BYTE kind, const WCHAR* key, const void* data, int length)
{
    const int units = KeyLength(key);
    const int offset = (int)m_data.size();
    // The buffer grows in whole 4096-byte steps.
    const size_t needed = m_data.size() + 2 * units + 5 + (length > 0 ? length + 2 : 0);
    if (needed > m_data.capacity()) m_data.reserve((needed / 4096 + 1) * 4096);
    m_data.push_back(kind);
    m_data.push_back((BYTE)(2 * units + 5));
    m_data.push_back(0);
    for (int i = 0; i <= units; ++i)
        PutWord(m_data, i < units ? (WORD)key[i] : 0);
    if (length > 0)
    {
        PutWord(m_data, (WORD)(length + 2));
        const BYTE* bytes = static_cast<const BYTE*>(data);
        m_data.insert(m_data.end(), bytes, bytes + length);
    }
    return offset;
}

int esDict::InsertKey(const WCHAR* key, int offset)
{
    const int at = GetInsertPos(key);
    m_index.insert(m_index.begin() + at, offset);
    return at;
}

int esDict::Add(BYTE kind, const WCHAR* key, const void* data, int length)
{
    const int units = KeyLength(key);
    if (units < 1 || units > kMaxKeyUnits || kind > 3 || length < 0 || length > kMaxDataBytes) return -1;
    if (length > 0 && !data) return -1;
    const int found = Find(key);
    if (found >= 0) return ResetItem(found, kind, key, data, length);
    return InsertKey(key, AddData(length > 0 ? kind : 0, key, data, length));
}

int esDict::ResetItem(int index, BYTE kind, const WCHAR* key, const void* data, int length)
{
    if (index < 0 || index >= GetCount()) return -1;
    const zwstr old = GetKey(index);
    const int units = KeyLength(key);
    if (units != old.GetLength() || std::memcmp((const WCHAR*)old, key, units * sizeof(WCHAR)) != 0)
    {
        Delete(index);
        return Add(kind, key, data, length);
    }
    Entry e;
    if (!ParseEntry(m_index[index], e)) return -1;
    BYTE* p = m_data.data() + m_index[index];
    if (length > 0)
    {
        if (e.kind != 0 && e.dataRoom >= length)
        {
            p[0] = kind;
            p[e.keyPart] = (BYTE)((length + 2) & 0xFF);
            p[e.keyPart + 1] = (BYTE)((length + 2) >> 8);
            std::memcpy(p + e.keyPart + 2, data, length);
            return index;
        }
        Delete(index);
        return InsertKey(key, AddData(kind, key, data, length));
    }
    p[0] = 0;
    return index;
}

int esDict::AddWords(const WCHAR** keys, int n)
{
    if (!keys || n <= 0) return 0;
    std::vector<int> added;
    const WCHAR* previous = nullptr;
    for (int i = 0; i < n; ++i)
    {
        const WCHAR* key = keys[i];
        const int units = KeyLength(key);
        if (units < 1 || units > kMaxKeyUnits) continue;
        if (previous && CompareKeyString(key, previous) <= 0) continue;
        previous = key;
        added.push_back(AddData(0, key, nullptr, 0));
    }
    // One merge of the two sorted runs into a table of count + added slots.
    std::vector<int> merged;
    merged.reserve(m_index.size() + added.size());
    size_t a = 0, b = 0;
    while (a < m_index.size() || b < added.size())
    {
        if (b == added.size() ||
            (a < m_index.size() && CompareKeyString(GetKeyAt(m_index[a]).GetString(), GetKeyAt(added[b]).GetString()) <= 0))
            merged.push_back(m_index[a++]);
        else
            merged.push_back(added[b++]);
    }
    m_index.swap(merged);
    return (int)added.size();
}

int esDict::Import(const BYTE* entry, int length, int overwrite)
{
    if (!entry || length < 5) return 0;
    // The entry is parsed where it will live: appended, and taken back when it does not parse.
    const size_t before = m_data.size();
    m_data.insert(m_data.end(), entry, entry + length);
    Entry e;
    const int offset = (int)before;
    int size = 0;
    if (ParseEntry(offset, e)) size = e.kind == 0 ? e.keyPart : e.keyPart + 2 + e.dataRoom;
    if (size <= 0 || size > length || (e.keyPart - 5) / 2 < 1 || (e.keyPart - 5) / 2 > kMaxKeyUnits)
    {
        m_data.resize(before);
        return 0;
    }
    m_data.resize(before + (size_t)size);
    const zwstr key = GetKeyAt(offset);
    const int found = Find(key.GetString());
    if (found >= 0)
    {
        if (!overwrite)
        {
            m_data.resize(before);
            return 0;
        }
        if (GetEntrySize(found) >= size)
        {
            std::memmove(m_data.data() + m_index[found], m_data.data() + offset, (size_t)size);
            m_data.resize(before);
            return 0;
        }
        m_index[found] = offset;
        return 0;
    }
    InsertKey(key.GetString(), offset);
    return 1;
}

void esDict::Delete(int index)
{
    if (index < 0 || index >= GetCount()) return;
    m_index.erase(m_index.begin() + index);
    if (m_index.empty()) m_index.shrink_to_fit();
}

void esDict::Empty()
{
    m_index.clear();
    m_data.clear();
    m_fileOffsets.clear();
}

esDict* esDict::Clone() const
{
    auto* copy = new esDict(m_strName, m_byType, m_wFlags);
    size_t total = 0;
    for (int i = 0; i < GetCount(); ++i)
        total += GetEntrySize(i);
    copy->m_data.reserve(total);
    for (int i = 0; i < GetCount(); ++i)
    {
        copy->m_index.push_back((int)copy->m_data.size());
        const BYTE* p = GetData(i);
        copy->m_data.insert(copy->m_data.end(), p, p + GetEntrySize(i));
    }
    return copy;
}

void esDict::CheckFontInfo(std::vector<WORD>& marks) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        int length = 0;
        const BYTE* data = GetItemData(i, length);
        if (GetKind(i) != 1 || length < 3 || !(data[0] & 0x10)) continue;
        const WORD font = zWordAt(data + length - 2);
        if (font < marks.size()) marks[font] = 1;
    }
}

int esDict::Save(std::vector<BYTE>& file, const std::vector<WORD>* remap)
{
    const int count = GetCount();
    PutDword(file, (DWORD)count);
    m_fileOffsets.clear();
    if (count == 0) return 0;
    const size_t sizeAt = file.size();
    PutDword(file, 0);
    const size_t base = file.size();
    const BYTE stamp = (BYTE)((m_wFlags >> 4) & 0xFF);
    std::vector<DWORD> offsets;
    for (int i = 0; i < count; ++i)
    {
        const size_t at = file.size();
        offsets.push_back((DWORD)(at - base));
        m_fileOffsets.push_back((DWORD)at);
        const BYTE* p = GetData(i);
        file.insert(file.end(), p, p + GetEntrySize(i));
        file[at + 2] = stamp;
        int length = 0;
        const BYTE* data = GetItemData(i, length);
        if (remap && GetKind(i) == 1 && length >= 3 && (data[0] & 0x10))
        {
            const WORD old = zWordAt(data + length - 2);
            const WORD now = old < remap->size() ? (*remap)[old] : old;
            file[file.size() - 2] = (BYTE)(now & 0xFF);
            file[file.size() - 1] = (BYTE)(now >> 8);
        }
    }
    SetDword(file, sizeAt, (DWORD)(file.size() - base));
    for (DWORD offset : offsets)
        PutDword(file, offset);
    return count;
}

BOOL esDict::Read(const BYTE* file, size_t size, size_t& pos)
{
    Empty();
    if (pos > size || size - pos < 4) return FALSE;
    const DWORD count = zDWordAt(file + pos);
    pos += 4;
    if (count == 0) return TRUE;
    if (size - pos < 4) return FALSE;
    const DWORD bytes = zDWordAt(file + pos);
    pos += 4;
    // Every entry takes at least 5 bytes and 4 for its offset: the counts are checked against
    // what is there before anything is allocated.
    if (bytes > size - pos || count > bytes / 5 || (size_t)count * 4 > size - pos - bytes) return FALSE;
    m_data.assign(file + pos, file + pos + bytes);
    pos += bytes;
    m_index.reserve(count);
    zwstr previous;
    for (DWORD i = 0; i < count; ++i, pos += 4)
    {
        const DWORD offset = zDWordAt(file + pos);
        Entry e;
        if (offset >= bytes || !ParseEntry((int)offset, e))
        {
            Empty();
            return FALSE;
        }
        m_index.push_back((int)offset);
        const zwstr key = GetKey((int)i);
        if (i > 0 && CompareKeyString(previous, key) >= 0)
        {
            Empty();
            return FALSE;
        }
        previous = key;
    }
    return TRUE;
}

DWORD esDict::GetFileOffsetAt(int index) const
{
    return index >= 0 && index < (int)m_fileOffsets.size() ? m_fileOffsets[index] : 0;
}
