#pragma once
// Handed to whoever opened something (the rewarded-offer panel) so it can
// close it again.
#include <functional>
#include <utility>

namespace ZanthGames::Monetization {

class OperationCancellationToken {
public:
    explicit OperationCancellationToken(std::function<void()> cancellationSource)
        : _cancellationSource(std::move(cancellationSource)) {}

    void Cancel() const {
        if (_cancellationSource) _cancellationSource();
    }

private:
    std::function<void()> _cancellationSource;
};

}  // namespace ZanthGames::Monetization
