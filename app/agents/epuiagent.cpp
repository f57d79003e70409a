#include "app/agents/epuiagent.h"

const WCHAR epUIAgent::classid_epUIAgent[] = u"epUIAgent";
ZOBJECT_IDENTITY(epUIAgent, zObject)

epUIAgent::epUIAgent() : m_pPrevAgent(nullptr), m_pNextAgent(nullptr) {}

epUIAgent::~epUIAgent() {}
