#include "editor.h"

#include "frmPreview.h"

#include <platform/atomicfile.h>
#include <platform/db.h>
#include <platform/prompts.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

namespace platform::report {

bool saveLayoutText(const QString &path, const QString &text, QString *error)
{
    try {
        parseLayout(text, QFileInfo(path).fileName());
    } catch (const ReportError &e) {
        *error = e.message();
        return false;
    }
    *error = writeFileAtomically(path, text.toUtf8());
    return error->isEmpty();
}

QString newLayoutText(const QString &title)
{
    QString escaped = title.toHtmlEscaped();
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<report title=\"%1\">\n"
               "  <page size=\"A4\" orientation=\"portrait\" margins=\"15\"/>\n"
               "  <font family=\"DejaVu Sans\" size=\"9\"/>\n"
               "  <datasets>\n"
               "  </datasets>\n"
               "  <band kind=\"pageheader\" height=\"12\">\n"
               "    <text left=\"0\" top=\"0\" width=\"120\" height=\"8\" size=\"14\" bold=\"true\">%1</text>\n"
               "    <line x1=\"0\" y1=\"10\" x2=\"180\" y2=\"10\"/>\n"
               "  </band>\n"
               "  <band kind=\"pagefooter\" height=\"8\">\n"
               "    <sysdata kind=\"date\" left=\"0\" top=\"2\" width=\"40\" height=\"5\"/>\n"
               "    <sysdata kind=\"pagenumber\" prefix=\"Pagina \" left=\"140\" top=\"2\" width=\"40\" height=\"5\" "
               "align=\"right\"/>\n"
               "  </band>\n"
               "</report>\n")
        .arg(escaped);
}

LayoutEditor::LayoutEditor(Db &db, const QString &fileName, const QString &folder, BeforeOpenDataset beforeOpen,
                           QWidget *parent)
    : QDialog(parent), m_db(db), m_fileName(fileName), m_folder(folder), m_beforeOpen(std::move(beforeOpen))
{
    setWindowTitle(QStringLiteral("Rapport ontwerpen - %1").arg(QFileInfo(fileName).fileName()));
    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    outer->addLayout(bar);
    auto *refresh = new QPushButton(QStringLiteral("Voorbeeld vernieuwen"), this);
    auto *saveButton = new QPushButton(QStringLiteral("Opslaan"), this);
    auto *saveAs = new QPushButton(QStringLiteral("Opslaan als..."), this);
    auto *closeButton = new QPushButton(QStringLiteral("Sluiten"), this);
    bar->addWidget(refresh);
    bar->addWidget(saveButton);
    bar->addWidget(saveAs);
    bar->addStretch();
    bar->addWidget(closeButton);

    auto *splitter = new QSplitter(this);
    m_text = new QPlainTextEdit(splitter);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_previewHolder = new QWidget(splitter);
    m_previewHolder->setLayout(new QVBoxLayout);
    m_previewHolder->layout()->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(splitter, 1);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outer->addWidget(m_status);

    QFile file(fileName);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        m_text->setPlainText(QString::fromUtf8(file.readAll()));
    } else {
        m_isNew = true;
        m_text->setPlainText(newLayoutText(QFileInfo(fileName).completeBaseName()));
    }

    connect(refresh, &QPushButton::clicked, this, [this] { refreshPreview(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(false); });
    connect(saveAs, &QPushButton::clicked, this, [this] { save(true); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    resize(1400, 900);
}

LayoutEditor::~LayoutEditor()
{
    delete m_preview;   // before the run it shows
}

QString LayoutEditor::text() const
{
    return m_text->toPlainText();
}

void LayoutEditor::setText(const QString &text)
{
    m_text->setPlainText(text);
}

QString LayoutEditor::status() const
{
    return m_status->text();
}

bool LayoutEditor::refreshPreview()
{
    delete m_preview;
    m_preview = nullptr;
    m_run.reset();
    try {
        // Images and relative paths resolve against the layout's own folder.
        Layout layout = parseLayout(text(), QDir(m_folder).absoluteFilePath(QFileInfo(m_fileName).fileName()));
        m_run = std::make_unique<ReportRun>(std::move(layout), m_db, m_beforeOpen);
        m_preview = new ReportPreview(*m_run);
        m_preview->setWindowFlags(Qt::Widget);
        m_previewHolder->layout()->addWidget(m_preview);
        m_status->setText(QStringLiteral("Voorbeeld bijgewerkt"));
        return true;
    } catch (const std::exception &e) {
        m_run.reset();
        m_status->setText(QString::fromStdString(e.what()));
        return false;
    }
}

bool LayoutEditor::save(bool asNew)
{
    QString path = m_fileName;
    if (asNew || m_isNew || QFileInfo(path).isRelative()) {
        const QString start = QDir(m_folder).absoluteFilePath(QFileInfo(m_fileName).fileName());
        path = askSaveFile(this, QStringLiteral("Rapport opslaan"), start,
                           QStringLiteral("Kavri Zorvan® rapporten (*.qr3)"));
        if (path.isEmpty())
            return false;
    }
    QString error;
    if (!saveLayoutText(path, text(), &error)) {
        m_status->setText(error);
        static const QRegularExpression where(QStringLiteral("regel (\\d+), kolom (\\d+)"));
        const QRegularExpressionMatch m = where.match(error);
        if (m.hasMatch()) {
            const QTextBlock block = m_text->document()->findBlockByNumber(m.captured(1).toInt() - 1);
            QTextCursor cursor(block);
            cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                                std::max(0, std::min(m.captured(2).toInt() - 1, block.length() - 1)));
            m_text->setTextCursor(cursor);
        }
        platform::information(this, error);
        return false;
    }
    m_fileName = path;
    m_isNew = false;
    setWindowTitle(QStringLiteral("Rapport ontwerpen - %1").arg(QFileInfo(path).fileName()));
    m_status->setText(QStringLiteral("Opgeslagen: %1").arg(path));
    return true;
}

} // namespace platform::report
