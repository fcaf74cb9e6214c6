/*
 * Turns a filter text into a tree of nodes and tests records against it. TTokenizer splits the
 * text into tokens that end with one End token. TParser then descends with OR binding loosest,
 * then AND, then NOT and parentheses, resolving field names to indices at parse time and building
 * the nodes. Evaluate receives the record's values indexed by those field numbers, together with
 * the table's case option, which is known only then. A blank text leaves no root, which Matches
 * treats as matching every record; any syntax error throws EDataTableError with a 1-based
 * position.
 */
#include "core/FilterExpression.h"

#include "core/Errors.h"
#include "core/UserRegex.h"

#include <QList>

#include <algorithm>

class TFilterExpression::TNode {
public:
    virtual ~TNode() = default;
    virtual bool Evaluate(const TFieldValue *record, Qt::CaseSensitivity cs) const = 0;
};

namespace {

using TNodePtr = std::unique_ptr<TFilterExpression::TNode>;

enum class TTokenKind { End, Identifier, Text, Number, Operator, LeftParen, RightParen };

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    QString Value;
    // Position is the token's index into the text, reported 1-based in errors.
    int Position = 0;
};

[[noreturn]] void SyntaxError(const QString &text, int position, const QString &what)
{
    // A runaway expression would make a message of megabytes; its start is enough to know it.
    constexpr int Shown = 80;
    // A 200-character text shows its first 80 characters and an ellipsis.
    const QString shown = text.size() > Shown ? text.left(Shown) + QStringLiteral("…") : text;
    throw EDataTableError(QStringLiteral("Filter expression \"%1\": %2 at position %3")
                              .arg(shown, what).arg(position + 1));
}

class TTokenizer {
public:
    explicit TTokenizer(const QString &text) : FText(text) {}

    // The vector always ends with exactly one End token. Every parser Take that can meet End
    // checks the kind and throws, so the parser never reads past it.
    std::vector<TToken> Tokens()
    {
        std::vector<TToken> tokens;
        for (;;) {
            SkipBlanks();
            TToken token = Next();
            tokens.push_back(token);
            if (token.Kind == TTokenKind::End)
                return tokens;
        }
    }

private:
    void SkipBlanks()
    {
        while (FPos < FText.size() && FText[FPos].isSpace())
            ++FPos;
    }

    TToken Next()
    {
        TToken token;
        token.Position = FPos;
        if (FPos >= FText.size())
            return token;
        const QChar c = FText[FPos];
        if (c == u'\'')
            return QuotedText(token);
        // A minus directly before a digit starts a negative number; a lone '-' falls through to
        // Operator and fails.
        if (c.isDigit() || (c == u'-' && FPos + 1 < FText.size() && FText[FPos + 1].isDigit()))
            return Number(token);
        if (c.isLetter() || c == u'_')
            return Identifier(token);
        if (c == u'(' || c == u')') {
            token.Kind = c == u'(' ? TTokenKind::LeftParen : TTokenKind::RightParen;
            ++FPos;
            return token;
        }
        return Operator(token);
    }

    TToken QuotedText(TToken token)
    {
        ++FPos;
        for (;;) {
            if (FPos >= FText.size())
                SyntaxError(FText, token.Position, QStringLiteral("unterminated text"));
            if (FText[FPos] == u'\'') {
                // A doubled quote inside quotes is one quote, so 'it''s' gives it's.
                if (FPos + 1 < FText.size() && FText[FPos + 1] == u'\'') {
                    token.Value += u'\'';
                    FPos += 2;
                    continue;
                }
                ++FPos;
                token.Kind = TTokenKind::Text;
                return token;
            }
            // There are no other escapes; every other character is kept as it is.
            token.Value += FText[FPos++];
        }
    }

    TToken Number(TToken token)
    {
        // Only digits are read, so "1.5" gives Number "1", and the '.' then fails in Operator.
        const int start = FPos++;
        while (FPos < FText.size() && FText[FPos].isDigit())
            ++FPos;
        token.Kind = TTokenKind::Number;
        token.Value = FText.mid(start, FPos - start);
        return token;
    }

    TToken Identifier(TToken token)
    {
        const int start = FPos;
        // Keywords such as AND, OR and LIKE come out as identifiers here and are recognized by the
        // parser.
        while (FPos < FText.size() && (FText[FPos].isLetterOrNumber() || FText[FPos] == u'_'))
            ++FPos;
        token.Kind = TTokenKind::Identifier;
        token.Value = FText.mid(start, FPos - start);
        return token;
    }

    TToken Operator(TToken token)
    {
        // Two-character operators are tried first, or "<=" would read as "<" followed by "=".
        static const QString operators[] = {QStringLiteral("<="), QStringLiteral(">="),
                                            QStringLiteral("<>"), QStringLiteral("!="),
                                            QStringLiteral("="),  QStringLiteral("<"),
                                            QStringLiteral(">")};
        for (const QString &op : operators) {
            if (QStringView(FText).mid(FPos).startsWith(op)) {
                FPos += op.size();
                token.Kind = TTokenKind::Operator;
                // "!=" is stored as "<>", so CompareOpFrom needs only one spelling.
                token.Value = op == QLatin1String("!=") ? QStringLiteral("<>") : op;
                return token;
            }
        }
        SyntaxError(FText, FPos, QStringLiteral("unexpected character '%1'").arg(FText[FPos]));
    }

    // This is a reference: the tokenizer must not outlive the text it reads, which TParser keeps
    // in scope.
    const QString &FText;
    int FPos = 0;
};

// A run of conditions joined by one operator is one node however long it is, so a chain of
// a hundred thousand ANDs is neither parsed, evaluated nor freed by recursion.
class TAndNode : public TFilterExpression::TNode {
public:
    explicit TAndNode(std::vector<TNodePtr> operands) : FOperands(std::move(operands)) {}
    bool Evaluate(const TFieldValue *record, Qt::CaseSensitivity cs) const override
    {
        // all_of stops at the first false operand. ParseAnd builds this node only with two or more
        // operands.
        return std::all_of(FOperands.begin(), FOperands.end(),
                           [&](const TNodePtr &operand) { return operand->Evaluate(record, cs); });
    }

private:
    std::vector<TNodePtr> FOperands;
};

class TOrNode : public TFilterExpression::TNode {
public:
    explicit TOrNode(std::vector<TNodePtr> operands) : FOperands(std::move(operands)) {}
    bool Evaluate(const TFieldValue *record, Qt::CaseSensitivity cs) const override
    {
        // any_of stops at the first true operand.
        return std::any_of(FOperands.begin(), FOperands.end(),
                           [&](const TNodePtr &operand) { return operand->Evaluate(record, cs); });
    }

private:
    std::vector<TNodePtr> FOperands;
};

class TNotNode : public TFilterExpression::TNode {
public:
    explicit TNotNode(TNodePtr inner) : FInner(std::move(inner)) {}
    bool Evaluate(const TFieldValue *record, Qt::CaseSensitivity cs) const override
    {
        return !FInner->Evaluate(record, cs);
    }

private:
    TNodePtr FInner;
};

class TIsNullNode : public TFilterExpression::TNode {
public:
    TIsNullNode(int field, bool negated) : FField(field), FNegated(negated) {}
    bool Evaluate(const TFieldValue *record, Qt::CaseSensitivity) const override
    {
        return record[FField].IsNull() != FNegated;
    }

private:
    int FField;
    bool FNegated;
};

class TLikeNode : public TFilterExpression::TNode {
public:
    TLikeNode(int field, QString pattern, bool negated)
        : FField(field), FPattern(std::move(pattern)), FNegated(negated) {}
    bool Evaluate(const TFieldValue *record, Qt::CaseSensitivity cs) const override
    {
        const TFieldValue &value = record[FField];
        // A null value fails LIKE and NOT LIKE alike, because the negation is applied only after
        // this check.
        if (value.IsNull())
            return false;
        return TFilterExpression::Like(value.Text(), FPattern, cs) != FNegated;
    }

private:
    int FField;
    QString FPattern;
    bool FNegated;
};

// The case option is the table's, known only when a record is tested, so both forms are kept.
class TRegexNode : public TFilterExpression::TNode {
public:
    TRegexNode(int field, const QString &pattern, bool negated)
        : FField(field), FCaseSensitive(pattern, true), FCaseInsensitive(pattern, false), FNegated(negated) {}
    bool Evaluate(const TFieldValue *record, Qt::CaseSensitivity cs) const override
    {
        const TFieldValue &value = record[FField];
        if (value.IsNull())
            return false;
        const TUserRegex &regex = cs == Qt::CaseSensitive ? FCaseSensitive : FCaseInsensitive;
        return regex.Matches(value.Text()) != FNegated;
    }

private:
    int FField;
    TUserRegex FCaseSensitive;
    TUserRegex FCaseInsensitive;
    bool FNegated;
};

enum class TCompareOp { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

TCompareOp CompareOpFrom(const QString &op)
{
    if (op == QLatin1String("="))
        return TCompareOp::Equal;
    if (op == QLatin1String("<>"))
        return TCompareOp::NotEqual;
    if (op == QLatin1String("<"))
        return TCompareOp::Less;
    if (op == QLatin1String(">"))
        return TCompareOp::Greater;
    if (op == QLatin1String("<="))
        return TCompareOp::LessOrEqual;
    // The operator text comes only from the tokenizer's list, with "!=" already turned into "<>",
    // so this fall-through is ">=".
    return TCompareOp::GreaterOrEqual;
}

// The order is read by sign only, so Less holds for -3 and for -1 alike.
bool Holds(TCompareOp op, int order)
{
    switch (op) {
    case TCompareOp::Equal: return order == 0;
    case TCompareOp::NotEqual: return order != 0;
    case TCompareOp::Less: return order < 0;
    case TCompareOp::Greater: return order > 0;
    case TCompareOp::LessOrEqual: return order <= 0;
    case TCompareOp::GreaterOrEqual: return order >= 0;
    }
    return false;
}

// A field compared with a literal; integer fields compare by value when the literal is a number.
class TCompareNode : public TFilterExpression::TNode {
public:
    TCompareNode(int field, bool integerField, TCompareOp op, QString literal)
        : FField(field), FIntegerField(integerField), FOp(op), FLiteral(std::move(literal))
    {
        bool ok = false;
        // A quoted '10' counts as a number too. For an integer field holding 7, Less is then
        // tested numerically and holds, whereas comparing the texts "7" and "10" would not.
        FIntegerLiteral = FLiteral.toLongLong(&ok);
        FNumeric = integerField && ok;
    }

    bool Evaluate(const TFieldValue *record, Qt::CaseSensitivity cs) const override
    {
        const TFieldValue &value = record[FField];
        if (value.IsNull())
            return false;
        if (FNumeric) {
            // Comparing as 64 bits keeps a literal outside qint32, such as 3000000000, ordered
            // above every stored integer.
            const qint64 v = value.Integer();
            return Holds(FOp, v < FIntegerLiteral ? -1 : (v > FIntegerLiteral ? 1 : 0));
        }
        // An integer field with a non-numeric literal compares its decimal text, under the table's
        // case option.
        const QString text = FIntegerField ? QString::number(value.Integer()) : value.Text();
        return Holds(FOp, QString::compare(text, FLiteral, cs));
    }

private:
    int FField;
    bool FIntegerField;
    TCompareOp FOp;
    QString FLiteral;
    qint64 FIntegerLiteral = 0;
    bool FNumeric = false;
};

class TParser {
public:
    TParser(const QString &text, const std::vector<TFieldDef> &fields)
        : FText(text), FFields(fields), FTokens(TTokenizer(text).Tokens()) {}

    TNodePtr ParseAll()
    {
        TNodePtr root = ParseOr();
        // After the top-level OR only End may remain, so "a = 1 )" fails at the ')'.
        if (Peek().Kind != TTokenKind::End)
            SyntaxError(FText, Peek().Position, QStringLiteral("unexpected \"%1\"").arg(Peek().Value));
        return root;
    }

private:
    const TToken &Peek() const { return FTokens[FIndex]; }
    TToken Take() { return FTokens[FIndex++]; }

    static bool IsKeyword(const TToken &token, const char *keyword)
    {
        // Keywords match in any case, so "and" and "And" both join conditions.
        return token.Kind == TTokenKind::Identifier
            && token.Value.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
    }

    bool TakeKeyword(const char *keyword)
    {
        if (IsKeyword(Peek(), keyword)) {
            ++FIndex;
            return true;
        }
        return false;
    }

    void ExpectKeyword(const char *keyword)
    {
        if (!TakeKeyword(keyword))
            SyntaxError(FText, Peek().Position, QStringLiteral("%1 expected").arg(QLatin1String(keyword)));
    }

    TNodePtr ParseOr()
    {
        std::vector<TNodePtr> operands;
        operands.push_back(ParseAnd());
        while (TakeKeyword("OR"))
            operands.push_back(ParseAnd());
        // A single operand is returned without a wrapper node.
        return operands.size() == 1 ? std::move(operands.front()) : std::make_unique<TOrNode>(std::move(operands));
    }

    TNodePtr ParseAnd()
    {
        std::vector<TNodePtr> operands;
        operands.push_back(ParseNot());
        while (TakeKeyword("AND"))
            operands.push_back(ParseNot());
        // AND binds tighter than OR: "a=1 OR b=2 AND c=3" becomes OR(a=1, AND(b=2, c=3)).
        return operands.size() == 1 ? std::move(operands.front()) : std::make_unique<TAndNode>(std::move(operands));
    }

    // Parentheses and NOT are what nest; each level costs the parser, the evaluator and the
    // destructor a few stack frames, so their depth is bounded.
    TNodePtr ParseNot()
    {
        if (Peek().Kind == TTokenKind::LeftParen || IsKeyword(Peek(), "NOT")) {
            // Parentheses and NOTs share one count, so the 201st enclosing level fails. When a
            // deeper level throws, the whole parse is abandoned, so FDepth needs no restoring.
            if (FDepth == MaxNesting)
                SyntaxError(FText, Peek().Position,
                            QStringLiteral("nested more than %1 levels deep").arg(MaxNesting));
            ++FDepth;
            TNodePtr inner = ParseNested();
            --FDepth;
            return inner;
        }
        return ParseCondition();
    }

    TNodePtr ParseNested()
    {
        // NOT governs only the next NOT-level item, so "NOT a=1 AND b=2" is AND(NOT a=1, b=2).
        // Chained NOTs go back through ParseNot and count toward the depth.
        if (TakeKeyword("NOT"))
            return std::make_unique<TNotNode>(ParseNot());
        // This drops the '(' that ParseNot already saw.
        Take();
        TNodePtr inner = ParseOr();
        if (Take().Kind != TTokenKind::RightParen)
            SyntaxError(FText, FTokens[FIndex - 1].Position, QStringLiteral("\")\" expected"));
        return inner;
    }

    TNodePtr ParseCondition()
    {
        const TToken fieldToken = Take();
        if (fieldToken.Kind != TTokenKind::Identifier)
            SyntaxError(FText, fieldToken.Position, QStringLiteral("field name expected"));
        const int field = FieldIndex(fieldToken);

        if (TakeKeyword("IS")) {
            const bool negated = TakeKeyword("NOT");
            ExpectKeyword("NULL");
            return std::make_unique<TIsNullNode>(field, negated);
        }
        // NOT is accepted here only before LIKE or REGEXP, so "a NOT = 1" fails.
        const bool negatedLike = TakeKeyword("NOT");
        if (TakeKeyword("LIKE")) {
            const TToken pattern = Take();
            if (pattern.Kind != TTokenKind::Text)
                SyntaxError(FText, pattern.Position, QStringLiteral("quoted pattern expected"));
            return std::make_unique<TLikeNode>(field, pattern.Value, negatedLike);
        }
        if (TakeKeyword("REGEXP"))
            return RegexCondition(field, negatedLike);
        if (negatedLike)
            SyntaxError(FText, Peek().Position, QStringLiteral("LIKE or REGEXP expected"));

        const TToken op = Take();
        if (op.Kind != TTokenKind::Operator)
            SyntaxError(FText, op.Position, QStringLiteral("comparison expected"));
        const TToken literal = Take();
        if (literal.Kind != TTokenKind::Text && literal.Kind != TTokenKind::Number)
            SyntaxError(FText, literal.Position, QStringLiteral("value expected"));
        // The field's type, fixed at parse time, decides whether a numeric literal compares by
        // value.
        const bool integerField = FFields[field].DataType == TFieldType::ftInteger;
        return std::make_unique<TCompareNode>(field, integerField, CompareOpFrom(op.Value), literal.Value);
    }

    TNodePtr RegexCondition(int field, bool negated)
    {
        const TToken pattern = Take();
        if (pattern.Kind != TTokenKind::Text)
            SyntaxError(FText, pattern.Position, QStringLiteral("quoted pattern expected"));
        // Compiling the pattern once here makes a bad regular expression fail at Parse instead of
        // on every record.
        const TUserRegex check(pattern.Value, true);
        if (!check.IsValid())
            SyntaxError(FText, pattern.Position,
                        QStringLiteral("invalid regular expression (%1)").arg(check.ErrorText()));
        return std::make_unique<TRegexNode>(field, pattern.Value, negated);
    }

    int FieldIndex(const TToken &token) const
    {
        // The search is linear and case-insensitive and takes the first match, so names differing
        // only in case resolve to the earlier field.
        for (size_t i = 0; i < FFields.size(); ++i)
            if (FFields[i].Name.compare(token.Value, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        SyntaxError(FText, token.Position, QStringLiteral("unknown field \"%1\"").arg(token.Value));
    }

    static constexpr int MaxNesting = 200;

    const QString &FText;
    const std::vector<TFieldDef> &FFields;
    std::vector<TToken> FTokens;
    size_t FIndex = 0;
    int FDepth = 0;
};

} // namespace

TFilterExpression::TFilterExpression() = default;
TFilterExpression::TFilterExpression(TFilterExpression &&) noexcept = default;
TFilterExpression &TFilterExpression::operator=(TFilterExpression &&) noexcept = default;
TFilterExpression::~TFilterExpression() = default;

TFilterExpression TFilterExpression::Parse(const QString &text, const std::vector<TFieldDef> &fields)
{
    TFilterExpression expression;
    // Empty or whitespace-only text leaves FRoot null.
    if (!text.trimmed().isEmpty())
        expression.FRoot = TParser(text, fields).ParseAll();
    return expression;
}

bool TFilterExpression::Matches(const TFieldValue *record, bool caseInsensitive) const
{
    // Without a root every record matches, including when the expression was default-constructed.
    return !FRoot || FRoot->Evaluate(record, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

bool TFilterExpression::Like(QStringView text, QStringView pattern, Qt::CaseSensitivity cs)
{
    // With '%' as the only wildcard, matching the pieces between the wildcards leftmost-first
    // is exact: an earlier match never leaves less room for the pieces after it.
    const QList<QStringView> pieces = pattern.split(u'%');
    if (pieces.size() == 1)
        return text.compare(pattern, cs) == 0;
    const QStringView head = pieces.first();
    const QStringView tail = pieces.last();
    // The head and tail may not overlap: "ab%ba" fails on "aba", since 3 < 4, although that text
    // starts with "ab" and ends with "ba".
    if (text.size() < head.size() + tail.size() || !text.startsWith(head, cs) || !text.endsWith(tail, cs))
        return false;
    qsizetype from = head.size();
    const qsizetype limit = text.size() - tail.size();
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        const QStringView piece = pieces[i];
        // Empty pieces, which come from "%%", constrain nothing.
        if (piece.isEmpty())
            continue;
        // The search stays left of the tail and right of the previous piece. For "x%b%y" on
        // "xaby", limit is 3, and "b" is searched for in "xab" from 1, found at 2.
        const qsizetype found = text.first(limit).indexOf(piece, from, cs);
        if (found < 0)
            return false;
        from = found + piece.size();
    }
    return true;
}
