#pragma once
// A numeric field holding a Decimal with a fixed number of decimals. Without the focus it shows
// the Indonesian form ("1.234.567,89"); with the focus the plain number ("1234567,89") to type:
// digits, ',' as decimal point and, unless the field holds only amounts of 0 and more, '-'.
// Right-aligned.
#include "platform/db/Decimal.h"

#include <QLineEdit>

class NumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumEdit(QWidget *parent = nullptr, int decimals = 2);

    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    // A quantity, price or discount: the field takes no minus sign.
    void refuseMinus();

    // While typing, the number typed so far.
    Decimal value() const;
    void setValue(const Decimal &value);

signals:
    // After the user changed the number and left the field (or pressed Enter).
    void valueChanged(const Decimal &value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void takeTypedValue();
    void showValue();
    QString editText() const;

    void setPattern();

    int m_decimals;
    bool m_minusAllowed = true;
    Decimal m_value;
    bool m_editing = false;   // the field shows the plain number to type
};
