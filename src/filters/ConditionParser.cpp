#include "ConditionParser.h"

#include "core/SqlTokenizer.h"

#include <QRegularExpression>

#include <algorithm>

namespace ostrapel {

namespace {

// Deeper than any condition a person writes; keeps the recursion bounded.
constexpr int kMaxDepth = 32;

const QStringList kCompareOperators = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                       QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};

class Reader {
public:
    Reader(const QString& jet, const ConditionParser::FieldLookup& field) : field_(field) {
        for (SqlToken& t : tokenizeSql(jet))
            if (t.kind != SqlToken::Space) tokens_.push_back(std::move(t));
    }

    std::optional<Condition> read() {
        std::optional<Condition> c = orExpression(0);
        if (!c || at_ != tokens_.size()) return std::nullopt;
        return c;
    }

private:
    const SqlToken* peek() const { return at_ < tokens_.size() ? &tokens_[at_] : nullptr; }
    bool takeWord(QStringView word) {
        if (!peek() || !peek()->isWord(word)) return false;
        ++at_;
        return true;
    }
    bool takeSymbol(QStringView symbol) {
        if (!peek() || !peek()->isSymbol(symbol)) return false;
        ++at_;
        return true;
    }

    // Two or more operands joined by `word` become one node; one stays itself.
    template <typename Next>
    std::optional<Condition> joined(int depth, QStringView word, Condition::Kind kind, Next next) {
        std::optional<Condition> first = next(depth);
        if (!first) return std::nullopt;
        Condition all;
        all.kind = kind;
        all.operands.push_back(std::move(*first));
        while (takeWord(word)) {
            std::optional<Condition> more = next(depth);
            if (!more) return std::nullopt;
            all.operands.push_back(std::move(*more));
        }
        if (all.operands.size() == 1) return std::move(all.operands.front());
        return all;
    }
    std::optional<Condition> orExpression(int depth) {
        return joined(depth, u"or", Condition::Kind::Or, [this](int d) { return andExpression(d); });
    }
    std::optional<Condition> andExpression(int depth) {
        return joined(depth, u"and", Condition::Kind::And, [this](int d) { return unary(d); });
    }
    std::optional<Condition> unary(int depth) {
        if (depth >= kMaxDepth) return std::nullopt;
        if (takeWord(u"not")) {
            std::optional<Condition> operand = unary(depth + 1);
            if (!operand) return std::nullopt;
            Condition c;
            c.kind = Condition::Kind::Not;
            c.operands.push_back(std::move(*operand));
            return c;
        }
        if (takeSymbol(u"(")) {
            std::optional<Condition> inner = orExpression(depth + 1);
            if (!inner || !takeSymbol(u")")) return std::nullopt;
            return inner;
        }
        return predicate();
    }

    std::optional<Condition> predicate() {
        const QString f = fieldName();
        if (f.isEmpty()) return std::nullopt;
        if (takeWord(u"like")) {
            const std::optional<QString> pattern = text();
            if (!pattern) return std::nullopt;
            QString escape;
            if (takeWord(u"escape")) {
                const std::optional<QString> e = text();
                if (!e || e->size() != 1) return std::nullopt;
                escape = *e;
            }
            return Condition::like(f, *pattern, escape);
        }
        const SqlToken* op = peek();
        if (!op || op->kind != SqlToken::Symbol || !kCompareOperators.contains(op->text)) return std::nullopt;
        ++at_;
        const SqlToken* v = peek();
        if (!v) return std::nullopt;
        if (v->kind == SqlToken::Number) {
            static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
            if (!number.match(v->text).hasMatch()) return std::nullopt;
            ++at_;
            return Condition::compare(f, op->text, Condition::Literal::Number, v->text);
        }
        if (v->kind == SqlToken::DateLiteral) {
            static const QRegularExpression mark(
                QStringLiteral("^#([0-9]{1,2})[-/]([0-9]{1,2})[-/]([0-9]{4})#$"));
            const QRegularExpressionMatch m = mark.match(v->text);
            if (!m.hasMatch()) return std::nullopt;
            const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
            if (!date.isValid()) return std::nullopt;
            ++at_;
            return Condition::compareDate(f, op->text, date);
        }
        const std::optional<QString> t = text();
        if (!t) return std::nullopt;
        return Condition::compare(f, op->text, Condition::Literal::Text, *t);
    }

    // A bracketed or bare name the catalogue knows as a persons field.
    QString fieldName() {
        const SqlToken* t = peek();
        if (!t) return {};
        if (t->kind == SqlToken::Bracketed && !t->text.endsWith(u']')) return {};
        if (t->kind != SqlToken::Bracketed && t->kind != SqlToken::Word) return {};
        const QString name = field_(t->name());
        if (!name.isEmpty()) ++at_;
        return name;
    }

    // A closed '...' text, its doubled quotes read as one; no control characters.
    std::optional<QString> text() {
        const SqlToken* t = peek();
        if (!t || t->kind != SqlToken::String || t->text.size() < 2 || !t->text.endsWith(u'\'')) return {};
        QString inner = t->text.mid(1, t->text.size() - 2);
        if (QString(inner).remove(QStringLiteral("''")).contains(u'\'')) return {};
        inner.replace(QStringLiteral("''"), QStringLiteral("'"));
        if (std::any_of(inner.begin(), inner.end(), [](QChar c) { return c.unicode() < 0x20; })) return {};
        ++at_;
        return inner;
    }

    const ConditionParser::FieldLookup& field_;
    std::vector<SqlToken> tokens_;
    size_t at_ = 0;
};

} // namespace

std::optional<Condition> ConditionParser::parse(const QString& jet,
                                                const ConditionParser::FieldLookup& field) {
    return Reader(jet, field).read();
}

} // namespace ostrapel
