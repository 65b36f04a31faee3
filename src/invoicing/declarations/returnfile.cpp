#include "returnfile.h"

#include <platform/exportfile.h>

#include <limits>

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

constexpr qint64 kLargestKey = std::numeric_limits<int>::max();

QString tooLarge(qsizetype lineNumber, const char *what, const QString &field)
{
    return QStringLiteral("Het retourbestand werd niet ingelezen: regel %1 heeft een %2 dat te groot is (%3).")
        .arg(lineNumber)
        .arg(QLatin1String(what), field.trimmed());
}

} // namespace

ReturnRead readReturnLines(const QStringList &lines)
{
    ReturnRead read;
    QList<ReturnRow> &rows = read.rows;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString &text = lines[index];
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
            case 3: {
                const int at = t.kenmerk == 2 ? 43 : 15;
                const std::optional<qint64> debtor = line.number(at, 11, kLargestKey);
                if (!debtor)
                    return {{}, tooLarge(index + 1, "debiteurnummer", line.text(at, 11))};
                r.rin_debiteur = int(*debtor);
                if (t.kenmerk == 2) {
                    r.rin_bsn = line.number(15, 9);
                    r.rin_verzekerde = line.text(28, 15);
                }
                break;
            }
            case 4: {
                const std::optional<qint64> ride = line.number(74, 20, kLargestKey);
                if (!ride)
                    return {{}, tooLarge(index + 1, "ritnummer", line.text(74, 20))};
                r.rin_rit = int(*ride);
                r.rin_bsn = line.number(15, 9);
                r.rin_verzekerde = line.text(28, 15);
                r.rin_bedrag = euros(line, 340, 6);
                break;
            }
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
    return read;
}

QString returnCodeExplanation(int code, const QString &vre_toelichting)
{
    if (code == 0)
        return {};
    return vre_toelichting.isEmpty() ? kUnknownReturnCode.arg(code) : vre_toelichting;
}

} // namespace invoicing::declarations
