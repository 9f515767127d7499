#pragma once
// Event<Args...>: a multicast callback list with subscription tokens.
//
// Handlers run in subscription order. Raise() iterates a snapshot taken when it starts, so a handler may
// subscribe or unsubscribe (itself or others) during a raise: a handler added during a raise first runs in the
// next one, and a handler removed during a raise still runs in the current one, as multicast delegates do.
// The list is copy-on-write: Raise() allocates nothing; Subscribe/Unsubscribe copy the list.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    /// Adds a handler; the returned token (never 0) removes it again.
    Token Subscribe(Handler handler) {
        auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
        Token token = ++lastToken_;
        next->push_back({token, std::make_shared<Handler>(std::move(handler))});
        handlers_ = std::move(next);
        return token;
    }

    /// Removes the handler of `token`; false when it is not subscribed (already removed, or 0).
    bool Unsubscribe(Token token) {
        if (!handlers_) return false;
        auto next = std::make_shared<List>();
        next->reserve(handlers_->size());
        bool found = false;
        for (const auto& entry : *handlers_) {
            if (entry.token == token) found = true;
            else next->push_back(entry);
        }
        if (found) handlers_ = next->empty() ? nullptr : std::move(next);
        return found;
    }

    /// Calls every handler subscribed when the raise starts, in subscription order. A throwing handler stops the
    /// raise and the exception reaches the caller.
    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = handlers_;
        if (!snapshot) return;
        for (const auto& entry : *snapshot) (*entry.handler)(args...);
    }

    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    [[nodiscard]] std::size_t Count() const noexcept { return handlers_ ? handlers_->size() : 0; }
    [[nodiscard]] bool IsEmpty() const noexcept { return Count() == 0; }
    void Clear() noexcept { handlers_.reset(); }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Handler> handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> handlers_;
    Token lastToken_ = 0;
};
