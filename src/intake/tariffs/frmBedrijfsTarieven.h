#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QTabWidget;

namespace intake::tariffs {

// The periods of a tariff on the page "Afwijkingen": only the company-wide ones (no
// traveller, no paying party), newest first. A new period starts from the tariff's amounts.
class TariffPeriods final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TariffPeriods(platform::Db &db, QWidget *parent = nullptr);
    void setTariff(const QVariantMap &tariff);
    // The captions of the first two amounts follow the tariff's kind.
    void setAmountCaptions(const QString &bedrag, const QString &extra);

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return m_tariff.value(QStringLiteral("bta_id")).isValid(); }

private:
    QVariantMap m_tariff;
};

// The kilometre bands of a kind-22 tariff on the page "Staffels".
class TariffBands final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TariffBands(platform::Db &db, QWidget *parent = nullptr);
    void setTariff(const QVariant &tariffId);

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return m_tariff.isValid(); }

private:
    QVariant m_tariff;
};

// "Tarieven": the company's tariffs, what each kind shows, its periods and bands, the copy
// of a tariff and the dialogs of the region and location tariffs.
class TFBedrijfsTarieven final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFBedrijfsTarieven(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFBedrijfsTarieven() override;

    // The list filter of the bottom buttons.
    enum class Filter { Alles, Actief, NietActief };
    void setFilter(Filter filter);
    // Shows the amounts and pages of a kind (the current row's, or the kind just clicked).
    void UpdateLabels(int kind);
    int shownKind() const;
    // "Kopieer": after the question, a copy of the current tariff; the list returns to the source.
    void Kopieer();
    // "Rapport": the report "Overzicht tarieven" of the listed tariffs; its layout text.
    void Rapport();
    QString reportLayout() const;
    void openToelatingstabel();
    void openTarievenPerLocaties();

    QTabWidget *PageControl = nullptr;
    QWidget *TabTarief = nullptr, *TabEenheden = nullptr, *TabAfwijkingen = nullptr, *TabStaffels = nullptr;
    QButtonGroup *bta_soort = nullptr;
    QGroupBox *AmountPanel = nullptr;
    QLabel *amountLabels[4] = {};
    QWidget *amountEditors[4] = {};
    QPushButton *BtnRapport = nullptr, *BtnKopieer = nullptr, *BtnActief = nullptr, *BtnNietActief = nullptr, *BtnAlles = nullptr;
    QPushButton *BtnToelating = nullptr, *BtnLocaties = nullptr;
    TariffPeriods *Periodes = nullptr;
    TariffBands *Staffels = nullptr;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    void showRow(const QVariantMap &row) override;
    QVariantMap editedRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    void rowChanged();
    int m_company;
    Filter m_filter = Filter::Alles;
};

} // namespace intake::tariffs

extern QPointer<intake::tariffs::TFBedrijfsTarieven> FBedrijfsTarieven;
