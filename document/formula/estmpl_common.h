#pragma once
// Steps every formula template's layout takes with its font.
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"

// A template whose font the sheet lacks is laid out as this font: its height, split as the
// equation line splits a face it cannot measure.
constexpr int kTmplMissingHeight = 100;
constexpr int kTmplMissingAscent = 80;
// The message of a formula-style change of the sheet; its flags hold the bits that changed.
constexpr UINT kTmplMsgFormulaStyle = 270;

// trunc(h x factor): the templates' way of taking a part of the font height.
inline int esTmplPart(int h, float factor)
{
    return (int)((float)h * factor);
}
