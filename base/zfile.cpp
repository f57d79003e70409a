// zFile over a file handle, and the zBufferFile spill file.
#include "base/zfile.h"
#include <windows.h>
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
    return IsOpen();
}

void zFile::Close()
{
    if (IsOpen())
    {
        CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
}

int zFile::Read(void* data, unsigned count)
{
    if (!data) return -1;
    if (count == 0) return 1;
    DWORD read = 0;
    if (!ReadFile(m_hFile, data, count, &read, nullptr)) return 0;
    return read == count ? 1 : 0;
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
    return SetFilePointerEx(m_hFile, distance, nullptr, method) ? 1 : 0;
}

int zFile::SetFileSize(DWORD size)
{
    if (!IsOpen()) return 0;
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
