#include "frmInstellingen.h"

#include "cleanup.h"
#include "datamodule.h"
#include "frmAdministratie.h"
#include "frmHoofdscherm.h"
#include "frmSplash.h"
#include "settingsfile.h"

#include <platform/dberror.h>
#include <platform/messages.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

shell::TFInstellingen *FInstellingen = nullptr;

namespace shell {

namespace {
const QString kFormName = QStringLiteral("FInstellingen");
const QString kCommandKey = QStringLiteral("ADOCommand.CommandText");
const QString kDatabasePage = QStringLiteral("Database");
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

void TFInstellingen::FormCreate(const std::function<QString(const QList<Administration> &)> &chooseAdministration)
{
    const QString folder = Hoofdscherm ? Hoofdscherm->programFolder() : QDir::currentPath();
    const QStringList args = Hoofdscherm ? Hoofdscherm->arguments() : QStringList();
    m_settings = WorkstationSettings(folder, QDate::currentDate());   // the card expiry date: 31-12 next year
    if (Hoofdscherm)
        Hoofdscherm->SplashUpdate(QStringLiteral("Laden programma instellingen"));
    buildPages();

    m_path = chooseSettingsFile(folder, args, chooseAdministration).path;
    if (!m_path.isEmpty()) {
        const SettingsFileContents file = readSettingsFile(m_path, kFormName);
        if (file.ok) {
            m_settings.applyEntries(file.entries);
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
            platform::warning(nullptr, m_loadError + QStringLiteral(". De standaardinstellingen worden gebruikt."),
                              QStringLiteral("Standaard instellingen"));
        }
    }
    loadControls();
    if (SQL)
        SQL->setPlainText(m_lastCommand);

    if (Hoofdscherm) {
        Hoofdscherm->Gebruiker.DatabaseVerbinding = m_settings.text(QStringLiteral("P_SQLSERVER"));
        Hoofdscherm->Gebruiker.DatabaseWachtwoord = m_settings.text(QStringLiteral("P_PASWOORD"));
        Hoofdscherm->Gebruiker.Database = m_settings.text(QStringLiteral("P_DATABASE"));
        Hoofdscherm->Gebruiker.DatabaseInlognaam = m_settings.text(QStringLiteral("P_INLOGNAAM"));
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
    top->addWidget(Basislogo);
    top->addStretch();
    layout->addLayout(top);
    pages = new QTabWidget(this);
    layout->addWidget(pages);

    QMap<QString, QFormLayout *> forms;
    for (const QString &page : settingPages()) {
        auto *w = new QWidget(pages);
        w->setObjectName(page);
        auto *form = new QFormLayout;
        auto *v = new QVBoxLayout(w);
        v->addLayout(form);
        forms.insert(page, form);
        pages->addTab(w, page);
    }
    for (const SettingDef &d : m_settings.definitions()) {
        QWidget *c = nullptr;
        QWidget *pageWidget = pages->widget(settingPages().indexOf(d.page));
        switch (d.kind) {
        case SettingKind::Check: {
            auto *box = new QCheckBox(d.caption, pageWidget);
            connect(box, &QCheckBox::toggled, this, [this, n = d.name](bool on) { m_settings.setValue(n, on); });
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
                    [this, n = d.name](const QString &t) { m_settings.setValue(n, t); });
            forms[d.page]->addRow(d.caption, edit);
            c = edit;
            break;
        }
        case SettingKind::Choice: {
            auto *combo = new QComboBox(pageWidget);
            combo->addItems(d.choices);
            connect(combo, &QComboBox::currentIndexChanged, this,
                    [this, n = d.name](int i) { if (i >= 0) m_settings.setValue(n, i); });
            forms[d.page]->addRow(d.caption, combo);
            c = combo;
            break;
        }
        case SettingKind::Number: {
            auto *spin = new QSpinBox(pageWidget);
            spin->setRange(d.minimum, d.maximum);
            connect(spin, &QSpinBox::valueChanged, this, [this, n = d.name](int v) { m_settings.setValue(n, v); });
            forms[d.page]->addRow(d.caption, spin);
            c = spin;
            break;
        }
        case SettingKind::Date: {
            auto *date = new QDateEdit(pageWidget);
            date->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
            date->setCalendarPopup(true);
            connect(date, &QDateEdit::dateChanged, this, [this, n = d.name](QDate v) { m_settings.setValue(n, v); });
            forms[d.page]->addRow(d.caption, date);
            c = date;
            break;
        }
        }
        c->setObjectName(d.name);
        m_controls.insert(d.name, c);
    }

    btnTestVerbinding = new QPushButton(QStringLiteral("Test verbinding"), pages->widget(settingPages().indexOf(kDatabasePage)));
    btnTestVerbinding->setObjectName(QStringLiteral("VerbindingMaken"));
    forms[kDatabasePage]->addRow(btnTestVerbinding);
    connect(btnTestVerbinding, &QPushButton::clicked, this, &TFInstellingen::VerbindingMakenClick);

    QWidget *sys = pages->widget(settingPages().indexOf(QStringLiteral("Systeemtaken")));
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
                                  pages->widget(settingPages().indexOf(QStringLiteral("Geluid / SIP"))));
    connect(sound, &QPushButton::clicked, this, &TFInstellingen::SpraakTestClick);
    forms[QStringLiteral("Geluid / SIP")]->addRow(sound);

    QWidget *sqlPage = pages->widget(settingPages().indexOf(QStringLiteral("SQL")));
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
}

void TFInstellingen::loadControls()
{
    m_loading = true;
    const WorkstationSettings values = m_settings;   // the controls' signals write back into m_settings
    for (const SettingDef &d : values.definitions()) {
        QWidget *c = m_controls.value(d.name);
        const QVariant v = values.value(d.name);
        if (auto *box = qobject_cast<QCheckBox *>(c)) box->setChecked(v.toBool());
        else if (auto *edit = qobject_cast<QLineEdit *>(c)) edit->setText(v.toString());
        else if (auto *combo = qobject_cast<QComboBox *>(c)) combo->setCurrentIndex(v.toInt());
        else if (auto *spin = qobject_cast<QSpinBox *>(c)) spin->setValue(v.toInt());
        else if (auto *date = qobject_cast<QDateEdit *>(c)) date->setDate(v.toDate());
    }
    m_settings = values;
    m_loading = false;
}

QWidget *TFInstellingen::control(const QString &name) const { return m_controls.value(name); }

void TFInstellingen::setValue(const QString &name, const QVariant &value)
{
    m_settings.setValue(name, value);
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
        pages->setTabVisible(i, m_right || pages->widget(i)->objectName() == kDatabasePage);
    if (!m_right)
        pages->setCurrentIndex(settingPages().indexOf(kDatabasePage));
    for (QPushButton *b : cleanupButtons)
        b->setEnabled(m_right);
    btnSQL->setEnabled(m_right);
}

void TFInstellingen::showEvent(QShowEvent *event)
{
    const int user = Hoofdscherm ? Hoofdscherm->Gebruiker.Gebruiker : 0;
    const QString folder = Hoofdscherm ? Hoofdscherm->programFolder() : QDir::currentPath();
    tijdelijkeBestanden->setText(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("temp/%1").arg(user))));
    applyRight();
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
    } catch (const std::exception &e) {
        if (Hoofdscherm)
            Hoofdscherm->handleException(QStringLiteral("Test verbinding"), e);
    }
}

void TFInstellingen::connectAutomatically()
{
    if (!DM || !m_settings.isOn(QStringLiteral("P_AUTOMAAT")) || DM->connected())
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
    QMap<QString, QString> entries = m_settings.entries();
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
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes})
        != QMessageBox::Yes)
        return;
    QString name;
    if (configurationNamePrompt) {
        name = configurationNamePrompt();
    } else {
        bool ok = false;
        name = QInputDialog::getText(this, QStringLiteral("Bewaren als"), QStringLiteral("Configuratienaam"),
                                     QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return;
    }
    const QString folder = Hoofdscherm ? Hoofdscherm->programFolder() : QDir::currentPath();
    const QString path = namedConfigurationPath(folder, name);
    if (path.isEmpty())
        return;
    m_path = path;
    saveSettings();
}

bool TFInstellingen::cleanupAllowed(bool needsCompany)
{
    if (!m_right)
        return false;
    if (!DM || !DM->connected() || (needsCompany && (!Hoofdscherm || Hoofdscherm->StandaardBedrijf == 0))) {
        platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Controle gegevens"),
                                     QStringLiteral("Niet toegestaan: controleer vooraf de instellingen, geen bedrijf actief"),
                                     QMessageBox::Ok, QMessageBox::Ok});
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
        deleteLogbook(DM->ADO(), Hoofdscherm->StandaardBedrijf);
    } catch (const std::exception &e) {
        Hoofdscherm->handleException(QStringLiteral("VERWIJDER LOGBOEK"), e);
        return;
    }
    cleanupDone(this, QStringLiteral("Alle logboek berichten werden verwijderd voor deze administratie"));
}

void TFInstellingen::VerwijderBerichtenboxClick()
{
    if (!cleanupAllowed(true) || !askCleanup(this, QStringLiteral("Wenst u alle communicatie berichten te verwijderen?")))
        return;
    try {
        deleteMessageBox(DM->ADO(), Hoofdscherm->StandaardBedrijf);
    } catch (const std::exception &e) {
        Hoofdscherm->handleException(QStringLiteral("VERWIJDER BERICHTENBOX"), e);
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
    } catch (const std::exception &e) {
        Hoofdscherm->handleException(QStringLiteral("VERWIJDER STATUSMELDINGEN"), e);
        return;
    }
    cleanupDone(this, QStringLiteral("Alle status meldingen werden verwijderd"));
}

void TFInstellingen::VerwijderGebruikersberichtenClick()
{
    if (!cleanupAllowed(true) || !askCleanup(this, QStringLiteral("Alle verwijderde gebruikersberichten te verwijderen?")))
        return;
    try {
        deleteUserMessages(DM->ADO(), Hoofdscherm->StandaardBedrijf);
    } catch (const std::exception &e) {
        Hoofdscherm->handleException(QStringLiteral("VERWIJDER GEBRUIKERSBERICHTEN"), e);
        return;
    }
    cleanupDone(this, QStringLiteral("Alle gebruikersberichten werden verwijderd"));
}

void TFInstellingen::SQLUitvoerenClick()
{
    if (!m_right)
        return;
    const QString command = SQL->toPlainText();
    if (command.trimmed().isEmpty()) {
        platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Controle SQL instructie"),
                                     QStringLiteral("Voer een instructie in om uit te voeren"), QMessageBox::Ok,
                                     QMessageBox::Ok});
        return;
    }
    if (!platform::askYesNo(this, QStringLiteral("Let op, de uit te voeren actie is onomkeerbaar. Doorgaan?"),
                            QStringLiteral("SQL instructie uitvoeren"), false))
        return;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd-MM hh:mm"));
    try {
        if (!DM || !DM->connected())
            throw platform::DbError(platform::DbFailure::ConnectionBroken, QStringLiteral("Geen databaseverbinding"));
        DM->ADO().exec(command);
        m_lastCommand = command;
        Hoofdscherm->appendScreenLog(stamp + QStringLiteral(" - ") + command);
        Hoofdscherm->showPopup(QStringLiteral("SQL monitor"), QStringLiteral("Uw opdracht werd uitgevoerd in de database"));
    } catch (const platform::DbError &e) {
        Hoofdscherm->appendScreenLog(stamp + QStringLiteral(" - ") + e.message());
        Hoofdscherm->showPopup(QStringLiteral("SQL monitor"), e.message());
    }
}

void TFInstellingen::SpraakTestClick()
{
    platform::serviceNotAvailable(this, QStringLiteral("Spraaktechnologie (ZorvanSpeak)"));
}

} // namespace shell
