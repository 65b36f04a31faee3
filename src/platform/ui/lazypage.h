#pragma once

#include <QWidget>

#include <functional>

namespace platform {

// A place on a form whose content is made when the place is first shown, or first asked for:
// a screen of many pages then makes only the page the user looks at. The maker gets the place
// as the content's parent and sets the content up; the place lays it out over its whole area.
class LazyPage final : public QWidget {
public:
    using Maker = std::function<QWidget *(QWidget *parent)>;

    explicit LazyPage(Maker make, QWidget *parent = nullptr);

    // The content, made first when it was not yet.
    QWidget *content();
    bool isMade() const { return m_content != nullptr; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    Maker m_make;
    QWidget *m_content = nullptr;
};

} // namespace platform
