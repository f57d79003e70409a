#include "document/segments/essegtext.h"

esFont esSegText::m_def_font;
esFont esSegFormulaBox::m_def_font;
