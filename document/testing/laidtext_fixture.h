#pragma once
// A document whose first text page holds paragraphs "p0", "p1", ... laid out over its pages:
// the text that figures and anchors are placed into.
#include <string>
#include <vector>

#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

struct LaidText
{
    explicit LaidText(int count) : doc(nullptr)
    {
        page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        table = page->GetTopTable();
        esCell* cell = table->GetFirstCell();
        paras.push_back(static_cast<esPara*>(cell->GetFirst()));
        linetest::Fill(*paras[0], u"p0", 0);
        for (int i = 1; i < count; i++)
        {
            auto* para = new esPara();
            linetest::Fill(*para, u"p" + std::u16string(1, (char16_t)(u'0' + i % 10)), 0);
            cell->Append(para);
            paras.push_back(para);
        }
        Relayout();
    }
    void Relayout()
    {
        table->SetModifiedFlags(0);
        doc.AdjustLayoutPages(1);
    }

    esDocument doc;
    esTextPage* page = nullptr;
    esTopTable* table = nullptr;
    std::vector<esPara*> paras;
};
