#pragma once
// The style sheet's dimension styles, found by their equality. A stored dimension style begins
// with its BYTE kind; the list reads it first to make the class of that kind (a kind without a
// class is a damaged record) and lets the style read the rest.
#include <windows.h>
#include "document/dimensions/esdimenstyle.h"
#include "document/style/esstylelist.h"

class esDimationSheet : public esStyleList<esDimenStyle>
{
public:
    explicit esDimationSheet(esStyleSheet* owner) : esStyleList(owner) {}

    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The bag's changed items into every style of the kind, or with kind 0 into every style of
    // a dimension kind (the general style serves them all).
    void SaveProp(esPropManager* bag, BYTE kind);
};
