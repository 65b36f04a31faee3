#pragma once

// The tab "Documenten" of the complaint register: the files that belong to one complaint.
#include <personnel/services.h>

#include <platform/ui/frmDocumentsPanel.h>

namespace rideadmin {

// The document kind of a complaint in the shared document list.
constexpr int kComplaintDocumentType = 10;

class ComplaintDocuments final : public platform::DocumentsPanel {
    Q_OBJECT
public:
    ComplaintDocuments(platform::Db &db, int company, QWidget *parent = nullptr);

    // Shows the documents of a complaint (0: none, nothing can be added).
    void setComplaint(int kla_id) { setRecord(kla_id); }
    int complaint() const { return record(); }
};

} // namespace rideadmin
