#pragma once
// What the agent's selection commands share (epuiagent_select.cpp, epuiagent_search.cpp).
#include <windows.h>

class esTextUI;

// The message of the paragraph and head-and-tail filters when nothing matched.
inline const WCHAR kNoFeature[] = u"没有找到符合指定特征的段落";

// 1 when the controller has a real selection (not only a caret or an empty text selection):
// the filters then offer to work inside it.
int epHasRealSelection(esTextUI* ui);
