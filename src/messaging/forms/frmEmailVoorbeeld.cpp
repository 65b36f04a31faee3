#include "frmEmailVoorbeeld.h"

#include <platform/db.h>
#include <platform/ui/logo.h>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<messaging::TFEmailVoorbeeld> FEmailVoorbeeld;

namespace messaging {

TFEmailVoorbeeld::TFEmailVoorbeeld(platform::Db &db, int company, const ComposeRequest &request,
                                   const FillContext &fill, const QString &senderName1,
                                   const QString &senderName2, QWidget *parent)
    : QDialog(parent), m_fill(fill)
{
    setObjectName(QStringLiteral("FEmailVoorbeeld"));
    setWindowTitle(QStringLiteral("Verzenden van een email"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto *outer = new QHBoxLayout(this);
    auto *layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    outer->addWidget(platform::copyBasislogo(this), 0, Qt::AlignTop);
    auto *form = new QFormLayout;
    GSMNUMMER = new QLineEdit(this);
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setToolTip(QStringLiteral("Selecteer een standaard email bericht"));
    Onderwerp = new QLineEdit(this);
    AfzenderEmail = new QComboBox(this);
    AfzenderEmail->setToolTip(QStringLiteral("Selecteer afzender van deze email"));
    form->addRow(QStringLiteral("Email adres"), GSMNUMMER);
    form->addRow(QStringLiteral("Standaard email"), DBLookupComboBox2);
    form->addRow(QStringLiteral("Onderwerp"), Onderwerp);
    form->addRow(QStringLiteral("Afzender document:"), AfzenderEmail);
    layout->addLayout(form);
    Pakket = new QPlainTextEdit(this);
    Pakket->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Pakket, 1);
    auto *buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("AFBREKEN"), this);
    Button1->setToolTip(QStringLiteral("Afbreken, bericht niet verzenden"));
    Button2 = new QPushButton(QStringLiteral("VERZENDEN"), this);
    Button2->setToolTip(QStringLiteral("Verzenden van het bericht"));
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    resize(760, 620);

    AfzenderEmail->addItems({senderName1, senderName2});
    AfzenderEmail->setCurrentIndex(0);
    m_templates = templatesFor(db, company, request);
    DBLookupComboBox2->addItem(QString());
    for (const EmailTemplate &t : m_templates)
        DBLookupComboBox2->addItem(t.ema_omschrijving, t.ema_id);
    m_sources = loadSources(db, company, request);

    connect(DBLookupComboBox2, &QComboBox::activated, this, [this](int index) { chooseTemplate(index - 1); });
    connect(Button1, &QPushButton::clicked, this, &TFEmailVoorbeeld::cancelled);
    connect(Button2, &QPushButton::clicked, this, &TFEmailVoorbeeld::accepted);
    Pakket->setFocus();
}

void TFEmailVoorbeeld::chooseTemplate(int index)
{
    if (index < 0 || index >= m_templates.size())
        return;
    // Every choice starts again from the template: edits of the body are lost.
    const Composed c = fillTemplate(m_templates.at(index), m_sources, m_fill);
    Pakket->setPlainText(c.body);
    Onderwerp->setText(c.subject);
}

QString TFEmailVoorbeeld::body() const
{
    return editedToStored(Pakket->toPlainText());
}

void TFEmailVoorbeeld::accepted()
{
    if (Pakket->toPlainText().isEmpty())
        return;
    Verzenden = true;
    accept();
}

void TFEmailVoorbeeld::cancelled()
{
    Pakket->clear();
    GSMNUMMER->clear();
    Verzenden = false;
    reject();
}

} // namespace messaging
