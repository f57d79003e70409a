#pragma once
// The style sheet's question records. Index 0 is the default question; every question offered
// is appended, as roles are, and each paragraph that heads a question owns its own record.
// Stored in the frame of esRecordSheet with a WORD count.
#include <windows.h>
#include "base/zstring.h"
#include "base/ztypedmap.h"
#include "document/exam/esques.h"
#include "document/style/esrecordsheet.h"

// A blank description of an exam question: its text and value, a kind and an owned array of
// entries. Stored: BYTE kind, BYTE count, count DWORDs (text and value are not stored).
class esExamBlank
{
public:
    esExamBlank() = default;
    esExamBlank(const esExamBlank& other) { *this = other; }
    esExamBlank& operator=(const esExamBlank& other);
    ~esExamBlank() { delete[] m_pEntries; }
    void Serialize(zArchive& ar);

    zwstr m_strText;
    WORD m_wValue = 0;
    BYTE m_byKind = 0;
    BYTE m_byCount = 0;
    // Owned; null when the count is 0.
    DWORD* m_pEntries = nullptr;
};

class esQuesSheet : public esRecordSheet<esQues, WORD>
{
public:
    explicit esQuesSheet(esStyleSheet* owner);
    int GetIndex(esQues* ques) override { return ques ? Add(ques) : 0; }

    // 0xFFFF and 0 become 0; any other stored index goes through the read-time map.
    void Update(WORD& index) const;
    // A new listed record owned by para; null when the list is full.
    esQues* MakeExam(esPara* para);
    // The record para may own: null without an owner sheet; a new one for a null record or one
    // outside the list; a copy (listed) of one another paragraph owns; else exam itself.
    esQues* GetSafeExam(esQues* exam, esPara* para);
    // The same from a stored index: null without an owner sheet or for 0xFFFF; a new record
    // for 0; beyond the list record 0.
    esQues* GetSafeExam(esPara* para, WORD index);
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

    zMapPtrToWord m_map;
};
