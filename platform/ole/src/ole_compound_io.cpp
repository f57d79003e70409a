// A compound file's bytes to the element tree and back, through libgsf's reader and writer of
// the format. Bytes from outside pass the checker first; libgsf gives names, class ids and
// stream bytes, the checker's entries the times. Written files are version 3 (512-byte sectors);
// libgsf writes no times, so they are set into the written directory afterwards.
#include "platform/ole/src/ole_compound.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace ole
{
namespace
{
// A null pointer gives an empty string. The length of -1 makes the converter count the terminator
// too, so a result of 0 (failure) or 1 (nothing but the terminator) ends early. For "ab" n is 3;
// the string is sized to 3 so that the terminator has room, then cut to 2.
std::u16string FromUtf8(const char* utf8)
{
    std::u16string out;
    if (!utf8) return out;
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 1) return out;
    out.resize((size_t)n);
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, reinterpret_cast<LPWSTR>(&out[0]), n);
    out.resize((size_t)n - 1);
    return out;
}

std::string ToUtf8(const std::u16string& text)
{
    const LPCWSTR w = reinterpret_cast<LPCWSTR>(text.c_str());
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string out((size_t)std::max(n, 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w, (int)text.size(), out.data(), n, nullptr, nullptr);
    return out;
}

// The first three fields go out low byte first, as the format stores them, whatever the machine's
// byte order; Data4 is bytes already. A Data1 of 0x11223344 becomes 44 33 22 11.
void ClsidToBytes(const CLSID& id, guint8* out)
{
    for (int i = 0; i < 4; i++) out[i] = (guint8)(id.Data1 >> (8 * i));
    out[4] = (guint8)id.Data2;
    out[5] = (guint8)(id.Data2 >> 8);
    out[6] = (guint8)id.Data3;
    out[7] = (guint8)(id.Data3 >> 8);
    std::memcpy(out + 8, id.Data4, 8);
}

CLSID ClsidFromBytes(const guint8* p)
{
    CLSID id{};
    id.Data1 = (DWORD)p[0] | (DWORD)p[1] << 8 | (DWORD)p[2] << 16 | (DWORD)p[3] << 24;
    id.Data2 = (WORD)(p[4] | p[5] << 8);
    id.Data3 = (WORD)(p[6] | p[7] << 8);
    std::memcpy(id.Data4, p + 8, 8);
    return id;
}

// The zero after each name keeps paths apart that would otherwise run together: {"ab", "c"} and
// {"a", "bc"} get different keys. The root's empty path gives the empty key.
std::u16string PathKey(const std::vector<std::u16string>& path)
{
    std::u16string key;
    for (const auto& name : path)
    {
        key += name;
        key.push_back(u'\0');
    }
    return key;
}

// Copies libgsf's elements into nodes; the bytes taken in all never exceed the file's size.
class TreeReader
{
public:
    // The map points into entries, so that vector must outlive the reader and stay unchanged.
    TreeReader(const std::vector<CompoundEntry>& entries, ULONGLONG budget) : m_budget(budget)
    {
        for (const auto& e : entries) m_entries.emplace(PathKey(e.path), &e);
    }

    // path names the storage being filled and is empty for the root. Storage and Element call each
    // other down the tree; one false ends the whole read.
    bool Storage(GsfInfile* from, CompoundNode& to, std::vector<std::u16string>& path)
    {
        guint8 clsid[16];
        if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(from), clsid)) to.clsid = ClsidFromBytes(clsid);
        Times(path, to);
        const int count = gsf_infile_num_children(from);
        for (int i = 0; i < count; i++)
        {
            GsfInput* child = gsf_infile_child_by_index(from, i);
            if (!child) return false;
            const bool ok = Element(child, to, path);
            // gsf_infile_child_by_index hands over a reference, which is dropped here whether or
            // not the element was taken.
            g_object_unref(child);
            if (!ok) return false;
        }
        std::sort(to.children.begin(), to.children.end(),
                  [](const auto& a, const auto& b) { return CompoundCompareNames(a->name, b->name) < 0; });
        return true;
    }

private:
    void Times(const std::vector<std::u16string>& path, CompoundNode& to) const
    {
        auto it = m_entries.find(PathKey(path));
        if (it == m_entries.end()) return;
        to.ctime = it->second->ctime;
        to.mtime = it->second->mtime;
    }

    bool Element(GsfInput* child, CompoundNode& parent, std::vector<std::u16string>& path)
    {
        auto node = std::make_shared<CompoundNode>();
        node->name = FromUtf8(gsf_input_name(child));
        // An unusable name skips the element and everything below it without failing the read. The
        // format's name field has 32 units, one of them the terminator.
        if (node->name.empty() || node->name.size() > 31) return true;
        // Names are unique regardless of case; a repeated one keeps the first.
        for (const auto& sibling : parent.children)
            if (CompoundCompareNames(sibling->name, node->name) == 0) return true;
        path.push_back(node->name);
        bool ok = true;
        // libgsf's streams inside a compound file are GsfInfile objects too, so the type alone
        // does not tell a storage; a stream answers with a negative child count, an empty storage
        // with 0.
        if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0)
        {
            node->storage = true;
            ok = Storage(GSF_INFILE(child), *node, path);
        }
        else
            ok = Bytes(child, *node);
        path.pop_back();
        if (ok) parent.children.push_back(std::move(node));
        return ok;
    }

    // The size is checked against what is left of the budget before memory is taken. With a
    // 4096-byte file and streams of 3000 and 2000 bytes, the second is refused because 1096
    // remain; entries that share sectors thus cannot multiply the memory used.
    bool Bytes(GsfInput* from, CompoundNode& to)
    {
        const gsf_off_t size = gsf_input_size(from);
        if (size < 0 || (ULONGLONG)size > m_budget) return false;
        m_budget -= (ULONGLONG)size;
        to.bytes.resize((size_t)size);
        // A libgsf read of no bytes returns null, so an empty stream must not be read at all.
        return size == 0 || gsf_input_read(from, (size_t)size, to.bytes.data()) != nullptr;
    }

    std::map<std::u16string, const CompoundEntry*> m_entries;
    ULONGLONG m_budget;
};

bool WriteChildren(const CompoundNode& node, GsfOutfile* to)
{
    for (const auto& child : node.children)
    {
        GsfOutput* out = gsf_outfile_new_child(to, ToUtf8(child->name).c_str(), child->storage);
        if (!out) return false;
        bool ok = true;
        if (child->storage)
        {
            guint8 clsid[16];
            ClsidToBytes(child->clsid, clsid);
            gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out), clsid);
            ok = WriteChildren(*child, GSF_OUTFILE(out));
        }
        else if (!child->bytes.empty())
            ok = gsf_output_write(out, child->bytes.size(), child->bytes.data());
        // The close stands first in the expression so that it also runs after a failed write; a
        // child must be finished before its parent is closed.
        ok = gsf_output_close(out) && ok;
        g_object_unref(out);
        if (!ok) return false;
    }
    return true;
}

// Follows the names exactly as spelled, case included; an empty path gives the root, an unknown
// name null.
const CompoundNode* NodeAt(const CompoundNode& root, const std::vector<std::u16string>& path)
{
    const CompoundNode* at = &root;
    for (const auto& name : path)
    {
        const CompoundNode* next = nullptr;
        for (const auto& child : at->children)
            if (child->name == name) next = child.get();
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

void PutTime(BYTE* p, const FILETIME& t)
{
    for (int i = 0; i < 4; i++)
    {
        p[i] = (BYTE)(t.dwLowDateTime >> (8 * i));
        p[4 + i] = (BYTE)(t.dwHighDateTime >> (8 * i));
    }
}
} // namespace

// root is null after any failure; it is set once the whole tree has been read.
HRESULT CompoundRead(const BYTE* data, size_t size, std::shared_ptr<CompoundNode>& root)
{
    root.reset();
    std::vector<CompoundEntry> entries;
    HRESULT hr = CompoundCheck(data, size, entries);
    if (FAILED(hr)) return hr;
    // FALSE leaves the buffer with the caller, so data must stay in place until file is released
    // below. The nodes hold copies.
    GsfInput* input = gsf_input_memory_new(data, (gsf_off_t)size, FALSE);
    if (!input) return STG_E_INSUFFICIENTMEMORY;
    GError* error = nullptr;
    GsfInfile* file = gsf_infile_msole_new(input, &error);
    g_object_unref(input);
    if (error) g_error_free(error);
    if (!file) return STG_E_DOCFILECORRUPT;
    auto made = std::make_shared<CompoundNode>();
    made->storage = true;
    TreeReader reader(entries, size);
    std::vector<std::u16string> path;
    const bool ok = reader.Storage(file, *made, path);
    g_object_unref(file);
    if (!ok) return STG_E_DOCFILECORRUPT;
    root = std::move(made);
    return S_OK;
}

HRESULT CompoundWrite(const CompoundNode& root, std::vector<BYTE>& out)
{
    out.clear();
    GsfOutput* sink = gsf_output_memory_new();
    if (!sink) return E_FAIL;
    GsfOutfile* file = gsf_outfile_msole_new_full(sink, 512, 64);
    bool ok = file != nullptr;
    if (ok)
    {
        guint8 clsid[16];
        ClsidToBytes(root.clsid, clsid);
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(file), clsid);
        ok = WriteChildren(root, file);
        // Closing the outfile is what writes the directory and the allocation tables, so it must
        // come before the bytes are fetched.
        ok = gsf_output_close(GSF_OUTPUT(file)) && ok;
        g_object_unref(file);
    }
    if (ok)
    {
        const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
        const gsf_off_t n = gsf_output_size(sink);
        if (bytes && n > 0) out.assign(bytes, bytes + n);
        ok = !out.empty();
    }
    g_object_unref(sink);
    if (!ok) return E_FAIL;
    std::vector<CompoundEntry> entries;
    // The check is needed here for its entries: each gives the path and the offset of a directory
    // entry in out, which the loop uses to set the times.
    if (FAILED(CompoundCheck(out.data(), out.size(), entries))) return E_FAIL;
    for (const auto& entry : entries)
    {
        const CompoundNode* node = NodeAt(root, entry.path);
        if (!node || !node->storage) continue;
        // The root's creation time stays zero, as the format asks.
        if (!entry.path.empty()) PutTime(out.data() + entry.offset + 0x64, node->ctime);
        // In a directory entry the creation time sits at 0x64 and the modification time 8 bytes
        // on, at 0x6C.
        PutTime(out.data() + entry.offset + 0x6C, node->mtime);
    }
    return S_OK;
}

} // namespace ole
