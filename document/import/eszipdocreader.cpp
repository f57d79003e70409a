// The package reader's first share: telling the program's package apart and refusing what is not
// read yet.
#include "document/import/eszipdocreader.h"

#include "base/zzip.h"

int esZipDocReader::ReadDocument(zipArchive* archive)
{
    if (!archive || !archive->IsOpen()) return 0;
    bool profile = false;
    archive->EnumEntries([&](const WCHAR* name) {
        if (zwstr(name).Compare(u"profile.xml") == 0) profile = true;
    });
    // A package whose content is not read is refused whole rather than opened empty.
    return profile ? -1 : 0;
}
