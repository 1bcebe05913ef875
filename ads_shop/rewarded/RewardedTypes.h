#pragma once
// Registers the rewarded buttons' and the offer panel's component classes.
void RegisterRewardedTypes();
