#pragma once

// The documents of one record: rows that point to files, each with a description and a date.
// The panel checks a row before it is stored,
// asks before a row is deleted (the file stays), and opens a file with the desktop's program.
// A record's owner may add sending a document by e-mail and scanning paper into a row's file.
#include <platform/documentstore.h>

#include <QWidget>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform {

// Scanning paper into the file of a stored document row.
struct DocumentScanner {
    QString folder;   // the scan folder
    QString prefix;   // the kind's sub-folder and file prefix ("chf", "wag", "rei", ...)
    // Scans into the base name with the default extension (".jpg"); the scanner may save as
    // ".pdf" instead. The file saved, empty when nothing was saved.
    std::function<QString(const QString &baseName, const QString &extension)> scan;
};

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
    const DocumentRecord *current() const { return m_current >= 0 ? &m_rows[m_current] : nullptr; }

    // "EMAIL" is offered; pressing it asks the owner to send the current document.
    void setMailing(bool on);
    void Email();
    // "SCAN" is offered, scanning with this scanner.
    void setScanner(DocumentScanner scanner);
    void Scan();
    void setDeleteQuestion(const QString &question) { m_deleteQuestion = question; }
    // Whether a row needs a file before it is stored; a list that scans into stored rows
    // takes rows with a description only.
    void setLocationRequired(bool required) { m_locationRequired = required; }

    QTableWidget *grid = nullptr;
    QLineEdit *Omschrijving = nullptr;
    QDateEdit *Datum = nullptr;
    QLineEdit *Locatie = nullptr;
    QPushButton *BtnZoekenBestand = nullptr;
    QPushButton *BtnBekijken = nullptr;
    QPushButton *BtnEmail = nullptr;
    QPushButton *BtnScan = nullptr;
    QLabel *Afbeelding = nullptr;   // the current file when it is a picture

signals:
    void emailRequested(const platform::DocumentRecord &document);

signals:
    // Another row is current (-1: none).
    void currentChanged(int row);

private:
    void reload(int keepId);
    void showRow();

    DocumentStore m_store;
    DocumentScanner m_scanner;
    QString m_deleteQuestion = QStringLiteral("Wenst u het document te verwijderen in de database?");
    bool m_locationRequired = true;
    int m_record = 0;
    int m_current = -1;
    bool m_inserting = false;
    QList<DocumentRecord> m_rows;
};

} // namespace platform
