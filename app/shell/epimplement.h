#pragma once
// The program's answers to the document library's host questions: the caption string of a
// property item.
#include <windows.h>
#include "base/znocopy.h"
#include "document/core/ephost.h"

class epImplement : public es_app_implement
{
public:
    epImplement() = default;
    ~epImplement() override = default;
    Z_NO_COPY(epImplement);

    // The string number of the caption for a property id; 0 for ids without one.
    UINT GetPropitemStringID(UINT id) override;
};
