#pragma once

#include "core/Field.h"

#include <QString>
#include <memory>
#include <vector>

// A filter expression parsed once into a predicate over a record's values.
//
// The language is the small SQL-like one tables are filtered with:
//   field IS [NOT] NULL
//   field = | <> | < | > | <= | >= literal      (text compared by code unit, integers by value)
//   field [NOT] LIKE 'pattern'                   ('%' matches any run of characters)
//   field [NOT] REGEXP 'pattern'                 (a regular expression found anywhere in the
//                                                text, see TUserRegex; invalid ones are refused)
//   conditions joined by AND, OR, NOT and parentheses.
// Literals are quoted texts with '' standing for one quote, or decimal integers.
class TFilterExpression {
public:
    class TNode;

    // Throws EDataTableError on a syntax error or an unknown field name.
    static TFilterExpression Parse(const QString &text, const std::vector<TFieldDef> &fields);

    TFilterExpression();
    TFilterExpression(TFilterExpression &&) noexcept;
    TFilterExpression &operator=(TFilterExpression &&) noexcept;
    ~TFilterExpression();

    bool IsEmpty() const { return !FRoot; }
    // `record` points at the record's values, one per field in definition order.
    bool Matches(const TFieldValue *record, bool caseInsensitive) const;

    // '%' stands for any run of characters; every other character stands for itself.
    static bool Like(QStringView text, QStringView pattern, Qt::CaseSensitivity cs);

private:
    std::unique_ptr<TNode> FRoot;
};
