#pragma once
// The agent: the controller between one window and the document library.
#include <windows.h>

#include "base/zobject.h"

class epDocument;
class epWindow;

class epUIAgent : public zObject
{
public:
    epUIAgent();
    epUIAgent(const epUIAgent&) = delete;
    epUIAgent& operator=(const epUIAgent&) = delete;
    ~epUIAgent() override;

    static const WCHAR classid_epUIAgent[];
    static const WCHAR* ID() { return classid_epUIAgent; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The links of the document's list of agents; only epDocument sets them.
    epUIAgent* GetPrevAgent() const { return m_pPrevAgent; }
    epUIAgent* GetNextAgent() const { return m_pNextAgent; }

private:
    friend class epDocument;
    epUIAgent* m_pPrevAgent;
    epUIAgent* m_pNextAgent;
};
