#pragma once
// The stored data of one exam question as the bank's trees write it: one stem paragraph ("x")
// on its own style sheet, the sheet's version before it.
#include "base/zarchive.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"

inline void WriteOneParagraphQuestion(zArchive& ar)
{
    ar.WriteWord(1);
    esStyleSheet sheet(nullptr);
    sheet.BeginSerilize(5, esStyleSheet::kCurrentVersion);
    ar.WriteDWord(sheet.version());
    sheet.Serialize(ar, 0xFFFF);
    esPara para;
    para.InsertString(u"x", 1, 0, 0);
    para.SerializeExam(ar, &sheet);
    sheet.EndSerilize();
}
