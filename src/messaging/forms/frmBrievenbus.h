#pragma once

#include <messaging/mailbox.h>

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
namespace platform {
class Db;
}

namespace messaging {

// "Persoonlijke brievenbus": the user's sent and received messages; write, answer and
// forward, forward by e-mail, mark read and mark deleted.
class TFBrievenbus final : public QDialog {
    Q_OBJECT
public:
    TFBrievenbus(platform::Db &db, int user, const QString &userName, QWidget *parent = nullptr);

    QTableWidget *Lijst = nullptr;
    QLineEdit *Omschrijving = nullptr;
    QPlainTextEdit *Bericht = nullptr;
    QLabel *OntvangerLabel = nullptr;
    QComboBox *Ontvanger = nullptr;
    QPushButton *BtnGelezen = nullptr, *BtnNieuw = nullptr, *BtnOpslaan = nullptr, *BtnVerwijder = nullptr,
                *BtnAfbreken = nullptr, *BtnBeantwoorden = nullptr, *BtnDoorsturen = nullptr,
                *BtnDoorsturenEmail = nullptr, *BtnSluiten = nullptr;

    void Openen();
    void NieuwBericht();
    void Opslaan();
    void Afbreken();
    void Beantwoorden();
    void Doorsturen();
    void DoorsturenViaEmail();
    void MarkeerGelezen();
    void Verwijder();

    bool composing() const { return m_composing; }
    const QList<MailboxMessage> &messages() const { return m_messages; }
    const MailboxMessage *current() const;
    void selectMessage(qint64 id);

protected:
    void done(int result) override;

private:
    void fillList();
    void showCurrent();
    void updateControls();
    void startDraft(const MailboxDraft &draft, bool focusBody);

    platform::Db &m_db;
    int m_user;
    QString m_userName;
    QList<MailboxMessage> m_messages;
    bool m_composing = false;
};

} // namespace messaging

extern QPointer<messaging::TFBrievenbus> FBrievenbus;
