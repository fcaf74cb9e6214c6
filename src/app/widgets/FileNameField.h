#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

// A file dialog lent by the window: given the name to propose, it returns the chosen path,
// empty when the user cancels.
using TFileChooser = std::function<QString(const QString &proposal)>;

// A file name typed or chosen: the text field `edtFileName` and the button "选择...", which runs
// the file dialog it was lent and puts the chosen path into the field.
class TFileNameField : public QWidget {
    Q_OBJECT

public:
    explicit TFileNameField(QWidget *parent = nullptr);

    // Without a chooser the button does nothing.
    void SetChooser(TFileChooser chooser);
    // The name the file dialog proposes while the field is empty.
    void SetProposal(const QString &proposal);
    QString FileName() const;
    // Whether the field holds the path the file dialog gave, unchanged since.
    bool IsChosen() const;

    QLineEdit *Edit() const { return edtFileName; }
    QPushButton *SelectButton() const { return btnSelectFile; }

private:
    void SelectFile();

    QLineEdit *edtFileName;
    QPushButton *btnSelectFile;
    TFileChooser FChooser;
    QString FProposal;
    QString FChosen;
};
