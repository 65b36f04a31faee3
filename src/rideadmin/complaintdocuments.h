#pragma once

// The tab "Documenten" of the complaint register: the files that belong to one complaint.
#include <personnel/services.h>

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace rideadmin {

// The document kind of a complaint in the shared document list.
constexpr int kComplaintDocumentType = 10;

class ComplaintDocuments final : public QWidget {
    Q_OBJECT
public:
    ComplaintDocuments(platform::Db &db, int company, QWidget *parent = nullptr);

    // Shows the documents of a complaint (0: none, nothing can be added).
    void setComplaint(int kla_id);
    int complaint() const { return m_complaint; }
    const QList<personnel::DocumentRow> &rows() const { return m_rows; }

    void insertDocument();
    bool postDocument();
    void deleteDocument();
    // "...": the file the row points to.
    void chooseFile();
    // "Bekijken": opens the file with the desktop's program for its kind.
    void Bekijken();
    void moveTo(int row);

    QTableWidget *grid = nullptr;
    QLineEdit *Omschrijving = nullptr;
    QDateEdit *Datum = nullptr;
    QLineEdit *Locatie = nullptr;
    QPushButton *BtnZoekenBestand = nullptr;
    QPushButton *BtnBekijken = nullptr;

private:
    void reload(int keepId);
    void showRow();

    platform::Db &m_db;
    int m_company;
    int m_complaint = 0;
    int m_current = -1;
    bool m_inserting = false;
    QList<personnel::DocumentRow> m_rows;
};

} // namespace rideadmin
