#pragma once
// The host hook and the data folders. The library never includes the program's headers: the
// program registers an es_app_implement at start-up for the labels of property items. The
// data folder is the one place ("prodata" inside it) that holds the settings and the program's
// data files; its named sub-folders ("EState", "Backup", "Templates"...) hang beside it. Paths
// use "/" and lookups resolve names without regard to case (the platform's file functions).
#include <windows.h>
#include "base/zstring.h"

// Implemented by the program; the library never deletes it.
class es_app_implement
{
public:
    virtual ~es_app_implement() {}
    // The user-interface string that labels the property item id (high byte group, low byte
    // item), or 0 for none.
    virtual UINT GetPropitemStringID(UINT id) = 0;
};

class es_static_object
{
public:
    es_static_object() = delete;
    // Null unregisters. The object stays the program's.
    static void set_implement(es_app_implement* p) { m_pv = p; }
    // 0 while nothing is registered.
    static UINT GetPropitemStringID(UINT id) { return m_pv ? m_pv->GetPropitemStringID(id) : 0; }
    static es_app_implement* m_pv;
};

// The program's folder with one trailing separator.
zwstr epGetAppPath();
// Probes once per process: 1 the program's folder, 2 the per-user data folder, 3 the
// all-users data folder (each holding "prodata"), 0 none. out = the base path (no separator).
int epGetDataPath(zwstr& out);
// The base (sub null) or base/sub, made when missing (one level); a trailing separator when
// asked. Empty without a data folder or when the folder cannot be made.
zwstr epGetDataPath(const WCHAR* sub, int trailingSlash);
// "EState/" and "Backup/" of the data folder; 0 and out untouched when unavailable.
int epGetStatePath(zwstr& out);
int epGetBackupPath(zwstr& out);
// name beside the program when it exists there, else in the all-users "plumera" folder (made
// when missing); null name gives that folder with a trailing separator.
zwstr epGetLocalFileName(const WCHAR* name);
// 1 when the path's attributes can be read; else 0, after message 2585 when asked.
int epFileExist(const WCHAR* path, int showMessage);
// 1 when the path is read-only (message 2586 when asked); 0 also for a missing path.
int epFileReadOnly(zwstr path, int showMessage);
// 16 for a directory, 0 for a file or nothing.
int epIsDirectory(const WCHAR* path);

// The probe over three given places (any may be empty); used by epGetDataPath and by tests.
int epProbeDataPath(const zwstr& appFolder, const zwstr& userFolder, const zwstr& commonFolder, zwstr& base);
// Forgets the probed data folder, so that tests can probe again.
void epResetDataPathForTest();
