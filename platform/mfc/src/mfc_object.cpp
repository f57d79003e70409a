// Run-time classes and their registration, the exception family.
#include "platform/mfc/src/mfc_internal.h"
#include "platform/user/include/user_dlgtext.h"

#include <cstring>

namespace
{
// Registered at static initialisation, before any thread starts; read-only afterwards.
CRuntimeClass* g_firstClass = nullptr;

// Length limit for a class name read by Load, terminator not counted: 64 still fits its 65-byte
// buffer, 65 is refused.
const size_t kMaxClassName = 64;
} // namespace

// The root of every base chain: its null base pointer is what ends the walk in IsDerivedFrom. It
// has no creation function either, so CreateObject returns null for it.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), AFX_NOT_SERIAL, nullptr, nullptr, nullptr};
static const AFX_CLASSINIT _init_CObject(&CObject::classCObject);

// Puts the class at the head of the list, so later registrations are found first. There is no
// lock.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass)
{
    // The old head has to be saved before it is replaced; the other way round the class would
    // point to itself and a search by name could loop forever.
    newClass->m_pNextClass = g_firstClass;
    g_firstClass = newClass;
}

// Null means that the class has no creation function or that std::bad_alloc was thrown. Any other
// exception passes through to the caller, including the CMemoryException pointer of
// AfxThrowMemoryException.
CObject* CRuntimeClass::CreateObject() const
{
    if (!m_pfnCreateObject) return nullptr;
    try
    {
        return m_pfnCreateObject();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

// Compares descriptor addresses, not names. A class counts as derived from itself, and a null base
// gives FALSE because the loop stops before comparing null.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return TRUE;
    return FALSE;
}

// Linear, case-sensitive search. If two classes share a name, the one registered last is returned.
CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR name)
{
    if (!name) return nullptr;
    for (CRuntimeClass* c = g_firstClass; c; c = c->m_pNextClass)
        if (std::strcmp(c->m_lpszClassName, name) == 0) return c;
    return nullptr;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR name)
{
    if (!name) return nullptr;
    std::string narrow;
    for (const WCHAR* p = name; *p; p++)
    {
        // Without this check the cast below would drop the high byte: U+0143 would become 0x43,
        // 'C', and a foreign name could match a real class.
        if (*p > 0x7F) return nullptr; // class names are ASCII
        narrow += (char)*p;
    }
    return FromName(narrow.c_str());
}

// Writes schema, name length and the name without its terminator, the order Load reads them in.
// CObject takes 2 + 2 + 7 = 11 bytes.
void CRuntimeClass::Store(CArchive& ar) const
{
    WORD length = (WORD)std::strlen(m_lpszClassName);
    ar << (WORD)m_wSchema << length;
    ar.Write(m_lpszClassName, length);
}

// Malformed data throws, while a well-formed name that is unknown or not serializable returns
// null. The schema pointer must be valid; it is filled before the checks, so the caller has the
// stored schema even when null comes back.
CRuntimeClass* PASCAL CRuntimeClass::Load(CArchive& ar, UINT* schema)
{
    WORD storedSchema, length;
    ar >> storedSchema >> length;
    *schema = storedSchema;
    // Has to come before the read, since the length comes from the archive and decides how many
    // bytes go into the fixed buffer.
    if (length == 0 || length > kMaxClassName) AfxThrowArchiveException(CArchiveException::badClass);
    char name[kMaxClassName + 1];
    if (ar.Read(name, length) != length) AfxThrowArchiveException(CArchiveException::endOfFile);
    // The archive holds no terminator, and FromName compares with strcmp.
    name[length] = 0;
    CRuntimeClass* c = FromName(name);
    return c && c->IsSerial() ? c : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    // GetRuntimeClass is virtual, so the walk starts at the object's own class even when called
    // through a CObject pointer.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive&) {}

// Returns the same pointer or null, with no adjustment and no exception. A null object gives null.
CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    return pObject && pObject->IsKindOf(pClass) ? pObject : nullptr;
}

// ---------------------------------------------------------------- exceptions

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

BOOL mfc_internal::CopyText(LPCWSTR text, LPWSTR out, UINT maxChars)
{
    // lstrcpynW counts the terminator in maxChars: with 4, "abcdef" becomes "abc". Such a cut
    // still returns TRUE; FALSE means there was no buffer to write to.
    if (!out || maxChars == 0) return FALSE;
    lstrcpynW(out, text, (int)maxChars);
    return TRUE;
}

// For use by whoever catches the exception by pointer. An object without m_bAutoDelete stays
// alive; otherwise the pointer is dead after this call.
void CException::Delete()
{
    if (m_bAutoDelete) delete this;
}

// The base has no text of its own: FALSE tells ReportError to look elsewhere, and the buffer is
// left as an empty string, not uninitialised.
BOOL CException::GetErrorMessage(LPWSTR error, UINT maxChars, PUINT helpContext) const
{
    if (helpContext) *helpContext = 0;
    if (error && maxChars) error[0] = 0;
    return FALSE;
}

// Tries three texts in turn: the exception's own, the string resource messageId if it is not 0,
// then a general sentence. An own text is cut at 511 characters.
int CException::ReportError(UINT type, UINT messageId) const
{
    WCHAR text[512];
    CString message;
    if (GetErrorMessage(text, 512))
        message = text;
    else if (!messageId || !message.LoadString(messageId))
        message = PlatformDialogText(u"An unexpected error occurred.");
    return AfxMessageBox(message, type);
}

BOOL CMemoryException::GetErrorMessage(LPWSTR error, UINT maxChars, PUINT helpContext) const
{
    if (helpContext) *helpContext = 0;
    return mfc_internal::CopyText(PlatformDialogText(u"There is not enough memory to finish the operation."), error,
                                  maxChars);
}

// Folds many system codes into the few causes GetErrorMessage has texts for, so the exact code
// survives only if it is kept beside the cause. A code not listed becomes genericException.
int PASCAL CFileException::OsErrorToException(LONG osError)
{
    switch (osError)
    {
    case ERROR_SUCCESS:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return removeCurrentDir;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
        return badSeek;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return genericException;
    }
}

// "<cause> <file>." for the file and archive exceptions, in the interface language (the
// framework's texts, mfc_resources.cpp).
static BOOL CauseText(const char16_t* cause, const CString& fileName, LPWSTR error, UINT maxChars)
{
    // The cause and the full stop are looked up separately and the name goes between them: "Access
    // was denied to" with a.txt gives "Access was denied to a.txt." With no name, the full stop
    // follows the cause directly.
    CString text = PlatformDialogText(cause);
    if (!fileName.IsEmpty()) text += u" " + fileName;
    text += PlatformDialogText(u".");
    return mfc_internal::CopyText(text, error, maxChars);
}

BOOL CFileException::GetErrorMessage(LPWSTR error, UINT maxChars, PUINT helpContext) const
{
    if (helpContext) *helpContext = 0;
    // Indexed by m_cause, so the order must follow the enumeration's values from none to
    // endOfFile. A new cause needs its text at the matching place.
    static const char16_t* const texts[] = {
        u"No error occurred",
        u"An unexpected error occurred while accessing",
        u"The file could not be found:",
        u"The path is not valid:",
        u"Too many files are open to open",
        u"Access was denied to",
        u"The file is not valid:",
        u"The current folder cannot be removed:",
        u"The folder is full:",
        u"A position outside the file was asked of",
        u"A hardware input/output error occurred in",
        u"A sharing violation occurred in",
        u"A lock violation occurred in",
        u"The disk is full while writing",
        u"The end of the file was reached in",
    };
    // Keeps the index inside the table: endOfFile is the last entry, and a cause of -1 or one past
    // endOfFile gets the general text.
    int cause = m_cause >= 0 && m_cause <= endOfFile ? m_cause : genericException;
    return CauseText(texts[cause], m_strFileName, error, maxChars);
}

BOOL CArchiveException::GetErrorMessage(LPWSTR error, UINT maxChars, PUINT helpContext) const
{
    if (helpContext) *helpContext = 0;
    // Follows the order of CArchiveException's own causes, which differ from the file causes: the
    // same number means something else in each table.
    static const char16_t* const texts[] = {
        u"No error occurred",
        u"An unexpected error occurred while reading or writing",
        u"The archive was written to while it was being read:",
        u"The data ends too early in",
        u"The archive was read while it was being written:",
        u"The data refers to an object it does not hold in",
        u"The data names an unexpected kind of object in",
        u"The data was written by an incompatible version in",
        u"The archive's buffer is full while writing",
    };
    int cause = m_cause >= 0 && m_cause <= bufferFull ? m_cause : genericException;
    return CauseText(texts[cause], m_strFileName, error, maxChars);
}

// Like the other helpers below, throws a pointer to a heap object. The handler must catch by
// pointer and call Delete, or pass the exception on.
void AFXAPI AfxThrowMemoryException()
{
    throw new CMemoryException;
}

void AFXAPI AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AFXAPI AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AFXAPI AfxThrowResourceException()
{
    throw new CResourceException;
}

void AFXAPI AfxThrowUserException()
{
    throw new CUserException;
}

// Cause and system error are passed on as given; a caller holding only a system code gets the
// cause from OsErrorToException first.
void AFXAPI AfxThrowFileException(int cause, LONG osError, LPCWSTR fileName)
{
    throw new CFileException(cause, osError, fileName);
}

void AFXAPI AfxThrowArchiveException(int cause, LPCWSTR fileName)
{
    throw new CArchiveException(cause, fileName);
}
