#pragma once

#include <messaging/compose.h>

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace platform {
class Db;
}

namespace messaging {

// "Verzenden van een email": fills one of the company's templates from the mail's source
// row and hands body, subject, address and sender back to its opener, which sends.
class TFEmailVoorbeeld final : public QDialog {
    Q_OBJECT
public:
    TFEmailVoorbeeld(platform::Db &db, int company, const ComposeRequest &request, const FillContext &fill,
                     const QString &senderName1, const QString &senderName2, QWidget *parent = nullptr);

    QLineEdit *GSMNUMMER = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr;
    QLineEdit *Onderwerp = nullptr;
    QComboBox *AfzenderEmail = nullptr;
    QPlainTextEdit *Pakket = nullptr;
    QPushButton *Button1 = nullptr; // "AFBREKEN"
    QPushButton *Button2 = nullptr; // "VERZENDEN"

    bool Verzenden = false;
    // The body as it goes out: "<br>" for every line break.
    QString body() const;
    // Chooses a template by its position in the list and fills it in.
    void chooseTemplate(int index);

private:
    void accepted();
    void cancelled();

    QList<EmailTemplate> m_templates;
    ComposeSources m_sources;
    FillContext m_fill;
};

} // namespace messaging

extern QPointer<messaging::TFEmailVoorbeeld> FEmailVoorbeeld;
