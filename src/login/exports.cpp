// The two functions the library exports; everything else in it stays hidden.
#include "frmLoginForm.h"
#include "services.h"

#include <platform/ui/dialogs.h>

#include <QApplication>
#include <QWindow>

#include <memory>

namespace {
// The library carries its own copy of the platform layer: its boxes need their own dialogs.
void ensureDialogs()
{
    if (!platform::currentPrompts())
        platform::installDialogPrompts();
}
} // namespace

extern "C" Z2009_USERS_EXPORT ZorvanUser ShowLoginFormModal(ZorvanUser user)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning("ShowLoginFormModal needs a running QApplication");
        user.Actief = false;
        return user;
    }
    ensureDialogs();
    // The caller owns both records; the form and its copy end here, after the copy is taken.
    const auto form = std::make_unique<login::TFfrmLoginForm>(user);
    // A dialog of the window the user works in: the window manager gives it the focus and
    // keeps it over that window.
    if (QWidget *owner = QApplication::activeWindow(); owner && owner->windowHandle()) {
        form->winId();
        form->windowHandle()->setTransientParent(owner->windowHandle());
    }
    form->exec();
    return form->user();
}

extern "C" Z2009_USERS_EXPORT void ShowLoginForm()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning("ShowLoginForm needs a running QApplication");
        return;
    }
    ensureDialogs();
    FfrmLoginForm = new login::TFfrmLoginForm(ZorvanUser{});
    FfrmLoginForm->setAttribute(Qt::WA_DeleteOnClose);
    FfrmLoginForm->show();
}
