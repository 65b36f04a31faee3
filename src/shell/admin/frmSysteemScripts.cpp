#include "frmSysteemScripts.h"

#include "systemscripts.h"

#include <shell/host/session.h>

#include <platform/prompts.h>

#include <QDateTime>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<shell::admin::TFSysteemScripts> FSysteemScripts;

namespace shell::admin {

using platform::FieldSpec;

TFSysteemScripts::TFSysteemScripts(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("systeemscripts"), QStringLiteral("sys_id"), QString(),
                       QStringLiteral("sys_omschrijving, sys_id")},
                      0, QStringLiteral("Onderhoud systeemscripts"),
                      {.window = false, .askBeforeDelete = true, .search = false}, parent)
{
    setObjectName(QStringLiteral("FSysteemScripts"));
    auto *intro =
        new QLabel(QStringLiteral("Via deze functie kunt u zelf scripts aanmaken en laten uitvoeren via de "
                                  "scriptbeheer diensten"),
                   this);
    intro->setWordWrap(true);
    detailLayout()->addRow(intro);
    auto *scope = new QLabel(scriptScopeText(), this);
    scope->setObjectName(QStringLiteral("Reikwijdte"));
    scope->setWordWrap(true);
    detailLayout()->addRow(scope);
    pages = new QTabWidget(this);
    detailLayout()->addRow(pages);
    const auto page = [this](const QString &caption) {
        auto *w = new QWidget(pages);
        auto *form = new QFormLayout(w);
        pages->addTab(w, caption);
        return form;
    };
    const auto readOnly = [](QWidget *editor) {
        editor->setEnabled(false);
        return editor;
    };

    QFormLayout *settings = page(QStringLiteral("Instellingen"));
    addField(platform::textField(QStringLiteral("sys_omschrijving"), QStringLiteral("Omschrijving"), 50),
             settings);
    addField(platform::choice(QStringLiteral("sys_actief"), QStringLiteral("Actief in systeemtaken"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}),
             settings);
    addField(platform::field(FieldSpec::DateTime, "sys_startdatum", "Startdatum"), settings);
    addField(platform::field(FieldSpec::DateTime, "sys_einddatum", "Einddatum"), settings);
    addField(platform::choice(QStringLiteral("sys_soort"),
                              QStringLiteral("Interval uitvoeren van het script"), scriptIntervals()),
             settings);
    if (auto *limit = qobject_cast<QSpinBox *>(
            addField(platform::field(FieldSpec::Integer, "sys_tijdslimiet", "Tijdslimiet"), settings))) {
        limit->setRange(1, kMaxScriptSeconds);
        limit->setSuffix(QStringLiteral(" seconden"));
        limit->setToolTip(QStringLiteral("Een uitvoering die langer duurt wordt afgebroken en teruggedraaid"));
    }

    auto *scriptPage = new QWidget(pages);
    auto *scriptLayout = new QVBoxLayout(scriptPage);
    ScriptEditor = new QPlainTextEdit(scriptPage);
    ScriptEditor->setObjectName(QStringLiteral("ScriptEditor"));
    scriptLayout->addWidget(ScriptEditor);
    pages->addTab(scriptPage, QStringLiteral("Script"));
    // Typing in the script puts the row in edit; showing a row does not.
    connect(ScriptEditor, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing && currentIndex() >= 0)
            markEdited();
    });

    QFormLayout *run = page(QStringLiteral("Uitvoering"));
    readOnly(addField(platform::field(FieldSpec::DateTime, "sys_laatste", "Laatste uitvoering"), run));
    readOnly(addField(platform::field(FieldSpec::DateTime, "sys_volgende", "Volgende uitvoering"), run));
    QFormLayout *notes = page(QStringLiteral("Toelichting"));
    addField({QStringLiteral("sys_toelichting"), QString(), FieldSpec::Memo}, notes);
    QFormLayout *log = page(QStringLiteral("Logboek"));
    readOnly(addField({QStringLiteral("sys_logboek"), QString(), FieldSpec::Memo}, log));
    connect(pages, &QTabWidget::currentChanged, this, [this] {
        if (pages->currentWidget() == ScriptEditor->parentWidget() && state() == State::Browse)
            showScript();
    });

    BtnVerwijder = new QPushButton(QStringLiteral("Verwijder script"), this);
    BtnAfsluiten = new QPushButton(QStringLiteral("Afsluiten"), this);
    toolLayout()->addWidget(BtnVerwijder);
    toolLayout()->addWidget(BtnAfsluiten);
    connect(BtnVerwijder, &QPushButton::clicked, this, &TFSysteemScripts::VerwijderScript);
    connect(BtnAfsluiten, &QPushButton::clicked, this, [this] { window()->close(); });

    setColumns({{QStringLiteral("sys_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("sys_actief"), QStringLiteral("Actief"),
                 [](const platform::RecordView &row) -> QVariant {
                     return row.value(QStringLiteral("sys_actief")).toInt() == 1 ? QStringLiteral("Ja")
                                                                                 : QStringLiteral("Nee");
                 }}});
    readAlso({QStringLiteral("sys_opdracht")});
    connect(this, &MaintenanceForm::currentChanged, this, &TFSysteemScripts::showScript);
    FSysteemScripts = this;
    openen();
}

bool TFSysteemScripts::openen()
{
    Openen();
    showScript();
    return true;
}

bool TFSysteemScripts::sluiten()
{
    Sluiten();
    return true;
}

void TFSysteemScripts::showScript()
{
    const QVariantMap row = currentRow();
    const bool stored = !isInserting() && row.value(QStringLiteral("sys_id")).toInt() != 0;
    m_showing = true;
    ScriptEditor->setPlainText(stored ? decodeScript(row.value(QStringLiteral("sys_opdracht")).toString())
                                      : QString());
    m_showing = false;
    BtnVerwijder->setEnabled(stored);
}

QVariantMap TFSysteemScripts::newRow() const
{
    return newScriptRow(QDateTime::currentDateTime());
}

void TFSysteemScripts::afterInsert()
{
    showScript();
    pages->setCurrentIndex(0);
    if (QWidget *e = editor(QStringLiteral("sys_soort")))
        e->setFocus();
}

std::optional<platform::StoreRefusal> TFSysteemScripts::checkRow(QVariantMap &row)
{
    return checkScriptRow(row, ScriptEditor->toPlainText(), session().userId(), session().company(), m_db.engine());
}

bool TFSysteemScripts::confirmDelete()
{
    return platform::showMessage(this,
                                 {platform::MessageKind::Warning, QStringLiteral("Verwijderen gegevens"),
                                  QStringLiteral("Wenst u dit script te verwijderen?"),
                                  platform::Button::Yes | platform::Button::No, platform::Button::No}) ==
           platform::Button::Yes;
}

void TFSysteemScripts::VerwijderScript()
{
    if (currentIndex() < 0 || isInserting())
        return;
    deleteRow();
    showScript();
}

void showSystemScripts(platform::Db &db, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Onderhoud systeemscripts"));
    dialog.resize(900, 560);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new TFSysteemScripts(db, &dialog));
    dialog.exec();
}

} // namespace shell::admin
