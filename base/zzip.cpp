/*
 * Reads, changes and writes zip archives through libzip, whose functions are looked up at run time
 * and called through a table by macros of the same names. OpenArchive refuses without a usable
 * table and hands libzip an ArchiveFile, which answers its source commands with plain file reads
 * and an atomic save. Additions and deletions wait in the archive handle: Close writes them,
 * Discard or the destructor drops them, and added bytes must stay in memory or in spill files
 * until then. Items remember the handle they were built from and stop reading once the archive no
 * longer holds it. Listing, lookup and adding share one check of entry names.
 */
#include "base/znocopy.h"
#include "base/zzip.h"
#include "base/zencoder.h"
#include "base/zlist.h"
#include <windows.h>
#include "platform/win32/include/winsave.h"
#include <zip.h>
#include <dlfcn.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// zipFileItem uses its m_stat storage as a zip_stat_t through casts, so a libzip whose structure
// outgrew the limit must stop the build instead of writing past that storage.
static_assert(sizeof(zip_stat_t) <= 64, "the entry record holds libzip's statistics");

namespace
{
// libzip is loaded when the first archive opens, not with the program: it brings the crypto
// library with it, and a start opens no archive. Every libzip call below goes through this table,
// which holds all of them or is marked unusable.
#define ZIP_FUNCTIONS(X)                                                                                          \
    X(zip_close) X(zip_delete) X(zip_dir_add) X(zip_discard) X(zip_error_code_zip) X(zip_error_fini)          \
        X(zip_error_init) X(zip_error_set) X(zip_error_strerror) X(zip_error_to_data) X(zip_fclose)           \
            X(zip_file_add) X(zip_fopen_index) X(zip_fread) X(zip_fseek) X(zip_get_error)                     \
                X(zip_get_num_entries) X(zip_open_from_source) X(zip_source_buffer) X(zip_source_file)        \
                    X(zip_source_free) X(zip_source_function_create) X(zip_source_seek_compute_offset) X(zip_stat)               \
                        X(zip_stat_index) X(zip_stat_init)

// One pointer for each name in ZIP_FUNCTIONS. A newly used libzip function needs an entry in that
// list and a call macro below; without the macro the call would bypass the table.
struct ZipLibrary
{
// decltype takes the signature from zip.h without evaluating the name, so the declaration creates
// no link-time reference to libzip.
#define ZIP_POINTER(name) decltype(&::name) name = nullptr;
    ZIP_FUNCTIONS(ZIP_POINTER)
#undef ZIP_POINTER
    bool usable = false;
};

// The table is filled on the first call, once even with several threads, and a failed load is
// remembered rather than tried again. Callers get the table either way, so "usable" has to be
// checked before the first libzip call; later calls are covered by holding an open archive.
const ZipLibrary& Zip()
{
    static const ZipLibrary library = []
    {
        ZipLibrary loaded;
        // RTLD_NOW makes an unresolved dependency fail here instead of in the middle of a later
        // call; RTLD_LOCAL keeps the library's symbols out of the lookups of other modules.
        void* handle = dlopen(VARNICA_LIBZIP, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
        {
            PlatformDiagnostic("zip", "the zip library cannot be loaded: %s", dlerror());
            return loaded;
        }
        bool all = true;
// "&& all" stands last so that the assignment runs for every name, even after one was missing. A
// single null pointer still leaves the result false.
#define ZIP_LOAD(name) all = (loaded.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name))) && all;
        ZIP_FUNCTIONS(ZIP_LOAD)
#undef ZIP_LOAD
        // Kept for the process: the library is never unloaded.
        loaded.usable = all;
        return loaded;
    }();
    return library;
}
} // namespace

// Inside the expansion of zip_close the name zip_close is not expanded again, so the call ends as
// Zip().zip_close(...). The macros must come after the table, whose list and declarations need the
// plain names.
#define ZIP_CALL(name) Zip().name
#define zip_close(...) ZIP_CALL(zip_close)(__VA_ARGS__)
#define zip_delete(...) ZIP_CALL(zip_delete)(__VA_ARGS__)
#define zip_dir_add(...) ZIP_CALL(zip_dir_add)(__VA_ARGS__)
#define zip_discard(...) ZIP_CALL(zip_discard)(__VA_ARGS__)
#define zip_error_code_zip(...) ZIP_CALL(zip_error_code_zip)(__VA_ARGS__)
#define zip_error_fini(...) ZIP_CALL(zip_error_fini)(__VA_ARGS__)
#define zip_error_init(...) ZIP_CALL(zip_error_init)(__VA_ARGS__)
#define zip_error_set(...) ZIP_CALL(zip_error_set)(__VA_ARGS__)
#define zip_error_strerror(...) ZIP_CALL(zip_error_strerror)(__VA_ARGS__)
#define zip_error_to_data(...) ZIP_CALL(zip_error_to_data)(__VA_ARGS__)
#define zip_fclose(...) ZIP_CALL(zip_fclose)(__VA_ARGS__)
#define zip_file_add(...) ZIP_CALL(zip_file_add)(__VA_ARGS__)
#define zip_fopen_index(...) ZIP_CALL(zip_fopen_index)(__VA_ARGS__)
#define zip_fread(...) ZIP_CALL(zip_fread)(__VA_ARGS__)
#define zip_fseek(...) ZIP_CALL(zip_fseek)(__VA_ARGS__)
#define zip_get_error(...) ZIP_CALL(zip_get_error)(__VA_ARGS__)
#define zip_get_num_entries(...) ZIP_CALL(zip_get_num_entries)(__VA_ARGS__)
#define zip_open_from_source(...) ZIP_CALL(zip_open_from_source)(__VA_ARGS__)
#define zip_source_buffer(...) ZIP_CALL(zip_source_buffer)(__VA_ARGS__)
#define zip_source_file(...) ZIP_CALL(zip_source_file)(__VA_ARGS__)
#define zip_source_free(...) ZIP_CALL(zip_source_free)(__VA_ARGS__)
#define zip_source_function_create(...) ZIP_CALL(zip_source_function_create)(__VA_ARGS__)
#define zip_source_seek_compute_offset(...) ZIP_CALL(zip_source_seek_compute_offset)(__VA_ARGS__)
#define zip_stat(...) ZIP_CALL(zip_stat)(__VA_ARGS__)
#define zip_stat_index(...) ZIP_CALL(zip_stat_index)(__VA_ARGS__)
#define zip_stat_init(...) ZIP_CALL(zip_stat_init)(__VA_ARGS__)

// Static, so all archives share one text: the next AddTextFile or AddBinaryFile on any of them
// clears it.
zwstr zipArchive::m_str_last_error;

namespace
{
// The text goes in as an argument, not as the format, because entry names from an archive may
// contain percent signs.
void LogLine(const std::string& text)
{
    PlatformDiagnostic("zip", "%s", text.c_str());
}

// Null becomes an empty string, which the entry name check then refuses; the add methods need no
// null test of their own for the name.
std::string ToUtf8(const WCHAR* text)
{
    return text ? zEncoder::UnicodeToUtf8(text) : std::string();
}

zwstr FromUtf8(const char* text)
{
    std::u16string w = zEncoder::Utf8ToUnicode(text ? text : "");
    return zwstr(w.data(), (int)w.size());
}

// The archive's file as libzip sees it: read in place, and written through the atomic save, so
// that the archive is saved as every other file is (a link stays a link, nothing planted beside
// the file receives it, a failed save leaves the old archive).
class ArchiveFile
{
public:
    // Opens nothing yet; the file is first touched when libzip sends a command. The error record
    // must be ready before that, since any command may fail.
    explicit ArchiveFile(std::string path) : m_path(std::move(path)) { zip_error_init(&m_error); }
    ~ArchiveFile()
    {
        // Covers a source that is freed while still open for reading.
        if (m_fd >= 0) close(m_fd);
        zip_error_fini(&m_error);
    }
    Z_NO_COPY(ArchiveFile);

    // "state" is the object given to zip_source_function_create; this static function exists
    // because libzip takes a plain function pointer.
    static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        return static_cast<ArchiveFile*>(state)->Run(data, length, command);
    }

private:
    // Keeps the reason for libzip, which fetches it with ZIP_SOURCE_ERROR after seeing the -1.
    zip_int64_t Failed(int zipError, int systemError)
    {
        zip_error_set(&m_error, zipError, systemError);
        return -1;
    }

    // Serves both the read and the write descriptor. libzip passes offset and origin packed in
    // data, and they are turned into an absolute position: in a file of 1000 bytes, -22 from the
    // end gives 978. A target outside the file is refused.
    zip_int64_t Seek(int fd, void* data, zip_uint64_t length)
    {
        struct stat st;
        off_t here = lseek(fd, 0, SEEK_CUR);
        if (here < 0 || fstat(fd, &st) != 0) return Failed(ZIP_ER_SEEK, errno);
        zip_int64_t to = zip_source_seek_compute_offset((zip_uint64_t)here, (zip_uint64_t)st.st_size, data,
                                                        length, &m_error);
        // The helper has already put its reason into m_error, so Failed must not overwrite it.
        if (to < 0) return -1;
        if (lseek(fd, (off_t)to, SEEK_SET) < 0) return Failed(ZIP_ER_SEEK, errno);
        return 0;
    }

    // Results follow libzip's source protocol: -1 for failure, a byte count for reading, writing
    // and statistics, a position for the tell commands, and otherwise 0 for success, apart from
    // the bit mask of ZIP_SOURCE_SUPPORTS.
    zip_int64_t Run(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command)
        {
        case ZIP_SOURCE_SUPPORTS:
            // The writable set does not include ZIP_SOURCE_ACCEPT_EMPTY; without the extra bit
            // libzip would not ask and would take an empty file as an empty archive.
            return ZIP_SOURCE_SUPPORTS_WRITABLE | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_ACCEPT_EMPTY);
        case ZIP_SOURCE_ACCEPT_EMPTY:
            // An empty file is no archive.
            return 0;
        case ZIP_SOURCE_STAT:
        {
            // Gives null, with m_error set, when the caller's block is too small for a zip_stat_t.
            zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &m_error);
            if (!st) return -1;
            struct stat fs;
            // ZIP_ER_READ with ENOENT is how libzip learns that the archive is new.
            if (stat(m_path.c_str(), &fs) != 0) return Failed(ZIP_ER_READ, errno);
            zip_stat_init(st);
            st->size = (zip_uint64_t)fs.st_size;
            st->mtime = fs.st_mtime;
            // Marks just the two fields filled here; libzip ignores those whose bit is missing.
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(*st);
        }
        case ZIP_SOURCE_OPEN:
            // A descriptor still open is used again; the seek below then takes it back to the
            // first byte, where libzip expects a fresh open to start.
            if (m_fd < 0)
            {
                // Never waiting in open on a FIFO or a device the user named: only a plain file
                // is an archive.
                m_fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
                if (m_fd < 0) return Failed(ZIP_ER_OPEN, errno);
                if (!PlatformPlainFileOpened(m_fd))
                {
                    close(m_fd);
                    m_fd = -1;
                    return Failed(ZIP_ER_OPEN, EACCES);
                }
            }
            if (lseek(m_fd, 0, SEEK_SET) < 0) return Failed(ZIP_ER_SEEK, errno);
            return 0;
        case ZIP_SOURCE_READ:
        {
            for (;;)
            {
                // A short count, or 0 at the end of the file, is a valid answer; a signal that
                // interrupts the read must not look like a damaged archive.
                ssize_t n = read(m_fd, data, (size_t)length);
                if (n >= 0) return n;
                if (errno != EINTR) return Failed(ZIP_ER_READ, errno);
            }
        }
        case ZIP_SOURCE_CLOSE:
            if (m_fd >= 0) close(m_fd);
            m_fd = -1;
            return 0;
        case ZIP_SOURCE_SEEK:
            return Seek(m_fd, data, length);
        case ZIP_SOURCE_TELL:
        {
            off_t here = lseek(m_fd, 0, SEEK_CUR);
            return here < 0 ? Failed(ZIP_ER_TELL, errno) : (zip_int64_t)here;
        }
        case ZIP_SOURCE_BEGIN_WRITE:
            // The save may fail without setting errno; the fallback code keeps the system error
            // from reading as "no error".
            if (!m_save.BeginNative(m_path)) return Failed(ZIP_ER_TMPOPEN, errno ? errno : EIO);
            return 0;
        case ZIP_SOURCE_WRITE:
            if (!m_save.Write(data, (size_t)length)) return Failed(ZIP_ER_WRITE, errno ? errno : ENOSPC);
            return (zip_int64_t)length;
        case ZIP_SOURCE_SEEK_WRITE:
            // libzip moves about in the new file while writing, so this seeks in the descriptor of
            // the pending save and leaves m_fd alone.
            return Seek(m_save.Descriptor(), data, length);
        case ZIP_SOURCE_TELL_WRITE:
        {
            off_t here = lseek(m_save.Descriptor(), 0, SEEK_CUR);
            return here < 0 ? Failed(ZIP_ER_TELL, errno) : (zip_int64_t)here;
        }
        case ZIP_SOURCE_COMMIT_WRITE:
            if (!m_save.Commit()) return Failed(ZIP_ER_RENAME, errno ? errno : EIO);
            return 0;
        case ZIP_SOURCE_ROLLBACK_WRITE:
            m_save.Discard();
            return 0;
        case ZIP_SOURCE_REMOVE:
        {
            // An archive left without entries goes away, as with libzip's own file source; through
            // a link, the file it names goes (the link stays, as it does when saving).
            char* real = realpath(m_path.c_str(), nullptr);
            // realpath gives null when the path cannot be resolved; the path as given is used
            // then.
            int r = unlink(real ? real : m_path.c_str());
            // Taken before free, which may change errno. A file that is already gone counts as
            // removed.
            int e = errno;
            free(real);
            if (r != 0 && e != ENOENT) return Failed(ZIP_ER_REMOVE, e);
            return 0;
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m_error, data, length);
        case ZIP_SOURCE_FREE:
            // Sent when libzip drops its last reference. The object must therefore come from new,
            // and nothing may use it after this command.
            delete this;
            return 0;
        default:
            return Failed(ZIP_ER_OPNOTSUPP, 0);
        }
    }

    std::string m_path;
    int m_fd = -1;
    // Carries the pending save from ZIP_SOURCE_BEGIN_WRITE to the commit or rollback.
    PlatformAtomicSave m_save;
    zip_error_t m_error;
};

// Opens the archive at a Windows path through ArchiveFile.
zip* OpenArchive(const zwstr& path, int flags)
{
    // Has to come before the ArchiveFile is built: its constructor already calls through the
    // table, whose pointers may be null here.
    if (!Zip().usable) return nullptr;
    auto* file = new ArchiveFile(PlatformNativePath(path.GetString()));
    zip_error_t error;
    zip_error_init(&error);
    // Ownership moves on in steps. If this fails, the file object is still ours to delete; if
    // opening fails, freeing the source deletes it through ZIP_SOURCE_FREE; after success the
    // archive owns both.
    zip_source_t* source = zip_source_function_create(ArchiveFile::Callback, file, &error);
    zip* archive = nullptr;
    if (!source)
        delete file;
    else if (!(archive = zip_open_from_source(source, flags, &error)))
        zip_source_free(source);
    zip_error_fini(&error);
    return archive;
}

// Refuses empty and absolute names and any path part that is exactly "..". In "a/../b" the part
// starting at index 2 ends at index 4, two characters that are both dots, so the name is refused,
// while "a..b/c" passes. Going byte by byte also works for UTF-8, where separators and dots do not
// occur inside a longer sequence.
template <class C> int SafeName(const C* name)
{
    if (!name || !name[0]) return 0;
    if (name[0] == '/' || name[0] == '\\') return 0;
    // A drive ("C:") makes the name absolute on Windows-style paths.
    if (name[1] == ':') return 0;
    const C* part = name;
    for (const C* p = name;; ++p)
    {
        if (*p == 0 || *p == '/' || *p == '\\')
        {
            // Tested before the end of the name stops the loop, so that a last part such as in
            // "a/.." is caught too.
            if (p - part == 2 && part[0] == '.' && part[1] == '.') return 0;
            if (*p == 0) break;
            part = p + 1;
        }
    }
    return 1;
}
} // namespace

// ---------------------------------------------------------------- zipArchive

zipArchive::zipArchive(const WCHAR* path)
    : m_strFileName(path), m_pZip(nullptr), m_binaries(std::make_unique<zDataList>()),
      m_texts(std::make_unique<zStringList>()), m_bModified(0)
{
}

// Destroying an open archive does not save it; changes reach the file through Close.
zipArchive::~zipArchive()
{
    if (m_pZip) Discard();
    ReleaseKeptData();
}

int zipArchive::IsSafeEntryName(const WCHAR* name)
{
    return SafeName(name);
}

int zipArchive::IsSafeEntryName(const char* utf8Name)
{
    return SafeName(utf8Name);
}

// Needs an existing archive. When one is already open this answers 1 and leaves its pending
// changes alone.
int zipArchive::Open()
{
    if (!m_pZip)
    {
        m_pZip = OpenArchive(m_strFileName, 0);
        m_bModified = 0;
    }
    return m_pZip != nullptr;
}

// ZIP_EXCL makes this fail if the file exists. Nothing is written before Close.
int zipArchive::Create()
{
    if (!m_pZip)
    {
        m_pZip = OpenArchive(m_strFileName, ZIP_CREATE | ZIP_EXCL);
        m_bModified = 0;
    }
    return m_pZip != nullptr;
}

// When zip_close fails, libzip keeps the archive open, so the handle and the kept data must stay
// as well; the caller can try again or call Discard. Closing a closed archive succeeds.
int zipArchive::Close()
{
    if (!m_pZip) return 1;
    if (zip_close(m_pZip) != 0) return 0;
    m_pZip = nullptr;
    m_bModified = 0;
    // Written: what waited for it can go.
    ReleaseKeptData();
    return 1;
}

void zipArchive::Discard()
{
    if (m_pZip)
    {
        if (m_bModified) LogLine("discarding unsaved changes to " + ToUtf8(m_strFileName.GetString()));
        // Goes before ReleaseKeptData, because until then the archive's sources still refer to the
        // kept buffers and spill files.
        zip_discard(m_pZip);
        m_pZip = nullptr;
    }
    m_bModified = 0;
    ReleaseKeptData();
}

// Call this when the archive handle is gone: queued entries read from these buffers and files up
// to the moment the archive is written.
void zipArchive::ReleaseKeptData()
{
    if (m_binaries) m_binaries->RemoveAllItems();
    if (m_texts) m_texts->RemoveAllItems();
    m_nKept = 0;
    for (const std::string& spill : m_spills)
        unlink(spill.c_str());
    m_spills.clear();
}

// Writes the bytes to a new file and gives its path, or an empty string with no file left behind.
// The caller has to unlink the file in the end.
std::string zipArchive::SpillToFile(const void* data, int size)
{
    std::string path = ToUtf8(m_strFileName.GetString()) + ".partXXXXXX";
    // mkstemp replaces the six X in the string itself, so from here on path holds the real name,
    // and the file is created readable by its owner alone.
    const int fd = mkstemp(path.data());
    if (fd < 0) return std::string();
    const char* from = static_cast<const char*>(data);
    size_t left = (size_t)size;
    while (left > 0)
    {
        const ssize_t wrote = write(fd, from, left);
        if (wrote < 0 && errno == EINTR) continue;
        // A write that takes nothing counts as a failure too, otherwise the loop might not end.
        if (wrote <= 0)
        {
            close(fd);
            unlink(path.c_str());
            return std::string();
        }
        from += wrote;
        left -= (size_t)wrote;
    }
    // Some file systems report a failed write at close, so the spill is good once this has
    // succeeded.
    if (close(fd) != 0)
    {
        unlink(path.c_str());
        return std::string();
    }
    return path;
}

// -1 means not open, 0 an open archive without entries. Entries deleted since opening still count
// until Close, as libzip keeps their indexes.
int zipArchive::GetFileCount() const
{
    if (!m_pZip) return -1;
    return (int)zip_get_num_entries(m_pZip, 0);
}

// Answers 1 when the archive has entries, even if each of them was skipped; 0 when it is closed or
// empty.
int zipArchive::EnumEntries(std::function<void(const WCHAR*)> fn) const
{
    if (!m_pZip) return 0;
    zip_int64_t count = zip_get_num_entries(m_pZip, 0);
    if (count <= 0) return 0;
    for (zip_int64_t i = 0; i < count; ++i)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        // Fails for an entry deleted since opening, which is passed over this way. With flags 0
        // libzip hands the name out as UTF-8.
        if (zip_stat_index(m_pZip, (zip_uint64_t)i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !st.name)
            continue;
        if (!IsSafeEntryName(st.name))
        {
            LogLine(std::string("refusing entry name \"") + st.name + "\" in " +
                    ToUtf8(m_strFileName.GetString()));
            continue;
        }
        // Lives for one round of the loop, so fn must copy the text if it wants to keep it.
        zwstr name = FromUtf8(st.name);
        if (fn) fn(name.GetString());
    }
    return 1;
}

const zwstr& zipArchive::GetZipLastError()
{
    return m_str_last_error;
}

// Appends libzip's own reason when the archive has one, as in "error adding text file : " and the
// reason. A null archive, or one without an error, leaves the text alone.
void zipArchive::SetZipLastError(const zwstr& text, zip* archive)
{
    const char* detail = nullptr;
    if (archive)
    {
        zip_error_t* error = zip_get_error(archive);
        if (error && zip_error_code_zip(error) != ZIP_ER_OK) detail = zip_error_strerror(error);
    }
    if (!detail)
    {
        m_str_last_error = text;
        return;
    }
    zwstr message(text);
    message << u" : " << FromUtf8(detail);
    m_str_last_error = message;
}

// Unlike the two methods for files, this leaves the last error text as it was; the result alone
// tells of a failure.
int zipArchive::AddDir(const WCHAR* name)
{
    if (!m_pZip) return 0;
    std::string utf8 = ToUtf8(name);
    if (!IsSafeEntryName(utf8.c_str()))
    {
        LogLine("refusing to add the folder \"" + utf8 + "\"");
        return 0;
    }
    if (zip_dir_add(m_pZip, utf8.c_str(), ZIP_FL_ENC_UTF_8) < 0) return 0;
    MarkModified();
    return 1;
}

int zipArchive::AddTextFile(const WCHAR* name, const WCHAR* text)
{
    static const WCHAR kFailure[] = u"error adding text file";
    // Cleared first, so that a 0 with an empty error text can be told from a reported failure:
    // empty content is turned down below without a message.
    m_str_last_error.Empty();
    if (!m_pZip)
    {
        SetZipLastError(kFailure, nullptr);
        return 0;
    }
    std::string content = ToUtf8(text);
    if (content.empty()) return 0;
    std::string utf8 = ToUtf8(name);
    if (!IsSafeEntryName(utf8.c_str()))
    {
        SetZipLastError(zwstr(kFailure) << u" : unsafe entry name", nullptr);
        return 0;
    }
    // libzip reads the bytes when the archive is written, so they are kept until then.
    zStringItem* item = m_texts->Add(content);
    // The final 0 tells libzip not to free the bytes; m_texts owns them.
    zip_source_t* source = zip_source_buffer(m_pZip, item->data(), (zip_uint64_t)item->length(), 0);
    if (!source)
    {
        SetZipLastError(kFailure, m_pZip);
        m_texts->Remove(item);
        return 0;
    }
    // On success the archive takes over the source. On failure it is still ours and is freed
    // before its bytes are removed from m_texts. ZIP_FL_OVERWRITE replaces an entry of the same
    // name.
    if (zip_file_add(m_pZip, utf8.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
    {
        zip_source_free(source);
        SetZipLastError(kFailure, m_pZip);
        m_texts->Remove(item);
        return 0;
    }
    MarkModified();
    return 1;
}

int zipArchive::AddBinaryFile(const WCHAR* name, const void* data, int size)
{
    static const WCHAR kFailure[] = u"error adding binary file";
    m_str_last_error.Empty();
    if (!m_pZip)
    {
        SetZipLastError(kFailure, nullptr);
        return 0;
    }
    // An empty or null block is turned down without an error text.
    if (size <= 0 || !data) return 0;
    std::string utf8 = ToUtf8(name);
    if (!IsSafeEntryName(utf8.c_str()))
    {
        SetZipLastError(zwstr(kFailure) << u" : unsafe entry name", nullptr);
        return 0;
    }
    // With a limit of 100 and 60 bytes kept, 40 more stay in memory (100 is not above 100) while
    // 41 go to disk. Spilled entries do not raise m_nKept, so a smaller one may still be kept in
    // memory afterwards.
    if (m_nKept + (size_t)size > m_nSpillAfter)
    {
        // Too much held in memory already: this entry waits on disk.
        const std::string spill = SpillToFile(data, size);
        zip_source_t* source = spill.empty() ? nullptr : zip_source_file(m_pZip, spill.c_str(), 0, size);
        if (!source)
        {
            if (!spill.empty()) unlink(spill.c_str());
            SetZipLastError(kFailure, m_pZip);
            return 0;
        }
        // Listed before the entry is added, so that ReleaseKeptData removes the file even if
        // adding fails.
        m_spills.push_back(spill);
        if (zip_file_add(m_pZip, utf8.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
        {
            SetZipLastError(kFailure, m_pZip);
            zip_source_free(source);
            return 0;
        }
        MarkModified();
        return 1;
    }
    zDataItem* item = m_binaries->Add(data, size);
    zip_source_t* source = zip_source_buffer(m_pZip, item->buffer(), item->length(), 0);
    if (!source)
    {
        SetZipLastError(kFailure, m_pZip);
        m_binaries->Remove(item);
        return 0;
    }
    m_nKept += (size_t)size;
    if (zip_file_add(m_pZip, utf8.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
    {
        zip_source_free(source);
        SetZipLastError(kFailure, m_pZip);
        m_binaries->Remove(item);
        return 0;
    }
    MarkModified();
    return 1;
}

// ---------------------------------------------------------------- zipFileItem

void zipFileItem::Init(zipArchive* archive)
{
    m_pZip = nullptr;
    m_pFile = nullptr;
    m_pArchive = archive;
    // Leaves no field marked valid, which is what GetLength relies on when no archive is open.
    std::memset(m_stat, 0, sizeof(m_stat));
    // An open archive proves that the libzip table is loaded; without one zip_stat_init might be a
    // null pointer.
    if (archive && archive->m_pZip) zip_stat_init(reinterpret_cast<zip_stat_t*>(m_stat));
}

// Until this sets m_pZip the item counts as not existing. A refused name resets the record, so
// that nothing of the entry stays behind.
void zipFileItem::Accept(zipArchive* archive)
{
    zip_stat_t* st = reinterpret_cast<zip_stat_t*>(m_stat);
    // The same check as the listing's: an entry that could escape a folder is not reachable by
    // index or by name either.
    if (!(st->valid & ZIP_STAT_NAME) || !st->name || !zipArchive::IsSafeEntryName(st->name))
    {
        LogLine(std::string("refusing entry name \"") + (st->name ? st->name : "") + "\" in " +
                ToUtf8(archive->m_strFileName.GetString()));
        zip_stat_init(st);
        return;
    }
    m_pZip = archive->m_pZip;
    // Copied because st->name belongs to the archive; GetFileName thus still works after the
    // archive has closed.
    m_name = st->name;
}

// A negative index has to be stopped before the cast, which would turn it into a huge one; an
// index past the end makes zip_stat_index fail. Both leave an item that does not exist.
zipFileItem::zipFileItem(zipArchive* archive, int index)
{
    Init(archive);
    if (!archive || !archive->m_pZip || index < 0) return;
    zip_stat_t* st = reinterpret_cast<zip_stat_t*>(m_stat);
    if (zip_stat_index(archive->m_pZip, (zip_uint64_t)index, ZIP_FL_ENC_RAW, st) == 0) Accept(archive);
}

zipFileItem::zipFileItem(zipArchive* archive, const WCHAR* name)
{
    Init(archive);
    if (!archive || !archive->m_pZip || !name) return;
    std::string utf8 = ToUtf8(name);
    if (utf8.empty()) return;
    zip_stat_t* st = reinterpret_cast<zip_stat_t*>(m_stat);
    if (zip_stat(archive->m_pZip, utf8.c_str(), ZIP_FL_ENC_RAW, st) == 0) Accept(archive);
}

zipFileItem::~zipFileItem()
{
    Close();
}

// Null when the archive no longer holds the handle this item was built from, as after Close or
// Discard. It reads m_pArchive, so the zipArchive object itself must outlive its items.
zip* zipFileItem::Handle() const
{
    return m_pZip && m_pArchive && m_pArchive->m_pZip == m_pZip ? m_pZip : nullptr;
}

// Tells whether the entry was found at construction; it stays 1 after the archive closes or the
// entry is deleted.
int zipFileItem::Exist() const
{
    return m_pZip != nullptr;
}

LONG zipFileItem::GetLength() const
{
    const zip_stat_t* st = reinterpret_cast<const zip_stat_t*>(m_stat);
    if (!m_pZip || !(st->valid & ZIP_STAT_SIZE)) return 0;
    // Sizes beyond a LONG are capped: an entry of 3 GB reports 2147483647.
    return st->size > 0x7FFFFFFF ? 0x7FFFFFFF : (LONG)st->size;
}

zwstr zipFileItem::GetFileName() const
{
    if (m_name.empty()) return zwstr();
    return FromUtf8(m_name.c_str());
}

int zipFileItem::Open()
{
    zip* za = Handle();
    if (!za) return 0;
    // An entry that is already open keeps its stream and its position.
    if (!m_pFile) m_pFile = zip_fopen_index(za, reinterpret_cast<const zip_stat_t*>(m_stat)->index, 0);
    return m_pFile != nullptr;
}

int zipFileItem::Close()
{
    if (m_pFile)
    {
        // An entry left open when its archive closed went with the archive.
        if (Handle()) zip_fclose(m_pFile);
        m_pFile = nullptr;
    }
    return 1;
}

// zip_fread may deliver less than asked, hence the loop. The result is 1 when all n bytes came;
// after a 0 the stream has still moved and the buffer may be partly filled.
int zipFileItem::Read(void* buffer, unsigned int n)
{
    if (!m_pFile || !Handle() || (!buffer && n)) return 0;
    unsigned char* p = static_cast<unsigned char*>(buffer);
    unsigned int total = 0;
    while (total < n)
    {
        zip_int64_t got = zip_fread(m_pFile, p + total, n - total);
        if (got <= 0) break;
        total += (unsigned int)got;
    }
    return total == n;
}

// Reads a whole entry; size is the room in the buffer, not the amount to read. The type of the
// number picks the overload: 100 comes here, 100u reads just that many bytes.
int zipFileItem::Read(void* buffer, int size)
{
    if (!buffer || !Exist()) return 0;
    LONG length = GetLength();
    // An entry of 500 bytes needs a size of 500 or more; a smaller buffer is refused before
    // anything is read.
    if (size < length) return 0;
    int opened = 0;
    // A stream the caller had open is read from its present position and left open, so the full
    // length arrives only if it still stands at the start.
    if (!m_pFile)
    {
        if (!Open()) return 0;
        opened = 1;
    }
    // The cast selects the other overload; without it this method would call itself.
    int ok = Read(buffer, (unsigned int)length);
    if (opened) Close();
    return ok;
}

int zipFileItem::Load(zMemory& memory)
{
    if (!Handle()) return 0;
    int opened = 0;
    if (!m_pFile)
    {
        if (!Open()) return 0;
        opened = 1;
    }
    const zip_stat_t* st = reinterpret_cast<const zip_stat_t*>(m_stat);
    // An entry without a recorded size is taken as empty.
    zip_uint64_t expected = (st->valid & ZIP_STAT_SIZE) ? st->size : 0;
    int ok = 0;
    if (expected <= (zip_uint64_t)MaxLoadSize)
    {
        // The recorded size may lie: the block grows with the bytes that actually arrive.
        unsigned int want = (unsigned int)expected;
        unsigned int room = want < 65536 ? want : 65536;
        // Two bytes more than the data, for the zeros that end both byte text and UTF-16 text.
        unsigned char* data = memory.GetBuffer(room + 2);
        unsigned int total = 0;
        while (total < want)
        {
            if (total == room)
            {
                // Doubles up to the recorded size: for 200000 bytes the room goes 65536, 131072,
                // 200000. Comparing with half of want keeps the doubling from overflowing or
                // passing want.
                room = room > want / 2 ? want : room * 2;
                // The block may have moved, so the pointer is taken again; the bytes read so far
                // have to survive the growth.
                data = memory.GetBuffer(room + 2);
            }
            zip_int64_t got = zip_fread(m_pFile, data + total, room - total);
            if (got <= 0) break;
            total += (unsigned int)got;
        }
        // An entry that ends early gives 0, but the memory still holds the bytes that came.
        ok = total == want;
        data[total] = 0;
        data[total + 1] = 0;
        // The size leaves out the two closing zeros.
        memory.SetSize(total);
        memory.Seek(0, 0);
    }
    if (opened) Close();
    return ok;
}

// Needs an open entry. libzip can seek in entries stored without compression or encryption; for
// others zip_fseek fails and this gives 0.
int zipFileItem::Seek(LONG offset, z_seek origin)
{
    if (!m_pFile || !Handle()) return 0;
    int whence;
    switch (origin)
    {
    case 0:
        whence = SEEK_SET;
        break;
    case 1:
        whence = SEEK_CUR;
        break;
    case 2:
        whence = SEEK_END;
        break;
    default:
        return 0;
    }
    return zip_fseek(m_pFile, offset, whence) == 0;
}

// Marks the entry in the open archive; the file changes at Close, and Discard takes the deletion
// back.
int zipFileItem::Delete()
{
    zip* za = Handle();
    if (!za) return 0;
    if (zip_delete(za, reinterpret_cast<const zip_stat_t*>(m_stat)->index) != 0) return 0;
    m_pArchive->MarkModified();
    return 1;
}
