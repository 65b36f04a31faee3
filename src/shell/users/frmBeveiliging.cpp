#include "frmBeveiliging.h"

#include "rights.h"

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

shell::TFBeveiliging *FBeveiliging = nullptr;

namespace shell {


namespace {

const QString kCheckCaption = QStringLiteral("Controle gegevens");
const QString kCopyCaption = QStringLiteral("Overname van de rechten");

bool isCategory(const QTreeWidgetItem *item) { return item && !item->parent(); }

// The user whose rights are copied, from the pick list "Kopieer rechten".
std::optional<int> lookupUser(QWidget *parent, const QList<QVariantMap> &rows)
{
    QList<QPair<QString, QVariantMap>> items;
    for (const QVariantMap &r : rows)
        items.append({r.value(QStringLiteral("por_naam")).toString(), r});
    const QVariantMap chosen = platform::pickFromList(parent, QStringLiteral("Kopieer rechten"), items);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.value(QStringLiteral("por_id")).toInt();
}

} // namespace

TFBeveiliging::TFBeveiliging(platform::Db &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    FBeveiliging = this;
    setObjectName(QStringLiteral("FBeveiliging"));
    setWindowTitle(QStringLiteral("Instellen rechten per gebruiker"));

    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    const auto button = [&](QPushButton *&b, const char *name, const QString &text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
    };
    button(BtnMoveAllLeft, "BtnMoveAllLeft", QStringLiteral("Invoegen"));
    button(BtnCancel, "BtnCancel", QStringLiteral("Verwijder onderdeel"));
    button(BtnRecycle, "BtnRecycle", QStringLiteral("Verwijder alle onderdelen"));
    button(KopieerRechten, "KopieerRechten", QStringLiteral("Kopieer rechten"));
    bar->addStretch();
    button(BtnSluiten, "BtnSluiten", QStringLiteral("Sluiten"));
    layout->addLayout(bar);

    auto *trees = new QHBoxLayout;
    TreeView2 = new QTreeWidget(this);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    TreeView2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TreeView2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trees->addWidget(TreeView2);
    trees->addWidget(TreeView1);
    auto *side = new QVBoxLayout;
    cb_invisible = new QCheckBox(QStringLiteral("Optie verbergen"), this);
    cb_invisible->setObjectName(QStringLiteral("cb_invisible"));
    cb_disabled = new QCheckBox(QStringLiteral("Optie uitschakelen"), this);
    cb_disabled->setObjectName(QStringLiteral("cb_disabled"));
    Logo = new QLabel(this);
    Logo->setObjectName(QStringLiteral("Logo"));
    side->addWidget(cb_invisible);
    side->addWidget(cb_disabled);
    side->addStretch();
    side->addWidget(Logo);
    trees->addLayout(side);
    layout->addLayout(trees);

    connect(BtnMoveAllLeft, &QPushButton::clicked, this, &TFBeveiliging::BtnMoveAllLeftClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFBeveiliging::BtnCancelClick);
    connect(BtnRecycle, &QPushButton::clicked, this, &TFBeveiliging::BtnRecycleClick);
    connect(KopieerRechten, &QPushButton::clicked, this, &TFBeveiliging::KopieerRechtenClick);
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(TreeView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        updateButtons();
        showSettings();
    });
    connect(TreeView2, &QTreeWidget::itemSelectionChanged, this, &TFBeveiliging::updateButtons);
    connect(cb_invisible, &QCheckBox::clicked, this, &TFBeveiliging::writeSettings);
    connect(cb_disabled, &QCheckBox::clicked, this, &TFBeveiliging::writeSettings);
    cb_invisible->hide();
    cb_disabled->hide();
    updateButtons();
}

TFBeveiliging::~TFBeveiliging()
{
    if (FBeveiliging == this)
        FBeveiliging = nullptr;
}

void TFBeveiliging::Openen(const QList<QAction *> &actMenus, int por_id, const QString &userName, int bdr_id,
                           int loggedIn)
{
    m_company = bdr_id;
    m_loggedIn = loggedIn;
    setWindowTitle(QStringLiteral("Instellen rechten per gebruiker ") + userName);
    FillTreeViews(actMenus, por_id);
    exec();
}

bool TFBeveiliging::FillTreeViews(const QList<QAction *> &actMenus, int por_id)
{
    m_user = por_id;
    TreeView1->clear();
    TreeView2->clear();
    QMap<QString, QTreeWidgetItem *> left, right;
    for (QAction *a : actMenus) {
        const QString category = actionCategory(a);
        QTreeWidgetItem *&l = left[category];
        if (!l)
            l = new QTreeWidgetItem(TreeView2, {category});
        new QTreeWidgetItem(l, {a->objectName()});
    }
    QSet<QString> withRow;
    bool ok = true;
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select bev_naam_component from beveiliging where bev_por_id = :user"),
                                {{QStringLiteral(":user"), por_id}});
        while (q.next())
            withRow.insert(q.value(0).toString());
    } catch (const std::exception &) {
        ok = false;
    }
    for (QAction *a : actMenus) {
        if (!withRow.contains(a->objectName()))
            continue;
        const QString category = actionCategory(a);
        QTreeWidgetItem *&r = right[category];
        if (!r)
            r = new QTreeWidgetItem(TreeView1, {category});
        new QTreeWidgetItem(r, {a->objectName()});
    }
    TreeView1->expandAll();
    TreeView2->expandAll();
    updateButtons();
    return ok;
}

QTreeWidgetItem *TFBeveiliging::rightNode(const QString &text) const
{
    const QList<QTreeWidgetItem *> found = TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QTreeWidgetItem *TFBeveiliging::lastRightCategory(const QString &text) const
{
    QTreeWidgetItem *last = nullptr;
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        if (TreeView1->topLevelItem(i)->text(0) == text)
            last = TreeView1->topLevelItem(i);
    return last;
}

void TFBeveiliging::insertAction(const QString &name, const QString &category)
{
    if (!InsertAction(m_db, m_user, name))
        return;
    QTreeWidgetItem *parent = lastRightCategory(category);
    if (!parent)
        parent = new QTreeWidgetItem(TreeView1, {category});
    new QTreeWidgetItem(parent, {name});
    parent->setExpanded(true);
}

void TFBeveiliging::BtnMoveAllLeftClick()
{
    for (QTreeWidgetItem *item : TreeView2->selectedItems()) {
        if (isCategory(item)) {
            QTreeWidgetItem *category = rightNode(item->text(0));
            if (category) {
                platform::showMessage(this, {platform::MessageKind::Warning, kCheckCaption,
                                             QStringLiteral("Deze categorie bestaat reeds in de rechtenstructuur")});
            } else {
                category = new QTreeWidgetItem(TreeView1, {item->text(0)});
            }
            for (int i = 0; i < item->childCount(); ++i) {
                const QString name = item->child(i)->text(0);
                if (!rightNode(name))
                    insertAction(name, category->text(0));
            }
            continue;
        }
        const QString category = item->parent()->text(0);
        if (!rightNode(category))
            new QTreeWidgetItem(TreeView1, {category});
        if (rightNode(item->text(0))) {
            platform::showMessage(this, {platform::MessageKind::Warning, kCheckCaption,
                                         QStringLiteral("Dit onderdeel bestaat reeds in de rechtenstructuur")});
            continue;
        }
        insertAction(item->text(0), category);
    }
    updateButtons();
}

void TFBeveiliging::BtnCancelClick()
{
    const QList<QTreeWidgetItem *> selected = TreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    if (!isCategory(item)) {
        if (!platform::askYesNo(this, QStringLiteral("Wenst u het onderdeel te verwijderen?"), kCheckCaption))
            return;
        if (!DeleteAction(m_db, m_user, item->text(0)))
            return;
        QTreeWidgetItem *category = item->parent();
        delete item;
        if (category && category->childCount() == 0)
            delete category;
    } else {
        if (!platform::askYesNo(this, QStringLiteral("Wenst u deze onderdelen te verwijderen?"), kCheckCaption))
            return;
        for (int i = 0; i < item->childCount(); ++i)
            DeleteAction(m_db, m_user, item->child(i)->text(0));
        delete item;
    }
    updateButtons();
}

void TFBeveiliging::BtnRecycleClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u alle onderdelen te verwijderen?"), kCheckCaption))
        return;
    if (!DeleteAllActions(m_db, m_user))
        return;
    platform::information(this, QStringLiteral("Rechten werden verwijderd voor de gebruiker"), kCopyCaption);
    reject();
}

void TFBeveiliging::KopieerRechtenClick()
{
    const std::optional<int> from = lookupUser(this, copyRightsSources(m_db, m_company, m_loggedIn, m_user));
    if (!from)
        return;
    if (!CopyRights(m_db, *from, m_user))
        return;
    platform::information(this, QStringLiteral("Rechten werden aangemaakt voor de gebruiker"), kCopyCaption);
    reject();
}

void TFBeveiliging::updateButtons()
{
    BtnMoveAllLeft->setEnabled(!TreeView2->selectedItems().isEmpty());
    BtnCancel->setEnabled(!TreeView1->selectedItems().isEmpty());
    KopieerRechten->setEnabled(TreeView1->selectedItems().isEmpty());
}

void TFBeveiliging::showSettings()
{
    const QList<QTreeWidgetItem *> selected = TreeView1->selectedItems();
    const bool action = !selected.isEmpty() && !isCategory(selected.first());
    cb_invisible->setVisible(action);
    cb_disabled->setVisible(action);
    if (!action)
        return;
    bool hidden = false, disabled = false;
    if (!GetSettings(m_db, hidden, disabled, selected.first()->text(0), m_user))
        return;
    m_loading = true;
    cb_invisible->setChecked(hidden);
    cb_disabled->setChecked(disabled);
    m_loading = false;
}

void TFBeveiliging::writeSettings()
{
    const QList<QTreeWidgetItem *> selected = TreeView1->selectedItems();
    if (m_loading || selected.isEmpty() || isCategory(selected.first()))
        return;
    SetSettings(m_db, cb_invisible->isChecked(), cb_disabled->isChecked(), selected.first()->text(0), m_user);
}

} // namespace shell
