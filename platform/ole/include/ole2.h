#pragma once
// The OLE and COM services this program stands on, as provided by the platform layer.
#include "unknwn.h"
#include "objbase.h"
#include "objidl.h"
#include "oleidl.h"

// Whether the file is a compound file: S_OK when it starts with the compound-file signature,
// S_FALSE when it does not (shorter files included), STG_E_FILENOTFOUND for a missing file and
// STG_E_ACCESSDENIED for one that cannot be read. Only the signature is read.
HRESULT WINAPI StgIsStorageFile(LPCWSTR path);

// A new random (version 4) GUID from the kernel's generator: S_OK, E_INVALIDARG without a
// place for it, E_FAIL when the generator gives nothing (the GUID is then left alone).
HRESULT WINAPI CoCreateGuid(GUID* guid);
