#pragma once

#include "run.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace platform::report {

// The preview window of a report: one page at a time, drawn only when it is shown, with
// zoom, paging, printing and saving as PDF from the same pages.
class ReportPreview final : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(ReportRun &run, QWidget *parent = nullptr);
    ~ReportPreview() override;

    int currentPage() const { return m_page; }
    double zoom() const { return m_zoom; }
    // The page as it is shown now.
    QImage pageImage() const { return m_image; }

    void showPage(int index);
    void setZoom(double zoom);           // 1.0 = actual size on the screen
    // Fit the page's width or the whole page to the window, also when it is resized later.
    void fitWidth();
    void fitPage();
    void firstPage() { showPage(0); }
    void previousPage() { showPage(m_page - 1); }
    void nextPage() { showPage(m_page + 1); }
    void lastPage();
    bool print();                        // asks the printer, then prints every page
    bool saveAsPdf(const QString &path = {});

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Fit { None, Width, Page };
    void applyZoom(double zoom);
    void render();
    void updateControls();

    ReportRun &m_run;
    int m_page = 0;
    double m_zoom = 1.0;
    Fit m_fit = Fit::None;
    QImage m_image;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_canvas = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageOf = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QToolButton *m_first = nullptr, *m_previous = nullptr, *m_next = nullptr, *m_last = nullptr;
};

// Shows the preview of a report modally, maximised. Tests replace the window by a handler.
using PreviewHandler = std::function<void(ReportRun &run, QWidget *parent)>;
PreviewHandler setPreviewHandler(PreviewHandler handler);
void showPreview(ReportRun &run, QWidget *parent);
// Runs the layout and shows its preview. A layout or database fault is logged and told to the
// user; the answer is false then.
bool previewOrTell(QWidget *parent, Db &db, const std::function<Layout()> &layout, BeforeOpenDataset beforeOpen = {});

// True when the system names a default printer; direct printing fails without one.
bool defaultPrinterAvailable();

// The printer that direct printing uses; empty is the system's default printer.
void setCurrentPrinter(const QString &printerName);
QString currentPrinter();

// Prints a report on the current printer without asking; true when it was printed.
// Tests replace the printer by a handler.
using PrintHandler = std::function<bool(ReportRun &run)>;
PrintHandler setPrintHandler(PrintHandler handler);
bool printDirect(ReportRun &run);

} // namespace platform::report
