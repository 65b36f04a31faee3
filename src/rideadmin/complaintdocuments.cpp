#include "complaintdocuments.h"

namespace rideadmin {

ComplaintDocuments::ComplaintDocuments(platform::Db &db, int company, QWidget *parent)
    : DocumentsPanel(personnel::documentStore(db, company, kComplaintDocumentType), parent)
{
}

} // namespace rideadmin
