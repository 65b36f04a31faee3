#include "frmNoodstop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


shell::TFNoodstop *FNoodstop = nullptr;

namespace shell {

namespace {
class PictureClick final : public QObject {
public:
    PictureClick(TFNoodstop *owner) : QObject(owner), m_owner(owner) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            m_owner->BtnNoodstopClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TFNoodstop *m_owner;
};
} // namespace

TFNoodstop::TFNoodstop(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FNoodstop = this;
    setObjectName(QStringLiteral("FNoodstop"));
    setWindowTitle(QStringLiteral("Kavri Zorvan noodstop"));
    // The application quits at once: no shutdown question, no status message, no end of
    // the session registration.
    terminate = [] { QCoreApplication::exit(0); };
    auto *layout = new QVBoxLayout(this);
    auto *picture = new QLabel(QStringLiteral("\u26d4"), this);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(QStringLiteral("font-size: 48pt; color: #c00000;"));
    picture->installEventFilter(new PictureClick(this));
    layout->addWidget(picture);
    BtnNoodstop = new QPushButton(QStringLiteral("NOODSTOP KAVRI ZORVAN SOFTWARE"), this);
    connect(BtnNoodstop, &QPushButton::clicked, this, &TFNoodstop::BtnNoodstopClick);
    layout->addWidget(BtnNoodstop);
}

TFNoodstop::~TFNoodstop()
{
    if (FNoodstop == this)
        FNoodstop = nullptr;
}

void TFNoodstop::BtnNoodstopClick()
{
    if (terminate)
        terminate();
}

} // namespace shell
