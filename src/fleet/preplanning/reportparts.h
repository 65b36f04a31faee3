#pragma once

// What the pre-planning's prints share: masks, headings and the page footer.
#include <platform/report/layout.h>

namespace fleet::preplan::reportparts {

inline const QString kHours = QStringLiteral("##0.00");
inline const QString kMoment = QStringLiteral("dd-MM-yyyy HH:mm");

inline platform::report::Element caption(double left, double top, double width, const QString &text,
                                         platform::report::Align align = platform::report::Align::Left)
{
    return platform::report::textElement(left, top, width, text, true, align);
}

inline platform::report::Band pageFooter(double width)
{
    using namespace platform::report;
    return band(BandKind::PageFooter, 7,
                {lineElement(0, width), textElement(0, 1, 60, QStringLiteral("Kavri Zorvan Business Suite")),
                 sysDataElement(65, 1, 80, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: ")),
                 sysDataElement(width - 30, 1, 30, SysDataKind::PageNumber, {}, Align::Right)});
}

} // namespace fleet::preplan::reportparts
