#pragma once
// Registers the ad service's component classes.
void RegisterAdsTypes();
