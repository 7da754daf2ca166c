// CDialog on a template resource (Windows builds, run under Wine): the
// initialisation data, data exchange in both directions, OK and Cancel,
// and a missing template.
#include "ClassLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const UINT IDD_TEST = 100;
const int IDC_CHOICE = 200;
const UINT IDS_TEST = 300;

// Opens, records what the controls show, picks an entry and ends itself.
class ChoiceDialog : public CDialog {
public:
    explicit ChoiceDialog(UINT nIDTemplate = IDD_TEST) : CDialog(nIDTemplate) {}

    int m_nChoice = 1;
    int nPickOnOpen = 2;
    int nEndWith = IDOK;
    std::vector<std::string> entries;
    int nSelectionOnOpen = -2;
    bool bInitialised = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_CBIndex(pDX, IDC_CHOICE, m_nChoice);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        bInitialised = true;
        CComboBox* pCombo = CWnd::FromHandleAs<CComboBox>(GetDlgItem(IDC_CHOICE)->m_hWnd);
        // Read with the control's own messages, not through the layer.
        const int nCount = static_cast<int>(pCombo->SendMessage(CB_GETCOUNT));
        for (int i = 0; i < nCount; ++i) {
            char szEntry[32] = "";
            if (pCombo->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i)) < LRESULT(sizeof szEntry))
                pCombo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szEntry));
            entries.push_back(szEntry);
        }
        nSelectionOnOpen = static_cast<int>(pCombo->SendMessage(CB_GETCURSEL));
        pCombo->SetCurSel(nPickOnOpen);
        PostMessage(WM_COMMAND, MAKEWPARAM(nEndWith, BN_CLICKED), 0);
        return TRUE;
    }
};

TEST(CDialog, ReplaysInitialisationDataAndExchangesTheSelection)
{
    ChoiceDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.bInitialised);
    // Entries in order; the unknown message 0x1234 is skipped.
    EXPECT_EQ(dialog.entries, (std::vector<std::string>{"one", "three", "five"}));
    EXPECT_EQ(dialog.nSelectionOnOpen, 1);  // m_nChoice written into the control
    EXPECT_EQ(dialog.m_nChoice, 2);         // and OK read the new selection back
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(CDialog, CancelLeavesTheMembersAlone)
{
    ChoiceDialog dialog;
    dialog.m_nChoice = -1;
    dialog.nEndWith = IDCANCEL;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.nSelectionOnOpen, -1);  // no selection shown
    EXPECT_EQ(dialog.m_nChoice, -1);
}

TEST(CDialog, CanRunAgainAndFailsWithoutATemplate)
{
    ChoiceDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    dialog.entries.clear();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.entries.size(), 3u);  // a fresh control, filled once

    ChoiceDialog missing(4242);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(missing.bInitialised);
}

TEST(AfxLoadString, LoadsAStringResource)
{
    CString str;
    EXPECT_TRUE(AfxLoadString(IDS_TEST, str));
    EXPECT_STREQ(str, "A string resource");
    EXPECT_FALSE(AfxLoadString(IDS_TEST + 1, str));
    EXPECT_TRUE(str.IsEmpty());
}

}  // namespace
