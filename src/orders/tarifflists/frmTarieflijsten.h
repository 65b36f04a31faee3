#pragma once

#include "tarifflists.h"

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QProgressBar;
class QSpinBox;
class QTableWidget;

namespace platform { class DecimalField; }

namespace orders {

// "Tarieflijsten": the price lists shared by the companies, and the articles on the current list
// with their prices.
class TFTarieflijsten final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFTarieflijsten(platform::Db &db, int company, QWidget *parent = nullptr);

    // The article rows of the current list: a new one chosen in the article search, the current
    // one stored, deleted, or read again.
    void artikelToevoegen();
    bool artikelOpslaan();
    void artikelVerwijderen();
    void artikelenLezen(int keep = 0);
    int currentArticleRow() const;
    int articleRowCount() const { return int(m_articles.size()); }
    // "Importeren", "Korting % berekenen", "Toeslag % berekenen".
    void Importeren();
    void Percentage(bool surcharge);

    QTableWidget *Artikelen = nullptr;
    platform::DecimalField *Bedrag = nullptr;
    QSpinBox *StdMinuten = nullptr, *StdKm = nullptr;
    QProgressBar *Voortgang = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    void search() override;

private:
    void showArticle();
    int currentList() const;

    int m_company;
    QList<ListArticle> m_articles;
    bool m_filling = false;
};

} // namespace orders

extern QPointer<orders::TFTarieflijsten> FTarieflijsten;
