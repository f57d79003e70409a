// Files over the platform's file handles, and files in memory.
#include "platform/mfc/src/mfc_internal.h"
#include "platform/mfc/src/mfc_doc_internal.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CFile::CFile(LPCWSTR fileName, UINT openFlags)
{
    // Open reports failure through its return value and fills e, and a constructor can only pass
    // that on by throwing.
    CFileException e;
    if (!Open(fileName, openFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    // Abort ignores a failed CloseHandle, whereas Close would throw out of the destructor.
    if (m_hFile != INVALID_HANDLE_VALUE) Abort();
}

BOOL CFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error)
{
    // An object can be reopened: the old handle is closed first, and a failure there throws before
    // the new name is stored.
    if (m_hFile != INVALID_HANDLE_VALUE) Close();
    m_strFileName = fileName;
    DWORD access = (openFlags & 3) == modeWrite       ? GENERIC_WRITE
                   : (openFlags & 3) == modeReadWrite ? GENERIC_READ | GENERIC_WRITE
                                                      : GENERIC_READ;
    // Zero means exclusive access, and it stays so for any sharing bits not listed below.
    DWORD share = 0;
    switch (openFlags & 0x70)
    {
    case shareDenyWrite:
        share = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        share = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    default:
        break;
    }
    // modeNoTruncate counts only together with modeCreate. Without modeCreate the file must
    // already exist.
    DWORD disposition = (openFlags & modeCreate)
                            ? ((openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS)
                            : OPEN_EXISTING;
    HANDLE h = CreateFileW(fileName, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
    {
        if (error)
        {
            // The error code is read before any other call can replace it.
            error->m_lOsError = (LONG)GetLastError();
            error->m_cause = CFileException::OsErrorToException(error->m_lOsError);
            error->m_strFileName = fileName;
        }
        return FALSE;
    }
    m_hFile = h;
    return TRUE;
}

void CFile::ThrowLastError() const
{
    LONG os = (LONG)GetLastError();
    AfxThrowFileException(CFileException::OsErrorToException(os), os, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (count == 0) return 0;
    DWORD got = 0;
    if (!ReadFile(m_hFile, buffer, count, &got, nullptr)) ThrowLastError();
    return got;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (count == 0) return;
    DWORD put = 0;
    if (!WriteFile(m_hFile, buffer, count, &put, nullptr)) ThrowLastError();
    // WriteFile can succeed and still write fewer bytes than asked, which is reported as a full
    // disk.
    if (put < count) AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    LARGE_INTEGER distance, position;
    distance.QuadPart = offset;
    if (!SetFilePointerEx(m_hFile, distance, &position, from)) ThrowLastError();
    return (ULONGLONG)position.QuadPart;
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero, position;
    zero.QuadPart = 0;
    // Moving by zero from the current place reads the position without changing it.
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT)) ThrowLastError();
    return (ULONGLONG)position.QuadPart;
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size)) ThrowLastError();
    return (ULONGLONG)size.QuadPart;
}

void CFile::SetLength(ULONGLONG length)
{
    // SetEndOfFile cuts or extends at the file pointer, so the pointer has to move first, and it
    // stays at the new end.
    Seek((LONGLONG)length, begin);
    if (!SetEndOfFile(m_hFile)) ThrowLastError();
}

void CFile::Flush()
{
    if (m_hFile != INVALID_HANDLE_VALUE && !FlushFileBuffers(m_hFile)) ThrowLastError();
}

void CFile::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    HANDLE h = m_hFile;
    // The member is cleared before the handle is closed, so if the close fails and throws, the
    // destructor won't close the same handle again.
    m_hFile = INVALID_HANDLE_VALUE;
    if (!CloseHandle(h)) ThrowLastError();
}

void CFile::Abort()
{
    if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

CString CFile::GetFileName() const
{
    // ReverseFind gives -1 when nothing is found, so a bare name starts at 0 and comes back whole.
    // For a\b/c.txt the separators are at 1 and 3, and the result is c.txt.
    int slash = std::max(m_strFileName.ReverseFind(u'\\'), m_strFileName.ReverseFind(u'/'));
    return m_strFileName.Mid(slash + 1);
}

// ---------------------------------------------------------------- CMemFile

CMemFile::CMemFile(UINT growBytes) : m_nGrowBytes(growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT growBytes) : m_nGrowBytes(0)
{
    Attach(buffer, size, growBytes);
}

CMemFile::~CMemFile()
{
    Close();
}

void CMemFile::Attach(BYTE* buffer, UINT size, UINT growBytes)
{
    // Frees a block this object still owns before the pointer is replaced.
    Close();
    m_lpBuffer = buffer;
    m_nBufferSize = size;
    // Without growBytes the block is the caller's data, to read; with it, space to fill.
    m_nFileSize = growBytes ? 0 : size;
    m_nGrowBytes = growBytes;
    m_nPosition = 0;
    // The block stays the caller's: Close won't free it and Grow won't reallocate it.
    m_bAutoDelete = false;
}

BYTE* CMemFile::Detach()
{
    // Ownership passes to the caller. A block allocated by Grow has to be released with free,
    // while an attached one is simply handed back.
    BYTE* block = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = true;
    return block;
}

void CMemFile::Close()
{
    if (m_bAutoDelete) std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    // Back to owning, so a later Grow may allocate a block of its own if m_nGrowBytes is not zero.
    m_bAutoDelete = true;
}

void CMemFile::Grow(ULONGLONG size)
{
    if (size <= m_nBufferSize) return;
    // An attached block keeps its size whatever growBytes was, so writes succeed up to
    // m_nBufferSize and throw beyond it.
    if (m_nGrowBytes == 0 || !m_bAutoDelete) AfxThrowMemoryException();
    size_t wanted = m_nBufferSize;
    // Each step adds m_nGrowBytes or half the current size, whichever is larger, which keeps
    // reallocations few. From 0 with a step of 1024, a request for 5000 goes 1024, 2048, 3072,
    // 4608, 6912.
    while (wanted < size)
        wanted += std::max<size_t>(m_nGrowBytes, wanted / 2);
    // The result goes into a local first, because a failed realloc leaves the old block alive and
    // m_lpBuffer must still point to it.
    BYTE* block = static_cast<BYTE*>(std::realloc(m_lpBuffer, wanted));
    if (!block) AfxThrowMemoryException();
    m_lpBuffer = block;
    m_nBufferSize = wanted;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // Seek may leave the position past the end. Stopping here keeps the unsigned subtraction below
    // from wrapping.
    if (m_nPosition >= m_nFileSize || count == 0) return 0;
    size_t n = std::min<size_t>(count, m_nFileSize - m_nPosition);
    std::memcpy(buffer, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return (UINT)n;
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0) return;
    // The sum is made in 64 bits. Grow may move the block, so m_lpBuffer is used only after it
    // returns.
    Grow((ULONGLONG)m_nPosition + count);
    std::memcpy(m_lpBuffer + m_nPosition, buffer, count);
    m_nPosition += count;
    m_nFileSize = std::max(m_nFileSize, m_nPosition);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    // Any value of from other than begin and current counts from the end of the data.
    LONGLONG base = from == begin ? 0 : from == current ? (LONGLONG)m_nPosition : (LONGLONG)m_nFileSize;
    LONGLONG to = base + offset;
    if (to < 0) AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK, m_strFileName);
    m_nPosition = (size_t)to;
    return (ULONGLONG)to;
}

void CMemFile::SetLength(ULONGLONG length)
{
    Grow(length);
    // Bytes gained by lengthening read as zero, even where a shrunken file left old data in the
    // block. Shrinking keeps the block's capacity.
    if (length > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, (size_t)length - m_nFileSize);
    m_nFileSize = (size_t)length;
    m_nPosition = std::min(m_nPosition, m_nFileSize);
}

BOOL AFXAPI AfxFullPath(LPWSTR pathOut, LPCWSTR fileIn)
{
    if (!pathOut) return FALSE;
    pathOut[0] = 0;
    if (!fileIn) return FALSE;
    DWORD n = GetFullPathNameW(fileIn, AFX_MAX_FULLPATH, pathOut, nullptr);
    // When the buffer is too small, GetFullPathNameW returns the size it needs instead of the
    // length written, so a large n is a failure too.
    if (n == 0 || n >= AFX_MAX_FULLPATH)
    {
        // The framework leaves the caller the name as given.
        size_t len = std::char_traits<WCHAR>::length(fileIn);
        if (len >= AFX_MAX_FULLPATH) len = AFX_MAX_FULLPATH - 1;
        std::memcpy(pathOut, fileIn, len * sizeof(WCHAR));
        pathOut[len] = 0;
        return FALSE;
    }
    return TRUE;
}

UINT AFXAPI AfxGetFileTitle(LPCWSTR path, LPWSTR title, UINT max)
{
    if (!path) return (UINT)-1;
    CString name = mfc_internal::FileNameOf(path);
    if (name.IsEmpty()) return (UINT)-1;
    // Zero means the title was copied, -1 that there is no name, and any other result is the room
    // needed with the terminator. A name of a.txt needs 6.
    UINT need = (UINT)name.GetLength() + 1;
    if (!title || max < need) return need;
    std::memcpy(title, (LPCWSTR)name, need * sizeof(WCHAR));
    return 0;
}
