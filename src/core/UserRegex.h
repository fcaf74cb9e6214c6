#pragma once

#include <QRegularExpression>
#include <QString>

// A regular expression typed by the user, as find, replace and filter use it: Unicode-aware
// (\p{Han} is a Chinese character, \w and \d take every script's letters and digits), ^ and $
// at the start and end of every line of a multi-line text, letter case ignored on request.
//
// Every match is bounded: a pattern that backtracks without end (^(a|aa)+$ on a long run of
// a's) gives up after a fixed amount of work and counts as no match, so one record can never
// hold the window for more than a fraction of a millisecond. QRegularExpression has no setting
// for PCRE2's match limit, so the bound is PCRE2's own (*LIMIT_MATCH=n) put before the
// pattern; it can only lower the library's limit, never raise it. Line ends are CR LF, LF or CR.
class TUserRegex {
public:
    // The steps one match may take; far above what a pattern needs on subtitle-length text
    // unless it backtracks exponentially.
    static constexpr int MatchLimit = 10000;

    TUserRegex() = default;
    TUserRegex(const QString &pattern, bool caseSensitive);

    bool IsValid() const { return FRegex.isValid(); }
    // Why the pattern is not valid, and where: a 0-based offset into the pattern as typed.
    QString ErrorText() const;
    qsizetype ErrorOffset() const;
    // The message the user reads for an invalid pattern, its position 1-based.
    QString ErrorMessage() const;

    // An empty pattern matches nothing, like an empty search text.
    bool Matches(QStringView text) const;
    // Replaces every match, left to right, with `replacement`, in which \0 to \9 and $0 to $99
    // (or ${n}) stand for the groups, \\ and $$ for themselves. A match of nothing inserts the
    // replacement and moves on one character, so a pattern that matches the empty text ends.
    QString Replaced(const QString &text, const QString &replacement) const;
    // The same into `result`, and whether there was a match at all; without one `result` is
    // left alone. One pass of the matcher for both answers.
    bool ReplaceIn(const QString &text, const QString &replacement, QString &result) const;

private:
    QString FPattern;
    QRegularExpression FRegex;
};
