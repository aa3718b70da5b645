/*
 * Turns a plural expression into a tree of nodes and evaluates that tree for a count to pick a
 * form. Parse cuts the two fields out of the header, and Parser builds the tree by descending one
 * precedence level per call. A null node stands for a syntax error and travels up to Parse, which
 * then leaves the current rule alone. FormFor walks the finished tree and keeps the result within
 * the number of forms.
 */
#include "platform/lang/PluralRule.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace ct {

// One operator of the expression; leaves are `n` and whole numbers.
struct PluralRule::Node {
    std::string op;  // "n", "num", "!", "?", or a binary operator
    uint64_t value = 0;
    // One for "!", three for "?", two for a binary operator, none for a leaf. Make refuses null
    // operands, so Eval uses them unchecked.
    std::vector<std::unique_ptr<Node>> kids;

    // Comparisons give 0 or 1 as in C, which makes them usable as form indexes: with "n != 1", a
    // count of 1 gives 0 and a count of 5 gives 1.
    uint64_t Eval(uint64_t n) const {
        if (op == "n") return n;
        if (op == "num") return value;
        if (op == "!") return !kids[0]->Eval(n);
        if (op == "?") return kids[0]->Eval(n) ? kids[1]->Eval(n) : kids[2]->Eval(n);
        const uint64_t a = kids[0]->Eval(n);
        if (op == "&&") return a && kids[1]->Eval(n);
        if (op == "||") return a || kids[1]->Eval(n);
        const uint64_t b = kids[1]->Eval(n);
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == ">") return a > b;
        if (op == "<=") return a <= b;
        if (op == ">=") return a >= b;
        if (op == "+") return a + b;
        if (op == "-") return a - b;
        if (op == "*") return a * b;
        // A zero divisor gives 0 instead of undefined behaviour, since the expression comes from a
        // catalogue file.
        if (op == "/") return b ? a / b : 0;
        if (op == "%") return b ? a % b : 0;
        return 0;
    }
};

namespace {

using NodePtr = std::unique_ptr<PluralRule::Node>;

// Recursive descent over C's precedence: ?: || && ==,!= <,> +,- *,/,% unary.
class Parser {
public:
    explicit Parser(const std::string& s) : s_(s) {}

    NodePtr Whole() {
        NodePtr e = Ternary();
        Skip();
        // Text left over after a complete expression, as in "n 1", fails the parse.
        return e && pos_ == s_.size() ? std::move(e) : nullptr;
    }

private:
    void Skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    bool Eat(const std::string& t) {
        Skip();
        if (s_.compare(pos_, t.size(), t) != 0) return false;
        // "<" is not the start of "<=", nor "!" of "!=".
        if (t.size() == 1 && pos_ + 1 < s_.size() && s_[pos_ + 1] == '=' && (t == "<" || t == ">" || t == "!"))
            return false;
        pos_ += t.size();
        return true;
    }
    static NodePtr Make(std::string op, NodePtr a, NodePtr b = nullptr, NodePtr c = nullptr) {
        // Passes a failed operand on as a failed node, so the callers need not check each one.
        if (!a || (op != "!" && !b) || (op == "?" && !c)) return nullptr;
        auto node = std::make_unique<PluralRule::Node>();
        node->op = std::move(op);
        node->kids.push_back(std::move(a));
        if (b) node->kids.push_back(std::move(b));
        if (c) node->kids.push_back(std::move(c));
        return node;
    }
    NodePtr Ternary() {
        NodePtr cond = Binary(0);
        if (!cond || !Eat("?")) return cond;
        NodePtr yes = Ternary();
        if (!Eat(":")) return nullptr;
        // Recursing here groups to the right: a ? 0 : b ? 1 : 2 reads as a ? 0 : (b ? 1 : 2).
        NodePtr no = Ternary();
        return Make("?", std::move(cond), std::move(yes), std::move(no));
    }
    NodePtr Binary(size_t level) {
        static const std::vector<std::vector<std::string>> kLevels = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        if (level == kLevels.size()) return Unary();
        NodePtr left = Binary(level + 1);
        for (bool more = true; left && more;) {
            more = false;
            for (const std::string& op : kLevels[level])
                if (Eat(op)) {
                    // The tree so far becomes the left operand, so 10 - 3 - 2 groups as (10 - 3) -
                    // 2 = 5. A missing right operand makes `left` null and ends the loop.
                    left = Make(op, std::move(left), Binary(level + 1));
                    more = true;
                    break;
                }
        }
        return left;
    }
    NodePtr Unary() {
        if (Eat("!")) return Make("!", Unary());
        if (Eat("(")) {
            NodePtr e = Ternary();
            return Eat(")") ? std::move(e) : nullptr;
        }
        Skip();
        auto node = std::make_unique<PluralRule::Node>();
        if (pos_ < s_.size() && s_[pos_] == 'n') {
            ++pos_;
            node->op = "n";
            return node;
        }
        if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            size_t start = pos_;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
            node->op = "num";
            node->value = std::strtoull(s_.substr(start, pos_ - start).c_str(), nullptr, 10);
            return node;
        }
        return nullptr;
    }

    // Held by reference, so the text must outlive the parser. The temporary passed in Parse lasts
    // until Whole() has returned.
    const std::string& s_;
    size_t pos_ = 0;
};

// The text between `key=` and the next ';' (empty when absent).
std::string Field(const std::string& header, const std::string& key) {
    // Looking for "plural=" with its equals sign skips "nplurals=", where an 's' stands between.
    size_t at = header.find(key + "=");
    if (at == std::string::npos) return {};
    at += key.size() + 1;
    size_t end = header.find(';', at);
    return header.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

PluralRule::PluralRule() { Parse("nplurals=2; plural=(n != 1);"); }
// The destructor and the moves are defined here because unique_ptr needs the complete Node to
// delete it.
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

bool PluralRule::Parse(const std::string& pluralForms) {
    const std::string count = Field(pluralForms, "nplurals");
    char* end = nullptr;
    const long forms = std::strtol(count.c_str(), &end, 10);
    NodePtr expr = Parser(Field(pluralForms, "plural")).Whole();
    // The count must be a number from 1 to 6 with nothing after it. Both members are assigned only
    // after this check, so a failure leaves them as a matching pair.
    if (count.empty() || *end != '\0' || forms < 1 || forms > 6 || !expr) return false;
    root_ = std::move(expr);
    forms_ = static_cast<int>(forms);
    return true;
}

int PluralRule::FormFor(uint64_t n) const {
    // A moved-from rule has no tree and uses the English test.
    const uint64_t form = root_ ? root_->Eval(n) : (n != 1);
    // An index out of range becomes form 0: with two forms and "plural=n", a count of 5 evaluates
    // to 5 and returns 0.
    return form < static_cast<uint64_t>(forms_) ? static_cast<int>(form) : 0;
}

}  // namespace ct
