#include "frmAnywhere.h"

#include "listrules.h"

#include <platform/db.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<shell::TFAnywhere> FAnywhere;

namespace shell {

TFAnywhere::TFAnywhere(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("FAnywhere"));
    setWindowTitle(QStringLiteral("Kavri Zorvan Anywhere"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    const QList<QPair<QVariant, QString>> noYes{{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}};
    const auto seconds = [](std::initializer_list<int> values) {
        QList<QPair<QVariant, QString>> out;
        for (int v : values)
            out.append({v, QString::number(v)});
        return out;
    };
    const QList<std::tuple<QString, QString, QList<QPair<QVariant, QString>>>> fields{
        {QStringLiteral("any_geo_timer_lokaal"), QStringLiteral("Interval GPS update in apparaat"), seconds({5, 15, 30, 60})},
        {QStringLiteral("any_geo_timer_netwerk"), QStringLiteral("Interval GPS update op het netwerk"),
         seconds({60, 90, 120, 150, 300})},
        {QStringLiteral("any_ritaanvraag"), QStringLiteral("Ritaanvraag toegestaan"), noYes},
        {QStringLiteral("any_inplannen"), QStringLiteral("Plannen eigen wagen toegestaan"), noYes},
        {QStringLiteral("any_luchthavens"), QStringLiteral("Luchthaven opties zichtbaar in apparaat"), noYes},
    };
    m_shown = anywhereRow(db, company);
    m_id = m_shown.value(QStringLiteral("any_id"));
    for (const auto &[column, caption, choices] : fields) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(column);
        for (const auto &[value, text] : choices)
            combo->addItem(text, value);
        combo->setCurrentIndex(combo->findData(m_shown.value(column).toInt()));
        form->addRow(caption, combo);
        m_editors.insert(column, combo);
    }
    layout->addWidget(new QLabel(QStringLiteral("* Interval tijden opgeven in seconden"), this));
    auto *close = new QPushButton(QStringLiteral("SLUITEN"), this);
    close->setObjectName(QStringLiteral("BtnSluiten"));
    close->setToolTip(QStringLiteral("Gegevens opslaan en venster afsluiten"));
    connect(close, &QPushButton::clicked, this, &TFAnywhere::SluitenClick);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void TFAnywhere::SluitenClick()
{
    QStringList sets;
    QVariantMap binds{{QStringLiteral(":id"), m_id}};
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QVariant value = it.value()->currentData();
        if (value.toInt() == m_shown.value(it.key()).toInt())
            continue;
        sets << it.key() + QStringLiteral(" = :") + it.key();
        binds.insert(QStringLiteral(":") + it.key(), value);
    }
    if (!sets.isEmpty())
        m_db.exec(QStringLiteral("update anywhere set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where any_id = :id"),
                  binds);
    accept();
}

} // namespace shell
