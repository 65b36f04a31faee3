#pragma once

// The documents of one record: rows that point to files, each with a description and a date.
// The panel checks a row before it is stored,
// asks before a row is deleted (the file stays), and opens a file with the desktop's program.
#include <platform/documentstore.h>

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform {

class DocumentsPanel : public QWidget {
    Q_OBJECT
public:
    DocumentsPanel(DocumentStore store, QWidget *parent = nullptr);

    // Shows the documents of a record (0: none, nothing can be added).
    void setRecord(int record);
    int record() const { return m_record; }
    const QList<DocumentRecord> &records() const { return m_rows; }

    void insertDocument();
    bool postDocument();
    void deleteDocument();
    // "...": the file the row points to.
    void chooseFile();
    // "Bekijken": opens the file with the desktop's program for its kind; only a regular file
    // of a document kind (PDF, pictures, office documents, text, mail), never a program.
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

    DocumentStore m_store;
    int m_record = 0;
    int m_current = -1;
    bool m_inserting = false;
    QList<DocumentRecord> m_rows;
};

} // namespace platform
