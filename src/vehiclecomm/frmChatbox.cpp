#include "frmChatbox.h"
#include "devices/devicecommands.h"
#include "linkapp/linkcommands.h"
#include "services.h"

#include <shell/services.h>

#include <platform/atomicfile.h>
#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vehiclecomm {

QPointer<TFChatbox> FChatbox;

namespace {

QString chatFolder()
{
    const QString folder = QDir(shell::session().programFolder()).filePath(QStringLiteral("Datacom/Chat"));
    return QDir(folder).exists() ? folder : shell::session().programFolder();
}

const QString kFilter = QStringLiteral("Kavri Zorvan chatberichten (*.pcb)");

} // namespace

TFChatbox::TFChatbox(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Verzenden van een chatbericht"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *l = new QVBoxLayout(this);
    Wagens = new QListWidget(this);
    l->addWidget(Wagens, 1);
    Tekst = new QPlainTextEdit(this);
    l->addWidget(Tekst, 1);
    AlsVraag = new QCheckBox(QStringLiteral("Als vraag stellen"), this);
    AlleWagens = new QCheckBox(QStringLiteral("Bericht verzenden naar alle actieve wagens"), this);
    l->addWidget(AlsVraag);
    l->addWidget(AlleWagens);
    auto *row = new QHBoxLayout;
    Verzenden = new QPushButton(QStringLiteral("TEKSTBERICHT VERZENDEN"), this);
    auto *opslaan = new QPushButton(QStringLiteral("OPSLAAN"), this);
    auto *opzoeken = new QPushButton(QStringLiteral("OPZOEKEN"), this);
    BtnZoeken = new QPushButton(QStringLiteral("Zoeken"), this);
    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    for (QPushButton *b : {Verzenden, opslaan, opzoeken, BtnZoeken, sluiten})
        row->addWidget(b);
    l->addLayout(row);
    connect(Verzenden, &QPushButton::clicked, this, [this] {
        try {
            send();
        } catch (...) {
            shell::handleException();
        }
    });
    connect(Wagens, &QListWidget::itemDoubleClicked, this, [this] { Verzenden->click(); });
    connect(opslaan, &QPushButton::clicked, this, [this] { saveStandard(); });
    connect(opzoeken, &QPushButton::clicked, this, [this] { loadStandard(); });
    connect(BtnZoeken, &QPushButton::clicked, this, [this] { Zoeken(); });
    connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 520);
}

void TFChatbox::Openen()
{
    shell::session().handOver.Toewijswagen = 0;
    m_vehicles = chatVehicles(m_db, m_company);
    Wagens->clear();
    for (const ChatVehicle &v : m_vehicles)
        Wagens->addItem(v.shown);
    Wagens->setCurrentRow(-1);
    if (!opmerking.isEmpty()) {
        Tekst->setPlainText(opmerking);
        for (int r = 0; r < m_vehicles.size(); ++r)
            if (wagennummer > 0 && m_vehicles.at(r).wag_id == wagennummer)
                Wagens->setCurrentRow(r);
    }
    // The text is typed first; the send button is the default one.
    Verzenden->setDefault(true);
    Tekst->setFocus();
}

bool TFChatbox::send()
{
    shell::host().KavriPlay(QStringLiteral("LEFT"));
    const QString text = Tekst->toPlainText();
    const int row = Wagens->currentRow();
    QList<ChatVehicle> targets;
    if (AlleWagens->isChecked()) {
        m_vehicles = chatVehicles(m_db, m_company);
        targets = m_vehicles;
    } else {
        if (row < 0 || row >= m_vehicles.size()) {
            platform::information(this, QStringLiteral("Voer een geldig wagennummer is voor dit bericht"));
            return false;
        }
        if (text.trimmed().isEmpty()) {
            platform::information(this, QStringLiteral("Voer meer tekst in voor dit chatbericht"));
            return false;
        }
        targets.append(m_vehicles.at(row));
    }
    // A push that fails is told in its own pop-up and log line; the queued rows stay.
    sendChat(m_db, targets, text, AlsVraag->isChecked(), AlleWagens->isChecked());
    const QString shown = row >= 0 && row < m_vehicles.size() ? m_vehicles.at(row).shown : QString();
    shell::host().InvoegenLogboek(QDateTime::currentDateTime().toString(QStringLiteral("dd-MM hh:mm"))
                                  + QStringLiteral(" - Bericht verzonden aan wagen ") + shown + QStringLiteral(" - ")
                                  + text);
    accept();
    return true;
}

void TFChatbox::Zoeken()
{
    QList<QPair<QString, QVariantMap>> rows;
    for (int r = 0; r < m_vehicles.size(); ++r)
        rows.append({m_vehicles.at(r).shown, {{QStringLiteral("row"), r}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken"), rows);
    if (!chosen.isEmpty())
        Wagens->setCurrentRow(chosen.value(QStringLiteral("row")).toInt());
}

void TFChatbox::saveStandard()
{
    const QString file = platform::askSaveFile(this, QStringLiteral("Opslaan standaard chatbericht"), chatFolder(), kFilter);
    if (file.isEmpty())
        return;
    if (const QString failure = platform::writeFileAtomically(file, Tekst->toPlainText().toUtf8()); !failure.isEmpty())
        platform::warning(this, failure);
}

void TFChatbox::loadStandard()
{
    const QString file = platform::askOpenFile(this, QStringLiteral("Openen standaard chatbericht"), chatFolder(), kFilter);
    if (file.isEmpty())
        return;
    QFile f(file);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        Tekst->setPlainText(QString::fromUtf8(f.readAll()));
}

void openChat(QWidget *parent, int vehicle, const QString &text)
{
    TFChatbox dialog(shell::session().db(), shell::session().company(), parent);
    dialog.wagennummer = vehicle;
    dialog.opmerking = text;
    dialog.Openen();
    dialog.exec();
}

void registerCommands(shell::CommandRegistry &r)
{
    registerDeviceCommands(r);
    registerLinkCommands(r);
    // The chat window, for the dispatch screen: the value holds the vehicle number and a text.
    r.addWindow({.id = shell::WindowIds::Chatbericht, .open = [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        openChat(parent, v.value(0).toInt(), v.value(1).toString());
        return QVariant(true);
    }, .owner = QStringLiteral("vehiclecomm"), .command = QStringLiteral("actChatbox")});
    // A message to a vehicle is never sent by nobody: the command asks for the log-in first.
    r.add({.objectName = QStringLiteral("actChatbox"), .menu = QStringLiteral("&Communicatie"),
           .caption = QStringLiteral("Chatbericht wagen"), .category = QStringLiteral("Communicatie"),
           .show = shell::Show::Run,
           .open = [](shell::ModuleContext &c) {
               try {
                   openChat(c.parent, 0, QString());
               } catch (...) {
                   platform::handleException(c.parent);
               }
           },
           .owner = QStringLiteral("vehiclecomm")});
}

} // namespace vehiclecomm
