#include "frmHtmlOnderhoud.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <platform/ui/webview.h>

QPointer<shell::TFHtmlOnderhoud> FHtmlOnderhoud;

namespace shell {

HtmlTexts::HtmlTexts(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("html"), QStringLiteral("htm_id"), QString(), QStringLiteral("htm_omschrijving, htm_id")},
                      0, QStringLiteral("Onderhoud HTML"), platform::MaintenanceOptions{.window = false}, parent)
{
    using platform::FieldSpec;
    addField(platform::textField(QStringLiteral("htm_omschrijving"), QStringLiteral("Omschrijving"), 50));
    addField(platform::choice(QStringLiteral("htm_taal"), QStringLiteral("Standaard taal"),
                              {{QStringLiteral("nl"), QStringLiteral("Nederlands")}, {QStringLiteral("uk"), QStringLiteral("Engels")}}));
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    auto *htmlPage = new QWidget(Pages);
    auto *htmlForm = new QFormLayout(htmlPage);
    addField({QStringLiteral("htm_tekst"), QStringLiteral("HTML"), FieldSpec::Memo}, htmlForm);
    Pages->addTab(htmlPage, QStringLiteral("HTML"));
    Browser = new platform::ui::WebView(Pages);
    Browser->setObjectName(QStringLiteral("Browser"));
    Pages->addTab(Browser, QStringLiteral("Browser"));
    sideLayout()->insertWidget(1, Pages, 1);
    connect(Pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (Pages->widget(index) == Browser)
            showBrowser();
    });
    readAlso({QStringLiteral("htm_actief")});
    setColumns({{QStringLiteral("htm_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("htm_taal"), QStringLiteral("Taal"), {}}});
    setSearch(QStringLiteral("htm_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    Openen();
}

QVariantMap HtmlTexts::newRow() const
{
    return {{QStringLiteral("htm_taal"), QStringLiteral("nl")}, {QStringLiteral("htm_actief"), 1}};
}

void HtmlTexts::showBrowser()
{
    m_loaded = platform::editorValue(editor(QStringLiteral("htm_tekst"))).toString();
    Browser->setHtml(m_loaded);
}

TFHtmlOnderhoud::TFHtmlOnderhoud(platform::Db &db, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FHtmlOnderhoud"));
    setWindowTitle(QStringLiteral("Onderhoud HTML"));
    resize(900, 600);
    auto *layout = new QVBoxLayout(this);
    m_texts = new HtmlTexts(db, this);
    layout->addWidget(m_texts, 1);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("BtnSluiten"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace shell
