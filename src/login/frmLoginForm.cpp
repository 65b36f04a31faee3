#include "frmLoginForm.h"
#include "ui_frmLoginForm.h"

#include "connection.h"
#include "loginstore.h"
#include "rememberedlogin.h"

#include <platform/failuretext.h>
#include <platform/textlimits.h>
#include <platform/log.h>
#include <platform/prompts.h>

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

login::TFfrmLoginForm *FfrmLoginForm = nullptr;

namespace login {

namespace {
const QString kFormName = QStringLiteral("FfrmLoginForm");
const QString kInvalidLogin = QStringLiteral("Voer een geldige inlognaam of wachtwoord in a.u.b.");
const QString kInvalidLoginCaption = QStringLiteral("Controle van de gegevens");
constexpr int kNarrowButton = 132;

QPixmap sidePicture(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    gradient.setColorAt(1, QColor(0x0b, 0x16, 0x26));
    p.fillRect(pixmap.rect(), gradient);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPointSize(16);
    font.setBold(true);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Kavri\nZorvan"));
    return pixmap;
}
} // namespace

TFfrmLoginForm::TFfrmLoginForm(const ZorvanUser &user, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TFfrmLoginForm>()), m_user(user)
{
    m_ui->setupUi(this);
    setObjectName(kFormName);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(512, 257);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    m_ui->Image1->setPixmap(sidePicture(m_ui->Image1->size()));
    m_ui->Button1->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFfrmLoginForm::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(500);
    connect(Timer2, &QTimer::timeout, this, &TFfrmLoginForm::Timer2Timer);
    Timer2->start();

    connect(m_ui->Button1, &QPushButton::clicked, this, &TFfrmLoginForm::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TFfrmLoginForm::Button2Click);
    m_ui->edtInlognaam->installEventFilter(this);
    m_ui->edtWachtwoord->installEventFilter(this);

    const RememberedLogin remembered =
        readRememberedLogin(rememberedLoginFile(m_user.ProgramFolder), kFormName);
    m_ui->edtOnthouden->setChecked(remembered.edtOnthouden);
    m_ui->edtInlognaam->setText(remembered.edtInlognaam);
}

TFfrmLoginForm::~TFfrmLoginForm()
{
    if (FfrmLoginForm == this)
        FfrmLoginForm = nullptr;
}

void TFfrmLoginForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    // The keys a user types at once belong to the dialog, not to the window it came up over.
    raise();
    activateWindow();
    m_ui->edtInlognaam->setFocus();
    Timer1->start();
}

bool TFfrmLoginForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in either edit runs the check, also while "INLOGGEN" is still hidden.
    if (event->type() == QEvent::KeyPress &&
        (watched == m_ui->edtInlognaam || watched == m_ui->edtWachtwoord)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Button1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFfrmLoginForm::ADOConnected() const
{
    return ADO.has_value() && ADO->isOpen();
}

std::optional<platform::DbSettings> TFfrmLoginForm::ADOBeforeConnect() const
{
    return connectionSettings(m_user);
}

// Opens the connection; false when the record's connection data is incomplete (nothing is
// tried then). A failed open throws the db layer's error.
bool TFfrmLoginForm::ADOOpen()
{
    const std::optional<platform::DbSettings> settings = ADOBeforeConnect();
    if (!settings)
        return false;
    ADO.reset();
    ADO.emplace(openConnection(*settings));
    // The login name takes what its column takes, as in every other editor of it.
    const int limit = platform::textColumnLimits(ADO->handle(), QStringLiteral("portaal")).value(QStringLiteral("por_inlogcode"));
    if (limit > 0)
        m_ui->edtInlognaam->setMaxLength(limit);
    return true;
}

void TFfrmLoginForm::Timer1Timer()
{
    if (m_ui->edtInlognaam->text().isEmpty() || ADOConnected())
        return;
    try {
        ADOOpen();
    } catch (const platform::DbError &e) {
        // Connecting ahead of the user is a courtesy: one failure ends it for this dialog.
        Timer1->stop();
        platform::logLine(QStringLiteral("Inloggen: geen verbinding met de database: %1").arg(platform::failureText(e)));
    }
}

void TFfrmLoginForm::Timer2Timer()
{
    if (!ADOConnected())
        return;
    m_ui->Button2->resize(kNarrowButton, m_ui->Button2->height());
    m_ui->Button1->show();
}

void TFfrmLoginForm::showInvalidLogin()
{
    platform::warning(this, kInvalidLogin, kInvalidLoginCaption);
}

void TFfrmLoginForm::Button1Click()
{
    const QString inlognaam = m_ui->edtInlognaam->text();
    const QString wachtwoord = m_ui->edtWachtwoord->text();
    if (inlognaam.isEmpty() || wachtwoord.isEmpty()) {
        showInvalidLogin();
        return;
    }
    try {
        if (!ADOConnected() && !ADOOpen())
            return;
        const std::optional<PortaalUser> found = findUser(*ADO, inlognaam, wachtwoord);
        if (!found) {
            m_ui->edtWachtwoord->clear();
            ADO.reset();
            showInvalidLogin();
            return;
        }
        m_user.Actief = found->por_actief != 0;
        m_user.Gebruikersnaam = found->por_naam;
        m_user.Groep = found->por_groep;
        m_user.Gebruiker = found->por_id;
        Timer1->stop();
        Timer2->stop();
        ADO.reset();
        accept();
    } catch (const platform::DbError &e) {
        platform::error(this, e.message());
    }
}

void TFfrmLoginForm::Button2Click()
{
    ADO.reset();
    m_user.Actief = false;
    reject();
}

void TFfrmLoginForm::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        // Only a passed check logs somebody in; every other way out leaves nobody logged in.
        if (result != Accepted)
            m_user.Actief = false;
        if (!m_ui->edtOnthouden->isChecked()) {
            m_ui->edtWachtwoord->clear();
            m_ui->edtInlognaam->clear();
        }
        Timer1->stop();
        Timer2->stop();
        ADO.reset();
        writeRememberedLogin(rememberedLoginFile(m_user.ProgramFolder), kFormName,
                             {m_ui->edtOnthouden->isChecked(), m_ui->edtInlognaam->text()});
    }
    QDialog::done(result);
}

} // namespace login
