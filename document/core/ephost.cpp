/*
 * Finds the folder that holds the program's data and builds the state, backup and other sub-folder
 * paths on it. The first call of the one-argument epGetDataPath probes the candidate folders and
 * caches the result under g_probeLock; later calls answer from that cache. The overload with a
 * sub-folder goes through it too, and the state and backup getters turn its empty string into 0.
 * epGetLocalFileName works apart from the cache.
 */
#include "document/core/ephost.h"
#include <mutex>
#include "base/zsystem.h"
#include "document/core/eshelper.h"

es_app_implement* es_static_object::m_pv = nullptr;

namespace
{
const WCHAR kSep = u'/';
// The program's name for its folders in the users' data locations.
const WCHAR kProductFolder[] = u"plumera";

// The cache: -1 not yet probed. The probe runs first on the start-up thread; the mutex only
// keeps a racing first call from seeing half a base.
std::mutex g_probeLock;
// Guarded by g_probeLock together with Base(). A probe that finds nothing is cached as 0 too, so a
// data folder that appears later stays unnoticed until a reset.
int g_status = -1;
zwstr& Base()
{
    static zwstr base;
    return base;
}

// The separator is added unconditionally, so a folder that already ends in one gets two.
zwstr Join(const zwstr& folder, const WCHAR* name)
{
    zwstr r(folder);
    r.Append(kSep);
    r.Append(name);
    return r;
}

zwstr WithSlash(const zwstr& folder, int trailingSlash)
{
    if (!trailingSlash) return folder;
    zwstr r(folder);
    r.Append(kSep);
    return r;
}

int HasProdata(const zwstr& folder)
{
    // The empty test has to come first: joined to an empty folder, the name would become
    // "/prodata" at the file system's root.
    return !folder.IsEmpty() && zApiIsDir(Join(folder, u"prodata")) ? 1 : 0;
}

void ShowPathMessage(WORD number, const WCHAR* path)
{
    eString format(number);
    zwstr text;
    text.Format(format.GetString(), path ? path : u"");
    esMsgBox(text, MB_ICONINFORMATION);
}
} // namespace

// The program's folder is tested as it is, the other two with the product folder appended: user
// folder "/u" is tested as "/u/plumera/prodata" and gives the base "/u/plumera".
int epProbeDataPath(const zwstr& appFolder, const zwstr& userFolder, const zwstr& commonFolder, zwstr& base)
{
    if (HasProdata(appFolder))
    {
        base = appFolder;
        return 1;
    }
    const zwstr* places[2] = {&userFolder, &commonFolder};
    for (int i = 0; i < 2; i++)
    {
        if (places[i]->IsEmpty()) continue;
        zwstr folder = Join(*places[i], kProductFolder);
        if (HasProdata(folder))
        {
            base = folder;
            // Index 0, the user folder, gives 2; index 1, the common one, gives 3.
            return i + 2;
        }
    }
    base = zwstr();
    return 0;
}

void epResetDataPathForTest()
{
    std::lock_guard<std::mutex> hold(g_probeLock);
    g_status = -1;
    Base() = zwstr();
}

zwstr epGetAppPath()
{
    return WithSlash(zApiGetAppPath(), 1);
}

int epGetDataPath(zwstr& out)
{
    std::lock_guard<std::mutex> hold(g_probeLock);
    if (g_status < 0)
    {
        zwstr base;
        // Runs with the lock held, and std::mutex is not recursive, so nothing called from here
        // may come back to epGetDataPath.
        g_status = epProbeDataPath(zApiGetAppPath(), zApiGetLocallUserDataPath(), zApiGetAppDataPath(), base);
        Base() = base;
    }
    out = Base();
    return g_status;
}

zwstr epGetDataPath(const WCHAR* sub, int trailingSlash)
{
    zwstr base;
    if (epGetDataPath(base) == 0) return zwstr();
    if (!sub) return WithSlash(base, trailingSlash);
    zwstr folder = Join(base, sub);
    if (!zApiIsDir(folder) && !zApiCreateDir(folder)) return zwstr();
    return WithSlash(folder, trailingSlash);
}

int epGetStatePath(zwstr& out)
{
    // With the base "/d/plumera" this gives "/d/plumera/EState/".
    zwstr path = epGetDataPath(u"EState", 1);
    if (path.IsEmpty()) return 0;
    out = path;
    return 1;
}

int epGetBackupPath(zwstr& out)
{
    zwstr path = epGetDataPath(u"Backup", 1);
    if (path.IsEmpty()) return 0;
    out = path;
    return 1;
}

zwstr epGetLocalFileName(const WCHAR* name)
{
    if (name)
    {
        zwstr beside = epGetAppPath() + name;
        if (GetFileAttributesW(beside) != INVALID_FILE_ATTRIBUTES) return beside;
    }
    zwstr folder = Join(zApiGetAppDataPath(), kProductFolder);
    if (!zApiIsDir(folder)) zApiCreateDirEx(folder);
    zwstr r = WithSlash(folder, 1);
    if (name) r.Append(name);
    return r;
}

int epFileExist(const WCHAR* path, int showMessage)
{
    if (path && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return 1;
    if (showMessage) ShowPathMessage(2585, path);
    return 0;
}

int epFileReadOnly(zwstr path, int showMessage)
{
    DWORD attributes = GetFileAttributesW(path);
    // A missing path has no attributes to test; the all-ones error value is not a read-only bit.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return 0;
    if (showMessage) ShowPathMessage(2586, path);
    return 1;
}

int epIsDirectory(const WCHAR* path)
{
    return zApiIsDir(path);
}
