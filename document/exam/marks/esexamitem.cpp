#include "document/exam/marks/esexamitem.h"

#include "document/core/esobject.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"

esExamItem::esExamItem() : m_pSheet(std::make_unique<esStyleSheet>(nullptr)) {}

esExamItem::~esExamItem()
{
    RemoveAllParagraphs();
}

void esExamItem::RemoveAllParagraphs()
{
    // A paragraph lets go of its question before the sheet that made it goes.
    for (auto& para : m_paras)
        para->BindQues(nullptr);
    m_paras.clear();
}

int esExamItem::LoadFromData(zArchive& ar, WORD count)
{
    m_wParts = 0;
    const DWORD version = ar.ReadDWord();
    if (!esObject::IsCanRead(version, 1)) return 0;
    if (!m_pSheet->BeginSerilize(6, version)) return 0;
    struct End
    {
        esStyleSheet* sheet;
        ~End() { sheet->EndSerilize(); }
    } end{m_pSheet.get()};
    m_pSheet->Serialize(ar, 0);
    for (WORD i = 0; i < count; ++i)
    {
        auto para = std::make_unique<esPara>();
        try
        {
            para->SerializeExam(ar, m_pSheet.get());
        }
        catch (int)
        {
            para->BindQues(nullptr);
            throw;
        }
        m_paras.push_back(std::move(para));
    }
    return 1;
}
