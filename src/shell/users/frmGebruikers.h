#pragma once

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace platform { class Db; }

namespace shell {

// The tab "Gebruikers" of the company form: the users of one company and their details,
// section rights, role and log-in checks. The password is typed anew to change it; the
// stored hash is never shown.
class TFGebruikers final : public QWidget {
    Q_OBJECT
public:
    TFGebruikers(platform::Db &db, QWidget *parent = nullptr);
    ~TFGebruikers() override;

    // Shows the users of the company; `loggedIn` is the logged-in user (no rights of his own).
    void Openen(int bdr_id, int loggedIn);
    // "Status gebruikers": 0 all, 1 active, 2 inactive.
    void setStatusFilter(int status);

    void NieuwClick();
    // The save with its checks; false when refused (the row stays in edit).
    bool OpslaanClick();
    void VerwijderenClick();
    void AllesUitschakelenClick();
    void AllesInschakelenClick();
    void RechtenInstellenClick();
    // "ZOEKEN": the first user whose name holds the typed text.
    void ZoekenClick();
    // "Koppelen aan een debiteur" / "Koppelen aan een personeelslid".
    void KoppelDebiteurClick();
    void KoppelPersoneelClick();
    // "Verzenden": the account data to the user by e-mail.
    void VerzendenClick();

    // The lookup dialogs (tests replace them): the typed search text, and a choice of rows
    // (key, text) with its caption; nothing when cancelled.
    std::function<std::optional<QString>(const QString &prompt)> askSearchText;
    std::function<std::optional<int>(const QString &caption, const QList<QPair<int, QString>> &rows)> chooseRow;

    // The current row as the editors hold it.
    QVariantMap currentRow() const;
    qint64 currentId() const { return m_row.value(QStringLiteral("por_id")).toLongLong(); }

    // Opens the per-action rights of a user (the main window's rights form).
    std::function<void(int por_id, const QString &name)> openRights;

    QListWidget *Lijst = nullptr;
    QComboBox *StatusGebruikers = nullptr;
    QTabWidget *Tabs = nullptr;
    QLineEdit *por_naam = nullptr, *por_inlogcode = nullptr, *por_paswoord = nullptr, *por_email = nullptr,
              *por_telefoon = nullptr;
    QComboBox *por_actief = nullptr, *por_taal = nullptr, *por_groep = nullptr, *por_subcentrale = nullptr;
    QLabel *por_leerling = nullptr, *por_chauffeur = nullptr, *por_id = nullptr;
    QPushButton *BtnZoeken = nullptr, *BtnKoppelDebiteur = nullptr, *BtnKoppelPersoneel = nullptr,
                *BtnVerzenden = nullptr;
    QPushButton *BtnNieuw = nullptr, *BtnOpslaan = nullptr, *BtnVerwijderen = nullptr, *BtnRechten = nullptr,
                *BtnLeerlingWeg = nullptr, *BtnChauffeurWeg = nullptr, *BtnAllesUit = nullptr, *BtnAllesAan = nullptr;
    // One choice per section right and per log-in check, by column name.
    QMap<QString, QComboBox *> Switches;

private:
    void reload(qint64 keep = 0);
    void showRow(const QVariantMap &row);
    void rowChanged();

    platform::Db &m_db;
    int m_company = 0;
    int m_loggedIn = 0;
    int m_status = 0;
    QVariantMap m_row;
    QList<QVariantMap> m_rows;
};

} // namespace shell
