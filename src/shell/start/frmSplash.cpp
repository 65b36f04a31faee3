#include "frmSplash.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

shell::TFSplash *FSplash = nullptr;

namespace shell {

TFSplash::TFSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    FSplash = this;
    setObjectName(QStringLiteral("FSplash"));
    setFixedSize(607, 368);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("TFSplash, QWidget#FSplash { background: white; border: 4px solid #1f4e79; }"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    Label = new QLabel(QStringLiteral("Kavri Zorvan Business Suite"), this);
    Label->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold; color: #1f4e79;"));
    Picture2 = new QLabel(QStringLiteral("Taxi- en personenvervoer"), this);
    auto *trademark = new QLabel(QStringLiteral("Kavri Zorvan\u00ae"), this);
    trademark->setStyleSheet(QStringLiteral("font-size: 7pt; color: gray;"));
    left->addWidget(Label);
    left->addWidget(Picture2);
    left->addStretch();
    left->addWidget(trademark);
    // Present in the window but without a function.
    for (const QString &caption : {QStringLiteral("Bestanden"), QStringLiteral("Opschonen")}) {
        auto *b = new QPushButton(caption, this);
        b->setVisible(false);
        left->addWidget(b);
    }
    Picture = new QLabel(QStringLiteral("KZ"), this);
    Picture->setAlignment(Qt::AlignCenter);
    Picture->setStyleSheet(QStringLiteral("font-size: 64pt; font-weight: bold; color: #1f4e79;"));
    layout->addLayout(left, 2);
    layout->addWidget(Picture, 1);
    Label->setVisible(false);
    Picture->setVisible(false);
    Picture->installEventFilter(this);
    Picture2->installEventFilter(this);
}

TFSplash::~TFSplash()
{
    if (FSplash == this)
        FSplash = nullptr;
}

void TFSplash::showEvent(QShowEvent *event)
{
    Label->setVisible(true);
    Picture->setVisible(true);
    if (const QScreen *screen = this->screen())
        move(screen->geometry().center() - rect().center());
    QWidget::showEvent(event);
}

bool TFSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == Picture || watched == Picture2)) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void hideSplash()
{
    if (FSplash)
        FSplash->hide();
}

} // namespace shell
