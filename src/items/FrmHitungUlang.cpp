/*
 * Collects a month range in four spin boxes, checks it with RecalcRange::refusal, and then runs a
 * RecalculationRun on a QThread that opens its own connection from the stock database's URL. The
 * worker hands progress to the window through a mutex-guarded slot and at most one pending queued
 * signal. The end result comes back as a queued runEnded to finishRun, which joins and frees the
 * thread and the run, enables the fields again and reports the outcome. A non-null m_run is the
 * running state. A run that ends while the stop question is open is held in m_endedMeanwhile and
 * finished after the answer.
 */
#include "items/FrmHitungUlang.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "platform/core/Messages.h"
#include "platform/db/Logging.h"
#include "platform/db/Connection.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/LeaveCheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The range is set before the value, or a year such as 2024 would be clamped to QSpinBox's default
// maximum of 99. A value outside [low, high] is clamped, so a MyBulan that toInt reads as 0 shows
// as 1.
QSpinBox *periodField(const char *name, int low, int high, int value, QWidget *parent)
{
    auto *field = new QSpinBox(parent);
    field->setObjectName(QLatin1String(name));
    field->setRange(low, high);
    field->setValue(value);
    field->setAlignment(Qt::AlignRight);
    return field;
}

// Shown only while a run goes on; the window keeps their room meanwhile, so it does not jump.
void hiddenWhileIdle(QWidget *w)
{
    QSizePolicy policy = w->sizePolicy();
    // Without this the layout would hand the hidden widget's room to the others.
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
    w->hide();
}

// The worker's part: a connection of its own (a connection belongs to the thread that opened it).
RecalcResult runOnOwnConnection(RecalculationRun &run, const DatabaseUrl &url)
{
    // Opened here, inside the worker thread, because the thread's lambda in BitBtn1Click is what
    // calls this function.
    Connection connection;
    try {
        connection.open(url);
    } catch (const DbError &e) {
        qCWarning(lcDb).noquote() << QStringLiteral("Proses hitung ulang | ") + e.text();
        RecalcResult failed;
        failed.outcome = RecalcResult::Outcome::Failed;
        failed.error = e;
        return failed;
    }
    // The connection lives only for this call, which lasts until the run returns its result.
    return run.run(connection);
}

} // namespace

TFrHitungUlang::TFrHitungUlang(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Proses Hitung Ulang Stock & Harga Rata-Rata"));

    Label1 = new QLabel(QStringLiteral("Proses ini akan menghitung ulang stock dan harga rata-rata"), this);
    Label2 = new QLabel(QStringLiteral("sesuai periode yang diinginkan"), this);
    // Both ends of the range start at the working month and year.
    Bulan = periodField("Bulan", 1, 12, MyBulan.toInt(), this);
    Tahun = periodField("Tahun", 1999, 9999, MyTahun.toInt(), this);
    bulan2 = periodField("bulan2", 1, 12, MyBulan.toInt(), this);
    tahun2 = periodField("tahun2", 1999, 9999, MyTahun.toInt(), this);
    Label3 = new QLabel(QStringLiteral("[....]"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    BitBtn1 = new QPushButton(QStringLiteral("&Proses"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Not auto-default, so Enter in a spin box does not fall through to this button as the
    // dialog's default.
    BitBtn1->setAutoDefault(false);
    hiddenWhileIdle(Label3);
    hiddenWhileIdle(Gauge1);

    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Periode"), this));
    period->addWidget(Bulan);
    period->addWidget(Tahun);
    period->addWidget(new QLabel(QStringLiteral("s/d"), this));
    period->addWidget(bulan2);
    period->addWidget(tahun2);
    period->addStretch();
    auto *button = new QHBoxLayout;
    button->addStretch();
    button->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addSpacing(8);
    layout->addLayout(period);
    layout->addWidget(Label3);
    layout->addWidget(Gauge1);
    layout->addLayout(button);
    setTabOrder(Bulan, Tahun);
    setTabOrder(Tahun, bulan2);
    setTabOrder(bulan2, tahun2);
    setTabOrder(tahun2, BitBtn1);

    connect(BitBtn1, &QPushButton::clicked, this, &TFrHitungUlang::BitBtn1Click);
    // Queued because these signals are emitted on the worker thread. The slots then run on the
    // window's thread, and the RecalcResult argument is copied into the event rather than
    // referenced.
    connect(this, &TFrHitungUlang::progressed, this, &TFrHitungUlang::showProgress, Qt::QueuedConnection);
    connect(this, &TFrHitungUlang::runEnded, this, &TFrHitungUlang::finishRun, Qt::QueuedConnection);
    whenLeaving(tahun2, [this] { tahun2Exit(); });
    KeyNav::install(this);
    Bulan->setFocus();
}

TFrHitungUlang::~TFrHitungUlang()
{
    // There is nothing to wait for when no run was started or finishRun has already joined the
    // thread.
    if (!m_worker) { return; }
    // Asks the run to stop after its current item, then blocks until the thread returns. m_worker
    // is declared after m_run, so the thread object is destroyed before the run it points to.
    m_run->requestStop();
    m_worker->wait();
}

RecalcRange TFrHitungUlang::range() const
{
    // Each end is {month, year}, for example 3/2023 to 2/2024.
    return {.from = {Bulan->value(), Tahun->value()}, .to = {bulan2->value(), tahun2->value()}};
}

// The last month may not come before the first: the cursor goes back to the field to correct.
void TFrHitungUlang::tahun2Exit()
{
    // Years are compared first, then months within the same year. 5/2024 to 3/2024 puts the cursor
    // on bulan2, and 5/2024 to 7/2023 puts it on tahun2. The field's value is not changed.
    if (tahun2->value() < Tahun->value()) {
        tahun2->setFocus();
    } else if (tahun2->value() == Tahun->value() && bulan2->value() < Bulan->value()) {
        bulan2->setFocus();
    }
}

void TFrHitungUlang::BitBtn1Click()
{
    // A second click during a run is ignored; the button is also disabled while a run goes on.
    if (isRunning()) { return; }
    const RecalcRange months = range();
    // An empty refusal accepts the range. Otherwise the message shows and tahun2Exit moves the
    // cursor to whichever end field comes before the start.
    if (const QString refusal = months.refusal(); !refusal.isEmpty()) {
        Messages::warning(refusal);
        tahun2Exit();
        return;
    }
    // m_run is set before the thread starts, so isRunning is already true when the first progress
    // arrives.
    m_run = std::make_unique<RecalculationRun>(months);
    // This callback runs on the worker thread, so all it does is store into the mutex-guarded
    // slot.
    m_run->onProgress([this](const RecalcProgress &p) { postProgress(p); });
    setRunning(true);
    // The thread gets a raw pointer while m_run keeps ownership. That ownership ends only after
    // the thread has been joined.
    RecalculationRun *run = m_run.get();
    // The URL is copied into the lambda here on the window's thread, so the worker never reads
    // DM->MyStock itself.
    m_worker.reset(QThread::create([this, run, url = DM->MyStock.url()] { emit runEnded(runOnOwnConnection(*run, url)); }));
    m_worker->start();
}

void TFrHitungUlang::setRunning(bool running)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Bulan, Tahun, bulan2, tahun2, BitBtn1}) { w->setEnabled(!running); }
    // Resets the label and gauge both at start and at end. A range of 0..1 at value 0 shows an
    // empty bar until the first progress sets the real count.
    Label3->setText(QStringLiteral("[....]"));
    Gauge1->setRange(0, 1);
    Gauge1->setValue(0);
    Label3->setVisible(running);
    Gauge1->setVisible(running);
}

void TFrHitungUlang::postProgress(const RecalcProgress &progress)
{
    // Keeps only the latest progress and emits a signal only when none is pending. For example, a
    // hundred updates posted before the window catches up cost one queued signal, and the last
    // update is the one shown.
    const QMutexLocker lock(&m_progressMutex);
    m_progress = progress;
    if (!std::exchange(m_progressPending, true)) { emit progressed(); }
}

void TFrHitungUlang::showProgress()
{
    RecalcProgress progress;
    {
        const QMutexLocker lock(&m_progressMutex);
        progress = m_progress;
        // The flag is cleared under the lock, so the next post emits a fresh signal.
        m_progressPending = false;
    }
    // A late queued signal after the run has ended, or a progress with no kind yet, leaves the
    // display as it is.
    if (!isRunning() || !progress.kind) { return; }
    Label3->setText(progress.label());
    Gauge1->setRange(0, progress.count);
    Gauge1->setValue(progress.done);
}

void TFrHitungUlang::finishRun(const RecalcResult &result)
{
    if (m_asking) {   // the answer to the stop question comes first
        // The result is kept, and reject calls finishRun with it once the question has closed.
        m_endedMeanwhile = result;
        return;
    }
    // The worker has already emitted, so this waits only for its function to return. Joining first
    // keeps the QThread from being destroyed while it still runs.
    m_worker->wait();
    m_worker.reset();
    // The run is freed only after the join, because the worker held a raw pointer to it.
    m_run.reset();
    setRunning(false);
    Bulan->setFocus();
    switch (result.outcome) {
    case RecalcResult::Outcome::Finished: Messages::info(QStringLiteral("Proses Selesai...")); break;
    case RecalcResult::Outcome::Stopped:
    // A stop or a refused range shows the run's own message as a warning, and a failure shows it
    // as an error.
    case RecalcResult::Outcome::Refused: Messages::warning(result.message()); break;
    case RecalcResult::Outcome::Failed: Messages::error(result.message()); break;
    }
}

// Escape or the close button: closes an idle window; during a run it offers to stop the run after
// the item in progress, and the window stays until the run has ended.
void TFrHitungUlang::reject()
{
    if (!isRunning()) {
        QDialog::reject();
        return;
    }
    // A second Escape while the question is open is ignored.
    if (m_asking) { return; }
    m_asking = true;
    // runEnded may be delivered while this question is open, which is why m_asking is set around
    // it.
    const bool stop = Messages::ask(QStringLiteral("Hentikan proses hitung ulang setelah barang yang sedang dihitung ?"),
                                    QStringLiteral("Peringatan"));
    m_asking = false;
    // If the run ended during the question, the answer no longer matters. The held result is
    // finished, and no stop is requested on a run that is about to be freed.
    if (m_endedMeanwhile) {
        const RecalcResult ended = std::move(*m_endedMeanwhile);
        m_endedMeanwhile.reset();
        finishRun(ended);
        return;
    }
    // The window stays open, and the run's end still arrives through runEnded to finishRun.
    if (stop) { m_run->requestStop(); }
}
