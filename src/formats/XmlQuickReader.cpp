/*
 * Reads the plain XML most documents use in one forward pass and reports it to a TXmlHandler. It
 * returns false, with no reason, on anything outside that subset or not well formed, so the caller
 * can read the document again with a general reader. The handler may already have had events when
 * false comes back. FAt is the cursor every method advances. FOpen is the stack of open elements.
 * FBindings holds the namespace declarations in scope and is cut back as elements close.
 * FAttributes and FValues are refilled for each start tag, so the views StartElement receives last
 * only for that call. A carriage return, a non-ASCII name, a CDATA section and a DOCTYPE each make
 * it fail.
 */
#include "formats/XmlQuickReader.h"

#include <algorithm>

namespace {

// The xml prefix's namespace, which is bound without a declaration, and the xmlns namespace. Bind
// refuses to bind either of these URIs.
constexpr QStringView XmlNamespace = u"http://www.w3.org/XML/1998/namespace";
constexpr QStringView XmlnsNamespace = u"http://www.w3.org/2000/xmlns/";

// Carriage returns are not white space here: the general reader normalises them.
bool IsSpace(char16_t c)
{
    // A CR anywhere, in text or between attributes, makes the quick reading fail rather than be
    // treated as space.
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool IsNameStart(char16_t c)
{
    // ASCII only, and ':' is left out because QualifiedNameAt handles prefixes itself.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool IsNameChar(char16_t c)
{
    return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

// How many code units the character at `at` takes when it may stand in a document as it is
// (XML's characters less the carriage return), else 0.
qsizetype CharSize(QStringView text, qsizetype at)
{
    // Example: a surrogate pair gives 2. A lone low surrogate, or a high one with no low after it,
    // gives 0.
    const char16_t c = text[at].unicode();
    if ((c >= 0x20 && c < 0xD800) || c == u'\t' || c == u'\n')
        return 1;
    if (c < 0x20 || QChar::isLowSurrogate(c))
        return 0;
    if (QChar::isHighSurrogate(c))
        return at + 1 < text.size() && QChar::isLowSurrogate(text[at + 1].unicode()) ? 2 : 0;
    // Above the surrogates, everything is one unit except U+FFFE and U+FFFF.
    return c == 0xFFFE || c == 0xFFFF ? 0 : 1;
}

bool AllowedChars(QStringView text, qsizetype from, qsizetype to)
{
    for (qsizetype at = from; at < to;) {
        const qsizetype size = CharSize(text, at);
        if (size == 0)
            return false;
        at += size;
    }
    return true;
}

// Whether the text holds only characters that stand for themselves in character data and
// need no closer look: no reference, no '>' (of a "]]>"), no control and no surrogate. Checked
// without an early exit, so that the compiler can test many characters at a time.
bool IsPlain(QStringView text)
{
    // '<' is not tested because Text slices up to the next '<'. '>' is flagged so the slow path
    // can look for "]]>". A flagged character is not refused; it is only given the closer look.
    const char16_t *chars = text.utf16();
    const qsizetype size = text.size();
    unsigned special = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i];
        special |= unsigned(c < 0x20) & unsigned(c != u'\t') & unsigned(c != u'\n');
        special |= unsigned(c == u'&') | unsigned(c == u'>') | unsigned(c >= 0xD800);
    }
    return special == 0;
}

bool AllowedCodePoint(char32_t c)
{
    // XML 1.0's Char production. The quick reader's own text checks also refuse 0xD, but a
    // reference to it passes here.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

int DigitValue(QChar c, bool hex)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (hex && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (hex && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// "&#65;" or "&#x41;": the character, or false.
bool CharacterReference(QStringView name, char32_t &c)
{
    // `name` is what follows '&', such as "#x41". Only a lowercase x means hexadecimal, so
    // "&#X41;" is refused.
    const bool hex = name.size() > 1 && name[1] == u'x';
    const QStringView digits = name.sliced(hex ? 2 : 1);
    if (digits.isEmpty())
        return false;
    c = 0;
    for (QChar d : digits) {
        const int value = DigitValue(d, hex);
        if (value < 0)
            return false;
        c = c * (hex ? 16 : 10) + char32_t(value);
        // Checked after each digit, so a long run of digits stops here before it can overflow.
        // "&#x110000;" is refused.
        if (c > 0x10FFFF)
            return false;
    }
    return AllowedCodePoint(c);
}

// The reference starting with '&' at `at`: its length up to the ';' and the character it
// stands for, or 0 for one this reader does not know.
qsizetype ReferenceAt(QStringView text, qsizetype at, char32_t &c)
{
    // At most 12 units from '&' are searched for ';'. A longer reference, such as
    // "&#x0000000041;", counts as unknown.
    constexpr qsizetype Longest = 12;   // "&#x10FFFF;" and a few leading zeros
    const qsizetype semicolon = text.sliced(at, std::min(Longest, text.size() - at)).indexOf(u';');
    // "&;", or no ';' in reach, is not a reference. "&a;" gets past this but fails the name tests
    // below.
    if (semicolon < 2)
        return 0;
    const QStringView name = text.sliced(at + 1, semicolon - 1);
    if (name == u"amp")
        c = u'&';
    else if (name == u"lt")
        c = u'<';
    else if (name == u"gt")
        c = u'>';
    else if (name == u"quot")
        c = u'"';
    else if (name == u"apos")
        c = u'\'';
    else if (name[0] != u'#' || !CharacterReference(name, c))
        return 0;
    // The length includes '&' and ';', so "&amp;" gives 5.
    return semicolon + 1;
}

// Where the colon of a qualified name stands, or -1; names are short, and a loop here costs
// less than a general search.
qsizetype ColonIn(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == u':')
            return i;
    }
    return -1;
}

// `which` is the position in Declaration's Names. Version must be "1.0" and standalone "yes" or
// "no". An encoding name starts with a letter, as in "UTF-8"; "_x" is refused.
bool DeclarationValueFits(int which, QStringView value)
{
    if (which == 0)
        return value == u"1.0";
    if (which == 2)
        return value == u"yes" || value == u"no";
    if (value.isEmpty() || !IsNameStart(value[0].unicode()) || value[0] == u'_')
        return false;
    return std::all_of(value.begin(), value.end(), [](QChar c) { return IsNameChar(c.unicode()); });
}

} // namespace

bool TXmlQuickReader::Read(QStringView document, TXmlHandler &handler)
{
    TXmlQuickReader reader(document, handler);
    return reader.ReadDocument();
}

bool TXmlQuickReader::ReadDocument()
{
    // A declaration counts only when "<?xml" is followed by white space. "<?xml?>" reaches
    // ProcessingInstruction, which refuses the target xml.
    if (FDoc.startsWith(u"<?xml") && FDoc.size() > 5 && IsSpace(FDoc[5].unicode()) && !Declaration())
        return false;
    // Exactly one root element must follow the prolog; a document ending there fails.
    if (!Miscellaneous() || FAt == FDoc.size() || !StartTag())
        return false;
    while (!FOpen.empty()) {
        // Until the root closes there must be at least two units left. A document that ends inside
        // the root fails.
        if (FAt + 1 >= FDoc.size())
            return false;
        if (FDoc[FAt] != u'<') {
            if (!Text())
                return false;
            continue;
        }
        const char16_t next = FDoc[FAt + 1].unicode();
        // Everything after "<!" is taken as a comment, so a CDATA section fails Comment's check.
        const bool read = next == u'/' ? EndTag() : next == u'!' ? Comment() : next == u'?' ? ProcessingInstruction() : StartTag();
        if (!read)
            return false;
    }
    // After the root only white space, comments and processing instructions may stand, up to the
    // very end.
    return Miscellaneous() && FAt == FDoc.size();
}

// The pseudo-attributes of the XML declaration, in their order; the encoding named is that
// of bytes already decoded.
bool TXmlQuickReader::Declaration()
{
    // Pseudo-attributes must appear in the order version, encoding, standalone, each at most once,
    // with version first. The search for `which` starts at `next` for this reason, so "encoding"
    // first, or "version" twice, fails.
    static constexpr QStringView Names[] = {u"version", u"encoding", u"standalone"};
    FAt = 5;
    int next = 0;
    for (;;) {
        // White space is required before each pseudo-attribute, but not before "?>".
        const bool spaced = SkipSpace();
        if (FDoc.sliced(FAt).startsWith(u"?>")) {
            FAt += 2;
            // Every name read must begin with version, so a declaration holding nothing at all
            // fails.
            return next > 0;
        }
        const QStringView name = NameAt(FAt);
        if (!spaced || name.isEmpty())
            return false;
        int which = next;
        while (which < 3 && Names[which] != name)
            ++which;
        if (which == 3 || (next == 0 && which != 0))
            return false;
        next = which + 1;
        FAt += name.size();
        if (!EqualSign())
            return false;
        if (FAt >= FDoc.size() || (FDoc[FAt] != u'"' && FDoc[FAt] != u'\''))
            return false;
        // The value ends at the same kind of quote that opened it, so 'a"b' is one value.
        const qsizetype close = FDoc.indexOf(FDoc[FAt], FAt + 1);
        if (close < 0 || !DeclarationValueFits(which, FDoc.sliced(FAt + 1, close - FAt - 1)))
            return false;
        FAt = close + 1;
    }
}

// The '=' between an attribute's name and its value, with the white space around it.
bool TXmlQuickReader::EqualSign()
{
    SkipSpace();
    if (FAt >= FDoc.size() || FDoc[FAt] != u'=')
        return false;
    ++FAt;
    SkipSpace();
    return true;
}

// White space, comments and processing instructions around the root element.
bool TXmlQuickReader::Miscellaneous()
{
    for (;;) {
        SkipSpace();
        const QStringView rest = FDoc.sliced(FAt);
        if (rest.startsWith(u"<!--")) {
            if (!Comment())
                return false;
        } else if (rest.startsWith(u"<?")) {
            if (!ProcessingInstruction())
                return false;
        } else {
            return true;
        }
    }
}

bool TXmlQuickReader::Comment()
{
    if (!FDoc.sliced(FAt).startsWith(u"<!--"))
        return false;
    const qsizetype dashes = FDoc.indexOf(u"--", FAt + 4);
    // The first "--" must be followed by '>', so a comment holding "--" fails, as XML requires.
    // The text between must hold only allowed characters.
    if (dashes < 0 || dashes + 2 >= FDoc.size() || FDoc[dashes + 2] != u'>' || !AllowedChars(FDoc, FAt + 4, dashes))
        return false;
    FAt = dashes + 3;
    return true;
}

bool TXmlQuickReader::ProcessingInstruction()
{
    const QStringView target = NameAt(FAt + 2);
    // The target must be a name other than xml in any case. A misplaced declaration is not a
    // processing instruction.
    if (target.isEmpty() || target.compare(u"xml", Qt::CaseInsensitive) == 0)
        return false;
    const qsizetype afterTarget = FAt + 2 + target.size();
    const qsizetype end = FDoc.indexOf(u"?>", afterTarget);
    // The target is followed either directly by "?>" or by white space.
    if (end < 0 || (end > afterTarget && !IsSpace(FDoc[afterTarget].unicode())) || !AllowedChars(FDoc, afterTarget, end))
        return false;
    FAt = end + 2;
    return true;
}

bool TXmlQuickReader::StartTag()
{
    const qsizetype from = FAt;
    const QStringView qualified = FDoc[FAt] == u'<' ? QualifiedNameAt(FAt + 1) : QStringView();
    if (qualified.isEmpty())
        return false;
    FAt += 1 + qualified.size();
    // This element's declarations are the bindings past this mark. They are dropped when it ends,
    // or at once for an empty tag.
    const size_t bindingsBefore = FBindings.size();
    FAttributes.clear();
    bool empty = false;
    for (;;) {
        // Each attribute must be preceded by white space, so '<a x="1"y="2">' fails.
        const bool spaced = SkipSpace();
        if (FAt >= FDoc.size())
            return false;
        if (FDoc[FAt] == u'>' || FDoc[FAt] == u'/') {
            empty = FDoc[FAt] == u'/';
            if (empty && (FAt + 1 >= FDoc.size() || FDoc[FAt + 1] != u'>'))
                return false;
            FAt += empty ? 2 : 1;
            break;
        }
        const QStringView name = QualifiedNameAt(FAt);
        if (!spaced || name.isEmpty())
            return false;
        FAt += name.size();
        if (!EqualSign())
            return false;
        QStringView value;
        bool decoded = false;
        // Each attribute's decoded value goes into its own FValues slot, so earlier values of the
        // same tag remain valid.
        if (!AttributeValue(value, FAttributes.size(), decoded))
            return false;
        const qsizetype colon = ColonIn(name);
        const QStringView prefix = colon < 0 ? QStringView() : name.first(colon);
        const QStringView local = colon < 0 ? name : name.sliced(colon + 1);
        // "xmlns" binds the default namespace with an empty prefix, and "xmlns:p" binds p. Neither
        // one reaches the handler.
        if (name == u"xmlns" || prefix == u"xmlns") {
            // A declaration lives as long as its element; a decoded value would not.
            if (decoded || !Bind(prefix.isEmpty() ? QStringView() : local, value, bindingsBefore))
                return false;
            continue;
        }
        FAttributes.push_back({name, local, prefix, value});   // the prefix until all declarations are known
    }
    // Prefixes are resolved only after the whole tag is read, because a declaration may come after
    // the attribute that uses it.
    if (!ResolveNamespaces(qualified))
        return false;
    const qsizetype colon = ColonIn(qualified);
    const QStringView name = colon < 0 ? qualified : qualified.sliced(colon + 1);
    // FAt now stands just after the tag's '>', which is where `To` points.
    FHandler.StartElement({name, FAttributes, from, FAt});
    if (empty) {
        // An empty element's end is reported at once, with from equal to to.
        FHandler.EndElement(name, FAt, FAt);
        FBindings.resize(bindingsBefore);
    } else {
        FOpen.push_back({qualified, name, bindingsBefore});
    }
    return true;
}

bool TXmlQuickReader::Bind(QStringView prefix, QStringView uri, size_t bindingsBefore)
{
    // xml and xmlns cannot be rebound, and their URIs cannot be bound to another prefix. A
    // prefixed declaration with an empty URI is refused, while xmlns="" is accepted.
    if (prefix == u"xml" || prefix == u"xmlns" || uri == XmlNamespace || uri == XmlnsNamespace || (!prefix.isEmpty() && uri.isEmpty()))
        return false;
    // Only declarations of the same tag are checked for duplicates. Redeclaring an outer prefix is
    // allowed, because Lookup searches from the back.
    for (size_t i = bindingsBefore; i < FBindings.size(); ++i) {
        if (FBindings[i].Prefix == prefix)
            return false;
    }
    FBindings.push_back({prefix, uri});
    return true;
}

// The element's prefix must be declared; each attribute's prefix becomes its namespace, and
// no two attributes may be the same.
bool TXmlQuickReader::ResolveNamespaces(QStringView qualified)
{
    const qsizetype colon = ColonIn(qualified);
    // An unprefixed element needs no lookup, and its namespace is never passed on.
    if (colon >= 0 && !Lookup(qualified.first(colon)))
        return false;
    for (TXmlAttribute &a : FAttributes) {
        if (a.NamespaceUri.isEmpty())
            continue;
        // The xml prefix is always bound, so it needs no declaration.
        if (a.NamespaceUri == u"xml") {
            a.NamespaceUri = XmlNamespace;
            continue;
        }
        const QStringView *uri = Lookup(a.NamespaceUri);
        if (!uri)
            return false;
        a.NamespaceUri = *uri;
    }
    for (size_t i = 0; i < FAttributes.size(); ++i) {
        for (size_t j = i + 1; j < FAttributes.size(); ++j) {
            const TXmlAttribute &a = FAttributes[i];
            const TXmlAttribute &b = FAttributes[j];
            // Two attributes clash by qualified name, or by local name and resolved namespace. a:x
            // and b:x clash when a and b are bound to one URI.
            if (a.QualifiedName == b.QualifiedName || (a.Name == b.Name && a.NamespaceUri == b.NamespaceUri))
                return false;
        }
    }
    return true;
}

// A quoted value from FAt on; one with references, tabs or line feeds is decoded into
// FValues[index].
bool TXmlQuickReader::AttributeValue(QStringView &value, size_t index, bool &decoded)
{
    if (FAt >= FDoc.size() || (FDoc[FAt] != u'"' && FDoc[FAt] != u'\''))
        return false;
    const char16_t quote = FDoc[FAt].unicode();
    const char16_t *chars = FDoc.utf16();
    const qsizetype size = FDoc.size();
    const qsizetype from = FAt + 1;
    qsizetype at = from;
    while (at < size && chars[at] != quote) {
        const char16_t c = chars[at];
        // Printable characters below the surrogates, other than '<' and '&', are the common case
        // and are only stepped over.
        if (c >= 0x20 && c < 0xD800 && c != u'<' && c != u'&') {
            ++at;
            continue;
        }
        if (c == u'<')
            return false;
        // A reference, tab or LF means the value cannot be handed out as a plain view. A CR fails
        // in CharSize.
        decoded = decoded || c == u'&' || c == u'\t' || c == u'\n';
        const qsizetype length = CharSize(FDoc, at);
        if (length == 0)
            return false;
        at += length;
    }
    // A value with no closing quote fails.
    if (at >= size)
        return false;
    const QStringView raw = FDoc.sliced(from, at - from);
    FAt = at + 1;
    if (!decoded) {
        // An undecoded value is a view into the document, so it lasts as long as the document
        // does.
        value = raw;
        return true;
    }
    if (FValues.size() <= index)
        FValues.resize(index + 1);
    QString &out = FValues[index];
    // resize(0) keeps the slot's buffer for the next tag's value.
    out.resize(0);
    for (qsizetype at = 0; at < raw.size(); ++at) {
        if (raw[at] == u'&') {
            char32_t c = 0;
            const qsizetype length = ReferenceAt(raw, at, c);
            if (length == 0)
                return false;
            out += QChar::fromUcs4(c);
            at += length - 1;
        } else {
            // A literal tab or LF becomes a space, following XML's normalisation of attribute
            // values. A character from a reference stays as it is, so "&#9;" keeps its tab.
            out += raw[at] == u'\t' || raw[at] == u'\n' ? QChar(u' ') : raw[at];
        }
    }
    value = out;
    return true;
}

bool TXmlQuickReader::EndTag()
{
    const qsizetype from = FAt;
    const QStringView qualified = QualifiedNameAt(FAt + 2);
    // Copied, because the entry is popped after the handler call.
    const TOpen open = FOpen.back();
    if (qualified.isEmpty() || qualified != open.QualifiedName)
        return false;
    FAt += 2 + qualified.size();
    SkipSpace();
    if (FAt >= FDoc.size() || FDoc[FAt] != u'>')
        return false;
    ++FAt;
    FHandler.EndElement(open.Name, from, FAt);
    // The element's declarations go out of scope as it closes.
    FBindings.resize(open.Bindings);
    FOpen.pop_back();
    return true;
}

// Character data up to the next tag, plain runs reported as they stand in the document.
bool TXmlQuickReader::Text()
{
    const qsizetype size = FDoc.size();
    const qsizetype tag = FDoc.indexOf(QChar(u'<'), FAt);
    const qsizetype end = tag < 0 ? size : tag;
    // The common case: the whole run up to the next tag goes to the handler as a single view of
    // the document.
    if (IsPlain(FDoc.sliced(FAt, end - FAt))) {
        FHandler.Characters(FDoc.sliced(FAt, end - FAt));
        FAt = end;
        return true;
    }
    qsizetype run = FAt;
    while (FAt < size) {
        const char16_t c = FDoc[FAt].unicode();
        // Everything above '>' and below the surrogates is ordinary text. '&', '<', '>' and
        // controls all sort below it.
        if (c > u'>' && c < 0xD800) {
            ++FAt;
            continue;
        }
        if (c == u'<')
            break;
        if (c == u'&') {
            if (FAt > run)
                FHandler.Characters(FDoc.sliced(run, FAt - run));
            char32_t decoded = 0;
            const qsizetype length = ReferenceAt(FDoc, FAt, decoded);
            if (length == 0)
                return false;
            const auto units = QChar::fromUcs4(decoded);
            // A reference is reported as a piece of its own, so "a &amp; b" arrives as "a ", "&"
            // and " b".
            FHandler.Characters(units);
            FAt += length;
            run = FAt;
            continue;
        }
        // A literal "]]>" is not allowed in character data. The run check means a ']' produced by
        // a reference just before it does not count.
        if (c == u'>' && FAt - run >= 2 && FDoc[FAt - 1] == u']' && FDoc[FAt - 2] == u']')
            return false;
        // Controls, CR included, lone surrogates, U+FFFE and U+FFFF fail here.
        const qsizetype length = CharSize(FDoc, FAt);
        if (length == 0)
            return false;
        FAt += length;
    }
    if (FAt > run)
        FHandler.Characters(FDoc.sliced(run, FAt - run));
    return true;
}

QStringView TXmlQuickReader::NameAt(qsizetype at) const
{
    qsizetype end = at;
    // An empty view means no name starts at `at`.
    if (end < FDoc.size() && IsNameStart(FDoc[end].unicode())) {
        ++end;
        while (end < FDoc.size() && IsNameChar(FDoc[end].unicode()))
            ++end;
    }
    return FDoc.sliced(at, end - at);
}

// "name" or "prefix:name", or an empty view.
QStringView TXmlQuickReader::QualifiedNameAt(qsizetype at) const
{
    const QStringView first = NameAt(at);
    if (first.isEmpty())
        return {};
    const qsizetype colon = at + first.size();
    if (colon >= FDoc.size() || FDoc[colon] != u':')
        return first;
    const QStringView second = NameAt(colon + 1);
    // Only one colon is allowed. "a:" and ":a" give an empty view. In "a:b:c", the second ':'
    // later fails the tag.
    return second.isEmpty() ? QStringView() : FDoc.sliced(at, first.size() + 1 + second.size());
}

bool TXmlQuickReader::SkipSpace()
{
    // The return value tells callers whether white space was present. StartTag and Declaration use
    // it to require a space before each attribute.
    const qsizetype from = FAt;
    while (FAt < FDoc.size() && IsSpace(FDoc[FAt].unicode()))
        ++FAt;
    return FAt > from;
}

const QStringView *TXmlQuickReader::Lookup(QStringView prefix) const
{
    // The innermost declaration wins. The pointer stays valid only until FBindings next changes.
    for (auto binding = FBindings.rbegin(); binding != FBindings.rend(); ++binding) {
        if (binding->Prefix == prefix)
            return &binding->Uri;
    }
    return nullptr;
}
