#pragma once
// The snap manager of one view: the library's snapping engine tied to its view agent.
#include "document/geometry/essnapmanager.h"

class epUIAgent;

class epSnapManager : public esSnapManager
{
public:
    // The agent is borrowed: it owns the manager.
    explicit epSnapManager(epUIAgent* agent) : m_pAgent(agent) {}
    epUIAgent* GetAgent() const { return m_pAgent; }

private:
    epUIAgent* m_pAgent;
};
