#pragma once
// The program's preview of every report: the pages at a zoom, paging, printing and "Simpan PDF".
// While a report is laid out the window shows the hourglass and "Cancel"; Esc or "Cancel" stops
// the layout and keeps the pages made so far.
#include "platform/report/Report.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QToolButton;
class ReportPageView;

class TfmPreview : public QDialog {
    Q_OBJECT
public:
    enum class ZoomSetting { WholePage, PageWidth, Hundred, Typed };
    static constexpr int MinZoom = 10;
    static constexpr int MaxZoom = 400;

    explicit TfmPreview(QWidget *parent = nullptr);
    ~TfmPreview() override;

    // Shows `report` maximised at 100 % and returns when the window is closed.
    static void preview(const report::Report &report, QWidget *parent = nullptr);

    // Lays `report` out in this window (the window should be shown) and shows its first page.
    void generate(const report::Report &report);
    void setPages(const QList<report::ReportPage> &pages);
    const QList<report::ReportPage> &pages() const { return m_pages; }
    bool isGenerating() const { return m_generating; }

    int pageNo() const { return m_page + 1; }
    int pageCount() const { return int(m_pages.size()); }
    void goToPage(int pageNo);
    int zoom() const { return m_zoom; }
    ZoomSetting zoomSetting() const { return m_setting; }
    void setZoomSetting(ZoomSetting setting);
    void setZoom(int percent);   // a typed zoom: the three zoom buttons pop up

    // Where "Simpan PDF" asks for the file; tests put their own answer here. Empty: cancelled.
    using SaveFileHook = std::function<QString(QWidget *parent)>;
    static SaveFileHook setSaveFileHook(SaveFileHook hook);

    QToolBar *ToolBar;
    QToolButton *PrintButton;
    QToolButton *AutoSearchButton;   // our reports have no auto-search fields: always hidden
    QToolButton *WholePageButton;
    QToolButton *FirstButton;
    QToolButton *PriorButton;
    QToolButton *NextButton;
    QToolButton *LastButton;
    QToolButton *PageWidthButton;
    QToolButton *Zoom100Button;
    QLineEdit *PageEdit;
    QLineEdit *ZoomEdit;
    QToolButton *PdfButton;
    QPushButton *CloseButton;
    QScrollArea *Viewer;
    QStatusBar *StatusBar;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;

private:
    bool previewKey(QKeyEvent *event);
    void buildToolBar();
    void setBusy(bool busy);
    void setCloseCaption(const QString &caption);
    void applyZoom();
    int fittingZoom(bool wholePage) const;
    void showPosition();
    void scrollBy(int dx, int dy);
    void closeClick();
    void printClick();
    void savePdfClick();
    void pageEditEntered();
    void zoomEditEntered();

    QList<report::ReportPage> m_pages;
    ReportPageView *m_view;
    int m_page = 0;
    int m_zoom = 100;
    double m_pixelsPerMm = 1;
    ZoomSetting m_setting = ZoomSetting::Hundred;
    bool m_generating = false;
    bool m_cancelRequested = false;
};
