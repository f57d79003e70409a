#pragma once
// The OLE and COM services this program stands on, as provided by the platform layer.
#include "unknwn.h"
#include "objidl.h"

// Whether the file is a compound file: S_OK when it starts with the compound-file signature,
// S_FALSE when it does not (shorter files included), STG_E_FILENOTFOUND for a missing file and
// STG_E_ACCESSDENIED for one that cannot be read. Only the signature is read.
HRESULT WINAPI StgIsStorageFile(LPCWSTR path);
