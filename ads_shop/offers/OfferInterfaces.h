#pragma once
// How very different things describe themselves as an offer (coin boxes,
// items and upgrades paid in gems, free gifts, quest rewards), so analytics
// can name every exchange and premium spend and effects can hear any offer.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "player/resources/Resource.h"

// The group of an exchange. 4 is a group nothing in the game offers.
enum class ProductGroup : std::int32_t { Undefined = 0, Bundle = 1, GemPack = 2, MoneyPack = 3 };

// What premium currency is spent on.
enum class GemProductGroup : std::int32_t { Undefined = 0, Outfit = 1, Tractor = 2, Upgrades = 3, MoneyPack = 4 };

class IOfferDetailHolder {
public:
    virtual ~IOfferDetailHolder() = default;
    // The offer's name in analytics.
    virtual std::string OfferDetails() const = 0;
};

class IPurchaseDetailHolder : public virtual IOfferDetailHolder {
public:
    virtual ProductGroup OfferGroup() const = 0;
};

class IGemProductConsumer : public virtual IOfferDetailHolder {
public:
    virtual ::GemProductGroup GemProductGroup() const = 0;
};

class IResourceOfferHolder {
public:
    virtual ~IResourceOfferHolder() = default;
    // The holder whose OnOfferGiven is to be heard; usually this one.
    virtual IResourceOfferHolder* Reference() { return this; }
    // Raised with what the offer handed out.
    virtual engine::Event<Price>& OnOfferGiven() = 0;
};
