#pragma once
// The questions a paste collects before they go into the text: from a clipboard block or from a
// question bank's tree.
#include "document/exam/marks/esexamitem.h"

class epExamList : public esExamList
{
public:
    epExamList() = default;
    ~epExamList() override = default;
};
