#include "rights.h"

#include <platform/db.h>

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QSqlRecord>
#include <QWidget>

#include <exception>

namespace shell {

namespace {

const char *const kCategory = "zorvanCategory";
const char *const kBaseVisible = "zorvanRightsBaseVisible";
const char *const kBaseEnabled = "zorvanRightsBaseEnabled";

// One item of the main window, whatever kind of object carries the name.
struct Item {
    QAction *action = nullptr;
    QWidget *widget = nullptr;
    QObject *object() const { return action ? static_cast<QObject *>(action) : widget; }
    explicit operator bool() const { return action || widget; }

    bool visible() const { return action ? action->isVisible() : !widget->isHidden(); }
    bool enabled() const { return action ? action->isEnabled() : widget->isEnabled(); }

    void remember() const
    {
        QObject *o = object();
        if (!o->property(kBaseVisible).isValid()) {
            o->setProperty(kBaseVisible, visible());
            o->setProperty(kBaseEnabled, enabled());
        }
    }
    void setVisible(bool on) const
    {
        remember();
        action ? action->setVisible(on) : widget->setVisible(on);
    }
    void setEnabled(bool on) const
    {
        remember();
        action ? action->setEnabled(on) : widget->setEnabled(on);
    }
};

Item findItem(QObject *root, const QString &name)
{
    if (root->objectName() == name) {
        if (auto *a = qobject_cast<QAction *>(root))
            return {a, nullptr};
    }
    if (auto *a = root->findChild<QAction *>(name))
        return {a, nullptr};
    if (auto *m = root->findChild<QMenu *>(name))
        return {m->menuAction(), nullptr};
    if (auto *w = root->findChild<QWidget *>(name))
        return {nullptr, w};
    return {};
}

enum class Op { Show, ShowWhenShown, Enable, EnableWhenShown, EnableWhenEnabled };

struct Rule {
    const char *column;
    Op op;
    QStringList items;
};

// The section rights, applied top to bottom. The "when shown" and "when enabled" entries can
// only take away what an earlier entry left, never give it back.
const QList<Rule> &sectionRules()
{
    static const QList<Rule> rules = {
        // The administrator's tasks ("Beheer", with "Systeemscripts") are the submenu Bestand >
        // Systeemtaken > Beheer here: it follows this right as the tool bar's "Beheer" does, so
        // the user who may manage the software reaches them.
        {"por_beheersoftware", Op::Show,
         {"AdvToolBarButton140", "OnlineRappporten1", "AdvToolBarSysteemTaken1", "Beheer", "AdvToolBarButton150"}},
        {"por_beheersoftware", Op::ShowWhenShown, {"AdvBeheerSoftware1", "AdvExporteren1", "AdvImporteren1"}},
        {"por_beheersoftware", Op::EnableWhenShown,
         {"advZorvanlink1", "AdvBeheerScripts", "actSysteemscripts", "AdvBeheerSoftware1", "Emailberichten2",
          "AdvToolBarSysteemTaken1", "Beheer", "AdvInstellingen", "AdvBedrijf", "OnlineRappporten1", "kavrinetOnline2",
          "ActBedrijven", "myPopupExport1"}},
        {"por_beheersoftware", Op::EnableWhenEnabled, {"AdvExporteren1"}},
        {"por_stambestanden", Op::Show, {"BtnDebiteuren", "BtnPersoneel", "BtnWagens"}},
        {"por_stambestanden", Op::ShowWhenShown,
         {"AdvStamgegevens1", "AdvLuchthavens1", "AdvWerkplaats1", "AdvVerhuur1", "AdvKoppelingen1"}},
        {"por_stambestanden", Op::Enable,
         {"AdvToolBarButton87", "AdvToolBarButtonTarieven", "AdvLuchthavens1", "actStamPersoneel", "actStamDebiteuren",
          "actWagens", "actLuchthavens", "actBrandstof", "myPopupOverig1", "myPopupWagens1", "myPopupKoerier1",
          "myPopupDebiteuren1", "myPopupPostMortum1", "myPopupPersoneel1", "Adressenlijstpersoneelencontactpersonen1"}},
        {"por_stambestanden", Op::EnableWhenEnabled,
         {"AdvToolBarWebdiensten1", "Adressenlijstklanten1", "elefoonnummersklanten1", "elefoonnummersklanten2"}},
        {"por_tijdsverantwoording", Op::Show, {"BtnVerloning", "BtnDiensten"}},
        {"por_tijdsverantwoording", Op::Enable, {"AdvToolBarButton88", "actTijdsverantwoording"}},
        {"por_rittenscherm", Op::Show,
         {"BtnPlanbord", "BtnWerktijden", "BtnGPS", "BtnPlanning", "BtnHistorie", "AdvToolBarRittenscherm1"}},
        {"por_rittenscherm", Op::Enable,
         {"AdvToolBarButton89", "AdvToolBarButton91", "AdvToolBarButton92", "AdvToolBarButton93", "AdvToolBarButton85",
          "actRittenscherm", "actRitaanvraag"}},
        {"por_rittenscherm", Op::EnableWhenEnabled, {"Planningchauffeur1"}},
        {"por_ritaanvraag", Op::Show, {"BtnRitaanvraag"}},
        {"por_facturatie", Op::Show,
         {"MIS", "MIS2", "AdvToolBarMenuButton3", "BtnOrders", "BtnFacturen", "AdvAdministratie1", "advGrafieken1",
          "myPopupFacturen1", "myPopupExport1"}},
        {"por_facturatie", Op::ShowWhenShown, {"AdvToolBarButton171"}},
        {"por_facturatie", Op::Enable,
         {"actBarometer", "AdvJournaalposten1", "myPopupFacturen1", "myPopupTransparantie1"}},
        {"por_facturatie", Op::EnableWhenEnabled,
         {"AdvBoehouding", "otaalopenstaandbedragperklant1", "Factuurhistorie1", "Realisatiehuidigboekjaar1"}},
        {"por_ritstaten", Op::Show, {"BtnRitstaten"}},
        {"por_ritstaten", Op::Enable, {"actRitstaten", "myPopupRitstaten1", "myPopupDiensten1"}},
        {"por_declaraties", Op::Enable, {"AdvVektisParameters1", "ActVektisDeclaraties"}},
        {"por_tabellen", Op::ShowWhenShown, {"AdvTabellen1"}},
        {"por_tabellen", Op::Enable, {"AdvOverigeTabellen1", "actTarieven"}},
        {"por_budgetten", Op::Enable, {"AdvToolBarBudgetten1"}},
        {"por_periodes", Op::Enable, {"Instellenperiodes2"}},
        {"por_uurroosters", Op::Show, {"myPopupUurroosters1"}},
        {"por_uurroosters", Op::ShowWhenShown, {"AdvRoosterplanning1"}},
        {"por_uurroosters", Op::Enable, {"AdvRoosterplanning1", "myPopupUurroosters1"}},
        {"por_exporteren", Op::Enable, {"AdvExporteren1"}},
        {"por_webservices", Op::Enable, {"AdvToolBarWebdiensten1"}},
        {"por_groepsvervoer", Op::ShowWhenShown, {"advGroepsvervoer2"}},
        {"por_groepsvervoer", Op::Enable, {"advGroepsvervoer2"}},
        {"por_koppelingen", Op::Enable, {"AdvDatacom1"}},
        {"por_noteerritten", Op::Enable, {"actNoteerritten"}},
        {"por_rouwvervoer", Op::ShowWhenShown, {"AdvRouwVervoer1"}},
    };
    return rules;
}

} // namespace

void addToActMenus(QList<QAction *> &actMenus, QAction *action, const QString &category)
{
    action->setProperty(kCategory, category);
    if (!actMenus.contains(action))
        actMenus.append(action);
}

QString actionCategory(const QAction *action) { return action->property(kCategory).toString(); }

void resetRights(QObject *root)
{
    QList<QObject *> objects = root->findChildren<QObject *>();
    objects.prepend(root);
    for (QObject *o : objects) {
        const QVariant visible = o->property(kBaseVisible);
        if (!visible.isValid())
            continue;
        const bool enabled = o->property(kBaseEnabled).toBool();
        if (auto *a = qobject_cast<QAction *>(o)) {
            a->setVisible(visible.toBool());
            a->setEnabled(enabled);
        } else if (auto *w = qobject_cast<QWidget *>(o)) {
            w->setVisible(visible.toBool());
            w->setEnabled(enabled);
        }
        o->setProperty(kBaseVisible, QVariant());
        o->setProperty(kBaseEnabled, QVariant());
    }
}

void applySectionRights(QObject *root, const QVariantMap &row)
{
    for (const Rule &rule : sectionRules()) {
        const bool on = row.value(QString::fromLatin1(rule.column)).toInt() == 1;
        for (const QString &name : rule.items) {
            const Item item = findItem(root, name);
            if (!item)
                continue;
            switch (rule.op) {
            case Op::Show: item.setVisible(on); break;
            case Op::ShowWhenShown:
                if (item.visible())
                    item.setVisible(on);
                break;
            case Op::Enable: item.setEnabled(on); break;
            case Op::EnableWhenShown:
                if (item.visible())
                    item.setEnabled(on);
                break;
            case Op::EnableWhenEnabled:
                if (item.enabled())
                    item.setEnabled(on);
                break;
            }
        }
    }
}

QVariantMap portaalRow(platform::Db &db, int por_id)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from portaal where por_id = :id"), {{QStringLiteral(":id"), por_id}});
    QVariantMap row;
    if (!q.next())
        return row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toLower(), r.value(i));
    return row;
}

bool Beveiliging(const QList<QAction *> &actions, int por_id, platform::Db &db)
{
    try {
        // The user's rows in one read, not one query per action (a log-in applies hundreds).
        QHash<QString, std::pair<bool, bool>> rights;
        QSqlQuery q = db.exec(QStringLiteral("select bev_naam_component, bev_visible, bev_enabled from beveiliging"
                                             " where bev_por_id = :user"),
                              {{QStringLiteral(":user"), por_id}});
        while (q.next())
            rights.insert(q.value(0).toString(), {q.value(1).toInt() == 1, q.value(2).toInt() == 1});
        for (QAction *action : actions) {
            const auto found = rights.constFind(action->objectName());
            if (found == rights.constEnd())
                continue;
            const Item item{action, nullptr};
            item.setVisible(found->first);
            item.setEnabled(found->second);
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QStringList onlineMenuItems()
{
    return {QStringLiteral("AdvBeheerSoftware1"), QStringLiteral("AdvToolBarWebdiensten1"),
            QStringLiteral("AdvToolBarAfstanden1"), QStringLiteral("AdvToolBarVerkeersinfo1")};
}

QStringList onlineActions()
{
    return {QStringLiteral("actVelmoran"),         QStringLiteral("actStartpagina"),
            QStringLiteral("actLiveUpdate"),       QStringLiteral("actAfstanden"),
            QStringLiteral("actAutomaat"),         QStringLiteral("actVerkeersinfo"),
            QStringLiteral("actWebdienstPostcode"), QStringLiteral("actWebdienstKenteken"),
            QStringLiteral("actWebdienstKVK")};
}

void OfflineRechten(QObject *root, bool online)
{
    // Online, the items keep what the rights left them; only the offline state takes away.
    if (online)
        return;
    for (const QString &name : onlineMenuItems())
        if (const Item item = findItem(root, name))
            item.setVisible(false);
    for (const QString &name : onlineActions())
        if (const Item item = findItem(root, name))
            item.setEnabled(false);
}

} // namespace shell

namespace shell {

namespace {

template<typename F>
bool guarded(F &&f)
{
    try {
        f();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

bool action_exists(platform::Db &db, const QString &action, int por_id)
{
    bool exists = false;
    guarded([&] {
        exists = db.scalar(QStringLiteral("select count(*) from beveiliging where bev_por_id = :user"
                                          " and bev_naam_component = :naam"),
                           {{QStringLiteral(":user"), por_id}, {QStringLiteral(":naam"), action}})
                     .toInt()
            > 0;
    });
    return exists;
}

bool InsertAction(platform::Db &db, int por_id, const QString &action)
{
    return guarded([&] {
        db.exec(QStringLiteral("insert into beveiliging (bev_naam_component, bev_por_id) values (:naam, :user)"
                               " on conflict (bev_por_id, bev_naam_component) do nothing"),
                {{QStringLiteral(":user"), por_id}, {QStringLiteral(":naam"), action}});
    });
}

bool DeleteAction(platform::Db &db, int por_id, const QString &action)
{
    return guarded([&] {
        db.exec(QStringLiteral("delete from beveiliging where bev_naam_component = :naam and bev_por_id = :user"),
                {{QStringLiteral(":user"), por_id}, {QStringLiteral(":naam"), action}});
    });
}

bool DeleteAllActions(platform::Db &db, int por_id)
{
    return guarded([&] {
        db.exec(QStringLiteral("delete from beveiliging where bev_por_id = :user"), {{QStringLiteral(":user"), por_id}});
    });
}

bool GetSettings(platform::Db &db, bool &hidden, bool &disabled, const QString &action, int por_id)
{
    return guarded([&] {
        QSqlQuery q = db.exec(QStringLiteral("select bev_visible, bev_enabled from beveiliging"
                                             " where bev_naam_component = :naam and bev_por_id = :user"),
                              {{QStringLiteral(":user"), por_id}, {QStringLiteral(":naam"), action}});
        hidden = false;
        disabled = false;
        if (q.next()) {
            hidden = q.value(0).toInt() != 1;
            disabled = q.value(1).toInt() != 1;
        }
    });
}

bool SetSettings(platform::Db &db, bool hidden, bool disabled, const QString &action, int por_id)
{
    return guarded([&] {
        db.exec(QStringLiteral("update beveiliging set bev_enabled = :enabled, bev_visible = :visible"
                               " where bev_naam_component = :naam and bev_por_id = :user"),
                {{QStringLiteral(":enabled"), disabled ? 0 : 1},
                 {QStringLiteral(":visible"), hidden ? 0 : 1},
                 {QStringLiteral(":user"), por_id},
                 {QStringLiteral(":naam"), action}});
    });
}

bool CopyRights(platform::Db &db, int fromUser, int toUser)
{
    return guarded([&] {
        db.exec(QStringLiteral("insert into beveiliging (bev_por_id, bev_naam_component, bev_visible, bev_enabled)"
                               " select :to, bron.bev_naam_component, bron.bev_visible, bron.bev_enabled"
                               " from beveiliging bron where bron.bev_por_id = :from"
                               " and not exists (select 1 from beveiliging eigen where eigen.bev_por_id = :to2"
                               " and eigen.bev_naam_component = bron.bev_naam_component)"),
                {{QStringLiteral(":to"), toUser}, {QStringLiteral(":to2"), toUser}, {QStringLiteral(":from"), fromUser}});
    });
}

QList<QVariantMap> copyRightsSources(platform::Db &db, int bdr_id, int loggedIn, int edited)
{
    QSqlQuery q = db.exec(QStringLiteral("select por_id, por_naam from portaal"
                                         " where por_id in (select bev_por_id from beveiliging)"
                                         " and por_bedrijf = :bdr_id and por_id <> :nummer and por_id <> :anders"
                                         " order by por_naam"),
                          {{QStringLiteral(":bdr_id"), bdr_id},
                           {QStringLiteral(":nummer"), loggedIn},
                           {QStringLiteral(":anders"), edited}});
    QList<QVariantMap> rows;
    while (q.next())
        rows.append({{QStringLiteral("por_id"), q.value(0)}, {QStringLiteral("por_naam"), q.value(1)}});
    return rows;
}

} // namespace shell
