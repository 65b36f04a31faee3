#include "frmInstellingen.h"

#include "cleanup.h"
#include "datamodule.h"
#include <shell/diagnostics/errorhandler.h>

#include <platform/ui/logo.h>
#include <platform/ui/screenfit.h>
#include "frmAdministratie.h"
#include <shell/host/host.h>
#include <shell/host/session.h>
#include <shell/host/ownerservices.h>
#include <shell/start/frmSplash.h>
#include "settingsfile.h"
#include <shell/start/programfolder.h>


#include <platform/dberror.h>
#include <platform/log.h>
#include <platform/prompts.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QAudioDevice>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QGuiApplication>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>

#include <algorithm>
#include <QToolButton>
#include <QTreeWidget>
#include <QTimer>
#include <QVBoxLayout>

shell::TFInstellingen *FInstellingen = nullptr;

namespace shell {

namespace {
const QString kFormName = kSettingsFormName;
const QString kCommandKey = QStringLiteral("ADOCommand.CommandText");
const QString kDatabasePage = QStringLiteral("Database");
const QSize kDefaultSize(900, 620);
} // namespace

TFInstellingen::TFInstellingen(std::function<QString(const QList<Administration> &)> chooseAdministration,
                               QWidget *parent)
    : QDialog(parent)
{
    FInstellingen = this;
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Standaard instellingen"));
    FormCreate(chooseAdministration ? chooseAdministration : shell::chooseAdministration);
}

TFInstellingen::~TFInstellingen()
{
    if (FInstellingen == this)
        FInstellingen = nullptr;
}

const WorkstationSettings &TFInstellingen::settings() const { return session().settings(); }

void TFInstellingen::FormCreate(const std::function<QString(const QList<Administration> &)> &chooseAdministration)
{
    const QString folder = session().programFolder();
    const QStringList args = session().arguments();
    session().settings() = WorkstationSettings(folder, QDate::currentDate());   // the card expiry date: 31-12 next year
    buildPages();

    m_path = chooseSettingsFile(folder, args, chooseAdministration).path;
    m_startPath = m_path;
    // A new installation has no settings file yet: it starts from the defaults, written at
    // once so the next start reads them, without a word to the user.
    const bool newInstallation = !m_path.isEmpty() && !QFileInfo::exists(m_path);
    if (!m_path.isEmpty() && !newInstallation) {
        const SettingsFileContents file = readSettingsFile(m_path, kFormName);
        if (file.ok) {
            session().settings().applyEntries(file.entries);
            m_lastCommand = file.entries.value(kCommandKey);
            const int width = file.entries.value(QStringLiteral("Width")).toInt();
            const int height = file.entries.value(QStringLiteral("Height")).toInt();
            if (width > 0 && height > 0)
                setGeometry(file.entries.value(QStringLiteral("Left")).toInt(),
                            file.entries.value(QStringLiteral("Top")).toInt(), width, height);
            m_mayWrite = true;
        } else {
            // The defaults stay; the file is left as it is until the user saves.
            m_loadError = file.error;
            hideSplash();
            if (QFileInfo::exists(m_path)) {
                // A damaged file says nothing about where the shared database is: the defaults
                // would open a new empty embedded database and split this workstation off. Nothing
                // is connected until the user has filled in the Database page, offered at once.
                session().settings().setValue(QStringLiteral("P_DATABASEBESTAND"), QString());
                session().settings().setValue(QStringLiteral("P_SQLSERVER"), QString());
                platform::warning(nullptr,
                                  m_loadError + QStringLiteral(". Er wordt geen verbinding met een database gemaakt: vul"
                                                               " op de pagina Database van de instellingen de verbinding"
                                                               " in en sla ze op."),
                                  QStringLiteral("Standaard instellingen"));
                pages->setCurrentIndex(settingPages().indexOf(kDatabasePage));
                QTimer::singleShot(0, this, [this] { show(); });
            } else {
                platform::warning(nullptr, m_loadError + QStringLiteral(". De standaardinstellingen worden gebruikt."),
                                  QStringLiteral("Standaard instellingen"));
            }
        }
    }
    loadControls();
    if (SQL)
        SQL->setPlainText(m_lastCommand);
    if (newInstallation) {
        const QString error = writeSettingsFile(m_path, kFormName, fileEntries());
        if (error.isEmpty())
            m_mayWrite = true;
        else
            platform::logLine(error);
    }

    {
        session().Gebruiker.DatabaseVerbinding = session().settings().text(QStringLiteral("P_SQLSERVER"));
        session().Gebruiker.DatabaseWachtwoord = session().settings().text(QStringLiteral("P_PASWOORD"));
        session().Gebruiker.Database = session().settings().text(QStringLiteral("P_DATABASE"));
        session().Gebruiker.DatabaseInlognaam = session().settings().text(QStringLiteral("P_INLOGNAAM"));
    }
    applyRight();
    connectAutomatically();
}

void TFInstellingen::buildPages()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    Basislogo = new QLabel(QStringLiteral("Kavri Zorvan"), this);
    Basislogo->setObjectName(QStringLiteral("Basislogo"));
    Basislogo->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #1f4e79;"));
    platform::setBasislogo(Basislogo);
    top->addWidget(Basislogo);
    top->addStretch();
    layout->addLayout(top);
    pages = new QTabWidget(this);
    layout->addWidget(pages);

    // Every page scrolls inside one fixed frame, so the window fits a 1366x768 screen and
    // keeps its size from tab to tab, however long a page is.
    QMap<QString, QFormLayout *> forms;
    QMap<QString, QWidget *> pageWidgets;
    for (const QString &page : settingPages()) {
        auto *w = new QWidget;
        w->setObjectName(page);
        auto *form = new QFormLayout;
        auto *v = new QVBoxLayout(w);
        v->addLayout(form);
        forms.insert(page, form);
        pageWidgets.insert(page, w);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(w);
        pages->addTab(scroll, page);
    }
    for (const SettingDef &d : session().settings().definitions()) {
        QWidget *c = nullptr;
        QWidget *pageWidget = pageWidgets.value(d.page);
        switch (d.kind) {
        case SettingKind::Check: {
            auto *box = new QCheckBox(d.caption, pageWidget);
            connect(box, &QCheckBox::toggled, this, [this, n = d.name](bool on) { session().settings().setValue(n, on); });
            forms[d.page]->addRow(box);
            c = box;
            break;
        }
        case SettingKind::Text:
        case SettingKind::Password: {
            auto *edit = new QLineEdit(pageWidget);
            if (d.kind == SettingKind::Password)
                edit->setEchoMode(QLineEdit::Password);
            connect(edit, &QLineEdit::textChanged, this,
                    [this, n = d.name](const QString &t) { session().settings().setValue(n, t); });
            forms[d.page]->addRow(d.caption, edit);
            c = edit;
            break;
        }
        case SettingKind::Choice: {
            auto *combo = new QComboBox(pageWidget);
            combo->addItems(d.choices);
            connect(combo, &QComboBox::currentIndexChanged, this,
                    [this, n = d.name](int i) { if (i >= 0) session().settings().setValue(n, i); });
            forms[d.page]->addRow(d.caption, combo);
            c = combo;
            break;
        }
        case SettingKind::Number: {
            auto *spin = new QSpinBox(pageWidget);
            spin->setRange(d.minimum, d.maximum);
            connect(spin, &QSpinBox::valueChanged, this, [this, n = d.name](int v) { session().settings().setValue(n, v); });
            forms[d.page]->addRow(d.caption, spin);
            c = spin;
            break;
        }
        case SettingKind::Date: {
            auto *date = new QDateEdit(pageWidget);
            date->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
            date->setCalendarPopup(true);
            connect(date, &QDateEdit::dateChanged, this, [this, n = d.name](QDate v) { session().settings().setValue(n, v); });
            forms[d.page]->addRow(d.caption, date);
            c = date;
            break;
        }
        }
        c->setObjectName(d.name);
        m_controls.insert(d.name, c);
    }

    btnTestVerbinding = new QPushButton(QStringLiteral("Test verbinding"), pageWidgets.value(kDatabasePage));
    btnTestVerbinding->setObjectName(QStringLiteral("VerbindingMaken"));
    forms[kDatabasePage]->addRow(btnTestVerbinding);
    connect(btnTestVerbinding, &QPushButton::clicked, this, [this] {
        // The user asked: the answer is given either way, and a failure closes no window.
        const std::optional<platform::DbSettings> wanted = connectionSettings(session().settings());
        if (!wanted) {
            platform::warning(this, QStringLiteral("Er is geen database ingesteld: vul het databasebestand of de server en"
                                                   " de database in."),
                              QStringLiteral("Test verbinding"));
            return;
        }
        // A connection of its own: the live connection and the logged-in user stay as they are.
        try {
            platform::Db probe = platform::Db::open(*wanted);
            probe.scalar(QStringLiteral("select 1"));
        } catch (const platform::DbError &e) {
            const QString why = platform::connectionFailureText(*wanted, e.message());
            qWarning().noquote() << "database connection test failed:" << e.message();
            host().Loggen(QStringLiteral("Test verbinding: ") + why);
            platform::warning(this, QStringLiteral("Er kon geen verbinding met de database worden gemaakt.\n\n") + why,
                              QStringLiteral("Test verbinding"));
            return;
        } catch (...) {
            shell::handleException(this);
            return;
        }
        platform::information(this, QStringLiteral("De verbinding met de database is gelukt."),
                              QStringLiteral("Test verbinding"));
    });

    QWidget *sys = pageWidgets.value(QStringLiteral("Systeemtaken"));
    tijdelijkeBestanden = new QLabel(sys);
    forms[QStringLiteral("Systeemtaken")]->addRow(QStringLiteral("Locatie tijdelijke bestanden"), tijdelijkeBestanden);
    const QList<QPair<QString, void (TFInstellingen::*)()>> cleanups{
        {QStringLiteral("VERWIJDER LOGBOEK"), &TFInstellingen::VerwijderLogboekClick},
        {QStringLiteral("VERWIJDER BERICHTENBOX"), &TFInstellingen::VerwijderBerichtenboxClick},
        {QStringLiteral("VERWIJDER STATUSMELDINGEN"), &TFInstellingen::VerwijderStatusmeldingenClick},
        {QStringLiteral("VERWIJDER GEBRUIKERSBERICHTEN"), &TFInstellingen::VerwijderGebruikersberichtenClick}};
    for (const auto &[caption, handler] : cleanups) {
        auto *b = new QPushButton(caption, sys);
        connect(b, &QPushButton::clicked, this, handler);
        forms[QStringLiteral("Systeemtaken")]->addRow(b);
        cleanupButtons.append(b);
    }

    auto *sound = new QPushButton(QStringLiteral("TEST SPRAAKTECHNOLOGIE"),
                                  pageWidgets.value(QStringLiteral("Geluid / SIP")));
    connect(sound, &QPushButton::clicked, this, &TFInstellingen::SpraakTestClick);
    forms[QStringLiteral("Geluid / SIP")]->addRow(sound);
    buildSoftphonePage(pageWidgets.value(QStringLiteral("Geluid / SIP")));

    QWidget *sqlPage = pageWidgets.value(QStringLiteral("SQL"));
    auto *warning = new QLabel(
        QStringLiteral("Let op:Alle acties die u in dit venster uitvoert kunnen bij verkeerd gebruik onherstelbare schade "
                       "aanbrengen in uw database.Voer geen acties uit wanneer u twijfelt aan de juistheid van de "
                       "instructies. De schade is onherstelbaar!"),
        sqlPage);
    warning->setWordWrap(true);
    SQL = new QPlainTextEdit(sqlPage);
    SQL->setObjectName(QStringLiteral("SQL"));
    btnSQL = new QPushButton(QStringLiteral("SQL INSRUCTIES UITVOEREN IN DE DATABASE - ACTIE IS ONOMKEERBAAR"), sqlPage);
    connect(btnSQL, &QPushButton::clicked, this, &TFInstellingen::SQLUitvoerenClick);
    forms[QStringLiteral("SQL")]->addRow(warning);
    forms[QStringLiteral("SQL")]->addRow(SQL);
    forms[QStringLiteral("SQL")]->addRow(btnSQL);

    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("Bewaren"), this);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(save, &QPushButton::clicked, this, &TFInstellingen::BtnSaveClick);
    connect(close, &QPushButton::clicked, this, &TFInstellingen::close);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    pages->setCurrentIndex(0);
    resize(kDefaultSize);
}

void TFInstellingen::fitOnScreen() { platform::fitToScreen(this, size()); }

void TFInstellingen::loadControls()
{
    m_loading = true;
    const WorkstationSettings values = session().settings();   // the controls' signals write back into session().settings()
    for (const SettingDef &d : values.definitions()) {
        QWidget *c = m_controls.value(d.name);
        const QVariant v = values.value(d.name);
        if (auto *box = qobject_cast<QCheckBox *>(c)) box->setChecked(v.toBool());
        else if (auto *edit = qobject_cast<QLineEdit *>(c)) edit->setText(v.toString());
        else if (auto *combo = qobject_cast<QComboBox *>(c)) combo->setCurrentIndex(v.toInt());
        else if (auto *spin = qobject_cast<QSpinBox *>(c)) spin->setValue(v.toInt());
        else if (auto *date = qobject_cast<QDateEdit *>(c)) date->setDate(v.toDate());
    }
    session().settings() = values;
    m_loading = false;
}

QWidget *TFInstellingen::control(const QString &name) const { return m_controls.value(name); }

void TFInstellingen::setValue(const QString &name, const QVariant &value)
{
    session().settings().setValue(name, value);
    loadControls();
}

void TFInstellingen::setSettingsRight(bool allowed)
{
    m_right = allowed;
    applyRight();
}

void TFInstellingen::applyRight()
{
    for (int i = 0; i < pages->count(); ++i)
        pages->setTabVisible(i, m_right || pages->tabText(i) == kDatabasePage);
    if (!m_right)
        pages->setCurrentIndex(settingPages().indexOf(kDatabasePage));
    for (QPushButton *b : cleanupButtons)
        b->setEnabled(m_right);
    btnSQL->setEnabled(m_right);
}

void TFInstellingen::showEvent(QShowEvent *event)
{
    const int user = session().Gebruiker.Gebruiker;
    const QString folder = session().programFolder();
    tijdelijkeBestanden->setText(QDir::toNativeSeparators(userTempFolder(folder, user)));
    applyRight();
    fitOnScreen();
    QDialog::showEvent(event);
}

void TFInstellingen::hideEvent(QHideEvent *event)
{
    // Closing the form (it is only hidden) writes the settings back.
    if (!event->spontaneous())
        saveSettings();
    QDialog::hideEvent(event);
}

void TFInstellingen::VerbindingMakenClick()
{
    if (!DM)
        return;
    try {
        DM->connectDatabase();
    } catch (const platform::DbError &e) {
        // A connection that could not be made is no broken one: no window closes. The caller
        // finds the program unconnected and says so.
        host().Loggen(QStringLiteral("Verbinding maken mislukt: ") + e.message());
    } catch (...) {
        shell::handleException(this);
    }
}

void TFInstellingen::connectAutomatically()
{
    if (!DM || !session().settings().isOn(QStringLiteral("P_AUTOMAAT")) || DM->connected())
        return;
    QApplication::processEvents();
    try {
        DM->connectDatabase();
    } catch (const std::exception &) {
        // Retried every second by the heartbeat while automatic connection is on.
    }
}

QMap<QString, QString> TFInstellingen::fileEntries() const
{
    QMap<QString, QString> entries = session().settings().entries();
    entries.insert(kCommandKey, m_lastCommand);
    const QRect g = geometry();
    entries.insert(QStringLiteral("Left"), QString::number(g.left()));
    entries.insert(QStringLiteral("Top"), QString::number(g.top()));
    entries.insert(QStringLiteral("Width"), QString::number(g.width()));
    entries.insert(QStringLiteral("Height"), QString::number(g.height()));
    return entries;
}

bool TFInstellingen::saveSettings()
{
    if (m_path.isEmpty())
        return false;
    const QString error = writeSettingsFile(m_path, kFormName, fileEntries());
    if (!error.isEmpty()) {
        platform::warning(this, error, QStringLiteral("Standaard instellingen"));
        return false;
    }
    m_mayWrite = true;
    m_savedDuringRun = true;
    m_loadError.clear();
    return true;
}

void TFInstellingen::saveAtProgramEnd()
{
    if (m_mayWrite && !m_savedDuringRun)
        saveSettings();
}

void TFInstellingen::BtnSaveClick()
{
    if (platform::showMessage(this, {platform::MessageKind::Question, QStringLiteral("Bewaren configuratie"),
                                     QStringLiteral("Wenst u deze configuratie te bewaren?"),
                                     platform::Button::Yes | platform::Button::No, platform::Button::Yes})
        != platform::Button::Yes)
        return;
    const std::optional<QString> name =
        platform::askText(this, QStringLiteral("Bewaren als"), QStringLiteral("Configuratienaam"));
    if (!name)
        return;
    const QString folder = session().programFolder();
    const QString path = namedConfigurationPath(folder, *name);
    if (path.isEmpty())
        return;
    m_path = path;
    if (!saveSettings())
        return;
    // What the window shows is what this workstation uses: the next start reads it too, and a
    // changed database is connected at once.
    if (!m_startPath.isEmpty() && m_startPath != m_path) {
        const QString error = writeSettingsFile(m_startPath, kFormName, fileEntries());
        if (!error.isEmpty()) {
            platform::warning(this, error, QStringLiteral("Standaard instellingen"));
            return;
        }
    }
    const std::optional<platform::DbSettings> wanted = connectionSettings(session().settings());
    if (!DM || !wanted)
        return;
    if (DM->connected()) {
        const platform::DbSettings live = DM->ADO().settings();
        if (live.engine == wanted->engine && live.file == wanted->file && live.host == wanted->host
            && live.port == wanted->port && live.database == wanted->database && live.user == wanted->user
            && live.password == wanted->password && live.schema == wanted->schema)
            return;
    }
    try {
        DM->connectDatabase();
    } catch (const platform::DbError &e) {
        // The data module already says why in Dutch.
        host().Loggen(QStringLiteral("Bewaren configuratie: ") + e.message());
        platform::warning(this, QStringLiteral("Er kon geen verbinding met de database worden gemaakt.\n\n") + e.message(),
                          QStringLiteral("Bewaren configuratie"));
    } catch (...) {
        shell::handleException(this);
    }
}

bool TFInstellingen::cleanupAllowed(bool needsCompany)
{
    if (!m_right)
        return false;
    if (!DM || !DM->connected() || (needsCompany && session().company() == 0)) {
        platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Controle gegevens"),
                                     QStringLiteral("Niet toegestaan: controleer vooraf de instellingen, geen bedrijf actief"),
                                     platform::Button::Ok, platform::Button::Ok});
        return false;
    }
    return true;
}

namespace {
bool askCleanup(QWidget *parent, const QString &question)
{
    return platform::askYesNo(parent, question, QStringLiteral("Controle gegevens"), false);
}
void cleanupDone(QWidget *parent, const QString &text)
{
    platform::information(parent, text, QStringLiteral("Verwijderen gegevens"));
}
} // namespace

void TFInstellingen::VerwijderLogboekClick()
{
    if (!cleanupAllowed(true) || !askCleanup(this, QStringLiteral("Wenst u alle logboek berichten te verwijderen?")))
        return;
    try {
        deleteLogbook(DM->ADO(), session().company());
    } catch (...) {
        shell::handleException(this);
        return;
    }
    cleanupDone(this, QStringLiteral("Alle logboek berichten werden verwijderd voor deze administratie"));
}

void TFInstellingen::VerwijderBerichtenboxClick()
{
    if (!cleanupAllowed(true) || !askCleanup(this, QStringLiteral("Wenst u alle communicatie berichten te verwijderen?")))
        return;
    try {
        deleteMessageBox(DM->ADO(), session().company());
    } catch (...) {
        shell::handleException(this);
        return;
    }
    cleanupDone(this, QStringLiteral("Alle communicatie berichten verwijderd voor deze administratie"));
}

void TFInstellingen::VerwijderStatusmeldingenClick()
{
    if (!cleanupAllowed(false) || !askCleanup(this, QStringLiteral("Wenst u alle statusmeldingen te verwijderen?")))
        return;
    try {
        deleteStatusMessages(DM->ADO());
    } catch (...) {
        shell::handleException(this);
        return;
    }
    cleanupDone(this, QStringLiteral("Alle status meldingen werden verwijderd"));
}

void TFInstellingen::VerwijderGebruikersberichtenClick()
{
    if (!cleanupAllowed(true) || !askCleanup(this, QStringLiteral("Alle verwijderde gebruikersberichten te verwijderen?")))
        return;
    try {
        deleteUserMessages(DM->ADO(), session().company());
    } catch (...) {
        shell::handleException(this);
        return;
    }
    cleanupDone(this, QStringLiteral("Alle gebruikersberichten werden verwijderd"));
}

namespace {
// What a statement of the SQL page gave: the rows of a query (the first ones, as text), or
// the number of rows a change touched.
QString sqlResultText(QSqlQuery &result)
{
    constexpr int kShownRows = 20;
    if (!result.isSelect()) {
        const int n = result.numRowsAffected();
        return n >= 0 ? QStringLiteral("Uw opdracht werd uitgevoerd in de database: %1 rij(en) gewijzigd.").arg(n)
                      : QStringLiteral("Uw opdracht werd uitgevoerd in de database.");
    }
    const QSqlRecord columns = result.record();
    QStringList names;
    for (int i = 0; i < columns.count(); ++i)
        names << columns.fieldName(i);
    QStringList lines{names.join(QStringLiteral(" | "))};
    int rows = 0;
    while (result.next()) {
        if (++rows > kShownRows)
            continue;
        QStringList values;
        for (int i = 0; i < columns.count(); ++i)
            values << (result.isNull(i) ? QStringLiteral("NULL") : result.value(i).toString());
        lines << values.join(QStringLiteral(" | "));
    }
    QString text = QStringLiteral("De opdracht gaf %1 rij(en).").arg(rows);
    if (rows > kShownRows)
        text += QStringLiteral(" De eerste %1 staan hieronder.").arg(kShownRows);
    return text + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}
} // namespace

void TFInstellingen::SQLUitvoerenClick()
{
    if (!m_right)
        return;
    const QString command = SQL->toPlainText();
    if (command.trimmed().isEmpty()) {
        platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Controle SQL instructie"),
                                     QStringLiteral("Voer een instructie in om uit te voeren"), platform::Button::Ok,
                                     platform::Button::Ok});
        return;
    }
    if (!platform::askYesNo(this, QStringLiteral("Let op, de uit te voeren actie is onomkeerbaar. Doorgaan?"),
                            QStringLiteral("SQL instructie uitvoeren"), false))
        return;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd-MM hh:mm"));
    try {
        if (!DM || !DM->connected())
            throw platform::DbError(platform::DbFailure::ConnectionBroken, QStringLiteral("Geen databaseverbinding"));
        QSqlQuery result = DM->ADO().exec(command);
        m_lastCommand = command;
        host().InvoegenLogboek(stamp + QStringLiteral(" - ") + command);
        host().ZorvanPOPUP(QStringLiteral("SQL monitor"), QStringLiteral("Uw opdracht werd uitgevoerd in de database"));
        platform::information(this, sqlResultText(result), QStringLiteral("SQL instructie uitvoeren"));
    } catch (const platform::DbError &e) {
        host().InvoegenLogboek(stamp + QStringLiteral(" - ") + e.message());
        host().ZorvanPOPUP(QStringLiteral("SQL monitor"), e.message());
        // The user typed the statement: the database's own words tell him what to mend.
        platform::warning(this, QStringLiteral("De database heeft de opdracht geweigerd:\n\n") + e.message(),
                          QStringLiteral("SQL instructie uitvoeren"));
    }
}

void TFInstellingen::SpraakTestClick()
{
    try {
        host().ZorvanSpeak(QStringLiteral("Kavri Zorvan is klaar voor gebruik"));
    } catch (...) {
        shell::handleException(this);
    }
}

// ---- softphone accounts ---------------------------------------------------------------------

void TFInstellingen::buildSoftphonePage(QWidget *page)
{
    auto *form = qobject_cast<QFormLayout *>(page->layout()->itemAt(0)->layout());
    waveOutDevice = new QComboBox(page);
    waveOutDevice->setObjectName(QStringLiteral("waveOutDevice"));
    waveInDevice = new QComboBox(page);
    waveInDevice->setObjectName(QStringLiteral("waveInDevice"));
    waveRingDevice = new QComboBox(page);
    waveRingDevice->setObjectName(QStringLiteral("waveRingDevice"));
    form->addRow(QStringLiteral("Luidspreker"), waveOutDevice);
    form->addRow(QStringLiteral("Microfoon"), waveInDevice);
    form->addRow(QStringLiteral("Belsignaal"), waveRingDevice);
    // The softphone takes the devices of its calls and ring tone from these lists.
    connect(waveInDevice, &QComboBox::currentTextChanged, this, [](const QString &name) { session().SipAudioIn = name; });
    connect(waveOutDevice, &QComboBox::currentTextChanged, this,
            [](const QString &name) { session().SipAudioOut = name; });
    connect(waveRingDevice, &QComboBox::currentTextChanged, this,
            [](const QString &name) { session().SipAudioRing = name; });

    AccountList = new QTreeWidget(page);
    AccountList->setObjectName(QStringLiteral("AccountList"));
    AccountList->setColumnCount(2);
    AccountList->setHeaderLabels({QStringLiteral("Server"), QStringLiteral("Gebruiker")});
    AccountList->setRootIsDecorated(false);
    AccountList->setContextMenuPolicy(Qt::CustomContextMenu);
    form->addRow(AccountList);

    accountMenu = new QMenu(AccountList);
    actOnline = accountMenu->addAction(QStringLiteral("Online"));
    actOffline = accountMenu->addAction(QStringLiteral("Offline"));
    actOffline->setCheckable(true);
    connect(actOnline, &QAction::triggered, this, &TFInstellingen::OnlineMenuClick);
    connect(actOffline, &QAction::triggered, this, &TFInstellingen::OfflineMenuClick);
    connect(AccountList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { accountMenu->popup(AccountList->viewport()->mapToGlobal(at)); });

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &caption, void (TFInstellingen::*handler)()) {
        auto *action = new QAction(caption, this);
        connect(action, &QAction::triggered, this, handler);
        auto *b = new QToolButton(page);
        b->setDefaultAction(action);
        buttons->addWidget(b);
        return action;
    };
    actSelecteer = button(QStringLiteral("Selecteer"), &TFInstellingen::selectActionExecute);
    actNieuw = button(QStringLiteral("Nieuw"), &TFInstellingen::addActionExecute);
    actWijzig = button(QStringLiteral("Wijzig"), &TFInstellingen::editActionExecute);
    actVerwijder = button(QStringLiteral("Verwijder"), &TFInstellingen::deleteActionExecute);
    buttons->addStretch();
    form->addRow(buttons);
    connect(AccountList, &QTreeWidget::currentItemChanged, this, [this] { updateAccountActions(); });
    updateAccountActions();
    sipAccountDialog = [this](const shell::SipAccountSettings &account) {
        if (!owners().editSipAccount) {
            platform::serviceNotAvailable(this, QStringLiteral("Softphone"));
            return std::optional<SipAccountSettings>();
        }
        return owners().editSipAccount(this, account);
    };
}

void TFInstellingen::fillAudioDevices()
{
    const auto fill = [](QComboBox *combo, const QList<QAudioDevice> &devices) {
        combo->clear();
        combo->addItem(QStringLiteral("Default"), -1);
        for (int i = 0; i < devices.size(); ++i)
            combo->addItem(devices[i].description(), i);
        combo->setCurrentIndex(0);
    };
    fill(waveOutDevice, QMediaDevices::audioOutputs());
    fill(waveInDevice, QMediaDevices::audioInputs());
    fill(waveRingDevice, QMediaDevices::audioOutputs());
}

QTreeWidgetItem *TFInstellingen::addAccountRow(const QString &server, const QString &user)
{
    auto *item = new QTreeWidgetItem(AccountList, {server, user});
    updateAccountActions();
    return item;
}

void TFInstellingen::updateAccountActions()
{
    const bool selected = AccountList->currentItem() != nullptr;
    actSelecteer->setEnabled(selected);
    actWijzig->setEnabled(selected);
    actVerwijder->setEnabled(selected);
}

QString TFInstellingen::softphoneFile() const
{
    return shell::SoftphoneSettings::pathIn(session().programFolder());
}

shell::SipAccountSettings TFInstellingen::activeAccountFields() const { return session().softphoneAccount; }

void TFInstellingen::setActiveAccountFields(const shell::SipAccountSettings &a) { session().softphoneAccount = a; }

namespace {

int storedIndexOf(const QList<shell::SipAccountSettings> &accounts, const QString &server, const QString &user)
{
    for (int i = 0; i < accounts.size(); ++i) {
        if (accounts[i].Server == server && accounts[i].User == user)
            return i;
    }
    return -1;
}

void saveOrLog(const shell::SoftphoneSettings &ini)
{
    if (!ini.save())
        platform::logLine(QStringLiteral("Softphone instellingen konden niet worden bewaard: ") + ini.path());
}

} // namespace

void TFInstellingen::addActionExecute()
{
    const std::optional<shell::SipAccountSettings> account = sipAccountDialog({});
    if (!account)
        return;
    for (int i = 0; i < AccountList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = AccountList->topLevelItem(i);
        if (row->text(0) == account->Server && row->text(1) == account->User)
            return;
    }
    shell::SoftphoneSettings ini(softphoneFile());
    QList<shell::SipAccountSettings> accounts = ini.storedAccounts();
    accounts.removeIf([&](const shell::SipAccountSettings &a) {
        return a.Server == account->Server && a.User == account->User;
    });
    accounts.append(*account);
    ini.setStoredAccounts(accounts);
    saveOrLog(ini);
    addAccountRow(account->Server, account->User);
}

void TFInstellingen::editActionExecute()
{
    QTreeWidgetItem *row = AccountList->currentItem();
    if (!row)
        return;
    shell::SoftphoneSettings ini(softphoneFile());
    QList<shell::SipAccountSettings> accounts = ini.storedAccounts();
    const shell::SipAccountSettings current = activeAccountFields();
    const bool isActive = row->text(0) == current.Server && row->text(1) == current.User;
    const int stored = storedIndexOf(accounts, row->text(0), row->text(1));
    shell::SipAccountSettings filled;
    if (isActive)
        filled = ini.activeAccount();
    if (stored >= 0)
        filled = accounts[stored];
    filled.Server = row->text(0);
    filled.User = row->text(1);
    const std::optional<shell::SipAccountSettings> edited = sipAccountDialog(filled);
    if (!edited)
        return;
    if (isActive) {
        OfflineMenuClick();
        setActiveAccountFields(*edited);
        ini.setActiveAccount(*edited);
    }
    if (stored >= 0) {
        accounts[stored] = *edited;
        ini.setStoredAccounts(accounts);
    }
    saveOrLog(ini);
    row->setText(0, edited->Server);
    row->setText(1, edited->User);
}

void TFInstellingen::deleteActionExecute()
{
    QTreeWidgetItem *row = AccountList->currentItem();
    if (!row)
        return;
    const QString server = row->text(0), user = row->text(1);
    const bool yes =
        platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Bevestigen"),
                                     QStringLiteral("Verwijdereren account %1@%2 ?").arg(user, server),
                                     platform::Button::Yes | platform::Button::No, platform::Button::No})
        == platform::Button::Yes;
    if (!yes)
        return;
    const shell::SipAccountSettings current = activeAccountFields();
    const bool wasActive = server == current.Server && user == current.User;
    if (wasActive)
        OfflineMenuClick();
    shell::SoftphoneSettings ini(softphoneFile());
    QList<shell::SipAccountSettings> accounts = ini.storedAccounts();
    accounts.removeIf([&](const shell::SipAccountSettings &a) { return a.Server == server && a.User == user; });
    ini.setStoredAccounts(accounts);
    delete row;
    if (wasActive)
        setActiveAccountFields({});
    bool register_ = false;
    if (AccountList->topLevelItemCount() > 0) {
        QTreeWidgetItem *first = AccountList->topLevelItem(0);
        AccountList->setCurrentItem(first);
        const int stored = storedIndexOf(accounts, first->text(0), first->text(1));
        shell::SipAccountSettings next = stored >= 0 ? accounts[stored] : ini.activeAccount();
        if (stored >= 0 || (next.Server == first->text(0) && next.User == first->text(1))) {
            setActiveAccountFields(next);
            ini.setActiveAccount(next);
            register_ = !next.Server.isEmpty();
        }
    } else if (wasActive) {
        ini.setActiveAccount({});
    }
    saveOrLog(ini);
    updateAccountActions();
    if (register_)
        OnlineMenuClick();
}

void TFInstellingen::selectActionExecute()
{
    QTreeWidgetItem *row = AccountList->currentItem();
    if (!row)
        return;
    shell::SoftphoneSettings ini(softphoneFile());
    const shell::SipAccountSettings active = ini.activeAccount();
    if (row->text(0) != active.Server || row->text(1) != active.User) {
        const QList<shell::SipAccountSettings> accounts = ini.storedAccounts();
        const int stored = storedIndexOf(accounts, row->text(0), row->text(1));
        if (stored < 0)
            return;
        OfflineMenuClick();
        setActiveAccountFields(accounts[stored]);
        ini.setActiveAccount(accounts[stored]);
        saveOrLog(ini);
    }
    OfflineMenuClick();
    OnlineMenuClick();
}

void TFInstellingen::OnlineMenuClick() { registerSoftphone(true); }

void TFInstellingen::registerSoftphone(bool userAsked)
{
    // Registering goes through the softphone's client, which comes with its dial panel.
    if (const auto online = shell::owners().softphoneOnline) {
        online(activeAccountFields());
        actOnline->setChecked(true);
        return;
    }
    if (userAsked)
        platform::serviceNotAvailable(this, QStringLiteral("Softphone"));
    else
        platform::noteServiceNotAvailable(QStringLiteral("Softphone"));
}

void TFInstellingen::OfflineMenuClick()
{
    if (const auto offline = shell::owners().softphoneOffline)
        offline();
    actOffline->setChecked(true);
}

} // namespace shell
