#pragma once
// Registers the toolkit's components and data assets: event channels and
// their listeners, locks, value assets, lifecycle forwarders and the small
// scene components.
void RegisterToolkitTypes();
