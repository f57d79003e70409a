#pragma once
// What the readers and writers of exam data blocks share (the clipboard's question blocks, a
// bank's indexed parts): the style sheet's pass that ends with its scope, also when a damaged
// record raises, and the reading of one question paragraph against the block's sheet.
#include <windows.h>

#include <memory>

#include "base/zarchive.h"
#include "base/znocopy.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"

// Begins the sheet's pass for data of version and ends it with the scope; when the sheet refuses
// the pass (clone mode, a pass already running) it is not open and nothing is ended.
class esExamSheetPass
{
public:
    esExamSheetPass(esStyleSheet* sheet, enmSMode mode, DWORD version)
        : m_sheet(sheet->BeginSerilize(mode, version) ? sheet : nullptr)
    {
    }
    ~esExamSheetPass()
    {
        if (m_sheet) m_sheet->EndSerilize();
    }
    Z_NO_COPY(esExamSheetPass);
    explicit operator bool() const { return m_sheet != nullptr; }

private:
    esStyleSheet* m_sheet; // borrowed: it must outlive the pass
};

// One paragraph of the block as exam data. Damaged data raises the memory exception; the half-read
// paragraph first lets go of the question it bound, so that nothing points into it.
inline std::unique_ptr<esPara> esReadExamPara(zArchive& ar, esStyleSheet* sheet)
{
    auto para = std::make_unique<esPara>();
    try
    {
        para->SerializeExam(ar, sheet);
    }
    catch (int)
    {
        para->BindQues(nullptr);
        throw;
    }
    return para;
}
