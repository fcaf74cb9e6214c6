/*
 * Builds the split dialog around one TSplitPieces state: on the left the list of pieces cut so far
 * with their count, on the right the cut buttons, the separator box, the remove buttons and a
 * read-only view of the source not cut yet. Each button handler changes FPieces in one step and
 * then calls ShowPieces, which rebuilds the list, the count and the source view from that state.
 * The widgets therefore hold no state of their own. SetText starts again, and Text and
 * GetSplitedSub read the state back after OK.
 */
#include "app/dialogs/SplitOptions.h"

#include "core/LineList.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Starting widths in pixels: the list's share of the splitter and the fixed width of the separator
// box.
constexpr int ListWidth = 289;
constexpr int SeparatorBoxWidth = 76;

// The pieces' list, which says what to do while it is empty.
class TPieceList : public QTableWidget {
public:
    // One column and no rows; ShowPieces sets the row count.
    explicit TPieceList(QWidget *parent) : QTableWidget(0, 1, parent) {}

protected:
    // Paints the table as usual first. Only when there are no rows does it draw the translated
    // EmptyText on top, in the disabled text colour, centred 8 pixels below the top of the
    // viewport.
    void paintEvent(QPaintEvent *event) override
    {
        QTableWidget::paintEvent(event);
        if (rowCount() > 0)
            return;
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        // EmptyText is only marked for translation, so it is translated here, at paint time, under
        // the dialog's context.
        painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                         TfrmSplitOptions::tr(TfrmSplitOptions::EmptyText.toUtf8().constData()));
    }
};

// A piece as the list shows it: each line break on a line of its own.
QString Shown(QString piece)
{
    // CR LF is replaced first, so that each one becomes a single break. Replacing lone CRs first
    // would turn every CR LF into two breaks.
    piece.replace(TLineList::CrLf, QStringLiteral("\n"));
    piece.replace(u'\r', u'\n');
    return piece;
}

// A sunken vertical rule, used to set the caret cut apart from the line cuts.
QFrame *VerticalLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// Kept as the untranslated source text, so that tr() can translate it where it is shown.
const QString TfrmSplitOptions::EmptyText = QStringLiteral(QT_TRANSLATE_NOOP("TfrmSplitOptions", "(请添加拆分字幕)"));
// Names the button the dialog has.
const QString TfrmSplitOptions::StatusText =
    QStringLiteral(QT_TRANSLATE_NOOP("TfrmSplitOptions", "请逐一将光标移至要拆分的首段字幕末尾，然后单击“按光标拆分”。"));

TfrmSplitOptions::TfrmSplitOptions(QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmSplitOptions"), tr("拆分字幕"), parent)
{
    // Allows neither side to be collapsed. The stretch factor on the right panel gives it all
    // extra width, so the list keeps its starting width.
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splSplit"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(BuildPieceList());
    splitter->addWidget(BuildRightPanel());
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ListWidth, 400});
    AddWidget(splitter, 1);
    lblStatus = new QLabel(tr(StatusText.toUtf8().constData()), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFrameShape(QFrame::StyledPanel);
    AddWidget(lblStatus);
    SetResizable();
    resize(720, 400);
    // Runs after every widget exists, so the empty list, a count of 0 and an empty source view
    // show before any SetText.
    ShowPieces();
}

// Sets grdSplited and lblSplitCount, which ShowPieces uses, so it must run before the first
// ShowPieces.
QWidget *TfrmSplitOptions::BuildPieceList()
{
    auto *panel = new QWidget(this);
    grdSplited = new TPieceList(panel);
    grdSplited->setObjectName(QStringLiteral("grdSplited"));
    grdSplited->setHorizontalHeaderLabels({tr("拆分的字幕")});
    grdSplited->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdSplited->horizontalHeader()->setSectionsClickable(false);
    grdSplited->verticalHeader()->hide();
    // Rows grow to their content, so a piece with line breaks shows all its lines.
    grdSplited->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdSplited->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSplited->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSplited->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSplited->setWordWrap(true);
    // Sorting stays off, so row i is always piece i, in cut order.
    grdSplited->setSortingEnabled(false);
    lblSplitCount = new QLabel(panel);
    lblSplitCount->setObjectName(QStringLiteral("lblSplitCount"));
    lblSplitCount->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grdSplited, 1);
    layout->addWidget(lblSplitCount);
    panel->setMinimumWidth(160);
    return panel;
}

// Auto-default is off so Enter does not press a cut or remove button; only OK is the default
// button. With a null `click`, the caller connects the button itself.
QPushButton *TfrmSplitOptions::NewButton(const QString &caption, const QString &name,
                                         void (TfrmSplitOptions::*click)())
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (click)
        connect(button, &QPushButton::clicked, this, click);
    return button;
}

QWidget *TfrmSplitOptions::BuildRightPanel()
{
    auto *panel = new QWidget(this);
    auto *rowCut = new QHBoxLayout;
    rowCut->addWidget(NewButton(tr("按光标拆分"), QStringLiteral("btnSplitAtCaret"),
                                &TfrmSplitOptions::btnSplitAtCaretClick));
    rowCut->addWidget(VerticalLine(panel));
    rowCut->addWidget(
        NewButton(tr("拆分一行"), QStringLiteral("btnSplitLine"), &TfrmSplitOptions::btnSplitLineClick));
    rowCut->addWidget(NewButton(tr("拆分全部行"), QStringLiteral("btnSplitAllLines"),
                                &TfrmSplitOptions::btnSplitAllLinesClick));
    rowCut->addStretch();

    edtSeparator = new QLineEdit(panel);
    edtSeparator->setObjectName(QStringLiteral("edtSeparator"));
    edtSeparator->setFixedWidth(SeparatorBoxWidth);
    auto *rowSymbol = new QHBoxLayout;
    rowSymbol->addWidget(edtSeparator);
    rowSymbol->addWidget(NewButton(tr("按符号拆分一次"), QStringLiteral("btnSplitOnce"),
                                   &TfrmSplitOptions::btnSplitOnceClick));
    rowSymbol->addWidget(NewButton(tr("按符号拆分全部"), QStringLiteral("btnSplitAll"),
                                   &TfrmSplitOptions::btnSplitAllClick));
    rowSymbol->addStretch();

    auto *rowRemove = new QHBoxLayout;
    rowRemove->addWidget(NewButton(tr("移除拆分"), QStringLiteral("btnRemoveSplit"),
                                   &TfrmSplitOptions::btnRemoveSplitClick));
    rowRemove->addWidget(NewButton(tr("移除全部拆分"), QStringLiteral("btnRemoveAllSplits"),
                                   &TfrmSplitOptions::btnRemoveAllSplitsClick));
    rowRemove->addStretch();

    edtSourceSub = new QPlainTextEdit(panel);
    edtSourceSub->setObjectName(QStringLiteral("edtSourceSub"));
    edtSourceSub->setReadOnly(true);
    // Read-only, but the caret still moves with the keys, so a cut needs no mouse.
    edtSourceSub->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edtSourceSub->setTabChangesFocus(true);

    // OK and Cancel get no handler from NewButton and are wired straight to accept and reject.
    QPushButton *ok = NewButton(tr("确定"), QStringLiteral("btnOK"), nullptr);
    ok->setDefault(true);
    QPushButton *cancel = NewButton(tr("取消"), QStringLiteral("btnCancel"), nullptr);
    connect(ok, &QPushButton::clicked, this, &TfrmSplitOptions::accept);
    connect(cancel, &QPushButton::clicked, this, &TfrmSplitOptions::reject);
    auto *rowClose = new QHBoxLayout;
    rowClose->addStretch();
    rowClose->addWidget(ok);
    rowClose->addWidget(cancel);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(rowCut);
    layout->addLayout(rowSymbol);
    layout->addLayout(rowRemove);
    layout->addWidget(edtSourceSub, 1);
    layout->addLayout(rowClose);
    return panel;
}

// Only the part not cut yet; the pieces are read through GetSplitedSub or Pieces.
QString TfrmSplitOptions::Text() const
{
    return FPieces.Source();
}

void TfrmSplitOptions::SetText(const QString &text)
{
    FPieces.SetText(text);
    ShowPieces();
}

QStringList TfrmSplitOptions::GetSplitedSub() const
{
    return FPieces.Result();
}

// Steps once per character the field shows: 2 for a CR LF, which the field shows as one break, and
// 1 otherwise. It stops at the caret or at the end of the source, so a caret past the end cannot
// overrun. Example: for source "ab\r\ncd" and caret 3, the count is 1 for a, 1 for b and 2 for the
// CR LF, giving 4. The cut then takes "ab\r\n".
qsizetype TfrmSplitOptions::SourceLength(const QString &source, int caretPosition)
{
    qsizetype length = 0;
    for (int shown = 0; shown < caretPosition && length < source.size(); ++shown) {
        const bool crLf = source[length] == u'\r' && length + 1 < source.size() && source[length + 1] == u'\n';
        length += crLf ? 2 : 1;
    }
    return length;
}

void TfrmSplitOptions::btnSplitAtCaretClick()
{
    // A caret at the very start gives 0, and CutFirst ignores it.
    FPieces.CutFirst(SourceLength(FPieces.Source(), edtSourceSub->textCursor().position()));
    ShowPieces();
}

void TfrmSplitOptions::btnSplitLineClick()
{
    // Cuts off the first line together with its break, or the whole rest when the source has no CR
    // LF.
    FPieces.CutAt(TLineList::CrLf);
    ShowPieces();
}

void TfrmSplitOptions::btnSplitAllLinesClick()
{
    FPieces.CutAllAt(TLineList::CrLf);
    ShowPieces();
}

void TfrmSplitOptions::btnSplitOnceClick()
{
    // An empty separator is never found, so it cuts the whole rest as one piece.
    FPieces.CutAt(edtSeparator->text());
    ShowPieces();
}

void TfrmSplitOptions::btnSplitAllClick()
{
    FPieces.CutAllAt(edtSeparator->text());
    ShowPieces();
}

void TfrmSplitOptions::btnRemoveSplitClick()
{
    // Puts the last piece back at the front of the source; with no pieces, nothing changes.
    FPieces.RemoveLast();
    ShowPieces();
}

void TfrmSplitOptions::btnRemoveAllSplitsClick()
{
    FPieces.RemoveAll();
    ShowPieces();
}

// setRowCount adds or drops rows to match, and every row then gets a new item, so the list always
// equals FPieces. The explicit viewport update lets the empty-list text appear or vanish as the
// count reaches or leaves zero. Setting the source view's text also moves its caret back to the
// start.
void TfrmSplitOptions::ShowPieces()
{
    const QStringList &pieces = FPieces.Pieces();
    grdSplited->setRowCount(int(pieces.size()));
    for (int row = 0; row < pieces.size(); ++row)
        grdSplited->setItem(row, 0, new QTableWidgetItem(Shown(pieces[row])));
    grdSplited->viewport()->update();
    lblSplitCount->setText(tr("已拆分 %1 段").arg(pieces.size()));
    edtSourceSub->setPlainText(FPieces.Source());
}
