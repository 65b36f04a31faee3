#include "frmBrievenbus.h"

#include <messaging/services.h>

#include <platform/prompts.h>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<messaging::TFBrievenbus> FBrievenbus;

namespace messaging {

namespace {

void say(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Brievenbus"))
{
    platform::warning(parent, text, caption);
}

QPushButton *button(QWidget *parent, const QString &text, const QString &hint)
{
    auto *b = new QPushButton(text, parent);
    b->setToolTip(hint);
    return b;
}

} // namespace

TFBrievenbus::TFBrievenbus(platform::Db &db, int user, const QString &userName, QWidget *parent)
    : QDialog(parent), m_db(db), m_user(user), m_userName(userName)
{
    setObjectName(QStringLiteral("FBrievenbus"));
    setWindowTitle(QStringLiteral("Persoonlijke brievenbus"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    BtnGelezen =
        button(this, QStringLiteral("Markeer gelezen"), QStringLiteral("Markeer bericht als gelezen"));
    BtnNieuw = button(this, QStringLiteral("Nieuw bericht"), QStringLiteral("Nieuw bericht aanmaken"));
    BtnOpslaan = button(this, QStringLiteral("Opslaan"), QStringLiteral("Opslaan bericht en verzenden"));
    BtnVerwijder = button(this, QStringLiteral("Verwijder"), QStringLiteral("Verwijder bericht"));
    BtnAfbreken = button(this, QStringLiteral("Afbreken"), QStringLiteral("Afbreken bericht schrijven"));
    for (QPushButton *b : {BtnGelezen, BtnNieuw, BtnOpslaan, BtnVerwijder, BtnAfbreken})
        tools->addWidget(b);
    tools->addStretch();
    layout->addLayout(tools);

    Lijst = new QTableWidget(0, 7, this);
    Lijst->setHorizontalHeaderLabels({QString(), QString(), QString(), QStringLiteral("Tijdstip"),
                                      QStringLiteral("Onvangen / Verzonden"), QStringLiteral("Omschrijving"),
                                      QStringLiteral("Gelezen")});
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lijst->verticalHeader()->hide();
    Lijst->horizontalHeader()->setStretchLastSection(true);
    Lijst->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: white; color: red; }"));
    layout->addWidget(Lijst, 1);

    auto *form = new QFormLayout;
    Omschrijving = new QLineEdit(this);
    Omschrijving->setMaxLength(40);
    Bericht = new QPlainTextEdit(this);
    Ontvanger = new QComboBox(this);
    OntvangerLabel = new QLabel(QStringLiteral("Ontvanger"), this);
    form->addRow(QStringLiteral("Omschrijving"), Omschrijving);
    form->addRow(QStringLiteral("Bericht"), Bericht);
    form->addRow(OntvangerLabel, Ontvanger);
    layout->addLayout(form);

    auto *actions = new QHBoxLayout;
    BtnBeantwoorden =
        button(this, QStringLiteral("Beantwoorden"), QStringLiteral("Beantwoorden van het bericht"));
    BtnDoorsturen = button(this, QStringLiteral("Doorsturen"), QStringLiteral("Doorsturen van het bericht"));
    BtnDoorsturenEmail = button(this, QStringLiteral("Doorsturen via email"),
                                QStringLiteral("Doorsturen van het bericht via email"));
    BtnSluiten = button(this, QStringLiteral("Sluiten"), QString());
    actions->addWidget(BtnBeantwoorden);
    actions->addWidget(BtnDoorsturen);
    actions->addWidget(BtnDoorsturenEmail);
    actions->addStretch();
    actions->addWidget(BtnSluiten);
    layout->addLayout(actions);

    connect(BtnGelezen, &QPushButton::clicked, this, &TFBrievenbus::MarkeerGelezen);
    connect(BtnNieuw, &QPushButton::clicked, this, &TFBrievenbus::NieuwBericht);
    connect(BtnOpslaan, &QPushButton::clicked, this, &TFBrievenbus::Opslaan);
    connect(BtnVerwijder, &QPushButton::clicked, this, &TFBrievenbus::Verwijder);
    connect(BtnAfbreken, &QPushButton::clicked, this, &TFBrievenbus::Afbreken);
    connect(BtnBeantwoorden, &QPushButton::clicked, this, &TFBrievenbus::Beantwoorden);
    connect(BtnDoorsturen, &QPushButton::clicked, this, &TFBrievenbus::Doorsturen);
    connect(BtnDoorsturenEmail, &QPushButton::clicked, this, &TFBrievenbus::DoorsturenViaEmail);
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(Lijst, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_composing)
            showCurrent();
        updateControls();
    });
    resize(900, 640);
    Openen();
}

const MailboxMessage *TFBrievenbus::current() const
{
    const int row = Lijst->currentRow();
    return !m_composing && row >= 0 && row < m_messages.size() ? &m_messages.at(row) : nullptr;
}

void TFBrievenbus::Openen()
{
    m_messages = mailboxMessages(m_db, m_user);
    Ontvanger->clear();
    Ontvanger->addItem(QString(), 0);
    for (const MailboxRecipient &r : mailboxRecipients(m_db, m_user))
        Ontvanger->addItem(r.por_naam, r.por_id);
    fillList();
}

void TFBrievenbus::fillList()
{
    const QSignalBlocker block(Lijst);
    Lijst->setRowCount(int(m_messages.size()));
    for (int i = 0; i < m_messages.size(); ++i) {
        const MailboxMessage &m = m_messages.at(i);
        const QStringList cells{m.bge_verzender == m_user ? QStringLiteral("\u2192")
                                                          : QStringLiteral("\u2190"),
                                m.bge_markeergelezen ? QStringLiteral("\u2713") : QStringLiteral("\u2709"),
                                m.bge_markeerverwijderd ? QStringLiteral("\u2715") : QString(),
                                m.bge_aangemaakt.toString(QStringLiteral("dd-MM-yyyy hh:mm")),
                                m.otherParty(m_user),
                                m.bge_omschrijving,
                                m.bge_gelezen.toString(QStringLiteral("dd-MM-yyyy hh:mm"))};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (c == 4) {
                QFont f = item->font();
                f.setPointSize(9);
                item->setFont(f);
            }
            Lijst->setItem(i, c, item);
        }
    }
    Lijst->resizeColumnsToContents();
    if (!m_messages.isEmpty())
        Lijst->setCurrentCell(0, 3);
    showCurrent();
    updateControls();
}

void TFBrievenbus::selectMessage(qint64 id)
{
    for (int i = 0; i < m_messages.size(); ++i)
        if (m_messages.at(i).bge_id == id)
            Lijst->setCurrentCell(i, 3);
}

void TFBrievenbus::showCurrent()
{
    const MailboxMessage *m = current();
    Omschrijving->setText(m ? m->bge_omschrijving : QString());
    Bericht->setPlainText(m ? m->bge_tekst : QString());
}

void TFBrievenbus::updateControls()
{
    const MailboxControls c = mailboxControls(current(), m_composing, m_user);
    Omschrijving->setReadOnly(!c.editable);
    Bericht->setReadOnly(!c.editable);
    Ontvanger->setVisible(c.recipientVisible);
    OntvangerLabel->setVisible(c.recipientVisible);
    BtnGelezen->setEnabled(c.markRead);
    BtnVerwijder->setEnabled(c.remove);
    BtnOpslaan->setEnabled(c.save);
    BtnAfbreken->setEnabled(c.cancel);
    BtnNieuw->setEnabled(c.newMessage);
    BtnDoorsturen->setVisible(c.forward);
    BtnDoorsturenEmail->setVisible(c.forward);
    BtnBeantwoorden->setVisible(c.answer);
}

void TFBrievenbus::startDraft(const MailboxDraft &draft, bool focusBody)
{
    m_composing = true;
    Lijst->setEnabled(false);
    Omschrijving->setText(draft.bge_omschrijving);
    Bericht->setPlainText(draft.bge_tekst);
    Ontvanger->setCurrentIndex(qMax(0, Ontvanger->findData(draft.bge_ontvanger)));
    updateControls();
    if (focusBody) {
        Bericht->setFocus();
        Bericht->moveCursor(QTextCursor::Start);
    } else {
        Omschrijving->setFocus();
    }
}

void TFBrievenbus::NieuwBericht()
{
    if (m_composing)
        return;
    startDraft({}, false);
}

void TFBrievenbus::Beantwoorden()
{
    if (const MailboxMessage *m = current())
        startDraft(answerDraft(*m), true);
}

void TFBrievenbus::Doorsturen()
{
    if (const MailboxMessage *m = current())
        startDraft(forwardDraft(*m), true);
}

void TFBrievenbus::Opslaan()
{
    if (!m_composing)
        return;
    const MailboxDraft draft{Ontvanger->currentData().toInt(), Omschrijving->text(), Bericht->toPlainText()};
    if (const std::optional<QString> refusal = checkDraft(draft)) {
        say(this, *refusal);
        return;
    }
    storeMessage(m_db, m_user, draft);
    m_composing = false;
    Lijst->setEnabled(true);
    say(this, QStringLiteral("Bericht werd opgeslagen en verzonden"));
    Openen();
}

void TFBrievenbus::Afbreken()
{
    m_composing = false;
    Lijst->setEnabled(true);
    showCurrent();
    updateControls();
}

void TFBrievenbus::DoorsturenViaEmail()
{
    const MailboxMessage *m = current();
    if (!m)
        return;
    DocumentMail mail;
    mail.DocSoort = QStringLiteral("BERICHT");
    mail.DocOnderwerp = m->bge_omschrijving;
    mail.DocToelichting = forwardByEmailText(*m, m_userName);
    sendDocumentByEmail(this, mail);
}

void TFBrievenbus::MarkeerGelezen()
{
    const MailboxMessage *m = current();
    if (!m)
        return;
    const qint64 id = m->bge_id;
    markRead(m_db, id, m_user);
    Openen();
    selectMessage(id);
    say(this, QStringLiteral("Bericht werd gemarkeerd als gelezen"));
}

void TFBrievenbus::Verwijder()
{
    const MailboxMessage *m = current();
    if (!m)
        return;
    const qint64 id = m->bge_id;
    markDeleted(m_db, id, m_user);
    Openen();
    selectMessage(id);
    say(this, QStringLiteral("Bericht werd gemarkeerd als verwijderd"));
}

void TFBrievenbus::done(int result)
{
    if (m_composing) {
        say(this, QStringLiteral("Laatste bericht werd nog niet opgeslagen"),
            QStringLiteral("Controle brievenbus"));
        return;
    }
    QDialog::done(result);
}

} // namespace messaging
