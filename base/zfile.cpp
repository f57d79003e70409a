// zFile over a file handle, and the zBufferFile spill file.
#include "base/zfile.h"
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>

// ---------------------------------------------------------------- zFile

zFile::zFile() : m_hFile(INVALID_HANDLE_VALUE) {}

zFile::zFile(const WCHAR* path, OpenFlags access, int share) : zFile()
{
    Open(path, access, share);
}

zFile::~zFile()
{
    Close();
}

int zFile::Open(const WCHAR* path, OpenFlags access, int share)
{
    Close();
    DWORD desired, creation, sharing;
    switch (access)
    {
    case modeRead:
        desired = GENERIC_READ;
        creation = OPEN_EXISTING;
        sharing = FILE_SHARE_READ;
        break;
    case modeWrite:
        desired = GENERIC_WRITE;
        creation = CREATE_ALWAYS;
        sharing = FILE_SHARE_WRITE;
        break;
    default:
        desired = GENERIC_READ | GENERIC_WRITE;
        creation = OPEN_EXISTING;
        sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    }
    m_hFile = CreateFileW(path, desired, share ? sharing : 0, nullptr, creation, 0, nullptr);
    m_bReadOnly = access == modeRead;
    // A file opened without appending starts at its beginning.
    m_nAheadStart = IsOpen() ? 0 : -1;
    return IsOpen();
}

void zFile::Close()
{
    DropReadAhead();
    m_pAhead.reset();
    if (IsOpen())
    {
        CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
}

// While nothing is read ahead, m_nAheadStart is where the handle stands when that is known
// (-1 when not), so that reading from there needs no call to ask it.
void zFile::DropReadAhead()
{
    m_nAheadStart = -1;
    m_nAheadAt = m_nAheadLength = 0;
}

int zFile::Read(void* data, unsigned count)
{
    if (!data) return -1;
    if (count == 0) return 1;
    if (!m_bReadOnly)
    {
        DWORD read = 0;
        if (!ReadFile(m_hFile, data, count, &read, nullptr)) return 0;
        return read == count ? 1 : 0;
    }
    BYTE* out = static_cast<BYTE*>(data);
    for (;;)
    {
        const DWORD ready = std::min<DWORD>(count, m_nAheadLength - m_nAheadAt);
        if (ready)
        {
            std::memcpy(out, m_pAhead.get() + m_nAheadAt, ready);
            m_nAheadAt += ready;
            out += ready;
            count -= ready;
        }
        if (count == 0) return 1;
        // The file's own position: the end of what was read ahead, if anything was.
        LONGLONG next = m_nAheadStart + m_nAheadLength;
        if (next < 0)
        {
            LARGE_INTEGER zero, pos;
            zero.QuadPart = 0;
            if (!SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT)) return 0;
            next = pos.QuadPart;
        }
        // Nobody may write the file while it is open to be read (Open never shares writing), so
        // its size bounds a read: what takes the rest of the file needs no read ahead, and a read
        // ahead asks for no more than is there (each ask past the end would be one more call).
        LARGE_INTEGER size;
        const LONGLONG rest = GetFileSizeEx(m_hFile, &size) ? size.QuadPart - next : 0;
        DWORD read = 0;
        if (count >= kReadAhead || (rest > 0 && (LONGLONG)count >= rest))
        {
            // A large block, or the last one, goes straight to its destination.
            DropReadAhead();
            if (!ReadFile(m_hFile, out, count, &read, nullptr)) return 0;
            m_nAheadStart = next + read;
            return read == count ? 1 : 0;
        }
        DropReadAhead();
        if (!m_pAhead) m_pAhead.reset(new BYTE[kReadAhead]);
        const DWORD ask = rest > 0 && rest < (LONGLONG)kReadAhead ? (DWORD)rest : kReadAhead;
        if (!ReadFile(m_hFile, m_pAhead.get(), ask, &read, nullptr) || read == 0) return 0;
        m_nAheadStart = next;
        m_nAheadLength = read;
    }
}

int zFile::Write(const void* data, unsigned count)
{
    if (count == 0) return 1;
    DWORD written = 0;
    if (!data || !WriteFile(m_hFile, data, count, &written, nullptr)) return 0;
    return written == count ? 1 : 0;
}

LONG zFile::GetLength() const
{
    if (!IsOpen()) return 0;
    DWORD size = GetFileSize(m_hFile, nullptr);
    return size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR ? 0 : (LONG)size;
}

LONG zFile::GetPosition() const
{
    if (!IsOpen()) return -1;
    if (m_nAheadLength) return (LONG)(DWORD)(m_nAheadStart + m_nAheadAt);
    if (m_bReadOnly && m_nAheadStart >= 0) return (LONG)(DWORD)m_nAheadStart;
    LARGE_INTEGER zero, pos;
    zero.QuadPart = 0;
    if (!SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT)) return -1;
    return (LONG)pos.LowPart;
}

int zFile::Seek(LONG offset, z_seek origin)
{
    if (!IsOpen()) return 0;
    DWORD method = origin == 0 ? FILE_BEGIN : origin == 2 ? FILE_END : FILE_CURRENT;
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    if (m_nAheadLength)
    {
        // A place among the bytes read ahead is reached without the system; anywhere else, the
        // file's own position (the end of those bytes) is moved from where reading had got to.
        if (method != FILE_END)
        {
            const LONGLONG target = (method == FILE_BEGIN ? 0 : m_nAheadStart + m_nAheadAt) + offset;
            if (target >= m_nAheadStart && target <= m_nAheadStart + m_nAheadLength)
            {
                m_nAheadAt = (DWORD)(target - m_nAheadStart);
                return 1;
            }
        }
        if (method == FILE_CURRENT) distance.QuadPart -= m_nAheadLength - m_nAheadAt;
    }
    LARGE_INTEGER pos;
    if (!SetFilePointerEx(m_hFile, distance, &pos, method)) return 0;
    DropReadAhead();
    m_nAheadStart = pos.QuadPart;
    return 1;
}

int zFile::SetFileSize(DWORD size)
{
    if (!IsOpen()) return 0;
    DropReadAhead();
    LARGE_INTEGER distance;
    distance.QuadPart = size;
    return SetFilePointerEx(m_hFile, distance, nullptr, FILE_BEGIN) && SetEndOfFile(m_hFile) ? 1 : 0;
}

void zFile::FlushFileBuffers()
{
    if (IsOpen()) ::FlushFileBuffers(m_hFile);
}

int zFile::WriteStr(const char* text)
{
    if (!text) return Write(nullptr, 0);
    return Write(text, (unsigned)strlen(text));
}

int zFile::WriteWStr(const WCHAR* text)
{
    char area[4096];
    int length = lstrlenW(text);
    int bytes = length > 0 ? WideCharToMultiByte(CP_UTF8, 0, text, length, area, 4095, nullptr, nullptr) : 0;
    return Write(area, bytes > 0 ? (unsigned)bytes : 0);
}

int zFile::WriteAsUTF8(const WCHAR* text, DWORD count)
{
    if (!text) return 0;
    if (count == 0) count = (DWORD)lstrlenW(text);
    if (count == 0) return 1;
    if (count > 0x1FFFFFFF) return 0;
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, (int)count, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return 0;
    std::unique_ptr<char[]> utf8(new char[bytes]);
    bytes = WideCharToMultiByte(CP_UTF8, 0, text, (int)count, utf8.get(), bytes, nullptr, nullptr);
    if (bytes <= 0) return 0;
    return Write(utf8.get(), (unsigned)bytes);
}

int zFile::VerifyAccess(const WCHAR* path)
{
    HANDLE h = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    CloseHandle(h);
    h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    CloseHandle(h);
    return 1;
}

// ---------------------------------------------------------------- zBufferFile

zBufferFile::zBufferFile() : m_bDeleteOnRelease(1) {}

zBufferFile::zBufferFile(const zwstr& path, int deleteOnRelease)
    : m_bDeleteOnRelease(deleteOnRelease), m_path(path)
{
}

zBufferFile::~zBufferFile()
{
    if (m_bDeleteOnRelease) Delete();
}

LONG zBufferFile::Write(const void* data, DWORD count)
{
    if (m_path.IsEmpty()) return -1;
    HANDLE h = CreateFileW(m_path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    LARGE_INTEGER zero, end;
    zero.QuadPart = 0;
    LONG result = -1;
    // Offsets are 32-bit signed: a spill file stops growing at 2 GB.
    if (SetFilePointerEx(h, zero, &end, FILE_END) && end.QuadPart + (LONGLONG)count <= 0x7FFFFFFFll)
    {
        DWORD written = 0;
        if ((count == 0 || (data && WriteFile(h, data, count, &written, nullptr))) && written == count)
            result = (LONG)end.QuadPart;
    }
    CloseHandle(h);
    return result;
}

unsigned char* zBufferFile::Read(LONG offset, DWORD count)
{
    if (m_path.IsEmpty() || offset < 0) return nullptr;
    HANDLE h = CreateFileW(m_path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    unsigned char* data = nullptr;
    LARGE_INTEGER distance, pos, size;
    distance.QuadPart = offset;
    // The block must lie inside the file: a bad offset or count allocates nothing.
    if (SetFilePointerEx(h, distance, &pos, FILE_BEGIN) && pos.QuadPart == offset &&
        GetFileSizeEx(h, &size) && (LONGLONG)offset + (LONGLONG)count <= size.QuadPart)
    {
        data = new unsigned char[count ? count : 1];
        DWORD read = 0;
        if (count && (!ReadFile(h, data, count, &read, nullptr) || read != count))
        {
            delete[] data;
            data = nullptr;
        }
    }
    CloseHandle(h);
    return data;
}

void zBufferFile::Delete()
{
    if (!m_path.IsEmpty() && GetFileAttributesW(m_path) != INVALID_FILE_ATTRIBUTES) DeleteFileW(m_path);
}

void zBufferFile::ResetFile(const zwstr& path)
{
    if (m_bDeleteOnRelease) Delete();
    m_path = path;
}
