#pragma once
// What the readers of exam data blocks share (the clipboard's question blocks, a bank's indexed
// parts): the reading of one question paragraph against the block's sheet.
#include <windows.h>

#include <memory>

#include "base/zarchive.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"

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
