#include "screencontext.h"

#include <platform/lookup.h>
#include <platform/prompts.h>

#include <QAction>

namespace tripsheets {

std::optional<std::pair<int, QString>> pickRow(QWidget *parent, platform::Db &db, int company, const QString &sql,
                                               const QString &caption, const QString &prompt)
{
    const QList<platform::LookupItem> rows = platform::readLookup(db, sql, {{QStringLiteral(":c"), company}});
    platform::ItemRequest req{caption, prompt, {}, 0, false};
    for (const platform::LookupItem &r : rows)
        req.items.append(r.text);
    const std::optional<qsizetype> i = platform::askItemRow(parent, req);
    if (!i)
        return std::nullopt;
    return std::pair{rows[*i].key.toInt(), rows[*i].text};
}

ActionGroup::ActionGroup(ScreenContext &screen, QObject *parent) : QObject(parent), m_screen(screen) {}

QAction *ActionGroup::action(const QString &text, std::function<void()> f, const QString &hint)
{
    auto *a = new QAction(text, this);
    if (!hint.isEmpty())
        a->setToolTip(hint);
    connect(a, &QAction::triggered, this, [this, f = std::move(f)] { m_screen.run(f); });
    return a;
}

} // namespace tripsheets
