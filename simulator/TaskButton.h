// TaskButton: a multi-line push button of the dialog's task column that
// draws its own face and caption.
//
// A caption that needs two lines is laid out once, across the button's
// whole width, and centred in both directions.  Under Wine the system's
// push button lays its caption out twice, the second time in a rectangle
// only as wide as the widest line, and there a line followed by a blank
// ("Select model" of "Select model subset") no longer fits: the caption
// wraps onto a third line that the button's bottom edge cuts through.
//
// To the dialog manager it is a push button all the same: it answers
// WM_GETDLGCODE as one, so that it becomes the default button when it gets
// the focus and Enter presses it, and it takes the dialog manager's
// BM_SETSTYLE (BS_DEFPUSHBUTTON, BS_PUSHBUTTON) as whether it is the
// default button, keeping its own styles, and draws the default frame.
#ifndef SIMULATOR_TASKBUTTON_H
#define SIMULATOR_TASKBUTTON_H

#include "ClassLibrary.h"

class TaskButton : public CWnd {
public:
    TaskButton();
    virtual ~TaskButton();

    // Subclasses the dialog's button nID and makes it draw itself; the
    // template's styles (multi-line, centred) stay beside the owner-drawn
    // type.  FALSE when there is no such control.
    BOOL Attach(UINT nID, CWnd* pParent);

protected:
    virtual void DrawItem(const DRAWITEMSTRUCT* pDraw);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    BOOL m_bDefault;  // the dialog's default button, drawn with the default frame
};

#endif  // SIMULATOR_TASKBUTTON_H
