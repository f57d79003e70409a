// The reading context of a .docx import.
#include "document/import/docx/oxcontext.h"

const WCHAR oxContext::classid_oxContext[] = u"oxContext";

oxContext::oxContext() : oxBase(0, nullptr) {}

oxContext::~oxContext() {}

ZOBJECT_IDENTITY(oxContext, oxBase)
