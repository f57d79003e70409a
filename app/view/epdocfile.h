#pragma once
// A library document the program keeps loaded from one of its own data files (the language
// string and interface text tables). The holder owns the document; a failed load keeps the one
// held before, so that a broken file never takes away texts already shown.
#include <windows.h>
#include "base/znocopy.h"

class esDocument;

class epDocFile
{
public:
    epDocFile() = default;
    ~epDocFile();
    Z_NO_COPY(epDocFile);

    // Reads the file into a new hostless document and holds it in place of the previous one:
    // 1 on success; 0 for a missing or unreadable file or one that does not read as a document
    // (the previous document stays held).
    int Load(const WCHAR* path);
    // Deletes the held document.
    void Release();
    esDocument* GetDocument() const { return m_pDocument; }

private:
    esDocument* m_pDocument = nullptr;
};
