#include "documentkind.h"

namespace orders {

const DocumentKind &orderKind()
{
    static const DocumentKind k{Kind::Order,
                                QStringLiteral("opdrachten"),
                                QStringLiteral("opd_id"),
                                QStringLiteral("opd_opdracht"),
                                QStringLiteral("opd_reiziger"),
                                QStringLiteral("opd_datum"),
                                QStringLiteral("opd_order_mut"),
                                QStringLiteral("opd_"),
                                QStringLiteral("opdrachtregels"),
                                QStringLiteral("reg_id"),
                                QStringLiteral("reg_opd_id"),
                                QStringLiteral("reg_")};
    return k;
}

const DocumentKind &quoteKind()
{
    static const DocumentKind k{Kind::Quote,
                                QStringLiteral("offertes"),
                                QStringLiteral("off_id"),
                                QStringLiteral("off_offerte"),
                                QStringLiteral("off_rei_id"),
                                QStringLiteral("off_datum"),
                                QStringLiteral("off_mut"),
                                QStringLiteral("off_"),
                                QStringLiteral("offerteregels"),
                                QStringLiteral("ofr_id"),
                                QStringLiteral("ofr_off_id"),
                                QStringLiteral("ofr_")};
    return k;
}

const DocumentKind &documentKind(Kind kind) { return kind == Kind::Order ? orderKind() : quoteKind(); }

} // namespace orders
