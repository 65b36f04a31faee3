#include "taskdialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

namespace {
TaskDialogHandler &handlerSlot()
{
    static TaskDialogHandler handler;
    return handler;
}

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

void showReal(QWidget *parent, const TaskDialogRequest &r)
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
} // namespace

TaskDialogHandler setTaskDialogHandler(TaskDialogHandler handler)
{
    TaskDialogHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

void showTaskDialog(QWidget *parent, const TaskDialogRequest &request)
{
    if (handlerSlot())
        handlerSlot()(parent, request);
    else
        showReal(parent, request);
}

TaskDialogRecorder::TaskDialogRecorder()
{
    m_previous = setTaskDialogHandler([this](QWidget *, const TaskDialogRequest &r) { dialogs.push_back(r); });
}

TaskDialogRecorder::~TaskDialogRecorder()
{
    setTaskDialogHandler(std::move(m_previous));
}

} // namespace platform
