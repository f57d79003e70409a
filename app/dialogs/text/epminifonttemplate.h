#pragma once
// Template 1836, shared by the two small font dialogs: one over a single format
// (epDlgMiniFont) and one over a mini-mode property group (epDlgMiniFontEx).
#include <afxwin.h>

constexpr UINT IDD_MINIFONT = 1836;
constexpr int IDC_MINIFONT_ASIAN = 119;
constexpr int IDC_MINIFONT_ASIAN_SAME = 820;
constexpr int IDC_MINIFONT_LATIN = 120;
constexpr int IDC_MINIFONT_LATIN_SAME = 821;
constexpr int IDC_MINIFONT_STYLE = 5274;
constexpr int IDC_MINIFONT_COLOR = 5333;
constexpr int IDC_MINIFONT_SIZE = 5275;
constexpr int IDC_MINIFONT_SIZE_LABEL = 5678;
// The style combo's entries: regular, bold, italic, bold italic.
constexpr UINT IDS_MINIFONT_STYLES = 2246;

// Registers the template once; later calls do nothing.
void epRegisterMiniFontTemplate();
