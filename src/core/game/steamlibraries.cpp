#include "game/steamlibraries.h"

#include "base/nocasepath.h"
#include "text/nocase.h"

#include <algorithm>
#include <optional>

namespace varnholt::game {

namespace {

constexpr std::size_t MaxDepth = 32;

enum class TokenKind { Text, Open, Close, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::size_t offset = 0;
};

class Tokens {
public:
    explicit Tokens(std::string_view text) : mText(text) {}

    /// The next token; nullopt with error set when the text is not well formed.
    std::optional<Token> next(std::string& error) {
        skipSpaceAndComments();
        Token token;
        token.offset = mAt;
        if (mAt >= mText.size())
            return token;
        const char c = mText[mAt];
        if (c == '{' || c == '}') {
            ++mAt;
            token.kind = c == '{' ? TokenKind::Open : TokenKind::Close;
            return token;
        }
        token.kind = TokenKind::Text;
        if (c == '"') {
            for (++mAt; mAt < mText.size() && mText[mAt] != '"'; ++mAt) {
                char ch = mText[mAt];
                if (ch == '\\' && mAt + 1 < mText.size()) {
                    ch = mText[++mAt];
                    ch = ch == 'n' ? '\n' : ch == 't' ? '\t' : ch;
                }
                token.text.push_back(ch);
            }
            if (mAt >= mText.size()) {
                error = "a string at " + hexOffset(token.offset) + " is not closed";
                return std::nullopt;
            }
            ++mAt;
            return token;
        }
        while (mAt < mText.size() && !isSpace(mText[mAt]) && mText[mAt] != '{' &&
               mText[mAt] != '}' && mText[mAt] != '"')
            token.text.push_back(mText[mAt++]);
        return token;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    void skipSpaceAndComments() {
        while (mAt < mText.size()) {
            if (isSpace(mText[mAt]))
                ++mAt;
            else if (mText.substr(mAt, 2) == "//")
                mAt = std::min(mText.find('\n', mAt), mText.size());
            else
                break;
        }
    }

    std::string_view mText;
    std::size_t mAt = 0;
};

bool isNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A bare token in brackets after a value is a condition ("[$WIN32]"), not a key.
bool isCondition(const Token& t) {
    return t.kind == TokenKind::Text && t.text.size() >= 2 && t.text.front() == '[' &&
           t.text.back() == ']';
}

} // namespace

Outcome<std::vector<std::string>> steamLibraryFolders(std::string_view vdf) {
    using Folders = Outcome<std::vector<std::string>>;
    Tokens tokens(vdf);
    std::vector<std::string> keys; // the keys of the blocks the parser is in
    std::vector<std::string> folders;
    std::string error;
    std::optional<std::string> pendingKey;
    while (true) {
        const auto token = tokens.next(error);
        if (!token)
            return Folders::failure(error);
        if (isCondition(*token))
            continue;
        if (token->kind == TokenKind::End)
            break;
        if (!pendingKey) {
            if (token->kind == TokenKind::Open)
                return Folders::failure("a block at " + hexOffset(token->offset) + " has no name");
            if (token->kind == TokenKind::Close) {
                if (keys.empty())
                    return Folders::failure("a brace at " + hexOffset(token->offset) +
                                            " closes no block");
                keys.pop_back();
                continue;
            }
            pendingKey = token->text;
            continue;
        }
        if (token->kind == TokenKind::Close)
            return Folders::failure("the key \"" + *pendingKey + "\" before " +
                                    hexOffset(token->offset) + " has no value");
        if (token->kind == TokenKind::Open) {
            if (keys.size() >= MaxDepth)
                return Folders::failure("blocks nest deeper than " + std::to_string(MaxDepth) +
                                        " at " + hexOffset(token->offset));
            keys.push_back(std::move(*pendingKey));
            pendingKey.reset();
            continue;
        }
        // A key and its text value. Libraries are the numbered entries of the top block: a
        // block with a "path", or (in the older layout) the path itself.
        const bool top = !keys.empty() && text::sameNoCase(keys.front(), "libraryfolders");
        if (top && keys.size() == 1 && isNumber(*pendingKey))
            folders.push_back(token->text);
        else if (top && keys.size() == 2 && isNumber(keys[1]) &&
                 text::sameNoCase(*pendingKey, "path"))
            folders.push_back(token->text);
        pendingKey.reset();
    }
    if (pendingKey)
        return Folders::failure("the key \"" + *pendingKey + "\" at the end has no value");
    if (!keys.empty())
        return Folders::failure("the block \"" + keys.back() + "\" is not closed");
    return Folders::success(std::move(folders));
}

} // namespace varnholt::game
