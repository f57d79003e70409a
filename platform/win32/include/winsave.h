#pragma once
// Our own extension, not a Windows call: the one way this program replaces a whole file.
//
// Every save goes through here, so that a save can neither be redirected nor half done:
// - a link at the path is followed to the file it names (the link stays a link, and the file
//   behind it is the one replaced);
// - the bytes go into a new temporary file with a random name beside that file, created
//   exclusively and without following links (mode 0600 while it is written), so that nothing
//   planted in the folder receives them;
// - the bytes are flushed to the disk, the old file's permissions (or, for a new file, the
//   default ones under the process's umask) are set, and the temporary file is renamed over the
//   target in one step; the folder is then flushed too;
// - any failure (a full disk, a folder without write permission...) removes the temporary file
//   and reports failure with the last error set; the old file is untouched.
// A read-only target (no write permission for anyone) is refused with ERROR_ACCESS_DENIED, as
// replacing a read-only file is on Windows.
#include <cstddef>
#include <functional>
#include <string>
#include "wintypes.h"

// One save in progress. Begin, Write (or write to Descriptor()), then Commit; a save that is
// destroyed or discarded before its Commit leaves no trace. Not copyable: it owns the temporary
// file and its descriptor.
class PlatformAtomicSave
{
public:
    PlatformAtomicSave() = default;
    ~PlatformAtomicSave();
    PlatformAtomicSave(const PlatformAtomicSave&) = delete;
    PlatformAtomicSave& operator=(const PlatformAtomicSave&) = delete;

    // Resolves the target (a Windows path, or a native one) and creates the temporary file.
    // FALSE with the last error set.
    BOOL Begin(LPCWSTR path);
    BOOL BeginNative(const std::string& nativePath);
    // The temporary file, open for reading and writing; -1 before Begin.
    int Descriptor() const { return m_fd; }
    // Writes everything or fails (ERROR_DISK_FULL for a full disk or a file-size limit); a
    // failed write makes the Commit fail as well.
    BOOL Write(const void* data, size_t size);
    // Records a failure met while writing through Descriptor(), so that the Commit refuses.
    void Fail(DWORD error);
    // The permission bits the file gets instead of the old file's (or the default ones).
    void SetFinalMode(unsigned int mode);
    // Flushes and renames over the target; with noReplace an existing target is refused
    // (ERROR_FILE_EXISTS). FALSE with the last error set, the temporary file removed.
    BOOL Commit(bool noReplace = false);
    // Removes the temporary file; the target is untouched.
    void Discard();
    // The native path that is replaced, links resolved.
    const std::string& Target() const { return m_target; }
    // The temporary file's native path while the save is in progress.
    std::string TemporaryPath() const;

private:
    BOOL Failed(DWORD error);
    void CloseAll();

    std::string m_target;
    std::string m_folder;
    std::string m_name;
    std::string m_tempName;
    int m_dir = -1;
    int m_fd = -1;
    bool m_existed = false;
    unsigned int m_mode = 0;
    unsigned int m_uid = 0;
    unsigned int m_gid = 0;
    DWORD m_error = 0;
};

// The whole file in one call: the bytes, or what the writer puts through the save (it returns
// FALSE, with the last error set, to abandon the save).
BOOL PlatformAtomicSaveFile(LPCWSTR path, const void* data, size_t size);
BOOL PlatformAtomicSaveFile(LPCWSTR path, const std::function<BOOL(PlatformAtomicSave&)>& writer);
