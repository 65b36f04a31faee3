#pragma once

#include <messaging/smstexts.h>

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace platform {
class Db;
}

namespace messaging {

// A memo in which Enter adds no line break (an SMS is one line).
class SmsMemo final : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    void setMaxLength(int length) { m_maxLength = length; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_maxLength = 0;
};

// "Verzenden van een SMS": one text to one or more numbers.
class TFSMSVoorbeeld final : public QDialog {
    Q_OBJECT
public:
    TFSMSVoorbeeld(platform::Db &db, int company, QWidget *parent = nullptr);

    SmsMemo *Pakket = nullptr;
    QLineEdit *GSMNUMMER = nullptr;
    QComboBox *StandaardSMS = nullptr;
    QComboBox *Naam = nullptr;
    QPushButton *BtnVerzenden = nullptr, *BtnAfbreken = nullptr;

    void chooseText(int index);
    void chooseDriver(int index);

private:
    QList<StandardSms> m_texts;
    QList<SmsDriver> m_drivers;
};

// "Verzenden SMS bericht aan een groep": one text to the marked drivers.
class TFGroepsSMS final : public QDialog {
    Q_OBJECT
public:
    TFGroepsSMS(platform::Db &db, int company, QWidget *parent = nullptr);

    SmsMemo *Pakket = nullptr;
    QCheckBox *Maximum160 = nullptr;
    QTableWidget *Chauffeurs = nullptr;
    QComboBox *StandaardSMS = nullptr;
    QPushButton *BtnIedereen = nullptr, *BtnUitschakelen = nullptr, *BtnInDienst = nullptr,
                *BtnVerzenden = nullptr, *BtnAfbreken = nullptr;

    void toggle(int row);
    void selectAll(bool on);
    // Marks only the listed drivers who are now in service.
    void selectInService();
    void Verzenden();

private:
    void fillDrivers();

    platform::Db &m_db;
    int m_company;
    QList<StandardSms> m_texts;
    QList<SmsDriver> m_drivers;
};

// "SMS berichten": the company's standard SMS texts.
class TFBasisSMS final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFBasisSMS(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFBasisSMS() override;

protected:
    void showEvent(QShowEvent *event) override;
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    int m_company;
};

} // namespace messaging

extern QPointer<messaging::TFSMSVoorbeeld> FSMSVoorbeeld;
extern QPointer<messaging::TFGroepsSMS> FGroepsSMS;
extern messaging::TFBasisSMS *FBasisSMS;
