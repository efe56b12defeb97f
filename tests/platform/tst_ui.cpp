// The widget layer without a database: number formats, the numeric field, Enter moving on,
// buttons' mnemonics, MDI children.
#include "platform/core/Format.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/NumEdit.h"
#include "support/DialogScript.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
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
    void cleanup() { QVERIFY(noWindowLeft()); }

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
    void mnemonicsClickTheirButtonFromEveryField_data();
    void mnemonicsClickTheirButtonFromEveryField();
    void aWindowTakesOnlyItsOwnMnemonics();

    void aChildThatClosesItselfTakesItsFrame();
    void theFrameCloseBoxAsksTheChildOnce();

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
    QTest::addColumn<bool>("minusRefused");

    QTest::newRow("letters") << "12a3" << "123" << false;
    QTest::newRow("a dot is no decimal point") << "7.5" << "75" << false;
    QTest::newRow("a minus only in front") << "3-4" << "34" << false;
    QTest::newRow("one decimal point only") << "1,2,3" << "1,23" << false;
    QTest::newRow("a quantity or price takes no minus") << "-2,5" << "2,5" << true;
}

void TstUi::numEditRefusesWhatIsNotANumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, minusRefused);
    NumWindow w;
    if (minusRefused) { w.number->refuseMinus(); }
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

namespace {

// Fields and buttons as the lists and dialogs have them: two buttons share a letter, one is
// disabled, one hidden, and some take no focus.
struct MnemonicWindow {
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);
    NumEdit *number = new NumEdit(&window);
    QPlainTextEdit *memo = new QPlainTextEdit(&window);
    QList<QPushButton *> buttons;

    MnemonicWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{edit, number, memo}) { layout->addWidget(w); }
        for (const char *caption : {"&Simpan", "&Koreksi", "&Hapus", "&Ambil Data", "&Keluar"}) {
            auto *b = new QPushButton(QLatin1String(caption), &window);
            b->setObjectName(QString(QLatin1String(caption)).remove(u'&'));
            b->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(b);
            buttons << b;
        }
        button("Hapus")->setEnabled(false);
        button("Ambil Data")->hide();
        KeyNav::install(&window);
        window.show();
    }
    QPushButton *button(const char *name) const { return window.findChild<QPushButton *>(QLatin1String(name)); }
};

// A window with a field and a "&Simpan" button, under its own KeyNav.
QPushButton *addFieldAndSimpan(QWidget *window)
{
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(new QLineEdit(window));
    auto *simpan = new QPushButton(QStringLiteral("&Simpan"), window);
    layout->addWidget(simpan);
    KeyNav::install(window);
    return simpan;
}

void pressAltSIn(QWidget *window)
{
    auto *field = window->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_S, Qt::AltModifier);
}

// A child window that asks before it closes, as the lists do; `asked` counts the questions.
class AskingChild : public QWidget {
public:
    explicit AskingChild(int &asked) : m_asked(asked) {}
    bool yes = false;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++m_asked;
        e->setAccepted(yes);
    }

private:
    int &m_asked;
};

} // namespace

void TstUi::mnemonicsClickTheirButtonFromEveryField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("koreksiEnabled");
    QTest::addColumn<QString>("clicked");   // the button's name; empty for none

    QTest::newRow("Alt+S clicks Simpan") << int(Qt::Key_S) << true << "Simpan";
    QTest::newRow("of two buttons with K, the first takes Alt+K") << int(Qt::Key_K) << true << "Koreksi";
    QTest::newRow("with Koreksi disabled, Alt+K is Keluar's") << int(Qt::Key_K) << false << "Keluar";
    QTest::newRow("a disabled button's letter does nothing") << int(Qt::Key_H) << true << "";
    QTest::newRow("a hidden button's letter does nothing") << int(Qt::Key_A) << true << "";
    QTest::newRow("a letter no button has does nothing") << int(Qt::Key_Z) << true << "";
}

void TstUi::mnemonicsClickTheirButtonFromEveryField()
{
    QFETCH(int, key);
    QFETCH(bool, koreksiEnabled);
    QFETCH(QString, clicked);
    MnemonicWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.button("Koreksi")->setEnabled(koreksiEnabled);
    QList<QString> seen;
    for (QPushButton *b : w.buttons) {
        connect(b, &QPushButton::clicked, this, [&seen, b] { seen << b->objectName(); });
    }
    // Active, and as a display without a window manager leaves it after a message box closed:
    // no window active, the keys still going to the field that has the focus.
    for (const bool active : {true, false}) {
        for (QWidget *field : std::initializer_list<QWidget *>{w.edit, w.number, w.memo}) {
            QApplication::setActiveWindow(&w.window);
            field->setFocus();
            if (!active) { QApplication::setActiveWindow(nullptr); }
            seen.clear();
            QTest::keyClick(field, Qt::Key(key), Qt::AltModifier);
            const QString where = QStringLiteral("%1, %2").arg(field->metaObject()->className(), active ? "active" : "inactive");
            QVERIFY2(seen == (clicked.isEmpty() ? QList<QString>{} : QList<QString>{clicked}), qPrintable(where));
        }
    }
    QVERIFY(w.edit->text().isEmpty());   // no letter was typed
    QVERIFY(w.memo->toPlainText().isEmpty());
}

void TstUi::aWindowTakesOnlyItsOwnMnemonics()
{
    // Two MDI children with the same letter, and a dialog opened from the first of them.
    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto *first = new QWidget;
    auto *second = new QWidget;
    QSignalSpy firstSaved(addFieldAndSimpan(first), &QPushButton::clicked);
    QSignalSpy secondSaved(addFieldAndSimpan(second), &QPushButton::clicked);
    openMdiChild(*area, first);
    openMdiChild(*area, second);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    auto *dialog = new QDialog(first);
    QSignalSpy dialogSaved(addFieldAndSimpan(dialog), &QPushButton::clicked);

    pressAltSIn(first);
    QCOMPARE(firstSaved.count(), 1);
    pressAltSIn(second);
    QCOMPARE(secondSaved.count(), 1);
    dialog->show();
    pressAltSIn(dialog);
    QCOMPARE(dialogSaved.count(), 1);
    QCOMPARE(firstSaved.count() + secondSaved.count(), 2);
}

void TstUi::aChildThatClosesItselfTakesItsFrame()
{
    QMdiArea area;
    area.show();
    int asked = 0;
    QPointer<AskingChild> child = new AskingChild(asked);
    QPointer<QMdiSubWindow> frame = openMdiChild(area, child);
    QVERIFY(frame->isMaximized());

    child->close();   // answered No: both stay
    QCoreApplication::processEvents();
    QVERIFY(child && frame && frame->isVisible());
    QCOMPARE(area.subWindowList().size(), 1);

    child->yes = true;
    child->close();   // its own Escape or leave button
    QTRY_VERIFY(!frame);
    QVERIFY(!child);
    QVERIFY(area.subWindowList().isEmpty());
    QCOMPARE(asked, 2);
}

void TstUi::theFrameCloseBoxAsksTheChildOnce()
{
    QMdiArea area;
    area.show();
    int asked = 0;
    QPointer<AskingChild> child = new AskingChild(asked);
    QPointer<QMdiSubWindow> frame = openMdiChild(area, child);
    frame->close();   // answered No
    QCoreApplication::processEvents();
    QVERIFY(child && frame && frame->isVisible());
    child->yes = true;
    frame->close();
    QTRY_VERIFY(!frame);
    QVERIFY(!child);
    QCOMPARE(asked, 2);
    QVERIFY(area.subWindowList().isEmpty());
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
    int seenIcon = -1, seenFormat = -1;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) { return; }
        poll.stop();
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        seenFormat = box->textFormat();
        QTest::keyClick(box, Qt::Key_Return);   // Enter answers with the default button
    });
    poll.start(10);
    // A customer's name as typed, markup included, is shown as it stands.
    const QString text = QStringLiteral("Anda mau keluar Program ? <b>Toko</b> <img src=x>");
    const Messages::Button answer = Messages::show(
        {text, title, Messages::Icon(icon),
         Messages::Yes | Messages::No, Messages::Button(defaultButton)});
    Messages::setHandler({});

    QCOMPARE(int(answer), defaultButton);
    QCOMPARE(seenText, text);
    QCOMPARE(seenFormat, int(Qt::PlainText));
    QCOMPARE(seenTitle, title.isEmpty() ? QApplication::applicationDisplayName() : title);
    QCOMPARE(seenIcon, boxIcon);
}

QTEST_MAIN(TstUi)
#include "tst_ui.moc"
