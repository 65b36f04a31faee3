#pragma once

// The prints of the dispatch screen: the courier documents of a ride, the manifest of the
// delivery legs, and the overview of open rides; each on the active company's rides.
#include <QDateTime>
#include <QList>
#include <QString>

class QWidget;

namespace dispatch {

enum class CourierDocument { OrderForm, ConsignmentNote };
// The document of one ride in the preview.
void previewCourierDocument(QWidget *parent, int ride, CourierDocument document);
// The document of every courier ride (kind K) among these, each printed on the current printer;
// the number printed.
int printCourierDocuments(const QList<QPair<int, QString>> &ridesAndKinds, CourierDocument document);
// The manifest of the delivery legs between the two moments, in the preview.
void previewManifest(QWidget *parent, const QDateTime &start, const QDateTime &end);

// What the overview of open rides lists.
struct OpenRides {
    int ride = 0, route = 0;          // the current ride (or its whole route)
    int days = 0;                     // otherwise: the waiting rides from yesterday to `days` ahead
    QString kind;                     // of one transport kind; empty: all
};
void previewOpenRides(QWidget *parent, const OpenRides &selection);

} // namespace dispatch
