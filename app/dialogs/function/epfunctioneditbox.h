#pragma once
// The expression edits of the function pages. Each edit enables its "+" function button only
// while it has the focus, and reads its own text: a list of expressions with an optional
// parameter list after ";", a parameter list alone, a pair of numbers, or one number. The
// readers show no message: on a failure the reason is the evaluator's last error.
#include <afxwin.h>
#include <afxctrls.h>

#include <string>

#include "base/zarray.h"

class esExpress;
class esParams;

// An owning array of parsed expressions: destroying it deletes every expression.
class esExprList : public zTypedPtrArray<esExpress>
{
public:
    esExprList() : zTypedPtrArray<esExpress>(64) {}
};

class epFunctionEditBox : public CEdit
{
    DECLARE_DYNAMIC(epFunctionEditBox)
public:
    epFunctionEditBox() = default;

    // Binds the button (borrowed, may be null) to this edit, both ways.
    void SetFunButton(CWnd* button);
    CWnd* GetFunButton() const { return m_pFunButton; }

    // Reads the expressions (separated by "," when list is set) and, after ";", the parameter
    // list into params. 0 on the first failure; expressions read before it stay in the list.
    BOOL ReadExpressionList(esExprList* list, esParams* params, BOOL list_);
    // A parameter list alone; an empty text is a success.
    BOOL ReadParamsText(esParams* params);
    // "first, second" with an optional "; parameters": both parts read whole and calculated.
    BOOL ReadRangePair(double* first, double* second);
    // One expression without variables, calculated.
    BOOL ReadNumber(double* value);

    // The same readers over a given text, for callers that hold the text already.
    static BOOL ReadExpressionList(const std::u16string& text, esExprList* list, esParams* params, BOOL list_);
    static BOOL ReadParamsText(const std::u16string& text, esParams* params);
    static BOOL ReadRangePair(const std::u16string& text, double* first, double* second);
    static BOOL ReadNumber(const std::u16string& text, double* value);

protected:
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

private:
    std::u16string Text() const;

    // Borrowed: the button beside the edit.
    CWnd* m_pFunButton = nullptr;
};
