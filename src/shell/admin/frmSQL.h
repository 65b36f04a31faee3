#pragma once

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace platform {
class Db;
}

namespace shell::admin {

// "SQL Data Wizard": queries over the company database, read only, with the result in a grid
// and its export to a workbook.
class TFSQL final : public QWidget {
    Q_OBJECT
public:
    TFSQL(platform::Db &db, const QString &queryFolder, const QString &exportFolder,
          QWidget *parent = nullptr);

    void OpenenQuery(const QString &file = {});
    void BewaarQuery(const QString &file = {});
    void Uitvoeren();
    void Exporteren(const QString &file = {});

    QTabWidget *pages = nullptr;
    QPlainTextEdit *Query = nullptr;
    QTableView *Resultaat = nullptr;
    QStandardItemModel *resultModel = nullptr;

private:
    platform::Db &m_db;
    QString m_queryFolder, m_exportFolder;
};

} // namespace shell::admin

extern QPointer<shell::admin::TFSQL> FSQL;
