#include "dialogs.h"

#include <platform/outside.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

namespace {

QStyle::StandardPixmap pixmapOf(TaskIcon icon)
{
    switch (icon) {
    case TaskIcon::Information: return QStyle::SP_MessageBoxInformation;
    case TaskIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case TaskIcon::Error: return QStyle::SP_MessageBoxCritical;
    }
    return QStyle::SP_MessageBoxWarning;
}

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

void showTaskDialogBox(QWidget *parent, const TaskDialogRequest &r)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(r.title);
    auto *outer = new QVBoxLayout(&dialog);
    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(&dialog);
    const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(dialog.style()->standardIcon(pixmapOf(r.icon)).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    auto *texts = new QVBoxLayout;
    QLabel *main = wrappedLabel(r.mainText, &dialog);
    QFont bold = main->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    main->setFont(bold);
    texts->addWidget(main);
    if (!r.content.isEmpty())
        texts->addWidget(wrappedLabel(r.content, &dialog));
    top->addLayout(texts, 1);
    outer->addLayout(top);

    if (!r.expandedText.isEmpty()) {
        auto *expand = new QToolButton(&dialog);
        expand->setText(r.expandButtonText.isEmpty() ? QStringLiteral("Meer informatie") : r.expandButtonText);
        expand->setCheckable(true);
        expand->setArrowType(Qt::RightArrow);
        expand->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        expand->setAutoRaise(true);
        QLabel *more = wrappedLabel(r.expandedText, &dialog);
        more->setVisible(false);
        QObject::connect(expand, &QToolButton::toggled, &dialog, [expand, more](bool on) {
            more->setVisible(on);
            expand->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        });
        outer->addWidget(expand, 0, Qt::AlignLeft);
        outer->addWidget(more);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    outer->addWidget(buttons);
    dialog.setMinimumWidth(420);
    dialog.exec();
}

Button showMessageBox(QWidget *parent, const MessageRequest &r)
{
    QMessageBox box(parent);
    box.setWindowTitle(r.caption);
    box.setText(r.text);
    box.setStandardButtons(QMessageBox::StandardButtons(int(r.buttons)));
    if (r.defaultButton != Button::NoButton)
        box.setDefaultButton(static_cast<QMessageBox::StandardButton>(int(r.defaultButton)));
    for (const auto &[button, text] : r.buttonTexts)
        if (QAbstractButton *b = box.button(static_cast<QMessageBox::StandardButton>(int(button))))
            b->setText(text);
    switch (r.kind) {
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageKind::Question: box.setIcon(QMessageBox::Question); break;
    }
    return static_cast<Button>(box.exec());
}

// Wide enough for the whole caption in the title bar (set in bold by most window managers),
// beside the title bar's icon and buttons; a cut title hides what the list is for.
int titleWidth(const QWidget &window)
{
    QFont bold = window.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + 140;
}

// A choice from a fixed list: the list with a search box over it that hides the items
// without the typed text; a double click chooses.
std::optional<QString> pickItem(QWidget *parent, const ItemRequest &r)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(r.caption);
    auto *layout = new QVBoxLayout(&dialog);
    if (!r.prompt.isEmpty())
        layout->addWidget(wrappedLabel(r.prompt, &dialog));
    auto *search = new QLineEdit(&dialog);
    auto *list = new QListWidget(&dialog);
    list->addItems(r.items);
    if (r.current >= 0 && r.current < list->count())
        list->setCurrentRow(r.current);
    QObject::connect(search, &QLineEdit::textChanged, &dialog, [list](const QString &text) {
        bool chosen = false;
        for (int i = 0; i < list->count(); ++i) {
            const bool show = list->item(i)->text().contains(text, Qt::CaseInsensitive);
            list->item(i)->setHidden(!show);
            if (show && !chosen) {
                list->setCurrentRow(i);
                chosen = true;
            }
        }
    });
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Afbreken"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(search);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(titleWidth(dialog));
    if (dialog.exec() != QDialog::Accepted || !list->currentItem() || list->currentItem()->isHidden())
        return std::nullopt;
    return list->currentItem()->text();
}

// A message of several lines: the instruction in bold, a line under it, a longer explanation
// behind "Meer informatie", the text box and the request's own buttons.
std::optional<QString> askMessage(QWidget *parent, const TextRequest &r)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("TekstBericht"));
    dialog.setWindowTitle(r.caption);
    auto *outer = new QVBoxLayout(&dialog);
    QLabel *main = wrappedLabel(r.prompt, &dialog);
    QFont bold = main->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    main->setFont(bold);
    outer->addWidget(main);
    if (!r.content.isEmpty())
        outer->addWidget(wrappedLabel(r.content, &dialog));
    auto *text = new QPlainTextEdit(&dialog);
    text->setObjectName(QStringLiteral("Bericht"));
    text->setTabChangesFocus(true);
    text->setPlainText(r.initial);
    outer->addWidget(text, 1);
    if (!r.expandedText.isEmpty()) {
        auto *expand = new QToolButton(&dialog);
        expand->setObjectName(QStringLiteral("MeerInformatie"));
        expand->setText(QStringLiteral("Meer informatie"));
        expand->setCheckable(true);
        expand->setArrowType(Qt::RightArrow);
        expand->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        expand->setAutoRaise(true);
        QLabel *more = wrappedLabel(r.expandedText, &dialog);
        more->setVisible(false);
        QObject::connect(expand, &QToolButton::toggled, &dialog, [expand, more](bool on) {
            more->setVisible(on);
            expand->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
            expand->setText(on ? QStringLiteral("Minder informatie") : QStringLiteral("Meer informatie"));
        });
        outer->addWidget(expand, 0, Qt::AlignLeft);
        outer->addWidget(more);
    }
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *reject = buttons->addButton(r.rejectText.isEmpty() ? QStringLiteral("Annuleren") : r.rejectText,
                                             QDialogButtonBox::RejectRole);
    QPushButton *accept = buttons->addButton(r.acceptText.isEmpty() ? QStringLiteral("OK") : r.acceptText,
                                             QDialogButtonBox::AcceptRole);
    reject->setObjectName(QStringLiteral("Afwijzen"));
    accept->setObjectName(QStringLiteral("Aanvaarden"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    outer->addWidget(buttons);
    dialog.setMinimumWidth(460);
    text->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return text->toPlainText();
}

class DialogPrompts final : public Prompts {
public:
    Button message(QWidget *parent, const MessageRequest &request) override { return showMessageBox(parent, request); }
    void taskDialog(QWidget *parent, const TaskDialogRequest &request) override { showTaskDialogBox(parent, request); }
    std::optional<QString> text(QWidget *parent, const TextRequest &r) override
    {
        if (r.multiLine)
            return askMessage(parent, r);
        bool ok = false;
        const QString value = QInputDialog::getText(parent, r.caption, r.prompt,
                                                    r.secret ? QLineEdit::Password : QLineEdit::Normal, r.initial, &ok);
        return ok ? std::optional(value) : std::nullopt;
    }
    std::optional<QString> item(QWidget *parent, const ItemRequest &r) override
    {
        if (!r.editable)
            return pickItem(parent, r);
        bool ok = false;
        const QString value = QInputDialog::getItem(parent, r.caption, r.prompt, r.items, r.current, r.editable, &ok);
        return ok ? std::optional(value) : std::nullopt;
    }
    QString file(QWidget *parent, const FileRequest &r) override
    {
        switch (r.mode) {
        case FileMode::Open: return QFileDialog::getOpenFileName(parent, r.caption, r.folder, r.filter);
        case FileMode::Save: return QFileDialog::getSaveFileName(parent, r.caption, r.folder, r.filter);
        case FileMode::Folder: return QFileDialog::getExistingDirectory(parent, r.caption, r.folder);
        }
        return {};
    }
    std::optional<QColor> colour(QWidget *parent, const ColourRequest &r) override
    {
        const QColor chosen = QColorDialog::getColor(r.start, parent, r.caption);
        return chosen.isValid() ? std::optional(chosen) : std::nullopt;
    }
};

// "Even geduld" while an outside call runs: what is awaited, a bar that moves, and "Annuleren".
// Application-modal, so no other window takes a click until the call is over.
class WaitWindow final : public OutsideWaitWindow {
public:
    WaitWindow(const QString &what, OutsideCall &call)
        : m_dialog(new QDialog(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint))
    {
        m_dialog->setObjectName(QStringLiteral("FWachten"));
        m_dialog->setWindowTitle(QStringLiteral("Even geduld"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        auto *layout = new QVBoxLayout(m_dialog);
        auto *text = wrappedLabel(what + QStringLiteral("..."), m_dialog);
        text->setObjectName(QStringLiteral("Status"));
        layout->addWidget(text);
        m_bar = new QProgressBar(m_dialog);
        m_bar->setRange(0, 0);
        m_bar->setTextVisible(false);
        layout->addWidget(m_bar);
        auto *buttons = new QDialogButtonBox(m_dialog);
        QPushButton *cancel = buttons->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
        cancel->setObjectName(QStringLiteral("Annuleren"));
        layout->addWidget(buttons);
        // The button and Escape alike cancel; the window stays until the call has stopped.
        const auto cancelCall = [text, cancel, &call] {
            text->setText(QStringLiteral("Bezig met annuleren..."));
            cancel->setEnabled(false);
            call.cancel();
        };
        QObject::connect(buttons, &QDialogButtonBox::rejected, m_dialog, cancelCall);
        QObject::connect(m_dialog, &QDialog::rejected, m_dialog, [this, cancelCall] {
            cancelCall();
            m_dialog->show();
        });
        m_dialog->show();
    }
    ~WaitWindow() override { delete m_dialog.data(); }
    void progress(qint64 done, qint64 total) override
    {
        // The window goes with its parent, should that close while the call waits.
        if (m_dialog && total > 0 && done <= total) {
            m_bar->setRange(0, 1000);
            m_bar->setValue(int(done * 1000 / total));
        }
    }

private:
    QPointer<QDialog> m_dialog;
    QProgressBar *m_bar = nullptr;
};

} // namespace

void installDialogPrompts()
{
    static DialogPrompts dialogs;
    setPrompts(&dialogs);
    setOutsideWait([](const QString &what, OutsideCall &call) -> std::unique_ptr<OutsideWaitWindow> {
        return std::make_unique<WaitWindow>(what, call);
    });
}

} // namespace platform
