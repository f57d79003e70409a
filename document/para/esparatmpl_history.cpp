// Templates of old files: made from a paragraph line whose composition is rebuilt from its style,
// and the eleven template models of the document style block of sheets 1.9.3.38 to 1.9.7.42.
#include <memory>
#include <vector>
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"

esParaTmpl::esParaTmpl(esStyleSheet* sheet, const esParaLine* line)
{
    if (!line) return;
    TakeLineFields(*line);
    m_compos.normaliz_old_format(sheet, m_wStyle);
}

void esStyleSheet::ReadHistoryModels(zArchive& ar)
{
    // A block cut short adds none of them.
    std::vector<std::unique_ptr<esParaTmpl>> made;
    for (int i = 0; i < 11; i++)
    {
        esParaModel model;
        model.SerializeForHistory(i, ar, this);
        made.push_back(std::make_unique<esParaTmpl>(this, &model));
    }
    for (auto& tmpl : made)
        m_paraTmpls.Add(tmpl.release());
}
