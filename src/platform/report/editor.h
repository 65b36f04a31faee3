#pragma once

#include "run.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;

namespace platform {
class Db;
}

namespace platform::report {

class ReportPreview;

// Checks that `text` is a valid layout and writes it to `path` (the file changes only
// when the whole text is written). On failure `error` says why: for a layout that does
// not parse, the line and column of the fault.
bool saveLayoutText(const QString &path, const QString &text, QString *error);

// The text of a new, empty layout.
QString newLayoutText(const QString &title);

// The layout editor: the layout's text beside a preview that is refreshed on request.
// Saving refuses a layout that does not parse and says where it fails.
class LayoutEditor final : public QDialog {
    Q_OBJECT
public:
    // `fileName` is the layout to edit; when it does not exist a new layout is started
    // under that name and the first save asks where to store it, starting in `folder`.
    LayoutEditor(Db &db, const QString &fileName, const QString &folder, BeforeOpenDataset beforeOpen = {},
                 QWidget *parent = nullptr);
    ~LayoutEditor() override;

    QString fileName() const { return m_fileName; }
    QString text() const;
    void setText(const QString &text);
    // Rebuilds the preview from the text; false (with the reason shown below it) when it fails.
    bool refreshPreview();
    // Saves to the file; `asNew` or a new layout ask for a file name first.
    bool save(bool asNew = false);
    QString status() const;
    ReportPreview *preview() const { return m_preview; }

private:
    Db &m_db;
    QString m_fileName;
    QString m_folder;
    bool m_isNew = false;
    BeforeOpenDataset m_beforeOpen;
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_status = nullptr;
    QWidget *m_previewHolder = nullptr;
    std::unique_ptr<ReportRun> m_run;
    ReportPreview *m_preview = nullptr;
};

} // namespace platform::report
