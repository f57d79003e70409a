#pragma once
// A new resource library "Lib" in a folder of its own, for the benchmarks that fill one; error
// stays empty while the library stands.
#include <string>

#include "app/panes/epstorage.h"
#include "base/zstring.h"
#include "testsupport/testsupport.h"

struct BenchLibrary
{
    testsupport::TempDir dir;
    zwstr path;
    std::string error;

    explicit BenchLibrary(const char* folder) : dir(folder), path(dir.Path("Res1.sds").c_str())
    {
        if (!epStorage::CreateLibrary(path, u"Lib")) error = "the library is not made";
    }
};
