#pragma once
// The reading context of one .docx import. It is itself a reader object: the root of every
// chain of parents (mode 0, no parent), which oxBase::GetFont asks when a reader has no parent.
// So far it carries only that place; the state of the import joins it with the package reader.
#include "document/import/docx/oxbase.h"

class oxContext : public oxBase
{
public:
    static const WCHAR classid_oxContext[];
    static const WCHAR* ID() { return classid_oxContext; }

    oxContext();
    ~oxContext() override;

    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};
