/*
 * Replaces the user at modal dialogs by swapping in a modal hook that counts each dialog, answers
 * for it, and restores the previous hook on destruction. The Play form builds on the Unshown form
 * by showing and activating each dialog before playing it.
 */
#include "support/DialogScript.h"

#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

DialogScript::DialogScript(Play play)
    : DialogScript(Unshown, [play = std::move(play)](QDialog &d) {
          showActive(d);
          play(d);
          return d.result();
      })
{
}

DialogScript::DialogScript(UnshownTag, Answer answer)
{
    // setModalHook returns the hook it replaces, so the destructor can put that one back.
    m_previous = setModalHook([this, answer = std::move(answer)](QDialog &d) {
        ++m_shown;
        return answer(d);
    });
}

DialogScript::~DialogScript()
{
    setModalHook(std::move(m_previous));
}

void showActive(QWidget &window)
{
    window.show();
    // The offscreen platform does not move the application's active window by itself.
    QApplication::setActiveWindow(&window);
    QVERIFY2(QTest::qWaitForWindowActive(&window), qPrintable(window.windowTitle() + QStringLiteral(" is not active")));
}

bool noWindowLeft(int waitMs)
{
    (void)QTest::qWaitFor([] { return QApplication::topLevelWidgets().isEmpty(); }, waitMs);
    QList<QPointer<QWidget>> left;
    for (QWidget *w : QApplication::topLevelWidgets()) { left.append(w); }
    // QPointer guards against a window already deleted along with an earlier one that owned it.
    for (const QPointer<QWidget> &w : left) { delete w.data(); }
    return left.isEmpty();
}
