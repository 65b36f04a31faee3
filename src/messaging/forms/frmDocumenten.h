#pragma once

#include <messaging/compose.h>
#include <messaging/mailservice.h>
#include <messaging/services.h>

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace platform {
class Db;
}

namespace messaging {

// "Verzenden van een document per email": one document with a text, from one of the two
// sender profiles, always sent at once.
class TFVerzendenDocument final : public QDialog {
    Q_OBJECT
public:
    TFVerzendenDocument(platform::Db &db, int company, const DocumentMail &document,
                        QWidget *parent = nullptr);

    QLineEdit *DocSoort = nullptr;
    QLabel *DocBijlage = nullptr;
    QLineEdit *DocOntvanger = nullptr;
    QLineEdit *DocOnderwerp = nullptr;
    QPlainTextEdit *DocToelichting = nullptr;
    QLineEdit *Voorwaarden = nullptr;
    QComboBox *StandaardDocument = nullptr;
    QComboBox *Contactpersoon = nullptr;
    QComboBox *AfzenderDocument = nullptr;
    QPushButton *BtnVerzenden = nullptr, *BtnSluiten = nullptr, *BtnVoorwaarden = nullptr;
    // The two sender profiles and the mail options, as the session had them when the dialog
    // opened.
    MailSettings mail;

    void chooseTemplate(int index);
    void chooseContact(int index);
    void VerzendenDocument();
    void OpzoekenVoorwaarden();
    // Whether the mail server accepted the document.
    bool sent() const { return m_sent; }

private:
    platform::Db &m_db;
    DocumentMail m_document;
    bool m_sent = false;
    SourceRow m_source;
    QList<EmailTemplate> m_templates;
    QList<QPair<QString, QString>> m_contacts; // name, address
};

// "Bellen via Skype": a call request for the outside calling process.
class TFSkypeAPI final : public QDialog {
    Q_OBJECT
public:
    TFSkypeAPI(platform::Db &db, QWidget *parent = nullptr);

    QLineEdit *Belnummer = nullptr;
    QLabel *Ritnummer = nullptr;
    QPushButton *BtnBellen = nullptr, *BtnAfbreken = nullptr;

    void BellenActiveren();

private:
    platform::Db &m_db;
};

} // namespace messaging

extern QPointer<messaging::TFVerzendenDocument> FVerzendenDocument;
extern QPointer<messaging::TFSkypeAPI> FSkypeAPI;
