// Data exchange with the framework's controls.
#include "ui/controls/xddx.h"

#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xvisualcontrol.h"

void DDX_ControlEx(CDataExchange* dx, int id, CWnd& control)
{
    if (!control.m_hWnd)
    {
        DDX_Control(dx, id, control);
        HWND hwnd = control.m_hWnd;
        if (HWND parent = hwnd ? ::GetParent(hwnd) : nullptr)
        {
            RECT r{};
            ::GetWindowRect(hwnd, &r);
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
            const int height = xVisualControl::GetButtonHeight(0);
            if (r.bottom - r.top == height)
                ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            else
                ::SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, height,
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
    if (!dx->m_bSaveAndValidate) return;
    auto* edit = DYNAMIC_DOWNCAST(xNumEdit, &control);
    if (edit && edit->IsWindowEnabled() && edit->IsWindowVisible() && !edit->UpdateData(TRUE))
    {
        // The focus stays on the field the user has to correct.
        dx->m_idLastControl = edit->m_hWnd;
        dx->m_bEditLastControl = TRUE;
        dx->Fail();
    }
}

void xDialog::DDX_NUM(CDataExchange* dx, xNumEdit& edit, int& value)
{
    if (!dx->m_bSaveAndValidate)
        edit.SetValue((INT64)value);
    else if (edit.IsWindowEnabled() && edit.IsWindowVisible())
        value = (int)edit.GetValue();
}
