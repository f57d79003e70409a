// The reader of old-format banks and their conversion into a new bank.
#include "app/exam/epoldbank.h"
#include "base/znocopy.h"

#include <afxwin.h>
#include <afxdoc.h>
#include <objbase.h>

#include <cstring>
#include <vector>

#include "app/exam/epdlgnewbank.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/eshelper.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/bank/esqitem.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// {5885F665-47CF-4DC9-AC04-6A584F6100xx}: the root, the content and the item storages.
constexpr CLSID OldBankClass(BYTE last)
{
    return CLSID{0x5885F665, 0x47CF, 0x4DC9, {0xAC, 0x04, 0x6A, 0x58, 0x4F, 0x61, 0x00, last}};
}
constexpr BYTE kObRoot = 0x00, kObContent = 0x0A, kObSubject = 0x0B, kObFolderFirst = 0x0C, kObFolderLast = 0x0E,
               kObStandardFolder = 0x0F;
constexpr WCHAR kObRecordName[] = u"@";
constexpr DWORD kObChildMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr WORD kIdsConvertOldBank = 4101;
// Subjects hold folders, folders hold folders: no bank nests deeper, and a file that does is
// refused before its depth can exhaust the stack.
constexpr int kObMaxDepth = 32;
const WCHAR kObFailed[] = u"The old question bank could not be converted: a part of it is damaged.\n%s";

// The item storage kind of a class id: its last byte, or 0 for a class of no bank.
BYTE ObKind(const CLSID& clsid)
{
    const CLSID root = OldBankClass(0);
    if (std::memcmp(&clsid, &root, sizeof(CLSID) - 1) != 0) return 0xFF;
    return clsid.Data4[7];
}

CLSID ObClassOf(IStorage* storage)
{
    STATSTG stat{};
    if (!storage || FAILED(storage->Stat(&stat, STATFLAG_NONAME))) return CLSID{};
    return stat.clsid;
}

// Reads exactly count bytes, or fails.
bool ObRead(IStream* stream, void* data, ULONG count)
{
    ULONG got = 0;
    return count == 0 || (SUCCEEDED(stream->Read(data, count, &got)) && got == count);
}

// A stream of the storage with what is left to read in it.
struct ObStream
{
    ObStream(IStorage* storage, const WCHAR* name)
    {
        if (!storage || FAILED(storage->OpenStream(name, nullptr, kObChildMode, 0, &stream))) return;
        STATSTG stat{};
        if (SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)))
            left = stat.cbSize.QuadPart;
        else
            Drop();
    }
    ~ObStream() { Drop(); }
    Z_NO_COPY(ObStream);
    void Drop()
    {
        if (stream) stream->Release();
        stream = nullptr;
    }
    // A length word; 0 at the end of the stream.
    bool Length(DWORD& n)
    {
        n = 0;
        if (left < sizeof n) return left == 0;
        if (!ObRead(stream, &n, sizeof n)) return false;
        left -= sizeof n;
        return true;
    }
    // n bytes into block; a length beyond what the stream holds fails.
    bool Bytes(DWORD n, zMemory& block)
    {
        if (n > left) return false;
        std::vector<BYTE> bytes(n);
        if (!ObRead(stream, bytes.data(), n)) return false;
        left -= n;
        block.Clear();
        return n == 0 || block.Write(bytes.data(), n) == 1;
    }
    // The record: its length, then that many bytes.
    bool Record(zMemory& payload)
    {
        DWORD n = 0;
        return stream && left >= sizeof n && Length(n) && Bytes(n, payload);
    }
    IStream* stream = nullptr;
    ULONGLONG left = 0;
};

// The record of a storage, read by fn from its archive after the 8-byte prefix; false for a
// missing, short or damaged record.
template <class Read> bool ObReadRecord(IStorage* storage, const WCHAR* name, ObStream* open, Read fn)
{
    zMemory payload;
    ObStream own(open ? nullptr : storage, name);
    ObStream& in = open ? *open : own;
    if (!in.Record(payload)) return false;
    try
    {
        zArchive ar(&payload, 1);
        ar.ReadInt32();
        ar.ReadDWord();
        fn(ar);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

// Each element's name and kind, in the storage's order.
struct ObElement
{
    zwstr name;
    DWORD type;
    CLSID clsid;
};

bool ObElements(IStorage* storage, std::vector<ObElement>& out)
{
    IEnumSTATSTG* elements = nullptr;
    if (!storage || FAILED(storage->EnumElements(0, nullptr, 0, &elements))) return false;
    STATSTG stat{};
    ULONG got = 0;
    while (elements->Next(1, &stat, &got) == S_OK && got == 1)
    {
        out.push_back(ObElement{zwstr(stat.pwcsName ? stat.pwcsName : u""), stat.type, stat.clsid});
        CoTaskMemFree(stat.pwcsName);
    }
    elements->Release();
    return true;
}
} // namespace

epOldBank::epOldBank(const zwstr& path) : m_strPath(path) {}

epOldBank::~epOldBank()
{
    Close();
}

void epOldBank::Close()
{
    if (m_pContent) m_pContent->Release();
    if (m_pRoot) m_pRoot->Release();
    m_pContent = nullptr;
    m_pRoot = nullptr;
}

int epOldBank::Open()
{
    if (m_pRoot) return 1;
    IStorage* root = nullptr;
    // Read-only: reading a bank must neither lock it for writing nor change it.
    if (m_strPath.IsEmpty() || FAILED(StgOpenStorage(m_strPath, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                                      &root)))
        return 0;
    const int opened = OpenStorage(root);
    root->Release();
    return opened;
}

int epOldBank::OpenStorage(IStorage* root)
{
    if (m_pRoot) return 1;
    if (!root || ObKind(ObClassOf(root)) != kObRoot) return 0;
    std::vector<ObElement> elements;
    if (!ObElements(root, elements)) return 0;
    for (const ObElement& e : elements)
    {
        if (e.type != STGTY_STORAGE || ObKind(e.clsid) != kObContent) continue;
        // The first content storage decides.
        IStorage* content = nullptr;
        if (FAILED(root->OpenStorage(e.name, nullptr, kObChildMode, nullptr, 0, &content))) return 0;
        zwstr title;
        if (!ObReadRecord(content, kObRecordName, nullptr, [&](zArchive& ar) {
                ar.ReadInt32();
                ar.ReadInt32();
                ar >> title;
            }))
        {
            content->Release();
            return 0;
        }
        m_strTitle = title;
        root->AddRef();
        m_pRoot = root;
        m_pContent = content;
        return 1;
    }
    return 0;
}

int epOldBank::ReadAll(const Callback& callback)
{
    if (!m_pContent || !callback) return 0;
    m_nDepth = 0;
    return WalkStorage(m_pContent, nullptr, callback);
}

int epOldBank::WalkStorage(IStorage* storage, const esQItem* parent, const Callback& callback)
{
    if (m_nDepth >= kObMaxDepth) return 0;
    struct Level
    {
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        ~Level() { --depth; }
    } level(m_nDepth);
    std::vector<ObElement> elements;
    if (!ObElements(storage, elements)) return 0;
    for (const ObElement& e : elements)
    {
        if (e.name == kObRecordName) continue;
        if (e.type == STGTY_STREAM)
        {
            if (!ReadQuestion(storage, e.name, parent, callback)) return 0;
        }
        else if (e.type == STGTY_STORAGE)
        {
            IStorage* child = nullptr;
            if (FAILED(storage->OpenStorage(e.name, nullptr, kObChildMode, nullptr, 0, &child))) return 0;
            esQItem item;
            item.m_nPID = parent ? parent->m_nID : 0;
            const int read = ReadStorageItem(child, ObClassOf(child), &item, callback);
            const int walked = read > 0 ? WalkStorage(child, &item, callback) : read;
            child->Release();
            if (!walked) return 0;
        }
    }
    return 1;
}

// 1 read and accepted by the callback (the walk goes inside), else 0.
int epOldBank::ReadStorageItem(IStorage* storage, const CLSID& kind, esQItem* item, const Callback& callback)
{
    const BYTE k = ObKind(kind);
    bool read = false;
    esQSubject subject;
    esQData* data = nullptr;
    if (k == kObSubject)
    {
        read = ObReadRecord(storage, kObRecordName, nullptr, [&](zArchive& ar) {
            ar >> subject.m_strName;
            subject.m_nLangRegion = ar.ReadInt32();
            ar >> subject.m_strIssuer;
            subject.m_nLevelGrade = ar.ReadInt32();
            subject.m_nVolume = ar.ReadInt32();
        });
        item->m_strTitle = subject.m_strName;
        data = &subject;
    }
    else if (k >= kObFolderFirst && k <= kObFolderLast)
        read = ObReadRecord(storage, kObRecordName, nullptr, [&](zArchive& ar) {
            item->m_nSerial = ar.ReadInt32();
            ar >> item->m_strTitle;
        });
    else if (k == kObStandardFolder)
        read = ObReadRecord(storage, kObRecordName, nullptr,
                            [&](zArchive& ar)
                            { item->m_strTitle = eString((WORD)(kIdsStandardFolder + ar.ReadByte())); });
    if (!read) return 0;
    return callback(*item, data) ? 1 : 0;
}

int epOldBank::ReadQuestion(IStorage* storage, const WCHAR* name, const esQItem* parent, const Callback& callback)
{
    ObStream in(storage, name);
    if (!in.stream) return 0;
    esQExam exam;
    if (!ObReadRecord(storage, name, &in, [&](zArchive& ar) {
            zwstr ignored;
            ar >> ignored >> ignored >> ignored >> exam.m_strPlain;
        }))
        return 0;
    // The content, then the answer; a zero length or the stream's end ends the list.
    zMemory* blobs[2] = {&exam.m_body, &exam.m_answer};
    int count = 0;
    for (;;)
    {
        DWORD n = 0;
        if (!in.Length(n)) return 0;
        if (n == 0) break;
        if (count == 2) return 0; // a third non-empty blob: no question of this format
        if (!in.Bytes(n, *blobs[count])) return 0;
        count++;
    }
    if (count == 0 || !exam.Initialize()) return 0;
    esQItem item;
    item.m_nPID = parent ? parent->m_nID : 0;
    item.m_strTitle = exam.MakeTitle();
    return callback(item, &exam) ? 1 : 0;
}

// ---------------------------------------------------------------- the conversion

namespace
{
// The new bank keeps folders and questions only inside a subject; the old one also kept them
// directly in its content. Those go into one subject the conversion makes, named after the old
// bank, so that nothing of it is left behind.
struct ObHolder
{
    // The subject's item id, made at the first call; 0 when the bank refused it.
    int Id(esQBank& bank)
    {
        if (id) return id;
        esQSubject subject;
        subject.m_strName = name;
        // Its title reads the old bank's file: no level, grade or volume is known.
        subject.m_strRemark = file;
        esQItem item;
        if (bank.InsertSubject(&item, subject)) id = item.m_nID;
        return id;
    }
    zwstr name;
    zwstr file;
    int id = 0;
};

int ObInsert(esQBank& bank, esQItem& item, esQData* data, ObHolder& holder)
{
    if (item.m_nPID == 0 && !(data && data->isKindOf(esQSubject::ID())))
    {
        item.m_nPID = holder.Id(bank);
        if (!item.m_nPID) return 0;
    }
    if (!data) return bank.InsertFolder(&item);
    if (data->isKindOf(esQExam::ID())) return bank.InsertExam(&item, *static_cast<esQExam*>(data));
    if (data->isKindOf(esQSubject::ID())) return bank.InsertSubject(&item, *static_cast<esQSubject*>(data));
    return 0;
}
} // namespace

int ConvertOldBank(CWnd* view, zwstr& path)
{
    epOldBank old(path);
    if (!old.Open()) return 0;
    if (esMsgBox(kIdsConvertOldBank, MB_YESNO | MB_ICONINFORMATION) != IDYES) return 0;
    const zwstr target = CreateLocalBank(old.GetTitle(), view);
    if (target.IsEmpty()) return 0;
    int converted = 0;
    {
        CWaitCursor wait;
        esQBank bank(target);
        ObHolder holder;
        WCHAR title[MAX_PATH] = {};
        AfxGetFileTitle(path, title, MAX_PATH);
        holder.file = title;
        holder.name = old.GetTitle().IsEmpty() ? holder.file : old.GetTitle();
        if (bank.Open(1))
            converted = old.ReadAll([&](esQItem& item, esQData* data) { return ObInsert(bank, item, data, holder); });
        bank.Close();
    }
    old.Close();
    if (converted)
    {
        path = target;
        return 1;
    }
    // Nothing half converted is left behind, and the user hears why.
    ::DeleteFileW(target);
    zwstr message;
    message.Format(PlatformDialogText(kObFailed), (const WCHAR*)path);
    esMsgBox(message.GetString(), MB_ICONERROR);
    return -1;
}
