#pragma once

#include <QDialog>
#include <QList>
#include <QVariantMap>


class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform { class Db; }

namespace shell {

// "Instellen rechten per gebruiker": the per-action rights of one user. The left tree holds
// every action of the main window's list by category, the right tree the actions the user
// has a row for; each right-tree action can be hidden or disabled for him.
class TFBeveiliging final : public QDialog {
    Q_OBJECT
public:
    TFBeveiliging(platform::Db &db, QWidget *parent = nullptr);
    ~TFBeveiliging() override;

    // Fills both trees for the user and shows the form modally.
    void Openen(const QList<QAction *> &actMenus, int por_id, const QString &userName, int bdr_id, int loggedIn);
    // Fills the trees; false on a database error.
    bool FillTreeViews(const QList<QAction *> &actMenus, int por_id);

    void BtnMoveAllLeftClick();    // "Invoegen"
    void BtnCancelClick();         // "Verwijder onderdeel"
    void BtnRecycleClick();        // "Verwijder alle onderdelen"
    void KopieerRechtenClick();    // "Kopieer rechten"

    QTreeWidget *TreeView1 = nullptr;   // the user's rights
    QTreeWidget *TreeView2 = nullptr;   // every action
    QPushButton *BtnMoveAllLeft = nullptr, *BtnCancel = nullptr, *BtnRecycle = nullptr, *KopieerRechten = nullptr,
                *BtnSluiten = nullptr;
    QCheckBox *cb_invisible = nullptr, *cb_disabled = nullptr;
    QLabel *Logo = nullptr;

private:
    QTreeWidgetItem *rightNode(const QString &text) const;
    QTreeWidgetItem *lastRightCategory(const QString &text) const;
    void insertAction(const QString &name, const QString &category);
    void updateButtons();
    void showSettings();
    void writeSettings();

    platform::Db &m_db;
    int m_user = 0;
    int m_company = 0;
    int m_loggedIn = 0;
    bool m_loading = false;
};

} // namespace shell

extern shell::TFBeveiliging *FBeveiliging;
