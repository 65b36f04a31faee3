#pragma once

#include "reportregister.h"
#include "reports.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace shell {

// The register of report layouts of the active company ("Standaardrapporten"): the list
// with its group filter, the row being edited, the import of standard layouts, the
// rebuilding of the report menu and the layout editor.
class TFStandaardrapporten final : public QWidget {
    Q_OBJECT
public:
    // `rebuildMenu` runs the main window's RapportenMenu.
    TFStandaardrapporten(ReportContextSource context, std::function<void()> rebuildMenu, QWidget *parent = nullptr);
    ~TFStandaardrapporten() override;

    // Opens the layout editor on a file; tests replace it.
    std::function<void(const QString &file, const QString &folder)> openEditor;

    // Handlers of the window's commands.
    void Importeren();
    void MappenBijwerken();
    void Zoeken();
    void ZoekenLocatie();
    void RapportMaken();
    void RapportWijzigen();
    void Nieuw();
    bool Opslaan();
    void Annuleren();
    void Verwijderen();
    void Vernieuwen();
    void setFilter(int index);   // 0 "Alle rapporten", else the group

    // The list as shown and the row being edited.
    QList<ReportRow> rows() const { return m_rows; }
    int currentId() const;
    void selectId(int rap_id);
    bool editing() const { return m_editing; }
    QLineEdit *omschrijving() const { return m_omschrijving; }
    QLineEdit *locatie() const { return m_locatie; }
    QComboBox *soort() const { return m_soort; }
    QComboBox *filter() const { return m_filter; }

private:
    void reopen(int keepId);
    void showCurrent();
    void startEdit();
    QString reportsFolder() const;

    ReportContextSource m_context;
    std::function<void()> m_rebuildMenu;
    QList<ReportRow> m_rows;
    ReportRow m_edit;
    bool m_editing = false;
    bool m_loading = false;
    QComboBox *m_filter = nullptr;
    QTableWidget *m_grid = nullptr;
    QLineEdit *m_omschrijving = nullptr;
    QLineEdit *m_locatie = nullptr;
    QComboBox *m_soort = nullptr;
    QPushButton *m_zoekenLocatie = nullptr;
    QPushButton *m_opslaan = nullptr;
    QPushButton *m_annuleren = nullptr;
};

} // namespace shell

extern shell::TFStandaardrapporten *FStandaardrapporten;
