// The record the shape-tool commands leave in the agent: which command armed the creation,
// and the parameter the creator takes with the pen.
#include "app/agents/epuiviewagent.h"

void epUIViewAgent::SetCreationCommand(UINT id)
{
    m_nCreationCommand = (m_nActiveTool & 0x8000000) ? id : 0;
}

UINT epUIViewAgent::GetCreationCommand() const
{
    return m_nCreationCommand;
}

void epUIViewAgent::SetToolParam(int param)
{
    m_nCreateParam = param;
}

int epUIViewAgent::GetToolParam() const
{
    return m_nCreateParam;
}
