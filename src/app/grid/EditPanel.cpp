/*
 * Builds the edit panel and keeps its editors and the model's current record in step in both
 * directions. Typing, the nudge buttons and the text memo write through SetCurrentField (or
 * EditCurrent) while FWriting is set. Model signals come back through Reload while FLoading is
 * set. The two flags stop each direction from echoing into the other. Commit validates both time
 * editors before it posts, and Cancel drops the pending edit and reloads everything.
 */
#include "app/grid/EditPanel.h"

#include "app/widgets/TimeEdit.h"
#include "core/Errors.h"
#include "core/SrtSubTitleDataTable.h"
#include "core/SrtTimeManager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

// Applied only once, by the resize at the end of the constructor.
constexpr int DesignedHeight = 150;
constexpr int TimeEditWidth = 129;
constexpr int NudgeWidth = 33;
constexpr int NudgeHeight = 29;

QFont PanelFont(const QStringList &families, int pixelSize)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

TEditPanel::TEditPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("grpEdit"));
    lblTimeFrom = new QLabel(tr("起始时间"), this);
    edtTimeFrom = AddTimeEditor(QStringLiteral("edtTimeFrom"));
    lblTimeTo = new QLabel(tr("终止时间"), this);
    edtTimeTo = AddTimeEditor(QStringLiteral("edtTimeTo"));
    lblContent = new QLabel(tr("内容"), this);
    mmoContent = new QPlainTextEdit(this);
    mmoContent->setObjectName(QStringLiteral("mmoContent"));
    mmoContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every text change reaches ContentEdited, including changes made by Reload, which FLoading
    // filters out.
    connect(mmoContent, &QPlainTextEdit::textChanged, this, &TEditPanel::ContentEdited);
    lblTimeError = new QLabel(this);
    lblTimeError->setObjectName(QStringLiteral("lblTimeError"));
    lblTimeError->setWordWrap(true);
    lblTimeError->setStyleSheet(QStringLiteral("color: #c00000;"));
    // Stays hidden until ShowErrors has at least one message.
    lblTimeError->hide();

    // Each row takes four hints and four slots, paired by index with AddNudgeRow's captions -1,
    // +1, -0.1 and +0.1, so the lists must keep that order and count.
    QWidget *fromButtons = AddNudgeRow(
        QStringLiteral("btnTimeFrom"), {tr("起始时间-1秒"), tr("起始时间+1秒"),
                                        tr("起始时间-0.1秒"), tr("起始时间+0.1秒")},
        {&TEditPanel::btnTimeFromDec1000Click, &TEditPanel::btnTimeFromInc1000Click,
         &TEditPanel::btnTimeFromDec100Click, &TEditPanel::btnTimeFromInc100Click});
    // The end time's -1 button has no hint.
    QWidget *toButtons = AddNudgeRow(
        QStringLiteral("btnTimeTo"), {QString(), tr("终止时间+1秒"), tr("终止时间-0.1秒"),
                                      tr("终止时间+0.1秒")},
        {&TEditPanel::btnTimeToDec1000Click, &TEditPanel::btnTimeToInc1000Click, &TEditPanel::btnTimeToDec100Click,
         &TEditPanel::btnTimeToInc100Click});

    // Column 0 holds the labels and column 1 the time editors with their button rows. The memo
    // fills column 2 from row 1 through row 4, and the error label spans all three columns in row
    // 5. Stretching column 2 and row 4 gives any spare room to the memo.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setVerticalSpacing(4);
    layout->addWidget(lblTimeFrom, 0, 0);
    layout->addWidget(edtTimeFrom, 0, 1);
    layout->addWidget(fromButtons, 1, 1);
    layout->addWidget(lblTimeTo, 2, 0);
    layout->addWidget(edtTimeTo, 2, 1);
    layout->addWidget(toButtons, 3, 1);
    layout->addWidget(lblContent, 0, 2, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(mmoContent, 1, 2, 4, 1);
    layout->addWidget(lblTimeError, 5, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(4, 1);
    resize(width(), DesignedHeight);
}

TTimeEdit *TEditPanel::AddTimeEditor(const QString &name)
{
    auto *editor = new TTimeEdit(this);
    editor->setObjectName(name);
    // The family list is a fallback chain; the first installed family is used.
    editor->setFont(PanelFont({QStringLiteral("宋体"), QStringLiteral("SimSun")}, 14));
    editor->setFixedWidth(TimeEditWidth);
    editor->SetOnKeyPress(edtTimeKeyPress);
    // Lets eventFilter catch Esc before the editor handles it.
    editor->installEventFilter(this);
    // Any name other than edtTimeFrom maps to the end time column.
    const auto column = name == QStringLiteral("edtTimeFrom") ? TSubTitleTableModel::colTimeFrom
                                                              : TSubTitleTableModel::colTimeTo;
    // textEdited is not emitted for text set from code, so Load and Reload never write back
    // through this connection.
    connect(editor, &QLineEdit::textEdited, this, [this, column](const QString &text) { TimeEdited(column, text); });
    connect(editor, &TTimeEdit::EntryRejected, this, &TEditPanel::ShowErrors);
    return editor;
}

QWidget *TEditPanel::AddNudgeRow(const QString &prefix, const QStringList &hints,
                                 const QList<void (TEditPanel::*)()> &clicks)
{
    // Shared by both rows; index i gives the caption, the object name suffix, hints[i] and
    // clicks[i].
    static const QStringList captions{QStringLiteral("-1"), QStringLiteral("+1"), QStringLiteral("-0.1"),
                                      QStringLiteral("+0.1")};
    static const QStringList names{QStringLiteral("Dec1000"), QStringLiteral("Inc1000"), QStringLiteral("Dec100"),
                                   QStringLiteral("Inc100")};
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions[i], row);
        // For example, "btnTimeFrom" plus "Dec1000" gives btnTimeFromDec1000.
        button->setObjectName(prefix + names[i]);
        // An empty hint leaves the button without a tooltip.
        button->setToolTip(hints[i]);
        button->setFixedSize(NudgeWidth, NudgeHeight);
        button->setFont(PanelFont({QStringLiteral("Tahoma")}, 12));
        // The caret stays in the time editor, so nudging and typing can alternate.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, clicks[i]);
        layout->addWidget(button);
    }
    // Keeps the buttons packed at the left of the row.
    layout->addStretch();
    return row;
}

void TEditPanel::SetSubTitleModel(TSubTitleTableModel *model)
{
    // Cuts every connection from the old model to this panel, so its signals no longer reload the
    // editors.
    if (FModel)
        disconnect(FModel, nullptr, this, nullptr);
    FModel = model;
    if (model) {
        // A move to another record or a reset forces a reload, which replaces entries that were
        // typed but never written. A data change reloads only when it covers the current row, and
        // without force, so such entries stay.
        connect(model, &TSubTitleTableModel::CurrentRecordChanged, this, [this] { Reload(true); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { Reload(true); });
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &top, const QModelIndex &bottom) {
            const int row = FModel->CurrentRow();
            if (row >= top.row() && row <= bottom.row())
                Reload(false);
        });
    }
    // Runs with a null model too, emptying every editor because valueOf then returns empty text.
    Reload(true);
}

TTimeEdit *TEditPanel::EditorOf(TSubTitleTableModel::TColumn column) const
{
    return column == TSubTitleTableModel::colTimeFrom ? edtTimeFrom : edtTimeTo;
}

void TEditPanel::Reload(bool force, QWidget *except)
{
    // The panel is writing the field itself; its caller reloads afterwards, naming the editor that
    // must not be overwritten.
    if (FWriting)
        return;
    // Set until the method returns, so that setPlainText below does not write the memo back
    // through ContentEdited.
    QScopedValueRollback loading(FLoading, true);
    const auto valueOf = [this](TSubTitleTableModel::TColumn column) {
        return FModel ? FModel->CurrentValue(column) : QString();
    };
    for (auto column : {TSubTitleTableModel::colTimeFrom, TSubTitleTableModel::colTimeTo}) {
        TTimeEdit *editor = EditorOf(column);
        // An entry typed but not yet a time stays while the record stays.
        if (editor == except || (editor->isModified() && !force))
            continue;
        editor->Load(valueOf(column));
    }
    if (mmoContent != except) {
        const QString content = valueOf(TSubTitleTableModel::colContent);
        // Setting equal text would still reset the memo's caret and undo history.
        if (mmoContent->toPlainText() != content)
            mmoContent->setPlainText(content);
    }
    // Refreshes the message label from the editors' state after loading.
    ShowErrors();
}

void TEditPanel::TimeEdited(TSubTitleTableModel::TColumn column, const QString &text)
{
    if (!FModel)
        return;
    TTimeEdit *editor = EditorOf(column);
    // Only a complete time is stored in the field. A partial one only puts the record into edit
    // state, and the field keeps its old value.
    const bool complete = TSrtTimeManager::IsCanonical(text);
    {
        // Keeps Reload, triggered by the model's change signals, from replacing the editor the
        // user is typing in.
        QScopedValueRollback writing(FWriting, true);
        if (complete)
            FModel->SetCurrentField(column, text);
        else
            FModel->EditCurrent();
    }
    // The editor then holds exactly the text that was stored.
    if (complete)
        editor->Load(text);
    // Refreshes the rest of the panel from the record but leaves this editor, and its caret, as
    // they are.
    Reload(false, editor);
}

void TEditPanel::ContentEdited()
{
    // Ignores the changes Reload makes itself, and does nothing when there is no model to write
    // to.
    if (FLoading || !FModel)
        return;
    {
        QScopedValueRollback writing(FWriting, true);
        FModel->SetCurrentField(TSubTitleTableModel::colContent, mmoContent->toPlainText());
    }
    // The memo is skipped so that its caret does not jump while the user types.
    Reload(false, mmoContent);
}

void TEditPanel::Nudge(TSubTitleTableModel::TColumn column, TAdd add, qint32 amount)
{
    TTimeEdit *editor = EditorOf(column);
    // An empty editor has no time to nudge.
    if (!FModel || editor->text().isEmpty())
        return;
    // The shared scratch value parses the shown time and adds the amount. For example,
    // 00:00:05,000 with AddSeconds and -1 becomes 00:00:04,000, and with AddMilliSeconds and 100
    // it becomes 00:00:05,100.
    timeMan.Parse(editor->text());
    (timeMan.*add)(amount);
    const QString text = timeMan.ToString();
    {
        QScopedValueRollback writing(FWriting, true);
        FModel->SetCurrentField(column, text);
    }
    // The result is stored first and then shown, with the caret staying in this editor.
    editor->Load(text);
    Reload(false, editor);
}

// The 1000 buttons step by one second through AddSeconds, and the 100 buttons by 100 ms through
// AddMilliSeconds.
void TEditPanel::btnTimeFromDec1000Click() { Nudge(TSubTitleTableModel::colTimeFrom, &TTimeManager::AddSeconds, -1); }
void TEditPanel::btnTimeFromInc1000Click() { Nudge(TSubTitleTableModel::colTimeFrom, &TTimeManager::AddSeconds, 1); }
void TEditPanel::btnTimeFromDec100Click() { Nudge(TSubTitleTableModel::colTimeFrom, &TTimeManager::AddMilliSeconds, -100); }
void TEditPanel::btnTimeFromInc100Click() { Nudge(TSubTitleTableModel::colTimeFrom, &TTimeManager::AddMilliSeconds, 100); }
void TEditPanel::btnTimeToDec1000Click() { Nudge(TSubTitleTableModel::colTimeTo, &TTimeManager::AddSeconds, -1); }
void TEditPanel::btnTimeToInc1000Click() { Nudge(TSubTitleTableModel::colTimeTo, &TTimeManager::AddSeconds, 1); }
void TEditPanel::btnTimeToDec100Click() { Nudge(TSubTitleTableModel::colTimeTo, &TTimeManager::AddMilliSeconds, -100); }
void TEditPanel::btnTimeToInc100Click() { Nudge(TSubTitleTableModel::colTimeTo, &TTimeManager::AddMilliSeconds, 100); }

QString TEditPanel::ErrorText() const
{
    // The check is against this panel, not the screen, so a message is still reported while the
    // panel itself is hidden.
    return lblTimeError->isVisibleTo(this) ? lblTimeError->text() : QString();
}

// Builds one line per time editor that reports an error, prefixed with that editor's label text
// and joined by line breaks. The label hides when there are no lines.
void TEditPanel::ShowErrors()
{
    QStringList messages;
    if (!edtTimeFrom->ErrorText().isEmpty())
        messages << tr("%1：%2").arg(lblTimeFrom->text(), edtTimeFrom->ErrorText());
    if (!edtTimeTo->ErrorText().isEmpty())
        messages << tr("%1：%2").arg(lblTimeTo->text(), edtTimeTo->ErrorText());
    lblTimeError->setText(messages.join(QLatin1Char('\n')));
    lblTimeError->setVisible(!messages.isEmpty());
}

void TEditPanel::Commit()
{
    // Both editors are checked before anything is posted. The first failure shows the messages and
    // throws, so FinishEditing is never reached.
    for (TTimeEdit *editor : {edtTimeFrom, edtTimeTo})
        if (!editor->ValidateEntry()) {
            ShowErrors();
            // ErrorText reads the label only while it is shown, so ShowErrors must run first.
            throw EConvertError(ErrorText());
        }
    if (FModel)
        FModel->FinishEditing();
}

void TEditPanel::Cancel()
{
    // After the table drops its pending edit, a forced reload also discards entries typed but
    // never written.
    if (FModel)
        FModel->Table().Cancel();
    Reload(true);
}

// Esc in a time editor reloads the record's value (empty with no model) and refreshes the
// messages. The key is then consumed so that nothing else sees it. All other events pass on to the
// base class.
bool TEditPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Esc gives a time editor back the record's value.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && (watched == edtTimeFrom || watched == edtTimeTo)) {
        auto *editor = static_cast<TTimeEdit *>(watched);
        editor->Load(FModel ? FModel->CurrentValue(editor == edtTimeFrom ? TSubTitleTableModel::colTimeFrom
                                                                           : TSubTitleTableModel::colTimeTo)
                            : QString());
        ShowErrors();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
