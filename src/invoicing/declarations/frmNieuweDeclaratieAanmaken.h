#pragma once

// "Aanmaken nieuwe declaratie voor een zorgverzekeraar": a new trial declaration made from one of
// the company's parameter sets.
#include "declarationfile.h"

#include <QPointer>
#include <QWizard>

class QTableWidget;
namespace platform { class Db; }

namespace invoicing::declarations {

class TFNieuweDeclaratieAanmaken final : public QWizard {
    Q_OBJECT
public:
    TFNieuweDeclaratieAanmaken(platform::Db &db, int company, QWidget *parent = nullptr);

    // The declaration made, 0 when none was.
    int created() const { return m_created; }
    QTableWidget *Standaarden = nullptr;

protected:
    bool validateCurrentPage() override;

private:
    void FormShow();

    platform::Db &m_db;
    int m_company;
    QList<ParameterSet> m_sets;
    int m_created = 0;
};

} // namespace invoicing::declarations

extern QPointer<invoicing::declarations::TFNieuweDeclaratieAanmaken> FNieuweDeclaratieAanmaken;
