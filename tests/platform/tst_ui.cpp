// The widget layer without a database: number formats, the numeric field, Enter moving on.
#include "platform/core/Format.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/NumEdit.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

Decimal dec(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text)).value();
}

} // namespace

class TstUi : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void formatWith_data();
    void formatWith();
    void parseNumber_data();
    void parseNumber();

    void numEditShowsGroupedWhenLeftAndPlainWhileTyping();
    void numEditRefusesWhatIsNotANumber_data();
    void numEditRefusesWhatIsNotANumber();

    void enterMovesAlongTheTabChain();
    void enterClicksAFocusedButton();
    void enterStaysInMultiLineEditsAndOptedOutFields();
    void theWindowSeesEachKeyOnceBeforeItsControls();

    void messageBoxShowsTheMessage_data();
    void messageBoxShowsTheMessage();
};

void TstUi::formatWith_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("millions with two decimals") << ",0.00" << "1234567.89" << "1.234.567,89";
    QTest::newRow("negative amount keeps its sign before the groups") << ",0.00" << "-1234.5" << "-1.234,50";
    QTest::newRow("three digits need no group separator") << ",0.00" << "100" << "100,00";
    QTest::newRow("zero with decimals") << ",0.00" << "0" << "0,00";
    QTest::newRow("zero without decimals") << ",0" << "0" << "0";
    QTest::newRow("half rounds away from zero") << ",0" << "1234.5" << "1.235";
    QTest::newRow("negative half rounds away from zero") << ",0" << "-1234.5" << "-1.235";
    QTest::newRow("below half rounds down") << ",0" << "1234.4999" << "1.234";
    QTest::newRow("rounding carries into a new group") << ",0." << "999.5" << "1.000";
    QTest::newRow("a small negative that rounds to zero has no sign") << ",0" << "-0.4" << "0";
    QTest::newRow("a cent's half rounds up") << ",0.00" << "0.005" << "0,01";
    QTest::newRow("without a comma there is no grouping") << "0.00" << "1234.5" << "1234,50";
    QTest::newRow("text before the pattern stays") << "Rp ,0.00" << "1500" << "Rp 1.500,00";
    QTest::newRow("large amount") << ",0" << "123456789012" << "123.456.789.012";
}

void TstUi::formatWith()
{
    QFETCH(QString, format);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QCOMPARE(::formatWith(format, Decimal::parse(value).value()), shown);
}

void TstUi::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("value");

    QTest::newRow("comma is the decimal point") << "1234,5" << true << "1234.5";
    QTest::newRow("grouped text reads back") << "1.234.567,89" << true << "1234567.89";
    QTest::newRow("negative") << "-12" << true << "-12";
    QTest::newRow("empty is zero") << "" << true << "0";
    QTest::newRow("a lone minus is zero") << "-" << true << "0";
    QTest::newRow("letters are no number") << "12a" << false << "0";
}

void TstUi::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, value);
    const std::optional<Decimal> parsed = ::parseNumber(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid) { QCOMPARE(*parsed, Decimal::parse(value).value()); }
}

namespace {

// A window with a numeric field and an edit after it, shown and active.
struct NumWindow {
    QWidget window;
    NumEdit *number = new NumEdit(&window, 2);
    QLineEdit *after = new QLineEdit(&window);

    NumWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(number);
        layout->addWidget(after);
        window.show();
    }
};

} // namespace

void TstUi::numEditShowsGroupedWhenLeftAndPlainWhileTyping()
{
    NumWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QSignalSpy changed(w.number, &NumEdit::valueChanged);
    QCOMPARE(w.number->text(), QStringLiteral("0,00"));
    QVERIFY(w.number->alignment() & Qt::AlignRight);

    w.number->setFocus();
    QTest::keyClicks(w.number, QStringLiteral("1234567,891"));   // a third decimal is refused
    QCOMPARE(w.number->text(), QStringLiteral("1234567,89"));
    QCOMPARE(w.number->value(), dec("1234567.89"));
    QTest::keyClick(w.number, Qt::Key_Tab);

    QCOMPARE(w.after->hasFocus(), true);
    QCOMPARE(w.number->text(), QStringLiteral("1.234.567,89"));
    QCOMPARE(w.number->value(), dec("1234567.89"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<Decimal>(), dec("1234567.89"));

    // Back in the field the plain number is selected, so typing replaces it.
    w.number->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.number->text(), QStringLiteral("1234567,89"));
    QTest::keyClicks(w.number, QStringLiteral("-5,5"));
    w.after->setFocus();
    QCOMPARE(w.number->text(), QStringLiteral("-5,50"));
    QCOMPARE(w.number->value(), dec("-5.5"));
    QCOMPARE(changed.count(), 2);

    w.number->setValue(dec("1000.005"));   // held with two decimals, shown grouped
    QCOMPARE(w.number->text(), QStringLiteral("1.000,00"));
}

void TstUi::numEditRefusesWhatIsNotANumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("letters") << "12a3" << "123";
    QTest::newRow("a dot is no decimal point") << "7.5" << "75";
    QTest::newRow("a minus only in front") << "3-4" << "34";
    QTest::newRow("one decimal point only") << "1,2,3" << "1,23";
}

void TstUi::numEditRefusesWhatIsNotANumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    NumWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.number->setFocus();
    QTest::keyClicks(w.number, typed);
    QCOMPARE(w.number->text(), kept);
}

namespace {

// a, (disabled), (hidden), b, memo, button, optedOut, last — in that tab order.
struct NavWindow {
    QWidget window;
    QLineEdit *a = new QLineEdit(&window);
    QLineEdit *disabled = new QLineEdit(&window);
    QLineEdit *hidden = new QLineEdit(&window);
    QLineEdit *b = new QLineEdit(&window);
    QPlainTextEdit *memo = new QPlainTextEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("&Simpan"), &window);
    QLineEdit *optedOut = new QLineEdit(&window);
    QLineEdit *last = new QLineEdit(&window);

    NavWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{a, disabled, hidden, b, memo, button, optedOut, last}) {
            layout->addWidget(w);
        }
        disabled->setEnabled(false);
        hidden->hide();
        KeyNav::optOut(optedOut);
        KeyNav::install(&window);
        window.show();
    }
};

QWidget *focused(QWidget &window)
{
    return window.focusWidget();
}

} // namespace

void TstUi::enterMovesAlongTheTabChain()
{
    NavWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.a->setFocus();
    QTest::keyClick(w.a, Qt::Key_Return);
    QCOMPARE(focused(w.window), w.b);   // the disabled and the hidden field are passed over
    QTest::keyClick(w.b, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(focused(w.window), w.memo);

    w.last->setFocus();
    QTest::keyClick(w.last, Qt::Key_Return);
    QCOMPARE(focused(w.window), w.a);   // from the last control round to the first

    // Enter with Ctrl is not the field key.
    QTest::keyClick(w.a, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(focused(w.window), w.a);
}

void TstUi::enterClicksAFocusedButton()
{
    NavWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QSignalSpy clicked(w.button, &QPushButton::clicked);
    w.button->setFocus();
    QTest::keyClick(w.button, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(focused(w.window), w.button);
}

void TstUi::enterStaysInMultiLineEditsAndOptedOutFields()
{
    NavWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.memo->setFocus();
    QTest::keyClicks(w.memo, QStringLiteral("baris 1"));
    QTest::keyClick(w.memo, Qt::Key_Return);
    QTest::keyClicks(w.memo, QStringLiteral("baris 2"));
    QCOMPARE(focused(w.window), w.memo);
    QCOMPARE(w.memo->toPlainText(), QStringLiteral("baris 1\nbaris 2"));

    QSignalSpy returned(w.optedOut, &QLineEdit::returnPressed);
    w.optedOut->setFocus();
    QTest::keyClick(w.optedOut, Qt::Key_Return);
    QCOMPARE(focused(w.window), w.optedOut);
    QCOMPARE(returned.count(), 1);   // the field's own Enter handling runs
}

void TstUi::theWindowSeesEachKeyOnceBeforeItsControls()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    QList<int> seen;
    KeyNav::install(&window, [&seen](QKeyEvent *key) {
        seen << key->key();
        return key->key() == Qt::Key_F2;   // the window's own key
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_F2);
    QTest::keyClick(edit, Qt::Key_F3);   // ignored by the edit, so it travels on to the window
    QCOMPARE(edit->text(), QStringLiteral("ab"));
    QCOMPARE(seen, (QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_F2, Qt::Key_F3}));
}

void TstUi::messageBoxShowsTheMessage_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("boxIcon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("defaultButton");

    QTest::newRow("a stop question with No as default")
        << int(Messages::Icon::Stop) << int(QMessageBox::Critical) << "Peringatan" << int(Messages::No);
    QTest::newRow("a question with Yes as default, titled with the program's name")
        << int(Messages::Icon::Question) << int(QMessageBox::Question) << "" << int(Messages::Yes);
}

void TstUi::messageBoxShowsTheMessage()
{
    QFETCH(int, icon);
    QFETCH(int, boxIcon);
    QFETCH(QString, title);
    QFETCH(int, defaultButton);
    installWidgetMessages();

    QString seenTitle, seenText;
    int seenIcon = -1;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) { return; }
        poll.stop();
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        QTest::keyClick(box, Qt::Key_Return);   // Enter answers with the default button
    });
    poll.start(10);
    const Messages::Button answer = Messages::show(
        {QStringLiteral("Anda mau keluar Program ?"), title, Messages::Icon(icon),
         Messages::Yes | Messages::No, Messages::Button(defaultButton)});
    Messages::setHandler({});

    QCOMPARE(int(answer), defaultButton);
    QCOMPARE(seenText, QStringLiteral("Anda mau keluar Program ?"));
    QCOMPARE(seenTitle, title.isEmpty() ? QApplication::applicationDisplayName() : title);
    QCOMPARE(seenIcon, boxIcon);
}

QTEST_MAIN(TstUi)
#include "tst_ui.moc"
