// TextList: what DBASEFile::FillFieldNameList needs of a list control.
//
// A list of texts with a current selection, such as a drop-down combo box
// or a list box, reduced to the three operations the fill uses.  The
// adapter TextListOf<T> lends them to any control class with the combo
// box's operations of the same names.
#ifndef TABLES_TEXTLIST_H
#define TABLES_TEXTLIST_H

class TextList {
public:
    virtual ~TextList() {}
    virtual void ResetContent() = 0;             // remove every entry
    virtual int AddString(const char* psz) = 0;  // append; index of the entry
    virtual int SetCurSel(int nSelect) = 0;      // select by index
};

template <class TControl>
class TextListOf : public TextList {
public:
    explicit TextListOf(TControl& control) : m_control(control) {}
    void ResetContent() override { m_control.ResetContent(); }
    int AddString(const char* psz) override { return m_control.AddString(psz); }
    int SetCurSel(int nSelect) override { return m_control.SetCurSel(nSelect); }

private:
    TControl& m_control;
};

#endif  // TABLES_TEXTLIST_H
