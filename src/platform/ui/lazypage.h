#pragma once

#include <QWidget>

class QTabWidget;

#include <functional>

namespace platform {

// A place on a form whose content is made when the user first chooses its tab, or when the
// program first asks for it: a screen of many pages then makes only the pages the user looks at.
// The maker gets the place as the content's parent and sets the content up; the place lays it
// out over its whole area.
class LazyPage final : public QWidget {
public:
    using Maker = std::function<QWidget *(QWidget *parent)>;

    explicit LazyPage(Maker make, QWidget *parent = nullptr);

    // The content, made first when it was not yet. A maker that fails throws, and is asked again
    // the next time.
    QWidget *content();
    bool isMade() const { return m_content != nullptr; }
    // Makes the content when `tab` (this place, or the page that holds it) becomes the current
    // page of `tabs`; a failure is told to the user.
    void makeWhenChosen(QTabWidget *tabs, QWidget *tab = nullptr);

private:
    Maker m_make;
    QWidget *m_content = nullptr;
};

} // namespace platform
