// The holder of a document read from a data file.
#include "app/view/epdocfile.h"

#include "app/shell/epdocument.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "document/core/ephost.h"

epDocFile::~epDocFile()
{
    Release();
}

int epDocFile::Load(const WCHAR* path)
{
    if (!path || !epFileExist(path, 0)) return 0;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return 0;
    auto* doc = new epDocument(nullptr);
    int result = ES_DOC_FAILED;
    try
    {
        zArchive ar(&file, 1);
        result = doc->Serialize(ar);
    }
    catch (...)
    {
        result = ES_DOC_FAILED;
    }
    file.Close();
    // A file that is no document of ours (a bad header or a damaged body) does not replace
    // what is held.
    if (result != ES_DOC_OK)
    {
        delete doc;
        return 0;
    }
    delete m_pDocument;
    m_pDocument = doc;
    return 1;
}

void epDocFile::Release()
{
    delete m_pDocument;
    m_pDocument = nullptr;
}
