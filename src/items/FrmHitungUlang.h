#pragma once
// The recalculation of stock and average prices over a range of months. "&Proses" runs it on a
// worker thread with a connection of its own to the program's database, so the window keeps
// painting; the progress text and gauge follow the run. Escape while running asks whether to stop
// after the item in progress; the window closes only when no run is going on.
#include "data/stock/RecalculationRun.h"

#include <QDialog>
#include <QMutex>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QThread;

class TFrHitungUlang : public QDialog {
    Q_OBJECT
public:
    explicit TFrHitungUlang(QWidget *parent = nullptr);
    ~TFrHitungUlang() override;   // waits for a run still going

    QSpinBox *Bulan;
    QSpinBox *Tahun;
    QSpinBox *bulan2;
    QSpinBox *tahun2;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QProgressBar *Gauge1;
    QPushButton *BitBtn1;

    bool isRunning() const { return m_run != nullptr; }

signals:
    // From the worker thread; delivered queued on the window's thread.
    void progressed();
    void runEnded(const RecalcResult &result);

public slots:
    void reject() override;

private:
    RecalcRange range() const;
    void tahun2Exit();
    void BitBtn1Click();
    void setRunning(bool running);
    void postProgress(const RecalcProgress &progress);
    void showProgress();
    void finishRun(const RecalcResult &result);

    std::unique_ptr<RecalculationRun> m_run;
    std::unique_ptr<QThread> m_worker;
    // The run's latest progress, and whether the window has still to show it: one queued signal
    // at a time, so a fast run never floods the window's event queue.
    QMutex m_progressMutex;
    RecalcProgress m_progress;
    bool m_progressPending = false;
    bool m_asking = false;                     // the stop question is open
    std::optional<RecalcResult> m_endedMeanwhile;   // a run that ended while it was open
};
