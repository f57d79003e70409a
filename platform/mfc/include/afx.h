#pragma once
// The framework's object core: run-time classes (dynamic type tests, creation by class,
// serialization by class name), the exception family, files and the archive.
//
// Run-time classes are constant data registered at start; CRuntimeClass::FromName and the
// archive find only registered serial classes, so stored bytes can never make the program
// create a class it did not declare serial.
//
// Exceptions are thrown as pointers, as the framework does: `catch (CException* e)` and then
// e->Delete(). Stored bytes are outside input: the archive raises CArchiveException for every
// length, count or index that runs past the data, and CMemoryException never comes from a
// stored length (buffers grow only as the bytes arrive).
#include <windows.h>

#include "platform/mfc/include/afxstr.h"

#include <unordered_map>
#include <vector>

typedef UINT* PUINT;

#define AFXAPI
#define AFX_CDECL
#define PASCAL
#define AFX_NOVTABLE
#define AFX_INLINE inline

class CObject;
class CArchive;
class CFile;

struct __POSITION
{
};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

// ---------------------------------------------------------------- run-time classes

// A schema with this bit accepts every stored version (GetObjectSchema tells which).
#define VERSIONABLE_SCHEMA (0x80000000)
// The schema of a class that is not serial.
#define AFX_NOT_SERIAL 0xFFFF

struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // AFX_NOT_SERIAL unless IMPLEMENT_SERIAL
    CObject*(PASCAL* m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass; // the registration list

    // Null for a class without dynamic creation (or when the allocation fails).
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    BOOL IsSerial() const { return m_wSchema != AFX_NOT_SERIAL && m_pfnCreateObject != nullptr; }

    // Registered classes by name (case-sensitive, as stored); null when unknown.
    static CRuntimeClass* PASCAL FromName(LPCSTR name);
    static CRuntimeClass* PASCAL FromName(LPCWSTR name);

    // The stored class description: schema (WORD), name length (WORD), the ASCII name.
    void Store(CArchive& ar) const;
    // Reads a description and finds its registered serial class; null (schema set) when the
    // name is unknown or not serial.
    static CRuntimeClass* PASCAL Load(CArchive& ar, UINT* schema);
};

// Links a class into the registration list at start.
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* newClass);
};

#define RUNTIME_CLASS(class_name) ((CRuntimeClass*)(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static CRuntimeClass class##class_name;                                                                  \
    static CRuntimeClass* PASCAL GetThisClass();                                                             \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* PASCAL CreateObject();

#define DECLARE_SERIAL(class_name)                                                                           \
    DECLARE_DYNCREATE(class_name)                                                                            \
    friend CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb);

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                             \
    CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class class_name),       wSchema,     \
                                                   pfnNew,      RUNTIME_CLASS(base_class_name), nullptr};    \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));                                \
    CRuntimeClass* PASCAL class_name::GetThisClass()                                                         \
    {                                                                                                        \
        return RUNTIME_CLASS(class_name);                                                                    \
    }                                                                                                        \
    CRuntimeClass* class_name::GetRuntimeClass() const                                                       \
    {                                                                                                        \
        return RUNTIME_CLASS(class_name);                                                                    \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, AFX_NOT_SERIAL, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* PASCAL class_name::CreateObject()                                                               \
    {                                                                                                        \
        return new class_name;                                                                               \
    }                                                                                                        \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, AFX_NOT_SERIAL, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                               \
    CObject* PASCAL class_name::CreateObject()                                                               \
    {                                                                                                        \
        return new class_name;                                                                               \
    }                                                                                                        \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)               \
    CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb)                                              \
    {                                                                                                        \
        pOb = (class_name*)ar.ReadObject(RUNTIME_CLASS(class_name));                                         \
        return ar;                                                                                           \
    }

// The base of the framework's classes. Not copyable: objects are kept by pointer.
class CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const { return GetRuntimeClass()->m_wSchema != AFX_NOT_SERIAL; }
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    static CRuntimeClass classCObject;
    static CRuntimeClass* PASCAL GetThisClass() { return &classCObject; }

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// The object when it is of the class (or derived), else null.
CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
#define DYNAMIC_DOWNCAST(class_name, object)                                                                 \
    ((class_name*)AfxDynamicDownCast(RUNTIME_CLASS(class_name), object))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))

// ---------------------------------------------------------------- exceptions

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}
    // Frees an exception that was thrown with new.
    void Delete();
    // The text for the user; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPWSTR error, UINT maxChars, PUINT helpContext = nullptr) const;
    // Shows the text in a message box; returns the box's answer.
    virtual int ReportError(UINT type = MB_OK, UINT messageId = 0) const;

    BOOL m_bAutoDelete;
};

class CSimpleException : public CException
{
    DECLARE_DYNAMIC(CSimpleException)
public:
    CSimpleException() = default;
};

class CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() = default;
    BOOL GetErrorMessage(LPWSTR error, UINT maxChars, PUINT helpContext = nullptr) const override;
};

class CNotSupportedException : public CSimpleException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() = default;
};

class CInvalidArgException : public CSimpleException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() = default;
};

class CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException() = default;
};

// Thrown after the user has been told (or chose to stop): catchers report nothing more.
class CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    explicit CFileException(int cause = none, LONG osError = -1, LPCWSTR fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
    {
    }
    static int PASCAL OsErrorToException(LONG osError);
    BOOL GetErrorMessage(LPWSTR error, UINT maxChars, PUINT helpContext = nullptr) const override;

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum
    {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        bufferFull
    };
    explicit CArchiveException(int cause = none, LPCWSTR fileName = nullptr)
        : m_cause(cause), m_strFileName(fileName)
    {
    }
    BOOL GetErrorMessage(LPWSTR error, UINT maxChars, PUINT helpContext = nullptr) const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] void AFXAPI AfxThrowResourceException();
[[noreturn]] void AFXAPI AfxThrowUserException();
[[noreturn]] void AFXAPI AfxThrowFileException(int cause, LONG osError = -1, LPCWSTR fileName = nullptr);
[[noreturn]] void AFXAPI AfxThrowArchiveException(int cause, LPCWSTR fileName = nullptr);

// ---------------------------------------------------------------- files

// A file of the platform, opened by a Windows path. Owns its handle (closed with the object);
// not copyable.
class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition
    {
        begin = 0,
        current = 1,
        end = 2
    };

    CFile() = default;
    explicit CFile(HANDLE file) : m_hFile(file) {}
    // Throws CFileException when the file cannot be opened.
    CFile(LPCWSTR fileName, UINT openFlags);
    ~CFile() override;

    // FALSE (and the cause in `error`) when the file cannot be opened.
    virtual BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // Bytes read; fewer at the end of the file. Throws CFileException on a failure.
    virtual UINT Read(void* buffer, UINT count);
    // Everything or a CFileException (diskFull for a full disk).
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    virtual void Flush();
    virtual void Close();
    // Closes without raising.
    virtual void Abort();
    virtual CString GetFilePath() const { return m_strFileName; }
    virtual CString GetFileName() const;

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

protected:
    [[noreturn]] void ThrowLastError() const;
    CString m_strFileName;
};

// A file in memory that grows by `growBytes` steps (a block of malloc, which Detach hands over);
// or, attached, a caller's block that it neither grows nor frees: without growBytes its bytes
// are the file, with it the file starts empty and fills the block.
class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT growBytes = 1024);
    CMemFile(BYTE* buffer, UINT size, UINT growBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* buffer, UINT size, UINT growBytes = 0);
    // Gives the block to the caller (who frees it with free()) and empties the file.
    BYTE* Detach();

    UINT Read(void* buffer, UINT count) override;
    // Throws CMemoryException when a block that may not grow is full.
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG length) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }
    BOOL Open(LPCWSTR, UINT, CFileException* = nullptr) override { return FALSE; }

private:
    void Grow(ULONGLONG size);

    UINT m_nGrowBytes;
    size_t m_nPosition = 0;
    size_t m_nBufferSize = 0;
    size_t m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    bool m_bAutoDelete = true;
};

// The characters a full path may hold here, terminator included: the platform's own limit,
// not the 260 of the framework's buffers. Ours: callers size AfxFullPath's buffer by it.
constexpr UINT AFX_MAX_FULLPATH = 4096;
// The absolute form of the path into `pathOut` (AFX_MAX_FULLPATH characters); FALSE, with the
// path copied as given (cut to the buffer), when it cannot be resolved or does not fit.
BOOL AFXAPI AfxFullPath(LPWSTR pathOut, LPCWSTR fileIn);
// The file's name (the part after the last separator, extension included) into `title`:
// 0 on success; the size needed (terminator included) when `max` is too small; -1 for a path
// without a name.
UINT AFXAPI AfxGetFileTitle(LPCWSTR path, LPWSTR title, UINT max);

// ---------------------------------------------------------------- the archive

// Values over a file in the framework's stored forms: scalars as their little-endian bytes,
// strings with the length prefix (FF FE FF marks UTF-16; without it the bytes are ANSI text),
// counts as a WORD (0xFFFF then a DWORD for large ones), and objects with class tags so that
// each class description and each object is stored once and later referred to by index.
// The file is borrowed: it must outlive the archive. Not copyable.
class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
        bNoByteSwap = 4
    };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    // Flushes a storing archive that was not closed; a failure then is reported, not thrown.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_readPos == m_readEnd; }
    CFile* GetFile() const { return m_pFile; }
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_nObjectSchema = schema; }

    // Bytes read (fewer at the end of the data); Write stores everything or throws.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    void Flush();
    void Close();
    void Abort();

    // Text lines (UTF-16 units ending in CR LF); ReadString gives FALSE at the end.
    void WriteString(LPCWSTR text);
    BOOL ReadString(CString& text);

    void WriteCount(DWORD_PTR count);
    DWORD_PTR ReadCount();

    void WriteObject(const CObject* object);
    // A new object of a registered serial class derived from `requested` (any class when
    // null), or one read before; null for a stored null. The caller owns new objects.
    CObject* ReadObject(const CRuntimeClass* requested);
    void WriteClass(const CRuntimeClass* pClass);
    CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr,
                             DWORD* objectTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClass);
    // Records an object as already stored or read (so later references point to it).
    void MapObject(const CObject* object);

    CArchive& operator<<(BYTE v) { return Put(v); }
    CArchive& operator<<(char v) { return Put(v); }
    CArchive& operator<<(signed char v) { return Put(v); }
    CArchive& operator<<(short v) { return Put(v); }
    CArchive& operator<<(WORD v) { return Put(v); }
    CArchive& operator<<(WCHAR v) { return Put(v); }
    CArchive& operator<<(int v) { return Put(v); }
    CArchive& operator<<(UINT v) { return Put(v); }
    CArchive& operator<<(LONGLONG v) { return Put(v); }
    CArchive& operator<<(ULONGLONG v) { return Put(v); }
    CArchive& operator<<(float v) { return Put(v); }
    CArchive& operator<<(double v) { return Put(v); }
    CArchive& operator<<(bool v) { return Put((BYTE)(v ? 1 : 0)); }
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(LPCWSTR s) { return *this << CString(s); }
    CArchive& operator<<(const CObject* object)
    {
        WriteObject(object);
        return *this;
    }
    // LONGLONG is the 64-bit form; the other spellings of it are refused so that a stored width
    // never depends on the compiler (a stored LONG is 32 bits: write LONG).
    CArchive& operator<<(long long) = delete;
    CArchive& operator<<(unsigned long long) = delete;
    // A pointer would be stored as its address: store the object (CObject*) or its fields.
    CArchive& operator<<(const void*) = delete;

    CArchive& operator>>(BYTE& v) { return Get(v); }
    CArchive& operator>>(char& v) { return Get(v); }
    CArchive& operator>>(signed char& v) { return Get(v); }
    CArchive& operator>>(short& v) { return Get(v); }
    CArchive& operator>>(WORD& v) { return Get(v); }
    CArchive& operator>>(WCHAR& v) { return Get(v); }
    CArchive& operator>>(int& v) { return Get(v); }
    CArchive& operator>>(UINT& v) { return Get(v); }
    CArchive& operator>>(LONGLONG& v) { return Get(v); }
    CArchive& operator>>(ULONGLONG& v) { return Get(v); }
    CArchive& operator>>(float& v) { return Get(v); }
    CArchive& operator>>(double& v) { return Get(v); }
    CArchive& operator>>(bool& v);
    CArchive& operator>>(CString& s);
    CArchive& operator>>(CObject*& object)
    {
        object = ReadObject(nullptr);
        return *this;
    }
    CArchive& operator>>(long long&) = delete;
    CArchive& operator>>(unsigned long long&) = delete;

    // The document being read or written, for objects that need it.
    CObject* m_pDocument = nullptr;

    // Tags of the object stream.
    static constexpr WORD wNullTag = 0;
    static constexpr WORD wNewClassTag = 0xFFFF;
    static constexpr WORD wClassTag = 0x8000;
    static constexpr DWORD dwBigClassTag = 0x80000000;
    static constexpr WORD wBigObjectTag = 0x7FFF;
    static constexpr DWORD nMaxMapCount = 0x3FFFFFFE;

private:
    template <typename T> CArchive& Put(T v)
    {
        Write(&v, sizeof v);
        return *this;
    }
    template <typename T> CArchive& Get(T& v)
    {
        ReadExact(&v, sizeof v);
        return *this;
    }
    // Reads exactly `count` bytes or throws endOfFile.
    void ReadExact(void* buffer, UINT count);
    [[noreturn]] void Fail(int cause) const;
    void CheckMode(bool loading) const;
    DWORD NextIndex();

    CFile* m_pFile;
    UINT m_nMode;
    UINT m_nObjectSchema = (UINT)-1;
    std::vector<BYTE> m_buffer;
    size_t m_readPos = 0;
    size_t m_readEnd = 0;
    size_t m_writeEnd = 0;
    bool m_closed = false;
    // Storing: object or class -> index. Loading: index -> object or class.
    std::unordered_map<const void*, DWORD> m_storeMap;
    struct Loaded
    {
        const void* p;
        bool isClass;
        UINT schema;
    };
    std::vector<Loaded> m_loadArray;
};

// The ANSI code page's text of a CString and back (for narrow stored forms and file names).
std::string AFXAPI AfxToAnsi(const CString& s);
