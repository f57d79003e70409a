#pragma once
// The style sheet's read or write pass that ends with its scope, also when a damaged record
// raises.
#include <windows.h>

#include "base/znocopy.h"
#include "document/style/esstylesheet.h"

class esSheetPass
{
public:
    // Begins the sheet's pass for data of version; when the sheet refuses it (clone mode, a pass
    // already running) it is not open and nothing is ended.
    esSheetPass(esStyleSheet* sheet, enmSMode mode, DWORD version)
        : m_sheet(sheet->BeginSerilize(mode, version) ? sheet : nullptr)
    {
    }
    // Takes over a pass already begun on sheet (nothing for null).
    explicit esSheetPass(esStyleSheet* begun) : m_sheet(begun) {}
    ~esSheetPass()
    {
        if (m_sheet) m_sheet->EndSerilize();
    }
    Z_NO_COPY(esSheetPass);
    explicit operator bool() const { return m_sheet != nullptr; }

private:
    esStyleSheet* m_sheet; // borrowed: it must outlive the pass
};
