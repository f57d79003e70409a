#pragma once
// The style switch of the look commands: between two styles above 0 the switch passes through
// style 0, and each step is told (broadcast) on its own.
#include <functional>

// Switches from the current style to `target` through `switchTo`, calling `broadcast` after
// each step; the number of steps.
int epSwitchVisualStyle(int current, int target, const std::function<void(int)>& switchTo,
                        const std::function<void()>& broadcast);
