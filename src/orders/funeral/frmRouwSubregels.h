#pragma once

// "Invoeren en onderhoud taken rouwvervoer": the tasks of one funeral order. A task is edited on
// the Details page; a new task brings the follow-up tasks, priced lines and ride its action
// prescribes. The lines of the selected task are listed below, its forms and work order printed.
#include "editorset.h"
#include "funeraltasks.h"

#include <QDialog>
#include <QPointer>
#include <QVariantMap>

class QAction;
class QButtonGroup;
class QFormLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace platform { class Db; }

namespace orders::funeral {

class TFRouwSubregels final : public QDialog {
    Q_OBJECT
public:
    TFRouwSubregels(platform::Db &db, int company, QWidget *parent = nullptr);

    // Set by the opener before showing: the funeral order, the deceased's surname, whether the
    // order is open, its order header, sub-central and client.
    int rouworder = 0;
    QString overledene;
    bool rouwstatus = true;
    int interneorder = 0, subcentraleID = 0, Debiteurnummer = 0;
    void setOrder(const TaskScreenOrder &order);
    TaskScreenOrder screenOrder() const;

    // Reads the tasks, the look-ups and the invoiced state again.
    bool Openen();
    void Sluiten();

    int taskCount() const { return int(m_tasks.size()); }
    QVariantMap currentTask() const;
    int currentTaskId() const;
    bool locateTask(int uiwId);
    // "Selecteer de handelingen": 0-4 one kind, 5 all.
    void filterKind(int index);

    // Editing a task.
    enum class EditState { Browse, Edit, Insert };
    EditState editState() const { return m_state; }
    void Toevoegen();
    bool Bevestigen();   // false when the task was refused
    void Afbreken();
    void chooseAction(int racId);
    void startLeft();
    QVariantMap editedTask() const;
    void setTaskValue(const QString &column, const QVariant &value);
    void WissenWagen();
    void WissenSubcentrale();
    void WisPersoneel();

    // The task's state.
    void HandelingAfsluiten();
    void HandelingHeropenen();
    void Verwijderen();

    // The lines of the current task.
    int lineCount() const { return int(m_lines.size()); }
    int currentLineId() const;
    bool locateLine(int regId);
    void Orderregel();
    void ExtraArtikel();
    void ArtikelVerwijderen();

    // "Formulieren": the menu of the action's forms (none: told so); a form chosen.
    QMenu *Formulieren();
    void openForm(int rofId);
    void Ritopdracht();
    void Verhuur();
    void Werkbon();
    void ToonRitbon();

    bool isRouwGefactureerd = false;
    bool wasnieuw = false;

    QPushButton *BtnToevoegen = nullptr, *BtnBevestigen = nullptr, *BtnAfbreken = nullptr, *BtnFormulieren = nullptr,
                *BtnRitopdracht = nullptr, *BtnVerhuur = nullptr, *BtnOrderregel = nullptr, *BtnWerkbon = nullptr,
                *BtnVerwijderen = nullptr, *BtnSluit = nullptr, *BtnRitbon = nullptr;
    QLabel *Gefactureerd = nullptr, *Ritnummer = nullptr;
    QButtonGroup *Soorten = nullptr;
    QTabWidget *Pages = nullptr;
    QWidget *TabTaken = nullptr, *TabDetails = nullptr, *TabUitzonderingen = nullptr;
    QTableWidget *Taken = nullptr, *Regels = nullptr;
    QPlainTextEdit *Financieel = nullptr;
    QAction *actAfsluiten = nullptr, *actHeropenen = nullptr, *actVerwijderen = nullptr, *actExtraArtikel = nullptr,
            *actArtikelVerwijderen = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildDetails();
    void fillTasks();
    void showTask();
    void readLines();
    void enableActions();
    void beginEdit(EditState state);
    void showKindControls(int kind);
    void afterPost(int uiwId, bool wasNew);
    // A task of the open order in state `from` moves to `to`.
    void changeState(int from, int to);
    bool taskOpen() const;

    platform::Db &m_db;
    int m_company;
    EditorSet m_editors;
    QFormLayout *m_details = nullptr;
    QList<QWidget *> m_vehicleControls, m_staffControls;
    QList<QVariantMap> m_tasks, m_lines;
    QVariantMap m_task;
    std::optional<int> m_kind;
    EditState m_state = EditState::Browse;
    bool m_filling = false;
};

} // namespace orders::funeral

extern QPointer<orders::funeral::TFRouwSubregels> FRouwSubregels;
