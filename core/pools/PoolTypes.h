#pragma once
// Registers the pooled-object bases, the tween settings records and their shared asset.
void RegisterPoolTypes();
