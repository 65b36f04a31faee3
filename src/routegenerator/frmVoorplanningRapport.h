#pragma once

// The production and cost report of a batch, previewed from the generator's main window.

#include "production.h"

#include <platform/db.h>

#include <QObject>
#include <QPointer>

class QWidget;

namespace routegenerator {

class TFVoorplanningRapport : public QObject {
    Q_OBJECT
public:
    TFVoorplanningRapport(platform::Db &db, int company, QObject *parent = nullptr);

    // "ACTUEEL PRODUCTIE RAPPORT": the whole batch. With `Analyse` each route's cost is stored
    // on its elements first, so the report shows the shares of this run. False when the
    // report could not be shown.
    bool QuickRep2Preview(QWidget *parent);
    // "ROUTE AFDRUKKEN": one route of the batch at the same tariffs; nothing is stored.
    bool RouteAfdrukken(QWidget *parent, int route);

    QString Omschrijving;
    ProductionTariffs Tarieven;
    bool Analyse = false;
    int iel_gebruiker = 0;

private:
    bool preview(QWidget *parent, int route);
    platform::Db &m_db;
    int m_company;
};

inline QPointer<TFVoorplanningRapport> FVoorplanningRapport;

} // namespace routegenerator
