#pragma once

#include <platform/ui/maintenanceform.h>

#include <QHash>
#include <QMap>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace shell {

// The tab "Gebruikers" of the company form: the users of one company and their details,
// section rights, role and log-in checks. The password is typed anew to change it; the
// stored hash is never read into the form.
class TFGebruikers final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFGebruikers(platform::Db &db, QWidget *parent = nullptr);
    ~TFGebruikers() override;

    // Shows the users of the company; `loggedIn` is the logged-in user (no rights of his own).
    void Openen(int bdr_id, int loggedIn);
    // "Status gebruikers": 0 all, 1 active, 2 inactive.
    void setStatusFilter(int status);

    void NieuwClick();
    // The save with its checks; false when refused (the row stays in edit).
    bool OpslaanClick() { return post(); }
    void VerwijderenClick() { deleteRow(); }
    void AllesUitschakelenClick();
    void AllesInschakelenClick();
    void RechtenInstellenClick();
    // "ZOEKEN": the first user whose name holds the typed text.
    void ZoekenClick() { search(); }
    void search() override;
    // "Koppelen aan een debiteur" / "Koppelen aan een personeelslid".
    void KoppelDebiteurClick();
    void KoppelPersoneelClick();
    // "Verzenden": the account data to the user by e-mail.
    void VerzendenClick();

    // The user shown; 0 for a new one.
    qint64 currentId() const { return isInserting() ? 0 : currentKey().toLongLong(); }

    // Opens the per-action rights of a user (the main window's rights form).
    std::function<void(int por_id, const QString &name)> openRights;

    QComboBox *StatusGebruikers = nullptr;
    QTabWidget *Tabs = nullptr;
    QLineEdit *por_naam = nullptr, *por_inlogcode = nullptr, *por_paswoord = nullptr, *por_email = nullptr,
              *por_telefoon = nullptr;
    QComboBox *por_actief = nullptr, *por_taal = nullptr, *por_groep = nullptr;
    platform::ValueCombo *por_subcentrale = nullptr;
    QLabel *por_leerling = nullptr, *por_chauffeur = nullptr, *por_id = nullptr;
    QPushButton *BtnKoppelDebiteur = nullptr, *BtnKoppelPersoneel = nullptr, *BtnVerzenden = nullptr,
                *BtnExterneGebruikers = nullptr;
    QPushButton *BtnRechten = nullptr, *BtnLeerlingWeg = nullptr, *BtnChauffeurWeg = nullptr, *BtnAllesUit = nullptr,
                *BtnAllesAan = nullptr;
    // One choice per section right and per log-in check, by column name.
    QMap<QString, QComboBox *> Switches;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    void showRow(const QVariantMap &row) override;
    QVariantMap editedRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;
    bool confirmDelete() override;
    void removeRow(const QVariant &key) override;
    int findRow(const QString &text) const override;

private:
    void setLink(const char *column, int id);
    void updateRightsButton();

    int m_loggedIn = 0;
    int m_status = 0;
    // The debtor and staff member the user is linked to, as shown.
    QVariantMap m_links;
    // Passwords set in this window, by user: only the hash is stored, so the account mail can
    // carry a password only while the window knows it.
    QHash<qint64, QString> m_setPasswords;
};

} // namespace shell
