#pragma once

#include <platform/ui/maintenanceform.h>

#include <QColor>
#include <QPointer>

namespace platform::ui { class WebView; }

namespace shell {

// The shell's small docked maintenance lists. Each is a maintenance form of the kit: its
// list beside the current row's fields, a navigator, "Zoeken", "Koppelen" / "Ontkoppelen"
// and "Sluiten"; it frees itself when closed.

// "Opmerkingen": the standard remarks all companies share.
class TFOpmerkingen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFOpmerkingen(platform::Db &db, QWidget *parent = nullptr);
    // Leaving the description: an empty text takes the description.
    void OmschrijvingExit();

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
};

// "Werkboekjes": the drivers' work booklets of the company.
class TFWerkmappen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFWerkmappen(platform::Db &db, int company, QWidget *parent = nullptr);
    // Leaving the booklet number: an empty description takes the number.
    void MapnummerExit();

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
};

// "Schermfilters": the ride filters the dispatch screen offers. The condition is SQL that the
// screen runs, so only an administrator changes it, and only to a condition that prepares.
class TFSchermfilters final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFSchermfilters(platform::Db &db, int company, int userId, QWidget *parent = nullptr);
    bool mayEditCondition() const { return m_admin; }

protected:
    QVariantMap newRow() const override;
    void showRow(const QVariantMap &row) override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    bool m_admin = false;
    QString m_shownCondition;
};

// "Taakplanner": tasks a service outside the program carries out at their time.
class TFTaakplanner final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFTaakplanner(platform::Db &db, int userId, QWidget *parent = nullptr);
    static QString statusText(const QVariant &taa_actief);

protected:
    QVariantMap newRow() const override;

private:
    int m_user;
};

// "Systeem logboek": the company's system log, read only; the first column is a bar in the
// colour of the message type.
class TFLogboekSysteem final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFLogboekSysteem(platform::Db &db, int company, QWidget *parent = nullptr);
    // The bar's colour of a message type; invalid for types drawn normally.
    static QColor typeColour(int ber_type);
};

// "HTML": the web page texts; the browser page shows the current row's HTML.
class TFhtml final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFhtml(platform::Db &db, QWidget *parent = nullptr);
    QString shownHtml() const { return m_html; }

protected:
    void showRow(const QVariantMap &row) override;
    void afterInsert() override;

private:
    platform::ui::WebView *m_browser = nullptr;
    class QTabWidget *m_pages = nullptr;
    QString m_html;
};

} // namespace shell

extern QPointer<shell::TFOpmerkingen> FOpmerkingen;
extern QPointer<shell::TFWerkmappen> FWerkmappen;
extern QPointer<shell::TFSchermfilters> FSchermfilters;
extern QPointer<shell::TFTaakplanner> FTaakplanner;
extern QPointer<shell::TFLogboekSysteem> FLogboekSysteem;
extern QPointer<shell::TFhtml> Fhtml;
