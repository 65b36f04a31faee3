#include "frmEmailformulieren.h"

#include <messaging/placeholders.h>
#include <messaging/templates.h>

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

messaging::TFEmailformulieren *FEmailformulieren = nullptr;

namespace messaging {

TFEmailformulieren::TFEmailformulieren(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("email"), QStringLiteral("ema_id"), QStringLiteral("ema_bdr_id"),
                       QStringLiteral("ema_omschrijving, ema_id")},
                      company, QStringLiteral("Formulieren"),
                      platform::MaintenanceOptions{.askBeforeDelete = false}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FEmailformulieren"));
    addField(platform::textField(QStringLiteral("ema_omschrijving"), QStringLiteral("Onderwerp"), 50));
    Paginas = new QTabWidget(this);
    Tekst = new QPlainTextEdit(this);
    Tekst->setObjectName(QStringLiteral("ema_tekst"));
    Tekst->setContextMenuPolicy(Qt::CustomContextMenu);
    Paginas->addTab(Tekst, QStringLiteral("Instellingen"));
    auto *kindPage = new QWidget(this);
    auto *kindForm = new QFormLayout(kindPage);
    QList<QPair<QVariant, QString>> kinds;
    const QStringList captions = templateKindChoices();
    for (int i = 0; i < captions.size(); ++i)
        kinds.append({i, captions.at(i)});
    addField(platform::choice(QStringLiteral("ema_soort"), QStringLiteral("Soort email bericht"), kinds),
             kindForm);
    Paginas->addTab(kindPage, QStringLiteral("Soort bericht"));
    auto *examples = new QWidget(this);
    auto *grid = new QGridLayout(examples);
    const QList<ExampleTemplate> list = exampleTemplates();
    for (int i = 0; i < list.size(); ++i) {
        auto *b = new QPushButton(list.at(i).button, examples);
        connect(b, &QPushButton::clicked, this, [this, i] { fillExample(i); });
        grid->addWidget(b, i / 2, i % 2);
    }
    Paginas->addTab(examples, QStringLiteral("Voorbeelden"));
    detailLayout()->addRow(Paginas);
    connect(Tekst, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading())
            markEdited();
    });
    connect(Tekst, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        const QList<std::tuple<QString, QString, QString>> items{
            {QStringLiteral("Systeemdatum en tijd"), QStringLiteral("Systeemdatum en tijd invoegen"),
             QStringLiteral("[ZORVANDATUMTIJD]")},
            {QStringLiteral("Systeemtijd"), QStringLiteral("Syteemtijd invoegen"),
             QStringLiteral("[ZORVANTIJD]")},
            {QStringLiteral("Systeemdatum"), QStringLiteral("Systeemdatum invoegen"),
             QStringLiteral("[ZORVANDATUM]")},
            {QStringLiteral("Verzender"), QStringLiteral("Verzender invoegen"),
             QStringLiteral("[ZORVANVERZENDER]")}};
        for (const auto &[caption, hint, tag] : items) {
            QAction *a = menu.addAction(caption);
            a->setToolTip(hint);
            connect(a, &QAction::triggered, this, [this, tag] { insertPlaceholder(tag); });
        }
        menu.exec(Tekst->mapToGlobal(at));
    });
    setColumns({{QStringLiteral("ema_soort"), QStringLiteral("Soort bericht"),
                 [](const platform::RecordView &r) {
                     return templateKindListCaption(r.value(QStringLiteral("ema_soort")).toInt());
                 }},
                {QStringLiteral("ema_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("ema_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    readAlso({QStringLiteral("ema_tekst")});
}

TFEmailformulieren::~TFEmailformulieren()
{
    if (FEmailformulieren == this)
        FEmailformulieren = nullptr;
}

void TFEmailformulieren::showEvent(QShowEvent *event)
{
    MaintenanceForm::showEvent(event);
    Openen();
}

QVariantMap TFEmailformulieren::newRow() const
{
    return {{QStringLiteral("ema_bdr_id"), m_company},
            {QStringLiteral("ema_soort"), 0},
            {QStringLiteral("ema_omschrijving"), QString()},
            {QStringLiteral("ema_tekst"), QString()}};
}

void TFEmailformulieren::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    Tekst->setPlainText(storedToEdited(row.value(QStringLiteral("ema_tekst")).toString()));
}

QVariantMap TFEmailformulieren::editedRow() const
{
    QVariantMap row = MaintenanceForm::editedRow();
    row.insert(QStringLiteral("ema_tekst"), editedToStored(Tekst->toPlainText()));
    return row;
}

std::optional<platform::StoreRefusal> TFEmailformulieren::checkRow(QVariantMap &row)
{
    if (row.value(QStringLiteral("ema_omschrijving")).toString().isEmpty())
        return platform::StoreRefusal{QStringLiteral("Voer een geldige omschrijving in voor dit bericht"),
                                      platform::MessageKind::Information, QStringLiteral("Informatie")};
    return std::nullopt;
}

void TFEmailformulieren::fillExample(int index)
{
    const QList<ExampleTemplate> list = exampleTemplates();
    if (index < 0 || index >= list.size())
        return;
    if (state() == State::Browse && !insertRow())
        return;
    const ExampleTemplate &e = list.at(index);
    platform::setEditorValue(editor(QStringLiteral("ema_omschrijving")), e.description);
    platform::setEditorValue(editor(QStringLiteral("ema_soort")), e.kind);
    Tekst->setPlainText(e.body);
    markEdited();
}

void TFEmailformulieren::insertPlaceholder(const QString &placeholder)
{
    const int at = Tekst->textCursor().position();
    QString text = Tekst->toPlainText();
    text.insert(at, placeholder);
    Tekst->setPlainText(text);
    QTextCursor c = Tekst->textCursor();
    c.setPosition(at + int(placeholder.size()));
    Tekst->setTextCursor(c);
}

} // namespace messaging
