#pragma once

// "Documenten rouwvervoer": the documents of one funeral dossier, with their file viewed,
// scanned into or sent by e-mail to the client.
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace platform {
class Db;
class DocumentsPanel;
} // namespace platform

namespace orders::funeral {

class TFDocumentenRouwvervoer final : public QDialog {
    Q_OBJECT
public:
    TFDocumentenRouwvervoer(platform::Db &db, int company, QWidget *parent = nullptr);

    // Set by the opener: the funeral order, its client and the order's e-mail address (kept).
    int dossier = 0;
    int Debiteurnummer = 0;
    QString Email;

    void Scan();
    void Emailen();

    platform::DocumentsPanel *Documenten = nullptr;
    QPushButton *BtnBekijken = nullptr, *BtnScan = nullptr, *BtnEmail = nullptr;
    QLabel *Voorbeeld = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void currentChanged(int row);

    platform::Db &m_db;
    int m_company;
};

} // namespace orders::funeral

extern QPointer<orders::funeral::TFDocumentenRouwvervoer> FDocumentenRouwvervoer;
