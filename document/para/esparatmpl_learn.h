#pragma once
// Paragraph templates learnt from existing paragraphs, and the model a template list gives a
// paragraph: the commands that register the selected paragraphs' looks and spread them to the
// paragraphs of the same kind (document/para/esparatmpl_use.cpp).
#include <windows.h>

class esPara;
class esParaModel;
class esParaTmpl;
class esParaTmplList;
class esStyleSheet;

// How well the template fits the paragraph: 0 unless position class, level, nature, exam head and
// genre agree (strict: the bullet types and alignments too); else 0x2000 with the bullet
// comparison of the two styles, or a title's or question head's template of another bullet type,
// and 8 for the same alignment.
WORD esParaTmplGrade(const esParaTmpl& tmpl, esStyleSheet* sheet, const esPara* para, BOOL strict);
// The paragraph's look learnt: the best graded template takes it (a fixed one refuses: 0), or a
// new one is appended; the template ends selected and fixed. 0 without a sheet.
BOOL esParaTmplSafeAdd(esParaTmplList& list, const esPara* para, BOOL strict);
// Clears the bits of every template's selection word.
void esParaTmplCancelSelect(esParaTmplList& list, WORD bits);
// The model of the best template of list for the paragraph and its style, adapted to the
// paragraph (the sheet's scratch model); null when none fits or it is not selected for select.
const esParaModel* esParaTmplModel(esParaTmplList& list, const esPara* para, WORD select);
