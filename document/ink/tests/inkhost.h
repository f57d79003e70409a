#pragma once
// A script workshop without a window for the ink tests: the builder's host, nothing shown.
#include "document/player/esstage.h"

namespace inktest
{
struct NoWindowHost : esScriptWorkshop
{
    void OnUpdateCommandUI(unsigned, eg_gui::GCmdUI*) override {}
    esPlayWindow* GetWindow() const override { return nullptr; }
};
} // namespace inktest
