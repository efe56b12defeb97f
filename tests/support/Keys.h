#pragma once
// Keys as a clerk types them: to the field that has the cursor.
#include <QApplication>
#include <QtTest>

inline QWidget *focused() { return QApplication::focusWidget(); }

inline void press(Qt::Key key) { QTest::keyClick(focused(), key); }

inline void type(const QString &text) { QTest::keyClicks(focused(), text); }

// Replaces what the field with the cursor holds by `text`.
inline void retype(const QString &text)
{
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_Delete);
    type(text);
}

// Replaces what the field with the cursor of `window` holds by `text` and presses Enter.
inline void typeInto(QWidget &window, const QString &text)
{
    QWidget *field = window.focusWidget();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}
