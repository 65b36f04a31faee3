#include "frmPortaalInstellingen.h"

#include <shell/company/constants.h>
#include <shell/host/session.h>

#include <platform/db.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<shell::TFPortaalInstellingen> FPortaalInstellingen;

namespace shell {

using platform::FieldSpec;

namespace {

FieldSpec yesNo(const char *column, const char *caption)
{
    return platform::yesNo(QString::fromLatin1(column), QString::fromUtf8(caption));
}

FieldSpec text(const QString &column, const QString &caption)
{
    return platform::textField(column, caption);
}

} // namespace

TFPortaalInstellingen::TFPortaalInstellingen(platform::Db &db, int company, const QString &reportsFolder,
                                             QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_reports(reportsFolder)
{
    setObjectName(QStringLiteral("FPortaalInstellingen"));
    setWindowTitle(QStringLiteral("Instellingen portaal"));
    resize(900, 650);
    auto *layout = new QVBoxLayout(this);
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    layout->addWidget(Tabs, 1);

    QFormLayout *p = tab(QStringLiteral("Parameters"));
    const std::pair<const char *, const char *> switches[] = {
        {"con_portaal_actief", "Portaal actief online en toegang beschikbaar voor gebruikers"},
        {"con_lsn_online", "Ritstaten met online status beschikbaar stellen voor chauffeurs"},
        {"con_online_registreren", "Online registreren van nieuwe klanten toestaan"},
        {"con_online_boeken", "Online boekingen toestaan (BOEK NU)"},
        {"con_verhuur", "Verhuurmodule inschakelen"},
        {"con_online_huidig", "Boeken huidige locatie aanbieden"},
        {"con_online_luchthaven", "Boeken luchthavenvervoer aanbieden"},
        {"con_online_boeken_zakelijk", "Zakelijke boekingen toestaan "},
        {"con_online_klant", "Inloggen klant"},
        {"con_online_opdrachtgever", "Inloggen opdrachtgever"},
        {"con_online_havendiensten", "Inloggen havendiensten"},
        {"con_online_horeca", "Inloggen horeca"},
        {"con_online_koerierdienst", "Inloggen koerierdienst"},
        {"con_online_subcentrale", "Inloggen opdrachtgevers dispatching"},
        {"con_online_bedrijf", "Inloggen taxi bedrijven (subcentrales)"},
        {"con_online_chauffeur", "Inloggen chauffeur"},
        {"con_online_rouwdienst", "Inloggen rouwdiensten"},
        {"con_online_dagbesteding", "Inloggen dagbesteding"},
        {"con_online_woning", "Inloggen woningen"},
        {"con_online_verhuur", "Inloggen verhuurdiensten"},
        {"con_online_pakket", "Online pakketdienst aanbieden"},
        {"con_online_klachten", "Online klachten registratie aanbieden"},
        {"con_mobility", "Online mobiliteitsdienst"},
    };
    for (const auto &[column, caption] : switches)
        add(p, yesNo(column, caption));

    QFormLayout *t = tab(QStringLiteral("Talen"));
    add(t, platform::choice(QStringLiteral("con_portaal_taal"), QStringLiteral("Standaard taal"),
                            {{QStringLiteral("nl"), QStringLiteral("Nederlands")}, {QStringLiteral("uk"), QStringLiteral("Engels")}}));
    add(t, yesNo("con_portaal_talen", "Wisselen taal actief"));

    QFormLayout *i = tab(QStringLiteral("Instellingen"));
    add(i, text(QStringLiteral("con_portaal_titel"), QStringLiteral("Titel portaal (omschrijving)")));
    add(i, text(QStringLiteral("con_link_media_css"), QStringLiteral("CSS Style sheet")));
    add(i, text(QStringLiteral("con_favicon"), QStringLiteral("Favicon")));
    add(i, text(QStringLiteral("con_portaal_logo"), QStringLiteral("Portaal logo")));
    add(i, text(QStringLiteral("con_images"), QStringLiteral("Afbeeldingen")));
    add(i, text(QStringLiteral("con_images_thumbnail"), QStringLiteral("Thumbnail afbeeldingen")));
    const QVariantMap company_{{QStringLiteral(":bedrijf"), company}};
    const platform::LookupSource templates = [&db, company_] {
        // A failing list is reported and leaves the choice empty; the form opens anyway.
        return platform::readLookup(db,
                                    QStringLiteral("select ema_id, ema_omschrijving from email where ema_bdr_id = :bedrijf"
                                                   " and ema_soort = 0 order by ema_omschrijving"),
                                    company_);
    };
    add(i, platform::lookupField(QStringLiteral("con_portaal_mail_nl"), QStringLiteral("Bevestiging email Nederlands"), templates));
    add(i, platform::lookupField(QStringLiteral("con_portaal_mail_uk"), QStringLiteral("Bevestiging email Engels"), templates));
    for (const auto &[column, caption] : {std::pair{"con_portaal_lay_nl", "Rapport bevestiging Nederlands"},
                                          {"con_portaal_lay_uk", "Rapport bevestiging Engels"}}) {
        const QString c = QString::fromLatin1(column);
        QWidget *e = platform::createEditor(text(c, QString::fromUtf8(caption)), this);
        auto *row = new QHBoxLayout;
        row->addWidget(e, 1);
        auto *pick = new QPushButton(QStringLiteral("..."), this);
        pick->setObjectName(c == QLatin1String("con_portaal_lay_nl") ? QStringLiteral("Button1") : QStringLiteral("Button2"));
        connect(pick, &QPushButton::clicked, this, [this, c] { chooseLayout(c); });
        row->addWidget(pick);
        i->addRow(QString::fromUtf8(caption), row);
        m_editors.insert(c, e);
        platform::whenEdited(e, this, [this, c] {
            if (!m_loading)
                m_changed.insert(c);
        });
    }
    for (const auto &[column, caption] : {std::pair{"con_portaal_pdf_nl", "Map PDF bevestigingen Nederlands"},
                                          {"con_portaal_pdf_uk", "Map PDF bevestigingen Engels"}}) {
        const QString c = QString::fromLatin1(column);
        QWidget *e = platform::createEditor(text(c, QString::fromUtf8(caption)), this);
        auto *row = new QHBoxLayout;
        row->addWidget(e, 1);
        auto *pick = new QPushButton(QStringLiteral("..."), this);
        pick->setObjectName(c == QLatin1String("con_portaal_pdf_nl") ? QStringLiteral("Button3") : QStringLiteral("Button4"));
        connect(pick, &QPushButton::clicked, this, [this, c] { chooseFolder(c); });
        row->addWidget(pick);
        i->addRow(QString::fromUtf8(caption), row);
        m_editors.insert(c, e);
        platform::whenEdited(e, this, [this, c] {
            if (!m_loading)
                m_changed.insert(c);
        });
    }

    for (const auto &[suffix, caption] : {std::pair{"", "Sliders Nederlands"}, {"_uk", "Sliders Engels"}}) {
        QFormLayout *s = tab(QString::fromUtf8(caption));
        for (int n = 1; n <= 4; ++n) {
            add(s, text(QStringLiteral("con_slider_%1%2").arg(n).arg(QLatin1String(suffix)), QStringLiteral("Slider %1").arg(n)));
            add(s, {QStringLiteral("con_slider_%1_tekst%2").arg(n).arg(QLatin1String(suffix)),
                    QStringLiteral("Tekst slider %1").arg(n), FieldSpec::Memo});
        }
    }

    // The two menus: six items, items 1, 2 and 5 with a page, items 3, 4 and 6 with sub-items.
    const int subItems[] = {0, 0, 0, 4, 3, 0, 3};
    for (const auto &[lang, caption] : {std::pair{"nl", "Menu Nederlands"}, {"uk", "Menu Engels"}}) {
        const QString l = QString::fromLatin1(lang);
        QFormLayout *m = tab(QString::fromUtf8(caption));
        for (int n = 1; n <= 6; ++n) {
            if (l == QLatin1String("nl"))
                add(m, {QStringLiteral("con_portaal_m%1").arg(n), QStringLiteral(" Menu item %1").arg(n), FieldSpec::Check});
            add(m, text(QStringLiteral("con_portaal_%1_m%2").arg(l).arg(n), QStringLiteral("Menu item %1").arg(n)));
            if (subItems[n] == 0) {
                pageField(m, QStringLiteral("con_portaal_%1_item_m%2").arg(l).arg(n), QStringLiteral("Pagina menu item %1").arg(n), l);
                continue;
            }
            for (int k = 1; k <= subItems[n]; ++k) {
                add(m, text(QStringLiteral("con_portaal_%1_m%2_s%3").arg(l).arg(n).arg(k),
                            QStringLiteral("Menu item %1.%2").arg(n).arg(k)));
                pageField(m, QStringLiteral("con_portaal_%1_m%2__item_s%3").arg(l).arg(n).arg(k),
                          QStringLiteral("Pagina menu item %1.%2").arg(n).arg(k), l);
            }
        }
    }
    QFormLayout *b = tab(QStringLiteral("Online betalen"));
    add(b, yesNo("con_online_betaling", "Online betaling aanbieden"));
    add(b, yesNo("con_portaal_payment1", "Betalen via webportaal toestaan"));
    add(b, yesNo("con_portaal_tracking", "Trackingcode gebruiken"));
    add(b, platform::choice(QStringLiteral("con_portaal_payment_soort"), QStringLiteral("Soort betaalprovider"),
                            {{0, QStringLiteral("Mollie")}, {1, QStringLiteral("Sisow")}, {2, QStringLiteral("Paypal")}}));
    add(b, text(QStringLiteral("con_portaal_payment"), QStringLiteral("Identificatie betaalprovider")));
    add(b, text(QStringLiteral("con_portaal_payment_login"), QStringLiteral("Inlognaam betaalprovider")));
    add(b, {QStringLiteral("con_portaal_payment_wachtwoord"), QStringLiteral("Wachtwoord betaalprovider"), FieldSpec::Secret});
    const platform::LookupSource webTariffs = [&db, company_] {
        return platform::readLookup(db,
                                    QStringLiteral("select bta_id, bta_omschrijving from bedrijfstarieven"
                                                   " where bta_webtarief = 1 and bta_bdr_id = :bedrijf order by bta_omschrijving"),
                                    company_);
    };
    add(b, platform::lookupField(QStringLiteral("con_tarief_online"), QStringLiteral("Standaard tariefcode nieuwe klanten online"), webTariffs));
    add(b, platform::lookupField(QStringLiteral("con_tarief_luchthaven"), QStringLiteral("Standaard tariefcode voor luchthavenvervoer"), webTariffs));

    QFormLayout *f = tab(QStringLiteral("Flight Aware"));
    add(f, text(QStringLiteral("con_flightaware_user"), QStringLiteral("Inlognaam")));
    add(f, {QStringLiteral("con_flightaware_api"), QStringLiteral("API"), FieldSpec::Secret});
    add(f, {QStringLiteral("con_flightaware_paswoord"), QStringLiteral("Wachtwoord"), FieldSpec::Secret});

    QFormLayout *o = tab(QStringLiteral("Overig"));
    add(o, text(QStringLiteral("con_por_rek1"), QStringLiteral("Rekening tekst 1")));
    add(o, text(QStringLiteral("con_por_rek2"), QStringLiteral("Rekening tekst 2")));
    add(o, text(QStringLiteral("con_tijden_email_adres"), QStringLiteral("Email adres klachten tijdsregistratie")));
    add(o, {QStringLiteral("con_lsn_online_dagen"), QStringLiteral("Aantal dagen online reageren tijdsregistratie"), FieldSpec::Integer});

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *save = buttons->addButton(QStringLiteral("Opslaan"), QDialogButtonBox::ApplyRole);
    save->setObjectName(QStringLiteral("BtnOpslaan"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::ResetRole);
    cancel->setObjectName(QStringLiteral("BtnAnnuleren"));
    QPushButton *close = buttons->addButton(QStringLiteral("Sluiten"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("BtnSluiten"));
    connect(save, &QPushButton::clicked, this, [this] { Opslaan(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Annuleren(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    Openen();
}

QFormLayout *TFPortaalInstellingen::tab(const QString &caption)
{
    auto *scroll = new QScrollArea(Tabs);
    scroll->setWidgetResizable(true);
    auto *page = new QWidget(scroll);
    auto *form = new QFormLayout(page);
    scroll->setWidget(page);
    Tabs->addTab(scroll, caption);
    return form;
}

QWidget *TFPortaalInstellingen::add(QFormLayout *into, const FieldSpec &field)
{
    QWidget *e = platform::createEditor(field, this);
    into->addRow(field.kind == FieldSpec::Check ? QString() : field.caption, e);
    m_editors.insert(field.column, e);
    const QString column = field.column;
    platform::whenEdited(e, this, [this, column] {
        if (!m_loading)
            m_changed.insert(column);
    });
    return e;
}

void TFPortaalInstellingen::pageField(QFormLayout *into, const QString &column, const QString &caption,
                                      const QString &language)
{
    QWidget *e = platform::createEditor(text(column, caption), this);
    auto *row = new QHBoxLayout;
    row->addWidget(e, 1);
    auto *pick = new QPushButton(QStringLiteral("?"), this);
    pick->setObjectName(QStringLiteral("Kies_") + column);
    connect(pick, &QPushButton::clicked, this, [this, column, language] { choosePage(column, language); });
    row->addWidget(pick);
    into->addRow(caption, row);
    m_editors.insert(column, e);
    platform::whenEdited(e, this, [this, column] {
        if (!m_loading)
            m_changed.insert(column);
    });
}

bool TFPortaalInstellingen::Openen()
{
    // A company whose constants were never opened gets its row first, as the constants form does.
    ensureConstantsRow(m_db, m_company);
    QSqlQuery q = m_db.exec(QStringLiteral("select * from constanten where con_bdr_id = :bedrijf"),
                            {{QStringLiteral(":bedrijf"), m_company}});
    m_row.clear();
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m_row.insert(r.fieldName(i).toLower(), q.value(i));
    }
    show(m_row);
    return !m_row.isEmpty();
}

void TFPortaalInstellingen::show(const QVariantMap &row)
{
    m_loading = true;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        platform::setEditorValue(it.value(), row.value(it.key()));
    m_loading = false;
    m_changed.clear();
}

bool TFPortaalInstellingen::Opslaan()
{
    if (m_changed.isEmpty() || m_row.isEmpty())
        return false;
    // The column names are the form's own; only the values come from the user.
    QStringList sets;
    QVariantMap binds{{QStringLiteral(":bedrijf"), m_company}};
    int n = 0;
    for (const QString &column : std::as_const(m_changed)) {
        const QString name = QStringLiteral(":v%1").arg(n++);
        sets << column + QStringLiteral(" = ") + name;
        binds.insert(name, platform::editorValue(m_editors.value(column)));
    }
    m_db.exec(QStringLiteral("update constanten set ") + sets.join(QStringLiteral(", "))
                  + QStringLiteral(" where con_bdr_id = :bedrijf"),
              binds);
    // The rest of the program reads the constants from the session.
    if (session().company() == m_company)
        session().reloadConstants();
    Openen();
    return true;
}

void TFPortaalInstellingen::Annuleren() { show(m_row); }

void TFPortaalInstellingen::choosePage(const QString &column, const QString &language)
{
    QList<QPair<QString, QVariantMap>> pages;
    QSqlQuery q = m_db.exec(QStringLiteral("select htm_id, htm_omschrijving from html where htm_actief = 1"
                                           " and htm_taal = :taal order by htm_omschrijving"),
                            {{QStringLiteral(":taal"), language}});
    while (q.next())
        pages.append({q.value(1).toString(), {{QStringLiteral("htm_id"), q.value(0)}}});
    QWidget *e = m_editors.value(column);
    const QVariantMap chosen =
        platform::pickFromList(this, QStringLiteral("Zoeken"), pages, platform::editorValue(e).toString());
    if (chosen.isEmpty())
        return;
    platform::setEditorValue(e, chosen.value(QStringLiteral("htm_id")).toString());
    m_changed.insert(column);
}

void TFPortaalInstellingen::chooseLayout(const QString &column)
{
    const QString file = platform::askOpenFile(this, QStringLiteral("Rapport kiezen"), m_reports,
                                               QStringLiteral("Rapporten (*.qr3)"));
    if (file.isEmpty())
        return;
    platform::setEditorValue(m_editors.value(column), file);
    m_changed.insert(column);
}

void TFPortaalInstellingen::chooseFolder(const QString &column)
{
    const QString folder = platform::askFolder(this, QStringLiteral("Map kiezen"),
                                               platform::editorValue(m_editors.value(column)).toString());
    if (folder.isEmpty())
        return;
    platform::setEditorValue(m_editors.value(column), folder);
    m_changed.insert(column);
}

} // namespace shell
