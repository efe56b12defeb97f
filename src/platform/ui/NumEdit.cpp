/*
 * Keeps the committed number in m_value and switches the text between the formatted display and
 * the plain typing form as the focus comes and goes. A typed number becomes m_value, with
 * valueChanged, on Enter (editingFinished) or on leaving the field.
 */
#include "platform/ui/NumEdit.h"

#include "platform/core/Format.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

// m_decimals starts at -1, so the first setDecimals never takes its no-change return and always
// sets the validator and the text.
NumEdit::NumEdit(QWidget *parent, int decimals) : QLineEdit(parent), m_decimals(-1)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDecimals(decimals);
    connect(this, &QLineEdit::editingFinished, this, &NumEdit::takeTypedValue);
}

void NumEdit::setDecimals(int decimals)
{
    // Clamped to 0..Decimal::Scale, and m_value is rounded to the new count.
    decimals = qBound(0, decimals, Decimal::Scale);
    if (decimals == m_decimals) { return; }
    m_decimals = decimals;
    setPattern();
    m_value = m_value.round(m_decimals);
    showValue();
}

void NumEdit::refuseMinus()
{
    m_minusAllowed = false;
    setPattern();
    if (m_value < Decimal()) { setValue(Decimal()); }
}

void NumEdit::setPattern()
{
    const QString sign = m_minusAllowed ? QStringLiteral("-?") : QString();
    // With 2 decimals and minus allowed the pattern is -?\d*(,\d{0,2})?, so "-1234,5" is accepted
    // and a third decimal is refused; with 0 decimals no comma is allowed.
    const QString pattern = m_decimals > 0 ? QStringLiteral("%1\\d*(,\\d{0,%2})?").arg(sign).arg(m_decimals)
                                           : QStringLiteral("%1\\d*").arg(sign);
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

Decimal NumEdit::value() const
{
    if (!m_editing) { return m_value; }
    // Text that parseNumber cannot read leaves the last committed value.
    return parseNumber(text()).value_or(m_value).round(m_decimals);
}

void NumEdit::setValue(const Decimal &value)
{
    m_value = value.round(m_decimals);
    showValue();
}

void NumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!isReadOnly()) {
        m_editing = true;
        setText(editText());
        selectAll();
    }
}

void NumEdit::focusOutEvent(QFocusEvent *event)
{
    // The popup of a context menu takes the focus for a moment; the typing goes on after it.
    if (event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // Taken before m_editing is cleared, because value() reads the text only while editing.
    takeTypedValue();
    m_editing = false;
    QLineEdit::focusOutEvent(event);
    showValue();
}

void NumEdit::takeTypedValue()
{
    if (isReadOnly()) { return; }
    const Decimal typed = value();
    // No signal when unchanged, so Enter followed by leaving the field emits only once.
    if (typed == m_value) { return; }
    m_value = typed;
    emit valueChanged(m_value);
}

void NumEdit::showValue()
{
    setText(m_editing ? editText() : formatNumber(m_value, m_decimals));
}

QString NumEdit::editText() const
{
    QString plain = m_value.toString(m_decimals);
    plain.replace(u'.', u',');
    return plain;
}

