/*
 * Shows a report as pages in a modal, maximised window, with a toolbar for printing, saving as
 * PDF, paging and zoom. preview creates the window, queues generate on the event loop and runs the
 * window modally. generate lays the report out into pages; its progress callback lets the window
 * repaint every RowsBetweenEvents rows, and a cancel from Escape, Close or closing the window
 * stops the layout. The pages are kept in m_pages, m_page indexes the one that ReportPageView
 * draws, and applyZoom turns the zoom setting into pixels per millimetre. While m_generating is
 * true, every toolbar control except Close is disabled, and reject and closeEvent only request a
 * cancel.
 */
#include "shell/frmPreview.h"

#include "platform/core/Messages.h"
#include "platform/report/ReportPainter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/ReportPrinting.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// One page of the report on white paper, at the window's zoom.
class ReportPageView : public QWidget {
public:
    explicit ReportPageView(QWidget *parent) : QWidget(parent) {}

    void display(const report::ReportPage *page, double pixelsPerMm)
    {
        m_page = page;
        m_pixelsPerMm = pixelsPerMm;
        // With no page, the view shows a blank 210 × 297 mm sheet.
        const QSizeF mm = page ? page->sizeMm : QSizeF(210, 297);
        // For example, at 100 % and 96 dpi a millimetre is 96 / 25.4 ≈ 3.78 px, so 210 mm becomes
        // 794 px, and the 16 px of border make the view 810 px wide.
        resize(qCeil(mm.width() * pixelsPerMm) + 2 * Border, qCeil(mm.height() * pixelsPerMm) + 2 * Border);
        update();
    }

    static constexpr int Border = 8;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().dark());
        const QRect paper = rect().adjusted(Border, Border, -Border, -Border);
        // A black shadow offset by 3 px sits under the paper.
        p.fillRect(paper.translated(3, 3), Qt::black);
        p.fillRect(paper, Qt::white);
        if (!m_page) { return; }
        // The page is painted from the top-left corner of the paper, not from the border.
        p.translate(paper.topLeft());
        report::paintPage(p, *m_page, m_pixelsPerMm);
    }

private:
    // This pointer points into the preview's page list, so the view must get display again
    // whenever that list is replaced; setPages does this through applyZoom.
    const report::ReportPage *m_page = nullptr;
    double m_pixelsPerMm = 1;
};

namespace {

TfmPreview::SaveFileHook &saveFileHook()
{
    static TfmPreview::SaveFileHook hook;
    return hook;
}

QString askPdfFile(QWidget *parent)
{
    // A hook that is set replaces the file dialog; an empty answer from it cancels the save, just
    // as the dialog does.
    if (const TfmPreview::SaveFileHook &hook = saveFileHook()) { return hook(parent); }
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Simpan PDF"), QString(),
                                        QStringLiteral("PDF (*.pdf)"));
}

// SP_CustomBase stands for "no icon".
QToolButton *toolButton(QToolBar *bar, const QString &text, const QString &hint,
                        QStyle::StandardPixmap icon = QStyle::SP_CustomBase)
{
    auto *button = new QToolButton(bar);
    button->setText(text);
    button->setToolTip(hint);
    // SP_CustomBase marks a button with text only.
    if (icon != QStyle::SP_CustomBase) { button->setIcon(bar->style()->standardIcon(icon)); }
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

// How often the layout lets the window repaint and see the mouse on "Cancel".
constexpr int RowsBetweenEvents = 25;

} // namespace

TfmPreview::SaveFileHook TfmPreview::setSaveFileHook(SaveFileHook hook)
{
    // The previous hook is returned so the caller can put it back.
    SaveFileHook old = std::move(saveFileHook());
    saveFileHook() = std::move(hook);
    return old;
}

TfmPreview::TfmPreview(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    buildToolBar();

    Viewer = new QScrollArea(this);
    Viewer->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Viewer->setBackgroundRole(QPalette::Dark);
    Viewer->setFocusPolicy(Qt::StrongFocus);
    m_view = new ReportPageView(Viewer);
    Viewer->setWidget(m_view);

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(Viewer, 1);
    layout->addWidget(StatusBar);

    KeyNav::install(this, [this](QKeyEvent *event) { return previewKey(event); });
    Viewer->setFocus();
    // The zoom is set last because it uses Viewer and m_view; with no pages yet, it shows a blank
    // sheet at 100 %.
    setZoomSetting(ZoomSetting::Hundred);
}

TfmPreview::~TfmPreview()
{
    // The wait cursor pushed by setBusy(true) would otherwise stay after the window is gone.
    if (m_generating) { QGuiApplication::restoreOverrideCursor(); }
}

void TfmPreview::buildToolBar()
{
    ToolBar = new QToolBar(this);
    ToolBar->setIconSize(QSize(16, 16));
    PrintButton = toolButton(ToolBar, QStringLiteral("Cetak"), QStringLiteral("Print Report"));
    AutoSearchButton = toolButton(ToolBar, QStringLiteral("Cari"), QStringLiteral("Auto Search"));
    // The last action is the one added for the Cari button; hiding it keeps that button out of the
    // bar.
    ToolBar->actions().last()->setVisible(false);
    WholePageButton = toolButton(ToolBar, QStringLiteral("Satu Halaman"), QStringLiteral("Whole Page"));
    ToolBar->addSeparator();
    FirstButton = toolButton(ToolBar, QString(), QStringLiteral("First Page"), QStyle::SP_MediaSkipBackward);
    PriorButton = toolButton(ToolBar, QString(), QStringLiteral("Prior Page"), QStyle::SP_MediaSeekBackward);
    NextButton = toolButton(ToolBar, QString(), QStringLiteral("Next Page"), QStyle::SP_MediaSeekForward);
    LastButton = toolButton(ToolBar, QString(), QStringLiteral("Last Page"), QStyle::SP_MediaSkipForward);
    for (QToolButton *b : {FirstButton, PriorButton, NextButton, LastButton}) {
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    ToolBar->addSeparator();
    PageWidthButton = toolButton(ToolBar, QStringLiteral("Lebar Halaman"), QStringLiteral("Page Width"));
    Zoom100Button = toolButton(ToolBar, QStringLiteral("100 %"), QStringLiteral("100 %"));
    // The buttons are checkable so applyZoom can mark the active setting; a typed zoom leaves all
    // three unchecked.
    for (QToolButton *b : {WholePageButton, PageWidthButton, Zoom100Button}) { b->setCheckable(true); }
    ToolBar->addSeparator();
    PageEdit = new QLineEdit(ToolBar);
    PageEdit->setFixedWidth(50);
    PageEdit->setAlignment(Qt::AlignRight);
    PageEdit->setToolTip(QStringLiteral("Halaman"));
    ToolBar->addWidget(PageEdit);
    ZoomEdit = new QLineEdit(ToolBar);
    ZoomEdit->setFixedWidth(60);
    ZoomEdit->setAlignment(Qt::AlignRight);
    ZoomEdit->setToolTip(QStringLiteral("Zoom"));
    ToolBar->addWidget(ZoomEdit);
    ToolBar->addSeparator();
    PdfButton = toolButton(ToolBar, QStringLiteral("Simpan PDF"), QStringLiteral("Simpan laporan sebagai file PDF"));
    CloseButton = new QPushButton(QStringLiteral("Close"), ToolBar);
    CloseButton->setAutoDefault(false);
    CloseButton->setFocusPolicy(Qt::NoFocus);
    ToolBar->addWidget(CloseButton);

    connect(PrintButton, &QToolButton::clicked, this, &TfmPreview::printClick);
    connect(WholePageButton, &QToolButton::clicked, this, [this] { setZoomSetting(ZoomSetting::WholePage); });
    connect(PageWidthButton, &QToolButton::clicked, this, [this] { setZoomSetting(ZoomSetting::PageWidth); });
    connect(Zoom100Button, &QToolButton::clicked, this, [this] { setZoomSetting(ZoomSetting::Hundred); });
    connect(FirstButton, &QToolButton::clicked, this, [this] { goToPage(1); });
    connect(PriorButton, &QToolButton::clicked, this, [this] { goToPage(pageNo() - 1); });
    connect(NextButton, &QToolButton::clicked, this, [this] { goToPage(pageNo() + 1); });
    connect(LastButton, &QToolButton::clicked, this, [this] { goToPage(pageCount()); });
    connect(PdfButton, &QToolButton::clicked, this, &TfmPreview::savePdfClick);
    connect(CloseButton, &QPushButton::clicked, this, &TfmPreview::closeClick);
    setCloseCaption(QStringLiteral("Close"));
}

void TfmPreview::preview(const report::Report &report, QWidget *parent)
{
    // The window lives on this call's stack. The captured report reference stays valid because
    // execModal returns only after the window closes.
    TfmPreview window(parent);
    window.setWindowState(Qt::WindowMaximized);
    // A zero-delay timer runs generate once the modal loop is running, so the window is already on
    // screen when the layout starts.
    QTimer::singleShot(0, &window, [&window, &report] { window.generate(report); });
    execModal(window);
}

void TfmPreview::generate(const report::Report &report)
{
    m_cancelRequested = false;
    // This is set before the layout, so a reject or close that arrives during processEvents only
    // requests a cancel.
    m_generating = true;
    setBusy(true);
    const QList<report::ReportPage> pages = report.layout([this](int rows, int pagesDone) {
        // Events are processed only every 25th row (25, 50, ...), so a cancel takes effect within
        // 25 rows. Returning false stops the layout.
        if (rows % RowsBetweenEvents == 0) {
            StatusBar->showMessage(QStringLiteral("Menyusun laporan: halaman %1").arg(pagesDone));
            // Clicks and keys run here, in the middle of the layout; this is why previewKey
            // ignores every key except Escape while m_generating is true.
            QCoreApplication::processEvents();
        }
        return !m_cancelRequested;
    });
    m_generating = false;
    setBusy(false);
    // The pages laid out so far are kept, even after a cancel.
    setPages(pages);
    if (report.lastLayoutCancelled()) {
        // This comes after setPages, so it replaces the "Halaman x dari y" message that
        // showPosition wrote.
        StatusBar->showMessage(QStringLiteral("Dibatalkan: %1 halaman").arg(pageCount()));
    }
}

void TfmPreview::setBusy(bool busy)
{
    if (busy) {
        // Each override cursor set needs exactly one restore; generate pairs setBusy(true) with
        // setBusy(false).
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
    for (QWidget *w : ToolBar->findChildren<QWidget *>()) {
        // findChildren also returns nested widgets, so the parent check limits this to the
        // toolbar's own widgets. Close stays enabled so it can act as Cancel.
        if (w != CloseButton && w->parentWidget() == ToolBar) { w->setEnabled(!busy); }
    }
    setCloseCaption(busy ? QStringLiteral("Cancel") : QStringLiteral("Close"));
}

void TfmPreview::setCloseCaption(const QString &caption)
{
    CloseButton->setText(caption);
    // The width is the caption's text width plus 30 px, so the button fits both "Close" and
    // "Cancel".
    CloseButton->setFixedWidth(CloseButton->fontMetrics().horizontalAdvance(caption) + 30);
}

void TfmPreview::setPages(const QList<report::ReportPage> &pages)
{
    m_pages = pages;
    // A new page list always opens at its first page.
    m_page = 0;
    applyZoom();
}

void TfmPreview::goToPage(int pageNo)
{
    if (m_pages.isEmpty()) { return; }
    // The page number is clamped: Prior on page 1 stays on page 1, and 99 on a 12-page report goes
    // to page 12. The early return is needed because with no pages the bounds would still give
    // index 0.
    m_page = qBound(1, pageNo, pageCount()) - 1;
    m_view->display(&m_pages[m_page], m_pixelsPerMm);
    // Each new page starts at its top.
    Viewer->verticalScrollBar()->setValue(0);
    showPosition();
}

int TfmPreview::fittingZoom(bool wholePage) const
{
    const QSizeF mm = m_pages.isEmpty() ? QSizeF(210, 297) : m_pages.first().sizeMm;
    const double pixelsPerMmAt100 = logicalDpiX() / 25.4;
    const QSize room = Viewer->viewport()->size() - QSize(2 * ReportPageView::Border, 2 * ReportPageView::Border);
    const double byWidth = room.width() / (mm.width() * pixelsPerMmAt100);
    const double byHeight = room.height() / (mm.height() * pixelsPerMmAt100);
    // For example, a viewport of 816 × 600 leaves 800 × 584 inside the borders. An A4 page at 96
    // dpi fits 800 / 793.7 ≈ 1.008 by width and 584 / 1122.5 ≈ 0.52 by height, so Whole Page gives
    // 52 and Page Width gives 100. The value is truncated, and the first page's size is used for
    // all pages.
    return int((wholePage ? qMin(byWidth, byHeight) : byWidth) * 100);
}

void TfmPreview::applyZoom()
{
    if (m_setting == ZoomSetting::WholePage || m_setting == ZoomSetting::PageWidth) {
        // Only the fitting settings are recomputed here; Hundred and Typed keep m_zoom as it was
        // set.
        m_zoom = qBound(MinZoom, fittingZoom(m_setting == ZoomSetting::WholePage), MaxZoom);
    }
    // For example, 150 % at 96 dpi gives 1.5 × 96 / 25.4 ≈ 5.67 px per mm.
    m_pixelsPerMm = m_zoom / 100.0 * logicalDpiX() / 25.4;
    // m_page is in range because setPages resets it and goToPage clamps it.
    m_view->display(m_pages.isEmpty() ? nullptr : &m_pages[m_page], m_pixelsPerMm);
    WholePageButton->setChecked(m_setting == ZoomSetting::WholePage);
    PageWidthButton->setChecked(m_setting == ZoomSetting::PageWidth);
    Zoom100Button->setChecked(m_setting == ZoomSetting::Hundred);
    showPosition();
}

void TfmPreview::setZoomSetting(ZoomSetting setting)
{
    m_setting = setting;
    if (setting == ZoomSetting::Hundred) { m_zoom = 100; }
    applyZoom();
}

void TfmPreview::setZoom(int percent)
{
    m_setting = ZoomSetting::Typed;
    m_zoom = qBound(MinZoom, percent, MaxZoom);
    applyZoom();
}

void TfmPreview::showPosition()
{
    PageEdit->setText(m_pages.isEmpty() ? QString() : QString::number(pageNo()));
    ZoomEdit->setText(QStringLiteral("%1 %").arg(m_zoom));
    // During the layout, the status bar keeps the progress message instead of the page position.
    if (!m_generating) {
        StatusBar->showMessage(m_pages.isEmpty() ? QString()
                                                 : QStringLiteral("Halaman %1 dari %2").arg(pageNo()).arg(pageCount()));
    }
}

void TfmPreview::scrollBy(int dx, int dy)
{
    QScrollBar *h = Viewer->horizontalScrollBar();
    QScrollBar *v = Viewer->verticalScrollBar();
    h->setValue(h->value() + dx);
    // The scroll bars keep the values within their own ranges.
    v->setValue(v->value() + dy);
}

void TfmPreview::pageEditEntered()
{
    bool ok = false;
    const int typed = PageEdit->text().trimmed().toInt(&ok);
    // Text that is not a number puts the current page back into the edit.
    if (ok) { goToPage(typed); } else { showPosition(); }
}

void TfmPreview::zoomEditEntered()
{
    QString text = ZoomEdit->text();
    // "150 %" becomes 150, and any other text that is not a number becomes 100; setZoom then
    // clamps the value.
    text.remove(u'%');
    bool ok = false;
    const int typed = text.trimmed().toInt(&ok);
    setZoom(ok ? typed : 100);
}

bool TfmPreview::previewKey(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // Escape is checked first so it still works during the layout, where reject turns it into a
    // cancel.
    if (event->key() == Qt::Key_Escape) { reject(); return true; }
    if (m_generating) { return false; }
    const int pageStepY = Viewer->viewport()->height();
    const int pageStepX = Viewer->viewport()->width();
    switch (event->key()) {
    // Ctrl+Page Up and Ctrl+Page Down change the page; without Ctrl, the view scrolls by one
    // screen.
    case Qt::Key_PageUp: ctrl ? goToPage(pageNo() - 1) : scrollBy(0, -pageStepY); return true;
    case Qt::Key_PageDown: ctrl ? goToPage(pageNo() + 1) : scrollBy(0, pageStepY); return true;
    case Qt::Key_Up: scrollBy(0, -pageStepY); return true;
    case Qt::Key_Down: scrollBy(0, pageStepY); return true;
    case Qt::Key_Left: scrollBy(-pageStepX, 0); return true;
    case Qt::Key_Right: scrollBy(pageStepX, 0); return true;
    case Qt::Key_Home: if (ctrl) { goToPage(1); return true; } return false;
    case Qt::Key_End: if (ctrl) { goToPage(pageCount()); return true; } return false;
    // Only the keypad keys zoom, in steps of 5; at MaxZoom the clamp in setZoom holds the value.
    case Qt::Key_Plus: if (keypad) { setZoom(m_zoom + 5); return true; } return false;
    case Qt::Key_Minus: if (keypad) { setZoom(m_zoom - 5); return true; } return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter confirms whichever edit has the focus; elsewhere the key is passed on.
        if (focusWidget() == PageEdit) { pageEditEntered(); return true; }
        if (focusWidget() == ZoomEdit) { zoomEditEntered(); return true; }
        return false;
    default: return false;
    }
}

void TfmPreview::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the dialog directly go through the same mapping, and the rest fall back to
    // QDialog.
    if (!previewKey(event)) { QDialog::keyPressEvent(event); }
}

void TfmPreview::reject()
{
    if (m_generating) {
        // During the layout, reject only requests a cancel; a later Close or Escape then closes
        // the window.
        m_cancelRequested = true;
        return;
    }
    QDialog::reject();
}

void TfmPreview::closeClick() { reject(); }

void TfmPreview::closeEvent(QCloseEvent *event)
{
    if (m_generating) {
        m_cancelRequested = true;
        // The close is ignored so the window stays alive while generate is still running on its
        // stack.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfmPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only the fitting settings follow the window size; a fixed zoom stays unchanged.
    if (m_setting == ZoomSetting::WholePage || m_setting == ZoomSetting::PageWidth) { applyZoom(); }
}

void TfmPreview::printClick()
{
    // A false result shows no message.
    if (!report::printPages(m_pages, this)) { return; }
    StatusBar->showMessage(QStringLiteral("Laporan dikirim ke printer"));
}

void TfmPreview::savePdfClick()
{
    QString path = askPdfFile(this);
    if (path.isEmpty()) { return; }
    // ".pdf" is added when it is missing: "laporan" becomes "laporan.pdf", while "A.PDF" is kept
    // as it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) { path += QStringLiteral(".pdf"); }
    QString error;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = report::writePdf(m_pages, path, &error);
    // The cursor is restored before any message box, so the error is not shown under a wait
    // cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!written) {
        Messages::error(error, QStringLiteral("Simpan PDF"));
        return;
    }
    StatusBar->showMessage(QStringLiteral("Tersimpan: %1").arg(path));
}
