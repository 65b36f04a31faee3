#include "returnfile.h"

#include <platform/exportfile.h>

namespace invoicing::declarations {

using platform::Decimal;
using platform::FixedLine;

namespace {

// The positions of a record type's three return codes (0: the type has none).
struct ReturnType {
    const char *type;
    int kenmerk;
    const char *kind;
    int codes;
};

constexpr ReturnType kTypes[] = {
    {"01", 1, "Voorlooprecord", 363},   {"02", 2, "Verzekerdenrecord", 331}, {"03", 3, "Debiteurrecord", 331},
    {"04", 4, "Prestatierecord", 349},  {"98", 98, "Commentaarrecord", 331}, {"99", 99, "Sluitrecord", 0},
};

Decimal euros(const FixedLine &line, int wholePosition, int wholeWidth)
{
    return Decimal::fromCents(line.number(wholePosition, wholeWidth) * 100 +
                              line.number(wholePosition + wholeWidth, 2));
}

} // namespace

QList<ReturnRow> readReturnLines(const QStringList &lines)
{
    QList<ReturnRow> rows;
    for (const QString &text : lines) {
        const FixedLine line(text);
        const QString type = line.text(1, 2);
        for (const ReturnType &t : kTypes) {
            if (type != QLatin1String(t.type))
                continue;
            ReturnRow r;
            r.rin_kenmerk = t.kenmerk;
            r.rin_opmerking = QString::fromUtf8(t.kind);
            if (t.codes) {
                r.rin_code1 = int(line.number(t.codes, 4));
                r.rin_code2 = int(line.number(t.codes + 4, 4));
                r.rin_code3 = int(line.number(t.codes + 8, 4));
                if (r.rin_code1 <= 0 && r.rin_code2 <= 0 && r.rin_code3 <= 0)
                    break;
            }
            switch (t.kenmerk) {
            case 1:
                r.rin_refzorg = line.text(331, 24);
                break;
            case 2:
                r.rin_bsn = line.number(15, 9);
                r.rin_verzekerde = line.text(28, 15);
                r.rin_debiteur = int(line.number(43, 11));
                break;
            case 3:
                r.rin_debiteur = int(line.number(15, 11));
                break;
            case 4:
                r.rin_bsn = line.number(15, 9);
                r.rin_verzekerde = line.text(28, 15);
                r.rin_rit = int(line.number(74, 20));
                r.rin_bedrag = euros(line, 340, 6);
                break;
            case 99:
                r.rin_bedrag = euros(line, 34, 9);
                break;
            default:
                break;
            }
            r.rin_vlag = (t.kenmerk == 2 || t.kenmerk == 3 || t.kenmerk == 4) ? 0 : 1;
            rows.append(r);
            break;
        }
    }
    return rows;
}

} // namespace invoicing::declarations
