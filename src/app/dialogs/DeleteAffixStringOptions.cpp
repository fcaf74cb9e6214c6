/*
 * Builds the dialog that asks how many characters to delete at each text's start and end. Its spin
 * boxes turn an emptied field into 0, and CountOf reads both counts back.
 */
#include "app/dialogs/DeleteAffixStringOptions.h"

#include "app/widgets/ScopeGroup.h"

#include <QSpinBox>
#include <limits>

namespace {

// A count field whose emptied text becomes 0 where a spin box would bring the old value back.
class TCountEdit : public QSpinBox {
public:
    TCountEdit(const QString &name, QWidget *parent) : QSpinBox(parent)
    {
        setObjectName(name);
        setRange(0, std::numeric_limits<int>::max());
    }
    void fixup(QString &input) const override
    {
        // A blank field becomes "0" rather than going through the spin box's own fixup, so
        // clearing the field means deleting nothing.
        if (input.trimmed().isEmpty())
            input = QStringLiteral("0");
        else
            QSpinBox::fixup(input);
    }
};

int CountOf(const QSpinBox *edit)
{
    bool ok = false;
    const int count = edit->cleanText().toInt(&ok);
    // Parses the field's text without prefix or suffix. Text that fails to parse, or a count of 0
    // or below, gives 0; "abc" gives 0, "3" gives 3.
    return ok && count > 0 ? count : 0;
}

} // namespace

TfrmDeleteAffixStringOptions::TfrmDeleteAffixStringOptions(QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmDeleteAffixStringOptions"), tr("删除前后n个字符"), parent)
{
    // Created top to bottom, which is the tab order.
    grpScope = AddScopeGroup();
    edtPrefix = new TCountEdit(QStringLiteral("edtPrefix"), this);
    edtPostfix = new TCountEdit(QStringLiteral("edtPostfix"), this);
    AddGroup(tr("删除前n个字符"), {edtPrefix});
    AddGroup(tr("删除后n个字符"), {edtPostfix});
    AddOperationGroup();
}

ActionScope TfrmDeleteAffixStringOptions::Scope() const
{
    return grpScope->Scope();
}

int TfrmDeleteAffixStringOptions::DeletePrefixLength() const
{
    return CountOf(edtPrefix);
}

int TfrmDeleteAffixStringOptions::DeletePostfixLength() const
{
    return CountOf(edtPostfix);
}
