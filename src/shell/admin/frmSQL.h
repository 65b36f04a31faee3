#pragma once

#include "datawizard.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace platform {
class Db;
class DockButtons;
}

namespace shell::admin {

// "SQL Data Wizard": queries over the company database, read only, with the result in a grid
// and its export to a workbook.
class TFSQL final : public QWidget {
    Q_OBJECT
public:
    TFSQL(platform::Db &db, const QString &queryFolder, const QString &exportFolder,
          QWidget *parent = nullptr);

    // "Koppelen" docks the window through this.
    void setDocking(std::function<void(QWidget *)> dock);

    void OpenenQuery(const QString &file = {});
    void BewaarQuery(const QString &file = {});
    void Uitvoeren();
    void Exporteren(const QString &file = {});

    // The query builder: a table, its columns, conditions and an order make a statement.
    void TabelGekozen();
    void VoorwaardeToevoegen();
    // "SQL maken": the built statement as a new query in the editor; false when it is not sound.
    bool MaakSQL();
    // "Voorbeeld": the built statement's first 10 rows in the result page.
    void Voorbeeld();
    QComboBox *Tabel = nullptr;
    QListWidget *Kolommen = nullptr;
    QTableWidget *Voorwaarden = nullptr;
    QComboBox *Sorteren = nullptr;
    QCheckBox *Aflopend = nullptr;

    QTabWidget *pages = nullptr;
    QPlainTextEdit *Query = nullptr;
    QTableView *Resultaat = nullptr;
    QStandardItemModel *resultModel = nullptr;

private:
    void showResult(const QueryResult &result);

    platform::Db &m_db;
    QString m_queryFolder, m_exportFolder;
    platform::DockButtons *m_docking = nullptr;
};

} // namespace shell::admin

extern QPointer<shell::admin::TFSQL> FSQL;
